#include "import_windows.h"

#include "control_card_reading.h"
#include "fo_AbsDMBasis.h"
#include "fo_ArchivierungInfo.h"
#include "fo_DatenArchivierung.h"
#include "fo_EditArchivdateien.h"
#include "fo_ImportFE.h"
#include "fo_ImportFEDatei.h"
#include "fo_ImportFKDatei.h"
#include "fo_ImportFKVonFE.h"
#include "fo_ImportFKVonKartenleser.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"
#include "up_DROVANAMain.h"
#include "window_registry.h"

namespace {

/** The archiving dialog the download windows share, kept while the held download lives. */
TfoDatenArchivierung &archivingDialog(WindowHost &host)
{
    auto *dialog = host.KeptWindow<TfoDatenArchivierung>(QStringLiteral("foDatenArchivierung"));
    const bool created = !dialog;
    if (created) {
        dialog = new TfoDatenArchivierung(host.Session(), *host.HeldDownload(), host.Connection(),
                                          &host.Opener());
        host.KeepWindow(dialog, true);
    }
    dialog->RenewSession(host.Session());
    if (created)
        dialog->LoadFormState(true);
    return *dialog;
}

/**
 * The preset of the disposition on one card download file (its mode 1), shown over the
 * download window.
 */
WindowPreset DispositionOfFile(TfoAbsBasis &opener, int origin, const QString &file,
                               double lastDownload)
{
    WindowPreset preset;
    preset.Mode = 1;
    preset.Selection.Text = file;
    preset.Selection.DatumBis = lastDownload;
    preset.FileOrigin = origin;
    preset.Opener = &opener;
    return preset;
}

/**
 * A download window, kept while the held download lives: held data not yet archived are
 * dropped only after "Ja"; the window works on the held download and hands archiving to the
 * shared dialog.
 */
template <typename Window> void openDownloadWindow(WindowHost &host, const QString &objectName)
{
    if (!host.MayDropHeldDownload())
        return;
    auto *window = host.KeptWindow<Window>(objectName);
    const bool created = !window;
    if (created) {
        DownloadWindowInputs inputs{*host.HeldDownload(), &archivingDialog(host),
                                    host.Connection()};
        inputs.openSettings = [&host](const QString &page) { host.ShowSettings(page); };
        inputs.openDisposition = [&host](TfoAbsBasis &opener, int origin, const QString &file,
                                         double lastDownload) {
            host.OpenWindow(QStringLiteral("acAnzeigeFKSchaublattUebersicht"),
                            DispositionOfFile(opener, origin, file, lastDownload));
        };
        window = new Window(host.Session(), inputs, &host.Opener());
        host.KeepWindow(window, true);
    }
    window->RenewSession(host.Session());
    if (created)
        window->LoadFormState(true);
    archivingDialog(host);
    host.RunModal([window] { window->Ausfuehren(); });
    host.UpdateActionStates();
}

/**
 * "Speichern": held data not yet archived go to the shared archiving dialog, where the user
 * starts the archiving; nothing happens while nothing unarchived is held.
 */
void saveHeldDownload(WindowHost &host)
{
    const TDTGDaten *held = host.HeldDownload();
    if (held && held->HatDaten() && !held->IsArchiviert())
        host.RunModal([&host] { archivingDialog(host).Ausfuehren(false); });
    host.UpdateActionStates();
}

/** The archive maintenance in the preset's mode (0 from the menu, 1 to 3 after a move). */
int openArchiveMaintenance(WindowHost &host, const WindowPreset *preset)
{
    const TfoAbsBasis &opener = host.Opener();
    if (AnzahlAndereBenutzerAktiv(host.Connection(), opener.RecBenutzer.Benutzer) > 0) {
        ShowUserMessage(TranslateText(QStringLiteral(
                            "Datenbank wird von mind. einem anderen Benutzer genutzt")),
                        mtError, {mbOK});
        return 0;
    }
    // The maintenance marker keeps the other programs away while the archive moves.
    TfoAbsDMBasis *dm = host.DataModule();
    const QString datenbank =
        dm ? AddBackslash(opener.RecSystemEinstellungen.DBPfad) + dm->GetDatenbankDateiname()
           : QString();
    const bool markiert =
        !datenbank.isEmpty() && CreateDBWartungLog(datenbank, QStringLiteral("ArchivUpdate"));
    host.RunModal([&host, preset] {
        TfoEditArchivdateien window(host.Session(), host.Connection(), preset ? preset->Mode : 0,
                                    &host.Opener());
        window.LoadFormState(true);
        window.Ausfuehren();
    });
    if (markiert)
        DeleteDBWartungLog(datenbank);
    return 1;
}

/**
 * A control or company card read in the card reader window in its control-card mode, on a
 * holder of its own: its activities are stored for the card row (chosen after the read when
 * there is none); gives the row stored to.
 */
int readControlCard(TfoAbsBasis &opener, THvbConnection *connection, int kartenID,
                    const ControlCardReading::Chooser &chooser)
{
    TDTGDaten holder(connection);
    DownloadWindowInputs inputs{holder, nullptr, connection};
    inputs.Modus = 1;
    inputs.KartenID = kartenID;
    inputs.KarteWaehlen = chooser;
    TfoImportFKVonKartenleser window(opener.session(), inputs, &opener);
    window.LoadFormState(false);
    window.Ausfuehren();
    return window.KartenID();
}

} // namespace

