// The chart discs with their pictures, the archive files with their data files and the edited
// digital data of an import.

#include "import_fields.h"
#include "import_run.h"

#include "HvbMain.h"
#include "tu_ArchivDateien.h"
#include "tu_EditDigitaleDaten.h"
#include "tu_Karten.h"
#include "tu_SBKopf.h"
#include "un_ArchivDateinamen.h"
#include "upAES.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file name out of a record names a file in the folder of the exchange file: no folder part,
// nothing that leads elsewhere.
bool istBasisname(const QString &name)
{
    // Slash and backslash are both refused whatever the platform, and so is a colon: "../x.bmp",
    // "sub\x.bmp" and "C:x.bmp" all fail, while "_x.bmp" passes, since the underscore has a
    // meaning of its own further down. An empty name fails too, so a caller for which a missing
    // name is acceptable has to test for that first.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') &&
           name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(u':');
}

QString keinBasisname(const ExchangeRecord &r, const QString &name)
{
    return QStringLiteral("Satzart %1: Dateiname \"%2\" ist kein Dateiname ohne Pfad")
        .arg(r.Type(), name);
}

// Compares the sizes first and then blocks of 64 KiB, so large files are not loaded whole. A file
// that cannot be opened counts as different, which makes callers treat it as a conflict and not as
// a match. Two empty files are equal, because the loop is not entered.
bool gleicherInhalt(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        if (fa.read(1 << 16) != fb.read(1 << 16))
            return false;
    }
    return true;
}

// The counters of an archive file's origin: card files, vehicle-unit files or none.
struct Herkunftsgruppe
{
    ImportGroup archiv;
    ImportGroup daten;
    bool sichtbar;
};

// The first test is a range over the enum, so it relies on the order of the KartenHerkunft values:
// one inserted between Kartenleser and FEKartenDatei would be counted as a card file. For an
// origin outside both tests the two groups merely fill the struct; sichtbar = false tells
// archivdatei to count into a throwaway counter.
Herkunftsgruppe gruppeVon(int herkunft)
{
    if (herkunft >= KartenHerkunft::Kartenleser && herkunft <= KartenHerkunft::FEKartenDatei)
        return {ImportGroup::ArchivFahrer, ImportGroup::CDateien, true};
    if (herkunft == KartenHerkunft::FEDownload || herkunft == KartenHerkunft::FEDatei)
        return {ImportGroup::ArchivFahrzeuge, ImportGroup::MDateien, true};
    return {ImportGroup::ArchivFahrer, ImportGroup::CDateien, false};
}

} // namespace

