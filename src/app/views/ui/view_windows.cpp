/*
 * Binds window names to functions that build, prepare and run the download views. Each window is a
 * local object: its form state is loaded and its input is set before the call that runs it, and it
 * is destroyed on return. What the opener wants arrives in a WindowPreset, which may be null, and
 * results go back as the return value or through the preset's callback.
 */
#include "view_windows.h"

#include "fo_AuswertungSDateien.h"
#include "fo_KarteLesen.h"
#include "fo_KarteLesen_logic.h"
#include "fo_LadeArchivdatei.h"
#include "tu_Mandant.h"
#include "window_registry.h"

namespace {

/** The status-file evaluation; an archive window hands in a vehicle and a period as preset. */
void openStatusFiles(WindowHost &host, const WindowPreset *preset)
{
    // The lambda holds the host by reference and the preset as a bare pointer, so both must stay
    // alive until it has run.
    host.RunModal([&host, preset] {
        TfoAuswertungSDateien window(host.Session(), host.Connection(), 0, &host.Opener());
        if (preset)
            window.SetVorgabe(preset->Selection.ID, preset->Selection.DatumVon,
                              preset->Selection.DatumBis);
        window.LoadFormState(true);
        window.Ausfuehren(preset != nullptr);
    });
}

} // namespace

void ShowArchiveFile(TfoAbsBasis &opener, TDTGDaten *daten, const QString &verzeichnis,
                     int herkunft, const QString &datei)
{
    TfoLadeArchivdatei fenster(opener.session(), daten, verzeichnis, &opener);
    fenster.LoadFormState(true);
    // The origin is narrowed to eight bits: 0 to 255 pass unchanged, while 256 would arrive as 0.
    fenster.SetDateiart(std::uint8_t(herkunft));
    fenster.SetArchivdatei(datei);
    fenster.Anzeigen();
}

void RegisterViewWindows(WindowRegistry &registry)
{
    registry.Add(QStringLiteral("acAuswertungSDateien"), QStringLiteral("TfoAuswertungSDateien"),
                 {}, openStatusFiles);
    // The card-read window over the preset's opener (the card overviews read a card into the
    // held data); in preset mode 1 it hands the card read over instead.
    registry.AddWindow(QStringLiteral("foKarteLesen"), QStringLiteral("TfoKarteLesen"),
                       [](WindowHost &host, const WindowPreset *preset) {
                           TfoAbsBasis &opener = host.OpenerOf(preset);
                           TfoKarteLesen lesen(opener.session(), &opener);
                           lesen.LoadFormState(true);
                           // False without a preset, so the later uses of preset behind this flag
                           // never dereference null.
                           const bool uebernahme = preset && preset->Mode == 1;
                           if (uebernahme) {
                               lesen.Uebernahmemodus = true;
                               lesen.Logik().Mandant = preset->Selection.ID;
                           }
                           const int ergebnis = lesen.Execute();
                           // The callback runs after Execute but while the window still exists,
                           // since the card's data is read from it. If no card was taken over or
                           // no callback is set, only the result goes back.
                           if (uebernahme && lesen.Uebernommen() && preset->OnCardTaken)
                               preset->OnCardTaken(lesen.GetKartennummer(), lesen.GetNachname(),
                                                   lesen.GetVorname(), lesen.GetGeburtsdatum());
                           return ergebnis;
                       });
    registry.AddWindow(QStringLiteral("foLadeArchivdatei"), QStringLiteral("TfoLadeArchivdatei"),
                       [](WindowHost &host, const WindowPreset *preset) {
                           // Without a preset there is no file to name, so nothing opens. The
                           // result is 0 here as well as after a shown file, so it doesn't tell
                           // the two apart.
                           if (!preset)
                               return 0;
                           ShowArchiveFile(
                               host.OpenerOf(preset),
                               preset->Download ? preset->Download : host.HeldDownload(),
                               preset->Selection.Text, preset->FileOrigin, preset->Files);
                           return 0;
                       });
}
