/*
 * Decides whether a download file may be read, loads it into the shared holder and tells whether
 * the result may be archived. CheckPlausibilitaet comes first, because its archive comparison
 * leaves the holder empty; readIn then loads the file for good and fills the status record. Later
 * questions about signatures, statistics and permission are answered from the holder and the flags
 * of that read. The kind, card or vehicle unit, selects the model functions and rules throughout.
 */
#include "fileimport.h"

#include "devicedownload.h"
#include "repaired_name.h"
#include "tu_ArchivDateien.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace {

// Counts load attempts, the first one on the original file included.
constexpr int MaxLadeversuche = 3;

const QString KartenMasken = QStringLiteral("C*.DDD;*.C1B;C*.TGD;*.CRD");
const QString FEMasken = QStringLiteral("M*.DDD;S*.DDD;*.V1B;V*.TGD;S*.TGD;*.ESM");

} // namespace

FileImport::FileImport(Kind kind, TDTGDaten &halter, THvbConnection *connection)
    : m_kind(kind), m_halter(halter), m_connection(connection)
{
    // The window may replace these defaults. Any answer other than Yes, such as closing the box,
    // counts as No.
    Ask = [](const QString &text) {
        return ShowUserMessage(text, mtConfirmation, {mbYes, mbNo}) == mrYes;
    };
    Repair = [](const QString &benutzer, int art, QString &datei) {
        return RepairDTCODatei(benutzer, art, datei);
    };
}

bool FileImport::loadDefaults(const QString &datei, bool nurInfo, QString &fehler)
{
    // A Loader that is set replaces the model functions for both kinds.
    if (Loader)
        return Loader(datei, nurInfo, fehler);
    return m_kind == Kind::Card ? FileImportModel::LoadCard(m_halter, datei, nurInfo, fehler)
                                : FileImportModel::LoadVu(m_halter, datei, nurInfo, fehler);
}

bool FileImport::CheckPlausibilitaet(const QString &datei)
{
    Fehler.clear();
    const QFileInfo info(datei);
    // isFile is false for a missing path and for a folder, so both get the same message and skip
    // the archive checks.
    if (datei.trimmed().isEmpty() || !info.isFile()) {
        AddFehler(MessageText(9));
    } else {
        // The returned state is not needed here, since findings reach the error list. The folder
        // check runs regardless, so one call can report both problems.
        PruefeArchivdatei(datei);
        if (!IstKeinArchivVerzeichnis(m_connection, info.absolutePath()))
            AddFehler(MessageText(336));
    }
    return Fehler.isEmpty();
}

// Loads just the facts of the file, compares them with the archive row and clears the holder on
// every return path. Data held before the call is lost.
FileImport::ArchiveState FileImport::PruefeArchivdatei(const QString &datei)
{
    ArchiveState state = ArchiveState::Unknown;
    QString fehler;
    if (!loadDefaults(datei, true, fehler)) {
        if (ClearView)
            ClearView();
        AddFehler(MessageText(49));
        m_halter.Clear();
        return ArchiveState::Unreadable;
    }
    if (ClearView && m_kind == Kind::Card)
        ClearView();
    // The facts are a copy by value, so they do not depend on what the holder contains later.
    const FileImportModel::Facts f = m_kind == Kind::Card ? FileImportModel::CardFacts(m_halter)
                                                          : FileImportModel::VuFacts(m_halter);
    tuArchivDateien archiv(m_connection);
    // The search uses the bare file name: a file of the same name from another folder finds the
    // same row.
    const int gefunden =
        archiv.FindSatz({QStringLiteral("Mandant"), QStringLiteral("Importdateiname")},
                        {Mandant, QFileInfo(datei).fileName()});
    // Without a readable row the state stays Unknown and no error is added. Otherwise date, size
    // and checksum must all agree. Dates count in days, so 0.5 becomes 43200 seconds; values of
    // 43200.1 and 43200.3 seconds both round to 43200 and count as equal.
    if (gefunden >= 0 && archiv.GetFehlercode() == 0) {
        // Dates are compared to the second: the column keeps what the file system gave.
        const bool gleich = std::llround(archiv.Rec.ImportDateiDatum * 86400.0) ==
                                std::llround(f.Datum * 86400.0) &&
                            std::trunc(archiv.Rec.ImportDateiGroesse) == std::trunc(f.Groesse) &&
                            archiv.Rec.ImportdateiChecksum == f.Pruefsumme;
        if (gleich) {
            state = ArchiveState::Identical;
            AddFehler(MessageText(46));
        } else {
            state = ArchiveState::Different;
            // A differing file becomes an error only when the user declines. The state returned is
            // Different either way.
            if (!Ask(MessageText(47) + QStringLiteral("\r\n") + MessageText(48)))
                AddFehler(MessageText(47));
        }
    }
    m_halter.Clear();
    return state;
}