// Returns false only when the run has to end: the key query failed, or a picture that exists
// cannot be opened or decrypted. Faults of a single record, such as a bad field, a bad picture
// name or a failed insert, are counted and listed and give true, so that the next line is handled.
bool ImportRun::schaublatt(Modus modus, ExchangeRecord &r)
{
    // The header found or inserted here is the one the following 111 records belong to.
    m_kopfID = 0;
    // The reset above stands before every early return. After a rejected disc, or one whose insert
    // failed, the following 111 records therefore meet 0 and are not attached to the disc before
    // it.
    if (!m_einstellungen.Schaublatt)
        return true;
    status(3, modus == Pruefen ? QStringLiteral("Schaublattdaten werden geprüft. Bitte warten...")
                               : QStringLiteral("Schaublattdaten werden importiert. Bitte "
                                                "warten..."));
    m_sbKopf->InitSatz();
    TRecSBKopf &rec = m_sbKopf->Rec;
    const int dateiMandant = r.Integer(3);
    readFields(r, rec, ColumnsOf(*m_sbKopf), kSBKopfFelder);
    // One test after all fields is enough, as r keeps the problem found while reading. It has to
    // come before the key query, which would otherwise search with values that were not read
    // properly.
    if (!r.Ok()) {
        reject(ImportGroup::SBTage, r, true);
        return true;
    }
    const QString bildName = r.Text(23).trimmed();
    QString bild;
    bool mitBild = false;
    if (m_einstellungen.SchaublattBmp && !bildName.isEmpty()) {
        // A bad picture name rejects the whole disc, before the database is asked, and counts as
        // an error of the disc and not of the picture.
        if (!istBasisname(bildName)) {
            m_state.AddImportFehler(keinBasisname(r, bildName));
            ++m_state[ImportGroup::SBTage].Fehler;
            return true;
        }
        bild = QDir(m_verzeichnis).filePath(bildName);
        // A picture that is named but not there is no error: mitBild stays false, the disc is
        // handled without it and the picture counters are left alone.
        mitBild = QFileInfo::exists(bild);
        if (mitBild)
            m_state.AddImportierteDatei(bild);
    }
    ImportCounter &tage = m_state[ImportGroup::SBTage];
    ImportCounter &bilder = m_state[ImportGroup::SBBitmaps];
    rec.Mandant = mandantFuer(dateiMandant);
    // The record carries the card and vehicle numbers of the exporting database. They are
    // translated through the map before the query, because the table holds this database's keys;
    // the 010 and 020 records must therefore have been handled before the discs that refer to
    // them.
    rec.ID_Karte = m_state.GetIDZuordnung(QStringLiteral("010"), rec.ID_Karte);
    rec.ID_Fahrzeug = m_state.GetIDZuordnung(QStringLiteral("020"), rec.ID_Fahrzeug);
    // The times match by containment, not equality: a stored disc that lies within the period of
    // the record counts as the same one. A record from 08:00 to 20:00 finds a stored disc from
    // 08:15 to 19:40, but not one from 07:50 to 20:00.
    const int id = ersteID(QStringLiteral("Select ID from SBKOPF Where Mandant = :p0 and ID_Karte "
                                          "= :p1 and ID_Fahrzeug = :p2 and (Beginn >= :p3 and Ende "
                                          "<= :p4)"),
                           {rec.Mandant, rec.ID_Karte, rec.ID_Fahrzeug, rec.Beginn, rec.Ende});
    if (id < 0)
        return false;
    if (id > 0) {
        // The events of a disc that is there already are completed.
        m_kopfID = id;
        ++tage.Vorhanden;
        if (mitBild)
            ++bilder.Vorhanden;
        if (modus == Importieren)
            fortschritt();
        return true;
    }
    if (modus == Pruefen) {
        ++tage.Neu;
        if (mitBild)
            ++bilder.Neu;
        return true;
    }
    // The picture is read only now, when the disc is known to be new and the run is an import.
    // Unlike a missing picture, one that is there but unreadable ends the run, and m_fehler
    // carries the reason.
    if (mitBild) {
        QFile datei(bild);
        if (!datei.open(QIODevice::ReadOnly)) {
            m_fehler = QStringLiteral("%1: %2").arg(bild, datei.errorString());
            return false;
        }
        // The leading underscore marks an encrypted file. It is decrypted through the buffer
        // straight into rec.Bild, the target being the first argument and the source the second,
        // so the file on disk stays as it is.
        if (bildName.startsWith(u'_')) {
            QBuffer klar(&rec.Bild);
            klar.open(QIODevice::WriteOnly);
            if (!DecryptStreamAES(&klar, &datei)) {
                m_fehler =
                    QStringLiteral("%1: %2").arg(bild, QStringLiteral("nicht entschlüsselbar"));
                return false;
            }
        } else {
            rec.Bild = datei.readAll();
        }
    }
    einfuegen(*m_sbKopf);
    const int code = m_sbKopf->GetFehlercode();
    if (code == 0) {
        ++tage.Neu;
        if (mitBild)
            ++bilder.Neu;
        // The key exists only after a successful insert. In the error branch m_kopfID keeps the 0
        // from the start of the method.
        m_kopfID = m_sbKopf->ID;
    } else {
        insertFehler(ImportGroup::SBTage,
                     QStringLiteral("Indexfehler beim Insert des Schaublatt-Headers"),
                     QStringLiteral("Fehler beim Insert des Schaublatt-Header"), code,
                     m_sbKopf->GetFehlertext());
        // With index option 1 a failed insert can be a mere duplicate, for which no picture error
        // is added.
        if (mitBild && m_einstellungen.Index != 1)
            ++bilder.Fehler;
    }
    fortschritt();
    return true;
}

