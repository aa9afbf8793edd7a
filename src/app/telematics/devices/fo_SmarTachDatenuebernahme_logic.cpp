/*
 * Fetches the box's memory through a TDBOXTransfer and supplies the dialog's language choice and
 * port search. HolenVonDBox runs download, split and clean-up in that order, reports through the
 * log callback and condenses the outcome into Result, Files and FileList. The item names returned
 * for the program's language have to match the table's texts letter for letter, because the code
 * lookup compares whole strings.
 */
#include "fo_SmarTachDatenuebernahme_logic.h"

#include "upComDetect.h"
#include "upDBOX.h"
#include "upDBOX_frame.h"

#include <QFileInfo>

namespace {

struct Language
{
    const char *item;
    int code;
};

// The box's menu languages in the order of the choice.
constexpr Language Languages[] = {
    {"Deutsch", 3},      {"Englisch", 1},      {"Französisch", 0}, {"Spanisch", 2},
    {"Italienisch", 4},  {"Portugiesisch", 5}, {"Griechisch", 6},  {"Holländisch", 7},
    {"Schwedisch", 8},   {"Dänisch", 9},       {"Finnisch", 10},   {"Norwegisch", 11},
    {"Tschechisch", 12}, {"Ungarisch", 13},    {"Polnisch", 14},
};

} // namespace

QStringList SmarTachLanguages()
{
    QStringList items;
    for (const Language &l : Languages)
        items << QString::fromUtf8(l.item);
    return items;
}

int SmarTachLanguageCode(const QString &item)
{
    // The comparison is exact and case-sensitive: "Polnisch" gives 14, while "polnisch" or an
    // empty text falls through to 1, the code of "Englisch". 0 cannot stand for "not found", as it
    // is the code of "Französisch".
    for (const Language &l : Languages)
        if (item == QString::fromUtf8(l.item))
            return l.code;
    return 1;
}

QString SmarTachLanguageForProgram(const QString &languageCode)
{
    if (languageCode.isEmpty())
        return QStringLiteral("Deutsch");
    if (languageCode == QLatin1String("250"))
        return QStringLiteral("Französisch");
    if (languageCode == QLatin1String("528"))
        return QStringLiteral("Holländisch");
    if (languageCode == QLatin1String("203"))
        return QStringLiteral("Tschechisch");
    return QStringLiteral("Englisch");
}

int FindSmarTachPort(const TDetectComPorts &ports)
{
    for (int i = 0; i < ports.PortCount(); ++i) {
        const TComPortInfos *p = ports.PortByIndex(i);
        // 22 is the length of the compared prefix, so an ending such as " (COM5)" does not prevent
        // the match. Prefix and length must change together.
        if (p->FriendlyName.left(22).toUpper() == QLatin1String("XIRING USB SERIAL PORT"))
            return p->PortNumber;
    }
    return 0;
}

QString SmarTachErrorText(const TDBOXTransfer &transfer)
{
    return FehlerText(transfer.ErrorCode(), transfer.OSError());
}

SmarTachFetch HolenVonDBox(TDBOXTransfer &transfer, bool deleteOnBox, const SmarTachLog &log)
{
    SmarTachFetch fetch;
    log(QStringLiteral("Start Auslesen"), false);
    // The flag is inverted: DownloadToFile gets true when the files are to stay on the box.
    if (!transfer.DownloadToFile(!deleteOnBox)) {
        log(QStringLiteral("Download TLV: ") + SmarTachErrorText(transfer), true);
        fetch.Result = -1;
    } else {
        log(QStringLiteral("- Version %1/%2").arg(transfer.Version1()).arg(transfer.Version2()),
            false);
        // The raw download is deleted only after a successful split; after a failed one the
        // extracted pieces go instead. A failed deletion is logged but does not change Result.
        const bool split = transfer.ExtractFiles();
        if (!split) {
            log(QStringLiteral("Extrahieren TLV-Datei: ") + SmarTachErrorText(transfer), true);
            if (!transfer.DeleteExtractedFiles())
                log(QStringLiteral("Löschen exportierte Dateien: ") + SmarTachErrorText(transfer),
                    true);
        } else if (!transfer.DeleteDownloadFile()) {
            log(QStringLiteral("Löschen TLV-Datei: ") + SmarTachErrorText(transfer), true);
        }
        if (!split) {
            fetch.Result = -1; // a broken download is no empty box: the download stays
        } else if (transfer.Files().isEmpty()) {
            log(QStringLiteral("Keine Daten auf der SmartTach DBox vorhanden"), false);
            fetch.Result = 1;
        } else {
            fetch.Result = 0;
            fetch.Files = transfer.Files();
            for (const QString &f : fetch.Files) {
                log(QStringLiteral("Exportierte Datei: ") + f, false);
                // Files "/x/a.ddd" and "/x/b.ddd" give "a.ddd;b.ddd;", with a semicolon after the
                // last name too.
                fetch.FileList += QFileInfo(f).fileName() + QLatin1Char(';');
            }
        }
    }
    log(QStringLiteral("Fertig"), false);
    log(QString(), false);
    return fetch;
}