void ShowArchivingNotice(WindowHost &host, int archived, int present, int failed,
                         int notInWhitelist)
{
    auto *notice = host.KeptWindow<TfoArchivierungInfo>(QStringLiteral("foArchivierungInfo"));
    if (!notice) {
        notice = new TfoArchivierungInfo(&host.Opener());
        host.KeepWindow(notice, false);
    }
    notice->SetLanguage(GetLanguageCode());
    notice->SetAnzahlArchiviert(archived);
    notice->SetAnzahlBereitsVorhanden(present);
    notice->SetAnzahlNichtArchiviert(failed);
    notice->SetAnzahlNichtInWhitelist(notInWhitelist);
    notice->Zeige();
}

void RegisterImportWindows(WindowRegistry &registry)
{
    // The automatic import shows its counts by name (the preset's counts).
    registry.AddWindow(QStringLiteral("foArchivierungInfo"), QStringLiteral("TfoArchivierungInfo"),
                       [](WindowHost &host, const WindowPreset *preset) {
                           const QList<int> n = preset ? preset->Counts : QList<int>();
                           ShowArchivingNotice(host, n.value(0), n.value(1), n.value(2),
                                               n.value(3));
                           return 0;
                       });
    ControlCardReading::SetReader(readControlCard);
    registry.Add(QStringLiteral("acDatenFKDatei"), QStringLiteral("TfoImportFKDatei"),
                 QStringLiteral("sbFKDateiLesen"), [](WindowHost &host, const WindowPreset *) {
                     openDownloadWindow<TfoImportFKDatei>(host, QStringLiteral("foImportFKDatei"));
                 });
    registry.Add(QStringLiteral("acDatenFEDatei"), QStringLiteral("TfoImportFEDatei"),
                 QStringLiteral("sbFEDateiLesen"), [](WindowHost &host, const WindowPreset *) {
                     openDownloadWindow<TfoImportFEDatei>(host, QStringLiteral("foImportFEDatei"));
                 });
    registry.Add(QStringLiteral("acDatenFKKartenleser"),
                 QStringLiteral("TfoImportFKVonKartenleser"), QStringLiteral("sbFKLesen"),
                 [](WindowHost &host, const WindowPreset *) {
                     openDownloadWindow<TfoImportFKVonKartenleser>(
                         host, QStringLiteral("foImportFKVonKartenleser"));
                 });
    registry.Add(QStringLiteral("acDatenFE"), QStringLiteral("TfoImportFE"),
                 QStringLiteral("sbFELesen"), [](WindowHost &host, const WindowPreset *) {
                     openDownloadWindow<TfoImportFE>(host, QStringLiteral("foImportFE"));
                 });
    registry.Add(QStringLiteral("acDatenFKvonFE"), QStringLiteral("TfoImportFKVonFE"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     openDownloadWindow<TfoImportFKVonFE>(host, QStringLiteral("foImportFKVonFE"));
                 });
    registry.Add(QStringLiteral("acSpeichern"), QStringLiteral("TfoDatenArchivierung"), {},
                 [](WindowHost &host, const WindowPreset *) { saveHeldDownload(host); });
    // Refused (result 0) while another user is logged in; the window runs under the
    // maintenance marker "ArchivUpdate" (result 1). The preset's mode is the reorganisation's.
    registry.Add(QStringLiteral("mmDatenReorganisationArchiv"),
                 QStringLiteral("TfoEditArchivdateien"), {}, openArchiveMaintenance);
}