// Works on the header that the last 110 record left in m_kopfID, so it depends on the line order
// of the exchange file: the events of a disc follow their disc.
bool ImportRun::schaublattEreignis(Modus modus, ExchangeRecord &r)
{
    if (!m_einstellungen.Schaublatt)
        return true;
    if (m_kopfID < 1) {
        m_state.AddImportFehler(QStringLiteral("%1: %2. %3")
                                    .arg(QStringLiteral("Keine gültige Schaublatt-Nummer"))
                                    .arg(m_kopfID)
                                    .arg(QStringLiteral("Ereignis nicht eingefügt")));
        fortschritt();
        return true;
    }
    m_sbEreignisse->InitSatz();
    TRecSBEreignisse &rec = m_sbEreignisse->Rec;
    readFields(r, rec, ColumnsOf(*m_sbEreignisse), kSBEreignisFelder);
    if (!r.Ok()) {
        reject(ImportGroup::SBEvents, r, true);
        return true;
    }
    ImportCounter &c = m_state[ImportGroup::SBEvents];
    // Set after InitSatz and readFields, so that neither can overwrite it: the row must point to
    // the header's key in this database.
    rec.ID_SBKopf = m_kopfID;
    // Searched within one header only, with the same containment rule as for the disc: a stored
    // event inside the period of the record counts as present.
    const int n = count(QStringLiteral("Select count(ID) Anzahl from SBEREIGNISSE Where ID_SBKopf "
                                       "= :p0 and (Beginn >= :p1 and Ende <= :p2)"),
                        {rec.ID_SBKopf, rec.Beginn, rec.Ende});
    if (const std::optional<bool> done = alreadyPresent(modus, n, c))
        return *done;
    storeRow(*m_sbEreignisse, c, ImportGroup::SBEvents,
             QStringLiteral("Indexfehler beim Insert der Schaublatt-Events:"),
             QStringLiteral("Fehler beim Insert der Schaublatt-Events"));
    return true;
}

