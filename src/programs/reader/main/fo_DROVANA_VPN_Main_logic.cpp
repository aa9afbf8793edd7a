/*
 * Counts, deletes and copies files of the local archive and reports the outcome as records with a
 * message, leaving the display to the caller. Deletions and the copy share one collecting step,
 * which picks files by a tenant mask and, for deletions, by age. The copy marks a finished source
 * with ".AAA", the extension by which deleteArchiveFiles later finds it. The remaining functions
 * answer small questions about closing, skins and the command line.
 */
#include "fo_DROVANA_VPN_Main_logic.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdio>

namespace {

// Compares whole days: with `heute` at 45000.6 the limit is 44970, so a file of day 44969 is
// collected and one of day 44970 stays. With `alle` the file date is not read and `heute` has no
// effect. Subfolders are not searched.
QStringList sammle(const QString &ordner, const QString &maske, bool alle, TDateTime heute)
{
    QStringList result;
    const QDir dir(ordner);
    const double grenze = std::floor(heute) - 30;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!QDir::match(maske, name)) // as the archive's masks: any case of letters
            continue;
        const QString pfad = dir.filePath(name);
        if (alle || std::floor(GetFileDate(pfad)) < grenze)
            result.append(pfad);
    }
    return result;
}

// Three outcomes: nothing collected gives no message, no file removed gives `keineText`, and at
// least one removed gives the count and Ergebnis true. Files that cannot be removed are passed
// over: 3 of 5 still counts as success.
ReaderLoeschung loesche(const QStringList &dateien, const QString &geloeschtText,
                        const QString &keineText)
{
    ReaderLoeschung r;
    r.Gesammelt = int(dateien.size());
    if (dateien.isEmpty())
        return r;
    for (const QString &d : dateien)
        if (QFile::remove(d))
            ++r.Geloescht;
    if (r.Geloescht > 0) {
        r.Meldung =
            ReaderMeldung{FillMessage(TranslateText(geloeschtText), {QString::number(r.Geloescht)}),
                          mtInformation};
        r.Ergebnis = true;
    } else {
        r.Meldung = ReaderMeldung{TranslateText(keineText), mtInformation};
    }
    return r;
}

} // namespace

ReaderZaehlung countArchives(const TEinstellungen &rec)
{
    ReaderZaehlung z;
    // ZaehleDateien takes this as an argument; its content is not used here.
    QString letzter;
    if (DirExists(rec.ArchivVerzeichnis)) {
        z.LokalGesetzt = true;
        z.Lokal = FillMessage(TranslateText(QStringLiteral("Lokales Archiv: %d Dateien")),
                              {QString::number(ZaehleDateien(rec.ArchivVerzeichnis,
                                                             QStringLiteral("*.HVC"), letzter))});
    }
    if (!rec.ServerVerzeichnis.trimmed().isEmpty() && DirExists(rec.ServerVerzeichnis))
        z.Server = FillMessage(TranslateText(QStringLiteral("Server-Verzeichnis: %d Dateien")),
                               {QString::number(ZaehleDateien(rec.ServerVerzeichnis,
                                                              QStringLiteral("*.HVC"), letzter))});
    else
        z.Server = TranslateText(QStringLiteral("Server-Verzeichnis nicht verfügbar !!"));
    return z;
}

ReaderLoeschung deleteArchiveFiles(const TEinstellungen &rec, const QString &mandantText, bool alle,
                                   TDateTime heute)
{
    QString maske = QStringLiteral("_%s_*.AAA");
    // Runs before the collection and gets the mask as a variable, since old files are converted
    // here and the mask may be adjusted to them.
    BereiteArchivmaskeVor(mandantText, rec.ArchivVerzeichnis, maske, false);
    const QStringList dateien =
        sammle(rec.ArchivVerzeichnis, ExpandiereMaske(maske, mandantText), alle, heute);
    return loesche(dateien, QStringLiteral("%d Dateien aus lokalem Archiv gelöscht !"),
                   QStringLiteral("Keine Archivdateien zum Löschen vorhanden!"));
}

ReaderLoeschung deleteProtocols(const TEinstellungen &rec, const QString &mandantText, bool alle,
                                TDateTime heute)
{
    // Fits the names writeDispatchProtocol gives: tenant text, underscore, time stamp and ".LOG".
    const QStringList dateien =
        sammle(rec.ArchivVerzeichnis, ExpandiereMaske(QStringLiteral("%s_*.LOG"), mandantText),
               alle, heute);
    return loesche(dateien, QStringLiteral("%d Protokolle gelöscht !"),
                   QStringLiteral("Keine Protokolldateien zum Löschen vorhanden"));
}

