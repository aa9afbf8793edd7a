#include "server_copy_sk.h"

#include "fo_DROVANA_SK_MainTy.h"
#include "fo_ImportFESK_logic.h"
#include "reader_window_sk.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

using readerkit::Tr;

bool CopyToServerFolderAsked(TEinstellungen &e, const QString &datei,
                             const std::function<void()> &kopiert, bool grossschreiben)
{
    if (ShowUserMessage(Tr("Ausgelesene Datei zur automatischen Weiterverarbeitung ins "
                           "Server-Verzeichnis kopieren ?"),
                        mtConfirmation, {mbYes, mbNo}) != mrYes)
        return false;
    const ServerKopieSK k = copyToServerFolder(e, datei, grossschreiben);
    if (k == ServerKopieSK::KeinVerzeichnis) {
        ShowUserMessage(Tr("Server-Verzeichnis nicht verfügbar !!"), mtWarning, {mbOK});
        return false;
    }
    if (k != ServerKopieSK::Kopiert)
        return false;
    if (kopiert)
        kopiert();
    ++e.AnzahlKopiert;
    ShowUserMessage(Tr("Datei ins Server-Verzeichnis kopiert !"), mtInformation, {mbOK});
    return true;
}

bool CopyReadFileToServer(TEinstellungen &e, const QString &datei, bool &archiviert)
{
    return CopyToServerFolderAsked(e, datei, [&] {
        MarkiereImportierteDatei(e.DownloadkeyModus, datei);
        archiviert = true;
    });
}