// Inserts the row first and then stages its data file. A problem with the file is counted and
// listed but does not take the row back. False is returned only for a failed query, either the
// count here or the folder lookup in ergaenzeFehlendeArchivdatei.
bool ImportRun::archivdatei(Modus modus, ExchangeRecord &r)
{
    if (!m_einstellungen.Fahrerkarten && !m_einstellungen.Massenspeicher)
        return true;
    status(3, modus == Pruefen ? QStringLiteral("Archivdateien werden geprüft. Bitte warten...")
                               : QStringLiteral("Archivdateien werden importiert. Bitte "
                                                "warten..."));
    m_archivDateien->InitSatz();
    TRecArchivDateien &rec = m_archivDateien->Rec;
    const Columns<TRecArchivDateien> &spalten = ColumnsOf(*m_archivDateien);
    // The number the row had in the exporting database, kept aside for the ID map; the new key
    // that belongs to it is known only after the insert.
    const int quelle = r.Integer(2);
    const int dateiMandant = r.Integer(3);
    readFields(r, rec, spalten, kArchivdateiFelder);
    const Herkunftsgruppe gruppe = gruppeVon(rec.Herkunft);
    // Figures of an origin that no group shows are kept out of the grid and the totals.
    ImportCounter unsichtbar;
    ImportCounter &archiv = gruppe.sichtbar ? m_state[gruppe.archiv] : unsichtbar;
    ImportCounter &daten = gruppe.sichtbar ? m_state[gruppe.daten] : unsichtbar;
    if (!r.Ok()) {
        m_state.AddImportFehler(r.Problem());
        ++archiv.Fehler;
        return true;
    }
    const QString datenName = r.Text(29).trimmed();
    // Both names are tested because both are joined to a folder later: Dateiname to the archive
    // folder, where a file is written, and the data name to the folder of the exchange file, where
    // one is read. An empty data name is allowed and stands for a record without a file.
    for (const QString &name : {rec.Dateiname, datenName}) {
        if (name == datenName && name.isEmpty())
            continue;
        if (!istBasisname(name)) {
            m_state.AddImportFehler(keinBasisname(r, name));
            ++archiv.Fehler;
            return true;
        }
    }
    rec.Mandant = mandantFuer(dateiMandant);
    rec.ID_Karte = m_state.GetIDZuordnung(QStringLiteral("010"), rec.ID_Karte);
    rec.ID_Fahrzeug = m_state.GetIDZuordnung(QStringLiteral("020"), rec.ID_Fahrzeug);
    QString datenPfad = datenName.isEmpty() ? QString() : QDir(m_verzeichnis).filePath(datenName);
    // The file name is compared in the form the column holds it. Searching with the raw name could
    // miss a row whose name was changed on storing, and the record would be taken for a new one.
    const int n =
        count(QStringLiteral("Select count(ID) Anzahl from ARCHIVDATEIEN Where Mandant = :p0 and "
                             "ID_Karte = :p1 and ID_Fahrzeug = :p2 and Dateiname = :p3"),
              {rec.Mandant, rec.ID_Karte, rec.ID_Fahrzeug,
               AlsGespeichert(spalten, "Dateiname", rec.Dateiname)});
    if (n < 0)
        return false;
    // Noted before the branch for present rows, so that raeumeVerwaisteKopien also visits a tenant
    // for whom this import found nothing new.
    if (modus == Importieren)
        m_archivMandanten.insert(rec.Mandant);
    if (n > 0) {
        ++archiv.Vorhanden;
        if (modus == Importieren) {
            if (!ergaenzeFehlendeArchivdatei(
                    rec, AlsGespeichert(spalten, "Dateiname", rec.Dateiname), datenPfad, daten))
                return false;
            fortschritt();
        }
        return true;
    }
    if (modus == Pruefen) {
        ++archiv.Neu;
        // Follows the fallback in kopiereArchivdatei so that the check counts what the import will
        // find: if "_a.ddd" is missing but "a.ddd" lies beside it, the plain file is the one to be
        // imported.
        if (datenName.startsWith(u'_') && !QFileInfo::exists(datenPfad)) {
            const QString klar = QDir(m_verzeichnis).filePath(datenName.mid(1));
            if (QFileInfo::exists(klar))
                datenPfad = klar;
        }
        if (!datenPfad.isEmpty() && QFileInfo::exists(datenPfad))
            ++daten.Neu;
        return true;
    }
    // Stored as the main program's archiving stores it: the tenant's folder as its row holds it,
    // relative below the database folder by default, so that a moved or restored installation
    // finds its files again; readers make it absolute.
    const std::optional<QString> ordner = gespeichertesArchivVerzeichnis(rec.Mandant);
    // Without a tenant row the path stays empty and the row is inserted all the same; the missing
    // folder is reported below, if there is a data file to store.
    rec.Dateipfad = ordner.value_or(QString());
    rec.ImportDateipfad = m_verzeichnis;
    einfuegen(*m_archivDateien);
    const int code = m_archivDateien->GetFehlercode();
    if (code != 0) {
        if (m_einstellungen.Index == 1) {
            ++m_state[ImportGroup::Duplikate].Fehler;
            m_state.AddImportFehler(
                QStringLiteral("%1 (%2): %3")
                    .arg(QStringLiteral("Indexfehler beim Insert Archivdateien"))
                    .arg(code)
                    .arg(m_archivDateien->GetFehlertext()));
        } else {
            ++archiv.Fehler;
            m_state.AddImportFehler(QStringLiteral("%1 (%2): %3")
                                        .arg(QStringLiteral("Fehler beim Insert Archivdateien"))
                                        .arg(code)
                                        .arg(m_archivDateien->GetFehlertext()));
        }
        // Leaves before the ID map and the copying: without a row there is no key to map and no
        // file to keep.
        fortschritt();
        return true;
    }
    m_state.AddIDZuordnung(QStringLiteral("130"), quelle, m_archivDateien->ID, rec.Mandant);
    ++archiv.Neu;
    // Three outcomes follow. A file without an archive folder is an error. Otherwise
    // kopiereArchivdatei decides: true with kopiert set counts a new file, true without it gives
    // the warning about a missing file. After false only the counter is raised here, as that
    // method has already listed the reason.
    if (!ordner && !datenPfad.isEmpty() && QFileInfo::exists(datenPfad)) {
        m_state.AddImportFehler(
            QStringLiteral("Kein Archivverzeichnis für Mandant %1").arg(rec.Mandant));
        ++daten.Fehler;
    } else if (bool kopiert = false; kopiereArchivdatei(
                   datenPfad, QDir(ExpandArchivPfad(rec.Dateipfad)).filePath(rec.Dateiname),
                   kopiert)) {
        // A file taken over (also the plain or decrypted one of a "_" name) counts as new.
        if (kopiert)
            ++daten.Neu;
        else
            m_state.AddImportWarnung(QStringLiteral("%1: %2 %3 %4")
                                         .arg(QStringLiteral("Warnung"), QStringLiteral("Datei"),
                                              datenPfad, QStringLiteral("nicht vorhanden")));
    } else {
        ++daten.Fehler;
    }
    fortschritt();
    return true;
}

