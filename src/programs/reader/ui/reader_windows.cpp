/*
 * Registers one opener per window kind with the main window, which calls it with its settings and
 * user. Apart from the e-mail window, created anew for each use, the windows sit in Einmalig
 * holders captured by the openers, so they are built on first use and reused. Each opener runs the
 * window with the settings it was given and then copies the window's settings back into the
 * caller's record. All of them share a single settings window.
 */
#include "reader_windows.h"

#include "fo_DROVANA_VPN_Main.h"
#include "fo_EMailVersandSK.h"
#include "fo_EditEinstellungenSK.h"
#include "fo_ImportFEDateiSK.h"
#include "fo_ImportFESK.h"
#include "fo_ImportFKDateiSK.h"
#include "fo_ImportFKVonFESK.h"
#include "fo_ImportFKVonKartenleserSK.h"
#include "fo_SerienimportFEEinstellungenSK.h"
#include "fo_SerienimportFESK.h"
#include "modemline.h"
#include "uprddtco.h"

#include <QPointer>

#include <memory>

namespace {

/** A window of the main window, created on first use and freed with it. */
template <typename W> struct Einmalig
{
    // Copies of the holder share this one QPointer, so a window created through any lambda's copy
    // is seen by all of them. The QPointer turns null by itself when the main window deletes its
    // child.
    std::shared_ptr<QPointer<W>> fenster = std::make_shared<QPointer<W>>();

    // The arguments count only for the call that creates the window; later calls ignore them. The
    // main window is appended as the last constructor argument and becomes the parent.
    template <typename... A> W &Hole(TfoDROVANA_VPN_Main &haupt, A &&...args) const
    {
        if (!*fenster)
            *fenster = new W(std::forward<A>(args)..., &haupt);
        return **fenster;
    }
};

/**
 * The settings window as the reading windows open it: on their copy of the settings, written to
 * the settings file at once.
 */
TfoImportFESK::Einstellungsfenster Einstellungsfenster(TfoDROVANA_VPN_Main &haupt,
                                                       Einmalig<TfoEditEinstellungenSK> fenster)
{
    // The holder is captured by value and keeps the shared pointer alive, whereas haupt is
    // captured by reference and has to outlive the callback.
    return [&haupt, fenster](TEinstellungen &e, const TRecBenutzer &b) {
        TfoEditEinstellungenSK &w = fenster.Hole(haupt);
        w.Execute(e, b);
        // Copied back before writing, so that the file and the calling window's record hold the
        // same settings.
        e = w.Einstellungen();
        SchreibeEinstellungen(e, haupt.ProgrammOrdner());
    };
}

/**
 * A reading window, created on first use and reused; when it is new it shows its box for the
 * copy to the server. `make` creates or fetches it from its Einmalig.
 */
template <typename W, typename Make>
void setReadingOpener(TfoDROVANA_VPN_Main &haupt, TfoDROVANA_VPN_Main::Fenster fenster, Make make)
{
    // One holder per call, and so one window per registered kind.
    const Einmalig<W> once;
    haupt.SetOeffner(
        fenster, [once, make](TfoDROVANA_VPN_Main &h, TEinstellungen &e, const TRecBenutzer &b) {
            // Must be checked before make runs, because make fills the holder and the window would
            // then never count as new.
            const bool isNew = !*once.fenster;
            W &w = make(once, h);
            if (isNew)
                w.SetKopierenServerVisible(true);
            w.Execute(e, b);
            // Hands changes made inside the window back to the opener's caller. The opener returns
            // true whatever Execute reported.
            e = w.Einstellungen();
            return true;
        });
}

} // namespace