bool FileImport::readIn(QString &datei)
{
    m_repariert = false;
    m_blockierend = false;
    m_halter.Clear();
    if (ClearView)
        ClearView();
    bool geladen = false;
    QString fehler;
    for (int versuch = 0; versuch < MaxLadeversuche; ++versuch) {
        fehler.clear();
        if (loadDefaults(datei, false, fehler)) {
            geladen = true;
            break;
        }
        // The repair works on a copy of the name, so a refusal leaves the caller's name alone. An
        // unchanged name would only load the same file again, so it ends the loop. Example: A
        // fails, the repair names B, and the next attempt loads B.
        QString repariert = datei;
        if (!Repair || !Repair(Benutzer, RepairArt(), repariert) || repariert == datei)
            break;
        datei = repariert;
    }
    // Judged by the name alone: a repaired copy picked directly by the user counts as well,
    // without a repair in this run.
    m_repariert = IsRepairedFileName(datei);
    if (!geladen) {
        m_halter.Clear();
        // The loader's own text wins; message 80 stands in when it gave none.
        AddFehler(fehler.isEmpty() ? MessageText(80) : fehler);
        return false;
    }
    fillStatus(datei);
    // Must follow fillStatus, because it takes back the loaded mark in the status record. The data
    // itself stays in the holder for display.
    if (m_kind == Kind::Card && !FileImportModel::CardHasActivityData(m_halter)) {
        // What is left of a file cut short shows, but a card without its days is nothing to
        // archive: the holder does not count it as loaded.
        m_halter.StatusFK.Geladen = false;
        AddFehler(TranslateText(QStringLiteral(
                      "Datei unvollständig: keine Tätigkeitsdaten vorhanden. Keine Archivierung "
                      "möglich !")),
                  false);
        return false;
    }
    // Signature failures are listed but do not make the read fail; ArchivierungErlaubt decides on
    // them later. For a vehicle unit the message depends on whether the failures are acceptable.
    if (m_kind == Kind::Card) {
        if (Signaturfehler() > 0)
            AddFehler(MessageText(374), false);
    } else if (Signaturfehler() > 0) {
        AddFehler(MessageText(SignaturAkzeptiert() ? 441 : 374), false);
    }
    return true;
}

void FileImport::fillStatus(const QString &datei)
{
    if (m_kind == Kind::Card)
        FileImportModel::FillCardStatus(m_halter, datei, m_repariert);
    else
        FileImportModel::FillVuStatus(m_halter, datei, m_repariert);
}

int FileImport::Signaturfehler() const
{
    if (m_kind == Kind::Card)
        return FileImportModel::CardSignatureFailures(m_halter);
    // Zero can also mean that no vehicle-unit data is loaded, so it does not prove a good
    // signature by itself.
    return m_halter.StatusFE.Geladen ? DeviceDownload::VuSignatureFailures(m_halter) : 0;
}