// Writes nothing under the final name: it stages a copy and enters it in m_kopien, and
// schliesseKopienAb renames or removes it when the outcome is known. kopiert also becomes true
// when equal content is already staged or archived, since the row then has its file.
bool ImportRun::kopiereArchivdatei(const QString &datenPfad, const QString &ziel, bool &kopiert)
{
    kopiert = false;
    if (datenPfad.isEmpty())
        return true;
    QString quelle = datenPfad;
    const QFileInfo info(datenPfad);
    if (info.fileName().startsWith(u'_')) {
        const QString klar = info.dir().filePath(info.fileName().mid(1));
        // For "_a.ddd" there are three cases. If only "a.ddd" exists, it was decrypted before and
        // is used. If "_a.ddd" exists, it is decrypted to "a.ddd". If neither exists, quelle keeps
        // the original name and the existence test below ends the call.
        if (!info.exists() && QFileInfo::exists(klar)) {
            quelle = klar;
        } else if (info.exists()) {
            if (!DecryptFileAES(klar, datenPfad)) {
                m_state.AddImportFehler(
                    QStringLiteral("Datei %1 kann nicht entschlüsselt werden").arg(datenPfad));
                return false;
            }
            // The encrypted file goes as soon as its plain version is written, independent of the
            // transaction. After a rollback a repeated import finds the plain file through the
            // branch above.
            QFile::remove(datenPfad);
            quelle = klar;
        }
    }
    if (!QFileInfo::exists(quelle))
        return true; // reported as copied: the missing file gives a warning
    // The archive keeps what it has: an equal file is there already, a different one stays.
    for (const auto &[gestuft, name] : m_kopien)
        if (name == ziel) {
            // The final name does not exist yet for a copy staged earlier in this run, so the test
            // of the target below would miss it. Comparing with the staged copy lets two records
            // share one equal file and reports differing content now, not at the renaming.
            kopiert = gleicherInhalt(quelle, gestuft);
            if (kopiert)
                return true;
            m_state.AddImportFehler(
                QStringLiteral("Archivdatei %1 wird von zwei Dateien belegt").arg(ziel));
            return false;
        }
    if (QFileInfo::exists(ziel)) {
        if (gleicherInhalt(quelle, ziel)) {
            m_state.AddImportierteDatei(quelle);
            kopiert = true;
            return true;
        }
        m_state.AddImportFehler(
            QStringLiteral("Archivdatei %1 ist bereits mit anderem Inhalt vorhanden").arg(ziel));
        return false;
    }
    const QFileInfo zielInfo(ziel);
    // The temporary file is created in this folder, so the folder has to exist first; mkpath also
    // succeeds when it is there already.
    if (!QDir().mkpath(zielInfo.absolutePath())) {
        m_state.AddImportFehler(
            QStringLiteral("Archivverzeichnis %1 nicht anlegbar").arg(zielInfo.absolutePath()));
        return false;
    }
    QFile von(quelle);
    // Staging in the target's own folder keeps the later rename within one file system. "a.ddd"
    // gives a name like ".a.ddd.k3Xb9Q". The leading dot and the six characters at the end are
    // what istGestufteKopie, gestufteKopieVon and raeumeVerwaisteKopien recognise, so a change of
    // the pattern has to be made in all of them.
    QTemporaryFile nach(
        zielInfo.dir().filePath(QStringLiteral(".%1.XXXXXX").arg(zielInfo.fileName())));
    // Otherwise the destructor would delete the copy at the end of this method, long before the
    // commit. In return the error path has to remove the file itself.
    nach.setAutoRemove(false);
    bool ok = von.open(QIODevice::ReadOnly) && nach.open();
    while (ok && !von.atEnd()) {
        const QByteArray block = von.read(1 << 16);
        // An empty block before the end of the file means a read error, and without this test the
        // loop would not end. An empty source skips the loop and gives an empty copy.
        ok = !block.isEmpty() && nach.write(block) == block.size();
    }
    // Buffered data can still fail to reach the disk, for instance when it is full. Flushing here
    // brings that out while the copy can still be dropped and reported.
    ok = ok && nach.flush();
    if (!ok) {
        m_state.AddImportFehler(QStringLiteral("Datei %1 nicht nach %2 kopiert: %3")
                                    .arg(quelle, ziel, nach.errorString()));
        nach.remove();
        return false;
    }
    nach.close();
    m_kopien.emplace_back(nach.fileName(), ziel);
    m_state.AddImportierteDatei(quelle);
    kopiert = true;
    return true;
}