void RegistriereFensterSK(TfoDROVANA_VPN_Main &haupt)
{
    // Captured by the settings opener and by the callbacks of the other windows, which therefore
    // all reach the same settings window.
    const Einmalig<TfoEditEinstellungenSK> einstellungen;
    haupt.SetOeffner(
        TfoDROVANA_VPN_Main::Fenster::Einstellungen,
        [einstellungen](TfoDROVANA_VPN_Main &h, TEinstellungen &e, const TRecBenutzer &b) {
            TfoEditEinstellungenSK &w = einstellungen.Hole(h);
            w.Execute(e, b);
            e = w.Einstellungen();
            return true;
        });
    haupt.SetOeffner(
        TfoDROVANA_VPN_Main::Fenster::EMail,
        [einstellungen](TfoDROVANA_VPN_Main &h, TEinstellungen &e, const TRecBenutzer &b) {
            // Created for one use: the filing of the sent containers belongs to its close.
            TfoEMailVersandSK w(
                h.ProgrammOrdner(), Einstellungsfenster(h, einstellungen),
                [&h] { return h.Jetzt(); }, &h);
            w.Execute(e, b);
            // Has to be copied before the block ends, since w is a local object. Its destruction
            // also removes it from h's children, so h does not delete it again.
            e = w.Einstellungen();
            return true;
        });
    // Builds the factory for windows that take a clock and a reader argument. The explicit auto &
    // return type is needed: plain auto would try to copy the window, which Qt widgets do not
    // allow.
    const auto withClock = [einstellungen](auto readers) {
        return [ einstellungen, readers ](const auto &once, TfoDROVANA_VPN_Main &h) -> auto &
        {
            return once.Hole(
                h, &h.DTGDaten(), Einstellungsfenster(h, einstellungen), [&h] { return h.Jetzt(); },
                readers());
        };
    };
    const auto withoutClock = [einstellungen](const auto &once, TfoDROVANA_VPN_Main &h) -> auto &
    {
        return once.Hole(h, &h.DTGDaten(), Einstellungsfenster(h, einstellungen));
    };
    // Fills the fourth constructor argument with null for windows that get no reader list.
    const auto noReaders = [] { return nullptr; };
    setReadingOpener<TfoImportFESK>(haupt, TfoDROVANA_VPN_Main::Fenster::FE, withClock(noReaders));
    setReadingOpener<TfoImportFEDateiSK>(haupt, TfoDROVANA_VPN_Main::Fenster::FEDatei,
                                         withoutClock);
    setReadingOpener<TfoImportFKDateiSK>(haupt, TfoDROVANA_VPN_Main::Fenster::FKDatei,
                                         withoutClock);
    setReadingOpener<TfoImportFKVonFESK>(haupt, TfoDROVANA_VPN_Main::Fenster::FKvonFE,
                                         withClock(noReaders));
    // An empty Leserliste is passed, so the card object's PC/SC layer lists the readers.
    setReadingOpener<TfoImportFKVonKartenleserSK>(
        haupt, TfoDROVANA_VPN_Main::Fenster::FKKartenleser,
        withClock([] { return TfoImportFKVonKartenleserSK::Leserliste(); }));
    const Einmalig<TfoSerienImportFESK> serie;
    const Einmalig<TfoSerienimportFEEinstellungenSK> vorgaben;
    haupt.SetOeffner(TfoDROVANA_VPN_Main::Fenster::FESerienimport,
                     [serie, vorgaben, einstellungen](TfoDROVANA_VPN_Main &h, TEinstellungen &e,
                                                      const TRecBenutzer &b) {
                         // Taken before Hole for the same reason as in setReadingOpener:
                         // afterwards the holder is no longer empty.
                         const bool neu = !*serie.fenster;
                         TfoSerienImportFESK &w = serie.Hole(
                             h, h.ProgrammOrdner(), Einstellungsfenster(h, einstellungen),
                             [&h, vorgaben](const TEinstellungen &s) {
                                 // The defaults window is created only when this callback first
                                 // runs, not together with the series window.
                                 return vorgaben.Hole(h, h.ProgrammOrdner()).Execute(s);
                             },
                             nullptr, nullptr);
                         // Set once, on creation; the reused window keeps the callback, which
                         // refreshes the main window's counters.
                         if (neu)
                             w.OnAnzahlAktualisieren = [&h](const TEinstellungen &) {
                                 h.updateCounters();
                             };
                         w.Execute(e, b);
                         e = w.Einstellungen();
                         return true;
                     });
}