bool FileImport::SignaturAkzeptiert() const
{
    if (m_kind == Kind::Card)
        return Signaturfehler() == 0;
    return DeviceDownload::VuSignatureAccepted(m_halter);
}

void FileImport::DateiHinweis(const QString &text, bool archivierbar)
{
    AddFehler(text, false);
    // The mark is only ever set here. A later harmless finding does not lift it; the next readIn
    // does.
    if (!archivierbar)
        m_blockierend = true;
}

bool FileImport::ArchivierungErlaubt() const
{
    if (!m_halter.HatDaten() || m_halter.IsArchiviert())
        return false;
    // Cards tolerate no failed check and ignore the blocking mark, which applies to vehicle units.
    if (m_kind == Kind::Card)
        return Signaturfehler() == 0;
    return !m_blockierend && SignaturAkzeptiert();
}

QString FileImport::AnzahlText() const
{
    const TRecStatusdaten &s = m_kind == Kind::Card ? m_halter.StatusFK : m_halter.StatusFE;
    return QLocale().toString(qint64(s.Importdatei.ObjektAnzahl)) + QLatin1Char(' ');
}

QString FileImport::GroesseText() const
{
    // The size is held as a floating-point number; its fraction is cut off, not rounded, before
    // the locale's digit grouping is applied.
    const TRecStatusdaten &s = m_kind == Kind::Card ? m_halter.StatusFK : m_halter.StatusFE;
    return QLocale().toString(qint64(std::trunc(s.Importdatei.ImportdateiGroesse))) +
           QLatin1Char(' ');
}

QString FileImport::ErstelltText() const
{
    const TRecStatusdaten &s = m_kind == Kind::Card ? m_halter.StatusFK : m_halter.StatusFE;
    return FormatDateTimePattern(GetDatumZeitFormat(), s.Importdatei.ImportdateiDatum) +
           QLatin1Char(' ');
}

QString FileImport::DownloadKeyMasken() const
{
    return m_kind == Kind::Card ? KartenMasken : FEMasken;
}

QString FileImport::EinzigeDateiAufKey(const QString &verzeichnis) const
{
    const QDir dir(verzeichnis);
    QStringList treffer;
    for (const QString &maske : DownloadKeyMasken().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The masks are the upper-case names of the devices; files on the keys may be lower case.
        QDir d(dir);
        // Name filters in QDir ignore case unless told otherwise, which lets the upper-case masks
        // find lower-case files. Subfolders are not searched.
        d.setNameFilters({maske});
        d.setFilter(QDir::Files);
        for (const QString &name : d.entryList())
            if (!treffer.contains(name))
                treffer << name;
    }
    // With several matches the choice is left to the caller, so the result is empty just as with
    // none.
    return treffer.size() == 1 ? dir.filePath(treffer.first()) : QString();
}

int FileImport::LoescheImportierteDateien(THvbConnection *connection, int mandant,
                                          const QString &benutzer, const QString &verzeichnis,
                                          double heute, double &grenze)
{
    tuEinstellungen einstellungen(connection);
    const TRecEinstellungenAllgemein rec =
        einstellungen.GetEinstellungenAllgemein(mandant, benutzer);
    // Unreadable settings keep the defaults: deletion on, 30 days.
    const bool an = rec.Gefunden ? rec.ImportDateienLoeschen : true;
    const int tage = rec.Gefunden ? rec.LoeschenNachTagen : 30;
    // The time of day is dropped first: 45000.75 with 30 days gives 44970. The caller receives
    // this cut-off even when nothing is deleted.
    grenze = std::floor(heute) - tage;
    // An empty path is refused explicitly, and a path that is not an existing folder ends here
    // too, before any deletion.
    if (!an || verzeichnis.isEmpty() || !QFileInfo(verzeichnis).isDir())
        return 0;
    return DeleteFilesOlderThan(verzeichnis, QStringLiteral("*.AAA"), grenze);
}