// Goes from the cheapest answer to the dearest: nothing to do if the file exists or is already
// staged, then a copy left by an earlier run, then the exchange file. Only the failed query
// returns false; a failed copy is counted as a data file error and the run goes on.
bool ImportRun::ergaenzeFehlendeArchivdatei(const TRecArchivDateien &rec,
                                            const QString &gespeichert, const QString &datenPfad,
                                            ImportCounter &daten)
{
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(QStringLiteral("Select Dateipfad from ARCHIVDATEIEN Where Mandant = :p0 and "
                            "ID_Karte = :p1 and ID_Fahrzeug = :p2 and Dateiname = :p3"));
    q.ParamByName(QStringLiteral("p0")).SetAsInteger(rec.Mandant);
    q.ParamByName(QStringLiteral("p1")).SetAsInteger(rec.ID_Karte);
    q.ParamByName(QStringLiteral("p2")).SetAsInteger(rec.ID_Fahrzeug);
    q.ParamByName(QStringLiteral("p3")).SetAsString(gespeichert);
    if (!q.Open()) {
        m_fehler = q.LastErrorText();
        return false;
    }
    // The folder is taken from the row and not from the tenant's present setting, because readers
    // look for the file where its row points.
    const QString ordner =
        q.Eof() ? QString() : q.FieldByName(QStringLiteral("Dateipfad")).AsString().trimmed();
    q.Close();
    // A row without a folder names no place for a file, so nothing is restored or counted.
    if (ordner.isEmpty())
        return true;
    const QString ziel = QDir(ExpandArchivPfad(ordner)).filePath(rec.Dateiname);
    if (QFileInfo::exists(ziel))
        return true;
    for (const auto &kopie : m_kopien)
        if (kopie.second == ziel)
            return true; // this run's copy takes the name with its commit
    // The row was committed by a run ended before its copies took their names: the copy it
    // left is the row's file and takes the name now (the row needs it whatever this run does).
    const QString gestuft = gestufteKopieVon(ziel);
    // If the rename fails, control falls through to the exchange file, so the leftover copy is an
    // attempt and not the last word.
    if (!gestuft.isEmpty() && QFile::rename(gestuft, ziel)) {
        m_protokoll
            << QStringLiteral("=> %1 %2")
                   .arg(QStringLiteral(
                            "Archivdatei aus der Kopie eines abgebrochenen Imports angelegt:"),
                        ziel);
        ++daten.Neu;
        return true;
    }
    // Otherwise the file comes from the exchange file again, with this run's commit.
    bool kopiert = false;
    if (!kopiereArchivdatei(datenPfad, ziel, kopiert)) {
        ++daten.Fehler;
        return true;
    }
    if (kopiert)
        ++daten.Neu;
    return true;
}