// A file counts as copied once the copy, the rename on the server and the rename of the source
// have all worked. If the last step fails, the copy stays on the server and the source keeps its
// name.
ReaderKopie copyIntoServerFolder(const TEinstellungen &rec, const QString &mandantText)
{
    ReaderKopie k;
    if (rec.ServerVerzeichnis.trimmed().isEmpty() || !DirExists(rec.ServerVerzeichnis))
        return k;
    k.Ausgefuehrt = true;
    QString maske = QStringLiteral("_%s_*.DDD");
    BereiteArchivmaskeVor(mandantText, rec.ArchivVerzeichnis, maske, true);
    const QStringList dateien =
        sammle(rec.ArchivVerzeichnis, ExpandiereMaske(maske, mandantText), true, 0);
    k.Gesammelt = int(dateien.size());
    const QDir server(rec.ServerVerzeichnis);
    for (const QString &quelle : dateien) {
        // Checked again for each file, as the folder can vanish during the run. The files left
        // over keep their names but remain in Gesammelt.
        if (!DirExists(rec.ServerVerzeichnis))
            break;
        const QFileInfo info(quelle);
        const QString ziel = server.filePath(info.fileName());
        const QString teil = ziel + QStringLiteral(".part");
        // Clears away a partial file that an interrupted run may have left under this name.
        QFile::remove(teil);
        if (!CopyFileBuffered(quelle, teil, 1024, false)) {
            QFile::remove(teil);
            continue;
        }
        // rename() replaces an existing file of the final name in one step.
        if (std::rename(QFile::encodeName(teil).constData(), QFile::encodeName(ziel).constData()) !=
            0) {
            QFile::remove(teil);
            continue;
        }
        // completeBaseName() cuts off just the last extension: "a.b.DDD" becomes "a.b.AAA".
        const QString verarbeitet =
            info.dir().filePath(info.completeBaseName() + QStringLiteral(".AAA"));
        if (MoveFileNoReplace(quelle, verarbeitet) == 0)
            ++k.Kopiert;
    }
    // With nothing to copy there is no message, but Ausgefuehrt is true, which tells this case
    // from a missing server folder.
    if (k.Gesammelt > 0) {
        if (k.Kopiert > 0)
            k.Meldung = ReaderMeldung{
                FillMessage(TranslateText(QStringLiteral("%d Dateien ins Server-Verzeichnis "
                                                         "kopiert !")),
                            {QString::number(k.Kopiert)}),
                mtInformation};
        else
            k.Meldung = ReaderMeldung{
                TranslateText(QStringLiteral("ACHTUNG: Keine Dateien kopiert. Bitte prüfen, ob "
                                             "Server-Verzeichnis vorhanden ist !")),
                mtWarning};
    }
    return k;
}

// With copying set to 1, 5 read and 3 copied asks; 5 read and 5 copied does not.
bool SchliessenFragen(const TEinstellungen &rec)
{
    return rec.ServerKopieren == 1 && rec.AnzahlGelesen > 0 &&
           rec.AnzahlKopiert < rec.AnzahlGelesen;
}

int GueltigesLayout(int layout)
{
    return layout >= 0 && layout <= 7 ? layout : 4;
}

const ReaderSkin &LayoutSkin(int layout)
{
    // The position in the table is the layout number, so reordering the entries would change the
    // skin a stored number selects. Being static, the table outlives the returned reference.
    static const ReaderSkin skins[8] = {
        {"Standard", ""},
        {"Beijing", "Beijing (internal)"},
        {"Office 2007", "Office2007 Blue (internal)"},
        {"Opera", "LikeOperaStyle (internal)"},
        {"Vista", "Vista (internal)"},
        {"Wood", "Wood (internal)"},
        {"XP Luna", "XPLuna (internal)"},
        {"XP Silver", "XPSilver (internal)"},
    };
    return skins[GueltigesLayout(layout)];
}

bool MinimiertSchalter(const QStringList &argumente)
{
    // The size is checked first, because at(1) requires a second element. "/m" matches too, but a
    // switch in a later position is not seen.
    return argumente.size() > 1 && argumente.at(1).toUpper() == QStringLiteral("/M");
}
