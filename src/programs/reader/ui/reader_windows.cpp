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
    std::shared_ptr<QPointer<W>> fenster = std::make_shared<QPointer<W>>();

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
    return [&haupt, fenster](TEinstellungen &e, const TRecBenutzer &b) {
        TfoEditEinstellungenSK &w = fenster.Hole(haupt);
        w.Execute(e, b);
        e = w.Einstellungen();
        SchreibeEinstellungen(e, haupt.ProgrammOrdner());
    };
}

} // namespace

void RegistriereFensterSK(TfoDROVANA_VPN_Main &haupt)
{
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
            e = w.Einstellungen();
            return true;
        });
    const Einmalig<TfoImportFESK> fe;
    haupt.SetOeffner(
        TfoDROVANA_VPN_Main::Fenster::FE,
        [fe, einstellungen](TfoDROVANA_VPN_Main &h, TEinstellungen &e, const TRecBenutzer &b) {
            const bool neu = !*fe.fenster;
            TfoImportFESK &w = fe.Hole(
                h, &h.DTGDaten(), Einstellungsfenster(h, einstellungen), [&h] { return h.Jetzt(); },
                nullptr);
            if (neu)
                w.SetKopierenServerVisible(true);
            w.Execute(e, b);
            e = w.Einstellungen();
            return true;
        });
    const Einmalig<TfoImportFEDateiSK> feDatei;
    haupt.SetOeffner(
        TfoDROVANA_VPN_Main::Fenster::FEDatei,
        [feDatei, einstellungen](TfoDROVANA_VPN_Main &h, TEinstellungen &e, const TRecBenutzer &b) {
            const bool neu = !*feDatei.fenster;
            TfoImportFEDateiSK &w =
                feDatei.Hole(h, &h.DTGDaten(), Einstellungsfenster(h, einstellungen));
            if (neu)
                w.SetKopierenServerVisible(true);
            w.Execute(e, b);
            e = w.Einstellungen();
            return true;
        });
    const Einmalig<TfoImportFKDateiSK> fkDatei;
    haupt.SetOeffner(
        TfoDROVANA_VPN_Main::Fenster::FKDatei,
        [fkDatei, einstellungen](TfoDROVANA_VPN_Main &h, TEinstellungen &e, const TRecBenutzer &b) {
            const bool neu = !*fkDatei.fenster;
            TfoImportFKDateiSK &w =
                fkDatei.Hole(h, &h.DTGDaten(), Einstellungsfenster(h, einstellungen));
            if (neu)
                w.SetKopierenServerVisible(true);
            w.Execute(e, b);
            e = w.Einstellungen();
            return true;
        });
    const Einmalig<TfoImportFKVonFESK> fkVonFE;
    haupt.SetOeffner(
        TfoDROVANA_VPN_Main::Fenster::FKvonFE,
        [fkVonFE, einstellungen](TfoDROVANA_VPN_Main &h, TEinstellungen &e, const TRecBenutzer &b) {
            const bool neu = !*fkVonFE.fenster;
            TfoImportFKVonFESK &w = fkVonFE.Hole(
                h, &h.DTGDaten(), Einstellungsfenster(h, einstellungen), [&h] { return h.Jetzt(); },
                nullptr);
            if (neu)
                w.SetKopierenServerVisible(true);
            w.Execute(e, b);
            e = w.Einstellungen();
            return true;
        });
    const Einmalig<TfoImportFKVonKartenleserSK> fkLeser;
    haupt.SetOeffner(
        TfoDROVANA_VPN_Main::Fenster::FKKartenleser,
        [fkLeser, einstellungen](TfoDROVANA_VPN_Main &h, TEinstellungen &e, const TRecBenutzer &b) {
            const bool neu = !*fkLeser.fenster;
            TfoImportFKVonKartenleserSK &w = fkLeser.Hole(
                h, &h.DTGDaten(), Einstellungsfenster(h, einstellungen), [&h] { return h.Jetzt(); },
                TfoImportFKVonKartenleserSK::Leserliste());
            if (neu)
                w.SetKopierenServerVisible(true);
            w.Execute(e, b);
            e = w.Einstellungen();
            return true;
        });
    const Einmalig<TfoSerienImportFESK> serie;
    const Einmalig<TfoSerienimportFEEinstellungenSK> vorgaben;
    haupt.SetOeffner(TfoDROVANA_VPN_Main::Fenster::FESerienimport,
                     [serie, vorgaben, einstellungen](TfoDROVANA_VPN_Main &h, TEinstellungen &e,
                                                      const TRecBenutzer &b) {
                         const bool neu = !*serie.fenster;
                         TfoSerienImportFESK &w = serie.Hole(
                             h, h.ProgrammOrdner(), Einstellungsfenster(h, einstellungen),
                             [&h, vorgaben](const TEinstellungen &s) {
                                 return vorgaben.Hole(h, h.ProgrammOrdner()).Execute(s);
                             },
                             nullptr, nullptr);
                         if (neu)
                             w.OnAnzahlAktualisieren = [&h](const TEinstellungen &) {
                                 h.updateCounters();
                             };
                         w.Execute(e, b);
                         e = w.Einstellungen();
                         return true;
                     });
}