// Picks the copy with the latest modification time, as several ended runs may each have left one
// for the same target.
QString ImportRun::gestufteKopieVon(const QString &ziel) const
{
    const QFileInfo info(ziel);
    const QDir dir(info.absolutePath());
    const QString praefix = QLatin1Char('.') + info.fileName() + QLatin1Char('.');
    QString gefunden;
    qint64 neueste = -1;
    for (const QString &name : dir.entryList({praefix + QStringLiteral("??????")},
                                             QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        // entryList reads the name as a wildcard pattern, so a "*" or "?" within the file name
        // could match foreign files, and the six "?" accept characters other than letters and
        // digits. Both tests check the literal name again.
        if (!istGestufteKopie(name) || !name.startsWith(praefix))
            continue;
        const QString pfad = dir.filePath(name);
        // lstat looks at the entry itself and does not follow a link. Only a regular file of the
        // effective user is accepted, because it will be moved into the archive under the row's
        // name.
        struct stat st = {};
        if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        // Whole milliseconds: 12 s and 345678901 ns give 12345. As neueste starts at -1, the first
        // acceptable copy is taken even with a time of 0; with equal times the one listed first
        // stays.
        const qint64 zeit = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        if (zeit > neueste) {
            neueste = zeit;
            gefunden = pfad;
        }
    }
    return gefunden;
}

// ".a.ddd.k3Xb9Q" matches. "a.ddd.k3Xb9Q" fails for want of the leading dot, "..a.k3Xb9Q" because
// the second character may not be a dot, and ".a.ddd" because its ending is not six characters
// long.
bool ImportRun::istGestufteKopie(const QString &name)
{
    // The name kopiereArchivdatei gives: "." + the archive file's name + "." + six letters or
    // digits of the temporary file.
    static const QRegularExpression gestuft(QStringLiteral("^\\.[^.].*\\.[A-Za-z0-9]{6}$"));
    return gestuft.match(name).hasMatch();
}

void ImportRun::schliesseKopienAb(bool commit)
{
    for (const auto &[gestuft, ziel] : m_kopien) {
        // QFile::rename never replaces a file that appeared meanwhile.
        if (commit && !QFile::rename(gestuft, ziel)) {
            // The rename also fails when the target has appeared in the meantime. If it holds the
            // same content the row has its file and no warning is needed.
            if (!gleicherInhalt(gestuft, ziel))
                m_state.AddImportWarnung(QStringLiteral("%1: %2 %3 %4")
                                             .arg(QStringLiteral("Warnung"),
                                                  QStringLiteral("Datei"), ziel,
                                                  QStringLiteral("nicht angelegt")));
            QFile::remove(gestuft);
        } else if (!commit) {
            QFile::remove(gestuft);
        }
    }
    // The list must not outlive the run: kopiereArchivdatei and ergaenzeFehlendeArchivdatei search
    // it and would take old entries for copies still waiting for their names.
    m_kopien.clear();
}

void ImportRun::raeumeVerwaisteKopien()
{
    for (const int mandant : m_archivMandanten) {
        const QString ordner = mandantArchivVerzeichnis(mandant);
        // An empty path would make QDir work on the current directory, and the removal below would
        // then run there.
        if (ordner.isEmpty())
            continue;
        const QDir dir(ordner);
        // Hidden is needed because staged names begin with a dot. The listing covers the folder
        // itself and not its subfolders.
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
            if (!istGestufteKopie(name))
                continue;
            const QString pfad = dir.filePath(name);
            struct stat info = {};
            // Only a plain file of this user, there before this run began.
            if (::lstat(QFile::encodeName(pfad).constData(), &info) != 0 ||
                !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
                qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000 >=
                    m_laufBeginn.toMSecsSinceEpoch())
                continue;
            // A committed row whose file is missing still needs this copy: it takes the name.
            const QString ziel = dir.filePath(name.mid(1, name.size() - 8));
            // The cut to the target name drops eight characters: the dot in front, and the dot
            // with six characters at the end. ".a.ddd.k3Xb9Q" has 13, and 13 - 8 = 5 leaves
            // "a.ddd".
            if (!QFileInfo::exists(ziel)) {
                const int zeilen = count(QStringLiteral("Select count(ID) Anzahl from "
                                                        "ARCHIVDATEIEN Where Mandant = :p0 and "
                                                        "Dateiname = :p1"),
                                         {mandant, QFileInfo(ziel).fileName()});
                // Not equal to 0 covers two cases: rows exist, or the count failed with a negative
                // value. After a failure it is unknown whether a row needs the copy, so it is
                // neither renamed nor removed.
                if (zeilen != 0) {
                    if (zeilen > 0 && QFile::rename(pfad, ziel))
                        m_protokoll << QStringLiteral("=> %1 %2")
                                           .arg(QStringLiteral(
                                                    "Archivdatei aus der Kopie eines abgebrochenen "
                                                    "Imports angelegt:"),
                                                ziel);
                    continue; // never removed while a row may need it
                }
            }
            // Reached when the archive file exists under its own name or when no row of the tenant
            // names it, so the copy has no use left.
            if (QFile::remove(pfad))
                m_protokoll
                    << QStringLiteral("=> %1 %2")
                           .arg(QStringLiteral(
                                    "Liegengebliebene Kopie eines abgebrochenen Imports entfernt:"),
                                pfad);
        }
    }
}

// No value stands for a failed query as well as for a missing tenant row. A row whose folder is
// blank gives an empty string instead, which callers can tell apart from the missing row.
std::optional<QString> ImportRun::gespeichertesArchivVerzeichnis(int mandant)
{
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(QStringLiteral("Select ArchivVerzeichnis from MANDANT Where Mandant = :Mandant"));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    if (!q.Open() || q.Eof())
        return std::nullopt;
    return q.FieldByName(QStringLiteral("ArchivVerzeichnis")).AsString().trimmed();
}

QString ImportRun::mandantArchivVerzeichnis(int mandant)
{
    const std::optional<QString> gespeichert = gespeichertesArchivVerzeichnis(mandant);
    return gespeichert ? ExpandArchivPfad(*gespeichert) : QString();
}

bool ImportRun::editDigitaleDaten(Modus modus, ExchangeRecord &r)
{
    // Edited data needs its own option and at least one of the two for card and vehicle data,
    // because the edits belong to such data.
    if (!m_einstellungen.EditDigitaleDaten ||
        (!m_einstellungen.Fahrerkarten && !m_einstellungen.Massenspeicher))
        return true;
    status(3, modus == Pruefen ? QStringLiteral("Manuell geänderte Digitale Daten werden geprüft. "
                                                "Bitte warten...")
                               : QStringLiteral("Manuell geänderte Digitale Daten werden "
                                                "importiert. Bitte warten..."));
    m_editDaten->InitSatz();
    TRecEditDigitaleDaten &rec = m_editDaten->Rec;
    const int dateiMandant = r.Integer(3);
    readFields(r, rec, ColumnsOf(*m_editDaten), kEditDigitaleDatenFelder);
    if (!r.Ok()) {
        reject(ImportGroup::EditDigitaleDaten, r, true);
        return true;
    }
    ImportCounter &c = m_state[ImportGroup::EditDigitaleDaten];
    // As in the other handlers, tenant, card and vehicle are replaced after readFields and before
    // the count; otherwise the search would run with the numbers of the exporting database.
    rec.Mandant = mandantFuer(dateiMandant);
    rec.ID_Karte = m_state.GetIDZuordnung(QStringLiteral("010"), rec.ID_Karte);
    rec.ID_Fahrzeug = m_state.GetIDZuordnung(QStringLiteral("020"), rec.ID_Fahrzeug);
    // Record type and day must be equal, while the times match by containment: a stored entry from
    // 10:00 to 11:00 makes a record from 09:30 to 11:30 count as present.
    const int n = count(
        QStringLiteral("Select count(ID) Anzahl from EDITDIGITALEDATEN Where Mandant = :p0 and "
                       "Satzart = :p1 and ID_Karte = :p2 and ID_Fahrzeug = :p3 and Datum = :p4 "
                       "and (Beginn >= :p5 and Ende <= :p6)"),
        {rec.Mandant, rec.Satzart, rec.ID_Karte, rec.ID_Fahrzeug, rec.Datum, rec.Beginn, rec.Ende});
    if (const std::optional<bool> done = alreadyPresent(modus, n, c))
        return *done;
    storeRow(*m_editDaten, c, ImportGroup::EditDigitaleDaten,
             QStringLiteral("Indexfehler beim Insert EditDigitaleDaten"),
             QStringLiteral("Fehler beim Insert EditDigitaleDaten"));
    return true;
}
