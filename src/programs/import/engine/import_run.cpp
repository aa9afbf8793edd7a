/*
 * Runs an import in two passes over the same files: Pruefe counts what is new, present or faulty,
 * and Importiere writes the new rows inside one transaction. Both go through importiereDateien,
 * which reads each file and sends its lines through handle to one method per record type. Those
 * methods return true to go on, even after a rejected record, and false only for a database
 * failure whose text is in m_fehler. Counters, messages and the mapping from file IDs to database
 * IDs live in m_state, so records depend on lines read before them.
 */
#include "import_run.h"

#include "HvbMain.h"
#include "exchange_record.h"
#include "stop_step.h"
#include "transaction_guard.h"
#include "tu_ArchivDateien.h"
#include "tu_EditDigitaleDaten.h"
#include "tu_EditFSDetaildaten.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_KartenZusatz.h"
#include "tu_Mandant.h"
#include "tu_SBKopf.h"
#include "tu_Tage.h"

#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include <iterator>

namespace {

const QString kTrenner = QString(90, u'=');

// Binds the values in order to the parameters :p0, :p1, …; doubles are date-times.
void binde(THvbQuery &q, const QVariantList &werte)
{
    // This list limits a statement to seven values; the assert catches a longer list in debug
    // builds only.
    static const QString namen[] = {
        QStringLiteral("p0"), QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3"),
        QStringLiteral("p4"), QStringLiteral("p5"), QStringLiteral("p6")};
    Q_ASSERT(werte.size() <= qsizetype(std::size(namen)));
    for (int i = 0; i < werte.size(); ++i) {
        THvbParam &p = q.ParamByName(namen[i]);
        // The value's type picks the setter, and anything that is neither double nor string is
        // bound as an integer. A plain decimal number therefore cannot be passed this way: it
        // would be stored as a point in time.
        if (werte[i].typeId() == QMetaType::Double)
            p.SetAsDateTime(werte[i].toDouble());
        else if (werte[i].typeId() == QMetaType::QString)
            p.SetAsString(werte[i].toString());
        else
            p.SetAsInteger(werte[i].toInt());
    }
}

} // namespace

// The table objects all work on the one connection, which is what lets the single transaction in
// Importiere cover their inserts together.
ImportRun::ImportRun(THvbConnection *connection, const TRecImpEinstellungen &einstellungen,
                     int loginMandant)
    : m_connection(connection), m_einstellungen(einstellungen), m_loginMandant(loginMandant),
      m_mandanten(std::make_unique<tuMandant>(connection)),
      m_karten(std::make_unique<tuKarten>(connection)),
      m_fsDetails(std::make_unique<tuEditFSDetaildaten>(connection)),
      m_fahrerInfos(std::make_unique<tuKartenFahrerInfo>(connection)),
      m_fahrzeuge(std::make_unique<tuFahrzeuge>(connection)),
      m_sbKopf(std::make_unique<tuSBKopf>(connection)),
      m_sbEreignisse(std::make_unique<tuSBEreignisse>(connection)),
      m_archivDateien(std::make_unique<tuArchivDateien>(connection)),
      m_editDaten(std::make_unique<tuEditDigitaleDaten>(connection)),
      m_sonstigeZeiten(std::make_unique<tuSonstigeZeiten>(connection)),
      m_tage(std::make_unique<tuTage>(connection)),
      m_tageRef(std::make_unique<tuTageDateienRef>(connection))
{
    // The exported times are stored times: they go in as they stand.
    m_sbKopf->KonvertiereUTC = false;
}

ImportRun::~ImportRun() = default;

bool ImportRun::Pruefe(const QStringList &dateien)
{
    m_state.StartRun();
    m_abbruch = false;
    m_fehler.clear();
    m_verarbeitet = 0;
    m_gesamtzahl = 0;
    m_protokoll << kTrenner << QStringLiteral("Prüfen") << kTrenner;
    status(3, QStringLiteral("Daten werden geprüft. Bitte warten..."));
    // False means that the database failed, not that records were faulty. Those are counted in
    // m_state and judged further down, after the number of valid files has been logged.
    if (!importiereDateien(Pruefen, dateien)) {
        m_state.AddImportFehler(m_fehler);
        return false;
    }
    m_protokoll << QStringLiteral("=> %1 %2").arg(m_gueltig).arg(QStringLiteral("Importdateien"));
    if (m_abbruch) {
        status(1, QStringLiteral("Import vom Benutzer abgebrochen"));
        return false;
    }
    // A check passes only when it found no errors and also had something to count. A run without
    // errors and without records ends in the "no files" message instead.
    if (m_state.FehlerLauf() == 0 && m_state.LetztesGesamt() > 0) {
        status(0, QString());
        return true;
    }
    if (m_state.FehlerLauf() != 0) {
        m_protokoll << QStringLiteral("=> %1").arg(
            QStringLiteral("Fehler beim Prüfen der Importdatei"));
        status(9, QStringLiteral("Fehler beim Prüfen der Importdatei. Bitte Protokoll "
                                 "kontrollieren"));
    } else {
        m_protokoll << QStringLiteral("=> %1").arg(
            QStringLiteral("Keine Dateien zum Importieren vorhanden"));
        status(8, QStringLiteral("Keine Dateien zum Importieren vorhanden"));
    }
    return false;
}

// Returns 0 when the data is committed, -1 when the user cancelled, -2 when records had errors and
// -3 when the database failed. Everything but 0 leaves the database as it was before the run.
int ImportRun::Importiere(const QStringList &dateien)
{
    m_state.StartRun();
    m_abbruch = false;
    m_fehler.clear();
    m_protokoll << kTrenner << QStringLiteral("Import") << kTrenner;
    status(3, QStringLiteral("Daten werden importiert. Bitte warten..."));
    m_laufBeginn = QDateTime::currentDateTimeUtc();
    m_archivMandanten.clear();
    TransactionGuard guard(m_connection);
    // Keys left from an earlier run have to be forgotten. If that run was rolled back, the key
    // counter went back with it, and using the leftovers could hand out the same key twice.
    m_freieIDs.clear();
    if (guard.beginFailed()) {
        m_state.AddImportFehler(guard.errorText());
        return -3;
    }
    m_protokoll << QStringLiteral("=> %1").arg(QStringLiteral("Transaktion gestartet"));
    const bool durch = importiereDateien(Importieren, dateien);
    int ergebnis = 0;
    if (!durch) {
        m_state.AddImportFehler(m_fehler);
        ergebnis = -3;
    } else if (m_abbruch) {
        // Cancelling is tested before the error count, so a cancelled run reports -1 even when
        // some records had already failed.
        ergebnis = -1;
    } else if (m_state.FehlerLauf() != 0) {
        // A single counted error is enough to give up the whole import: of 1000 good rows and one
        // bad one, none is kept. The commit is tried only when this test finds nothing.
        ergebnis = -2;
    } else if (!guard.commit()) {
        m_state.AddImportFehler(guard.errorText());
        ergebnis = -3;
    }
    if (ergebnis == 0)
        StopAtStep("import-committed"); // the rows are in, the copies still staged
    // Copies into the archives take their names only with the data that refer to them.
    schliesseKopienAb(ergebnis == 0);
    if (ergebnis == 0)
        raeumeVerwaisteKopien();
    if (ergebnis != 0) {
        guard.rollback();
        m_protokoll << QStringLiteral("=> %1").arg(
            QStringLiteral("Transaktion zurückgesetzt (Rollback)"));
    } else {
        m_protokoll << QStringLiteral("=> %1").arg(
            QStringLiteral("Transaktion abgeschlossen (Commit)"));
    }
    return ergebnis;
}

bool ImportRun::importiereDateien(Modus modus, const QStringList &dateien)
{
    m_gueltig = 0;
    m_fahrerID = 0;
    m_kopfID = 0;
    for (const QString &datei : dateien) {
        // Cancelling leaves the loop but still returns true, so the callers have to look at
        // m_abbruch themselves before they take the run as complete.
        if (m_abbruch)
            break;
        m_state.StartFile();
        QString sicherung;
        // Reset for each file, because rangeAllowed skips its check while this is set. A value
        // left over from the file before would let unchecked delete ranges through.
        m_ausKonvertierung = false;
        if (m_einstellungen.Variante == 2) {
            OrlixResult konvertiert;
            // The conversion puts its result under the delivered file's name, so the reader below
            // opens the same path as in the other variants. The return value is where the
            // delivered content waits; an empty one counts as one more error.
            sicherung = KonvertiereORLIX(datei, m_orlix, konvertiert);
            for (const QString &f : konvertiert.Fehler)
                m_state.AddImportFehler(f);
            m_state[ImportGroup::SonstigeZeiten].Fehler += konvertiert.Fehleranzahl;
            if (sicherung.isEmpty())
                ++m_state[ImportGroup::SonstigeZeiten].Fehler;
            m_ausKonvertierung = !konvertiert.Lines.isEmpty();
        }
        m_protokoll << QStringLiteral("=> Importdatei: %1").arg(datei);
        m_verzeichnis = QFileInfo(datei).absolutePath();
        bool ok = true;
        QString lesefehler;
        m_zeilennummer = 0;
        // The cancel function also answers yes once a handler has failed, so the reader stops
        // before the next line instead of running more statements after a database error.
        const ExchangeFileOutcome outcome = ReadExchangeFile(
            datei, m_einstellungen.Variante, [this, &ok] { return m_abbruch || !ok; },
            [&](const QString &satzart, const QString &line) {
                // The short circuit matters: once ok is false, no further handler is called and
                // the first failure's text in m_fehler stays.
                ok = ok && handle(modus, satzart, line);
                if (m_zeile)
                    m_zeile();
            },
            &lesefehler,
            [this](int zeile, const QString &line) {
                // The rest of a text split by a line break, or a line of no record type.
                m_protokoll << QStringLiteral("Zeile %1 übergangen (keine bekannte Satzart): %2")
                                   .arg(zeile)
                                   .arg(line.left(40));
            },
            &m_zeilennummer);
        if (!sicherung.isEmpty()) {
            // The delivered content goes back under its name; the converted file is dropped.
            QFile::remove(datei);
            // QFile::rename does not replace an existing file, so the converted file has to be
            // removed first.
            QFile::rename(sicherung, datei);
        }
        if (outcome == ExchangeFileOutcome::Unreadable || outcome == ExchangeFileOutcome::TooLong ||
            outcome == ExchangeFileOutcome::Cut) {
            m_state.AddImportFehler(QStringLiteral("%1: %2").arg(datei, lesefehler));
            // The file fails the run even where its lines before gave no error.
            m_state.AddUnlesbareDatei();
        }
        m_gesamtzahl = m_state.Gesamt();
        m_protokoll << m_state.ProtokolliereStatistik() << m_state.ProtokolliereWarnungen()
                    << m_state.ProtokolliereFehler();
        if (outcome == ExchangeFileOutcome::Valid) {
            m_state.AddImportierteDatei(datei);
            ++m_gueltig;
        }
        m_state.EndFile();
        // Tested only after the statistics are logged and the delivered file is back under its
        // name, so a failed file still leaves its counts and messages in the protocol.
        if (!ok)
            return false;
    }
    return true;
}

// Picks the method for a record type. The last argument of the paired types is the counting flag:
// "125", "140" and "145" count in the statistics, while "126", "141" and "146" do the same work
// without being counted.
bool ImportRun::handle(Modus modus, const QString &satzart, const QString &line)
{
    ExchangeRecord r = ExchangeRecord::FromLine(line);
    r.SetLineNumber(m_zeilennummer); // a damaged value is named with its line
    if (satzart == QLatin1String("005"))
        return mandant(modus, r);
    if (satzart == QLatin1String("010"))
        return fahrer(modus, r);
    if (satzart == QLatin1String("011"))
        return fuehrerscheindaten(modus, r);
    if (satzart == QLatin1String("012"))
        return fahrerInfo(modus, r);
    if (satzart == QLatin1String("020"))
        return fahrzeug(modus, r);
    if (satzart == QLatin1String("110"))
        return schaublatt(modus, r);
    if (satzart == QLatin1String("111"))
        return schaublattEreignis(modus, r);
    if (satzart == QLatin1String("130"))
        return archivdatei(modus, r);
    if (satzart == QLatin1String("150"))
        return editDigitaleDaten(modus, r);
    if (satzart == QLatin1String("120"))
        return sonstigeZeit(modus, r);
    if (satzart == QLatin1String("125") || satzart == QLatin1String("126"))
        return loescheSonstigeZeiten(modus, r, satzart == QLatin1String("125"));
    if (satzart == QLatin1String("140") || satzart == QLatin1String("141"))
        return tag(modus, r, satzart == QLatin1String("140"));
    if (satzart == QLatin1String("145") || satzart == QLatin1String("146"))
        return loescheTage(modus, r, satzart == QLatin1String("145"));
    // No type that DispatchType lets through gets this far. A type added there without a branch
    // here would be dropped without a message.
    return true;
}

// Setting 1 puts the data under the tenant of the login, 2 under the one chosen in the settings,
// and any other value keeps the number in the record. Duplicate tests have to use this result too,
// or they would search one tenant while the insert writes to another.
int ImportRun::mandantFuer(int dateiMandant) const
{
    switch (m_einstellungen.Mandant) {
    case 1:
        return m_loginMandant;
    case 2:
        return m_einstellungen.ImportMandant;
    default:
        return dateiMandant;
    }
}

// The counts name a column (count(ID)), not "*": the connection keeps a statement prepared for
// the next record only when its text holds no "*", and preparing anew per record costs more
// than the look-up itself.
int ImportRun::firstInteger(const QString &sql, const QVariantList &werte, const QString &field)
{
    // One query per statement for the whole run: its text is read once, not per record.
    std::unique_ptr<THvbQuery> &kept = m_abfragen[sql];
    // The SQL text is the map key, so values belong in the parameters. Writing them into the text
    // would leave one kept query per record.
    if (!kept) {
        kept = std::make_unique<THvbQuery>();
        kept->SetConnection(m_connection);
        kept->SetSQL(sql);
    }
    THvbQuery &q = *kept;
    binde(q, werte);
    // -1 is kept for a failed query, with the reason in m_fehler. Callers must test for it before
    // they take the number as a count or an ID.
    if (!q.Open()) {
        m_fehler = q.LastErrorText();
        return -1;
    }
    // No row gives 0, so ersteID answers 0 for "not found" just as count does for "none".
    const int value = q.Eof() ? 0 : q.FieldByName(field).AsInteger();
    q.Close();
    return value;
}

int ImportRun::count(const QString &sql, const QVariantList &werte)
{
    return firstInteger(sql, werte, QStringLiteral("Anzahl"));
}

int ImportRun::ersteID(const QString &sql, const QVariantList &werte)
{
    return firstInteger(sql, werte, QStringLiteral("ID"));
}

void ImportRun::einfuegen(TuAbsFBasis &tabelle)
{
    // One counter step per block of rows instead of one per row; keys left over when the
    // import ends stay unused, a rollback takes them back with the rows.
    constexpr int kBlock = 256;
    // The remaining keys are counted per table object, found by its address, so tables do not use
    // up each other's blocks.
    int &frei = m_freieIDs[&tabelle];
    // The first insert reserves 256 keys and leaves 255; the 257th reserves the next block. When
    // reserving fails the count stays 0, the row is inserted all the same and the next row tries
    // to reserve again.
    if (frei <= 0)
        frei = tabelle.ReserviereIDs(kBlock) ? kBlock : 0;
    tabelle.InsertSatz();
    if (frei > 0)
        --frei;
}

void ImportRun::status(int schema, const QString &text)
{
    if (m_status)
        m_status(schema, text);
}

void ImportRun::fortschritt()
{
    // Without a total there is nothing to divide by. The percentage is cut, not rounded: 3 of 8
    // records show as 37.
    if (m_gesamtzahl <= 0)
        return;
    ++m_verarbeitet;
    if (m_fortschrittAnzeige)
        m_fortschrittAnzeige(int(double(m_verarbeitet) / m_gesamtzahl * 100));
}

// Settles a record from the number of matching rows. An empty result tells the caller to insert;
// otherwise the caller returns the value as its own: false after a failed query, true when the
// record is done.
std::optional<bool> ImportRun::alreadyPresent(Modus modus, int n, ImportCounter &counter)
{
    if (n < 0)
        return false;
    if (n > 0) {
        ++counter.Vorhanden;
        if (modus == Importieren)
            fortschritt();
        return true;
    }
    // Checking writes nothing, so the count is all that happens here. For the same reason a record
    // that occurs twice in the files is counted as new both times, although the import would find
    // the first one already stored.
    if (modus == Pruefen) {
        ++counter.Neu;
        return true;
    }
    return std::nullopt;
}

void ImportRun::storeRow(TuAbsFBasis &table, ImportCounter &counter, ImportGroup group,
                         const QString &indexText, const QString &errorText)
{
    // The caller has to fill the table's record beforehand. A failed insert becomes a message and
    // a counted error, not a return value, so the run goes on to the next record.
    einfuegen(table);
    const int code = table.GetFehlercode();
    if (code == 0)
        ++counter.Neu;
    else
        insertFehler(group, indexText, errorText, code, table.GetFehlertext());
    fortschritt();
}

void ImportRun::insertFehler(ImportGroup gruppe, const QString &indexText,
                             const QString &fehlerText, int code, const QString &text, bool zaehlt)
{
    // With Index set to 1 any failed insert is worded as an index error and counted under
    // Duplikate instead of its own group, whatever code the database gave. zaehlt switches off the
    // counting only; the message is still logged.
    const bool index = m_einstellungen.Index == 1;
    m_state.AddImportFehler(
        QStringLiteral("%1 (%2): %3").arg(index ? indexText : fehlerText).arg(code).arg(text));
    if (zaehlt)
        ++(index ? m_state[ImportGroup::Duplikate].Fehler : m_state[gruppe].Fehler);
}

void ImportRun::reject(ImportGroup gruppe, const ExchangeRecord &r, bool zaehlt)
{
    // Used for a record with a value that could not be read. The message comes from the record
    // itself, and nothing of the line is written.
    m_state.AddImportFehler(r.Problem());
    if (zaehlt)
        ++m_state[gruppe].Fehler;
}

bool ImportRun::rangeAllowed(int mandant, int karte, const QString &satzart)
{
    // The pre-conversion of this run wrote the record with this database's card: nothing to
    // check. From anywhere else the card must be one of that tenant.
    if (m_ausKonvertierung)
        return true;
    const int n = count(QStringLiteral("Select count(ID) Anzahl from KARTEN Where ID = :p0 and "
                                       "Mandant = :p1"),
                        {karte, mandant});
    if (n > 0)
        return true;
    // Only a real mismatch is reported here. After a failed query n is -1, and m_fehler already
    // holds the reason.
    if (n == 0)
        m_state.AddImportFehler(QStringLiteral("Satzart %1: Karte %2 gehört nicht zu Mandant %3")
                                    .arg(satzart)
                                    .arg(karte)
                                    .arg(mandant));
    // False has two meanings, which the callers tell apart by m_fehler: empty means that the card
    // was refused and the run goes on, filled means that the database failed and the run ends.
    // This works because m_fehler is cleared at the start of each run.
    return false;
}

bool ImportRun::sonstigeZeit(Modus modus, ExchangeRecord &r)
{
    if (!m_einstellungen.SonstigeZeiten)
        return true;
    status(3, modus == Pruefen ? QStringLiteral("Sonstige Zeiten werden geprüft. Bitte warten...")
                               : QStringLiteral("Sonstige Zeiten werden importiert. Bitte "
                                                "warten..."));
    TRecSonstigeZeiten s;
    const int dateiMandant = r.Integer(3);
    // The card number in the file belongs to the exporting database. It is exchanged for the local
    // one through the mapping kept under "010", so the driver's record has to come earlier.
    s.ID_Karte = m_state.GetIDZuordnung(QStringLiteral("010"), r.Integer(4));
    s.Datum = r.Stamp(5);
    s.Beginn = r.Stamp(6);
    s.Ende = r.Stamp(7);
    s.Zeitgruppe = r.Integer(8);
    s.Bemerkung1 = r.Text(9);
    s.Bemerkung2 = r.Text(10);
    s.ErfDatum = r.Stamp(11);
    s.ErfBenutzer = r.Text(12);
    ImportCounter &c = m_state[ImportGroup::SonstigeZeiten];
    // All fields are read first and judged once. This has to stay ahead of the query, or a damaged
    // date would be used as a search bound.
    if (!r.Ok()) {
        reject(ImportGroup::SonstigeZeiten, r, true);
        return true;
    }
    // The test looks where the insert will write.
    s.Mandant = mandantFuer(dateiMandant);
    // A stored entry counts as present when it lies wholly inside the new one. For a record from
    // 07:00 to 10:00, a stored 08:00 to 09:00 is a match, but a stored 06:00 to 11:00 is not.
    const int n = count(QStringLiteral("Select count(ID) Anzahl from SONSTIGEZEITEN Where Mandant "
                                       "= :p0 and ID_Karte = :p1 and (Beginn >= :p2 and Ende <= "
                                       ":p3)"),
                        {s.Mandant, s.ID_Karte, s.Beginn, s.Ende});
    if (const std::optional<bool> done = alreadyPresent(modus, n, c))
        return *done;
    m_sonstigeZeiten->InitSatz();
    // Assigned after InitSatz, so that the values read from the line are the ones the insert sees.
    m_sonstigeZeiten->Rec = s;
    einfuegen(*m_sonstigeZeiten);
    const int code = m_sonstigeZeiten->GetFehlercode();
    if (code == 0) {
        ++c.Neu;
    } else if (m_einstellungen.Index == 1) {
        ++m_state[ImportGroup::Duplikate].Fehler;
        m_state.AddImportFehler(QStringLiteral("%1 (%2): %3")
                                    .arg(QStringLiteral("Indexfehler beim Insert Sonstige Zeiten"))
                                    .arg(code)
                                    .arg(m_sonstigeZeiten->GetFehlertext()));
    } else {
        ++c.Fehler;
        m_state.AddImportFehler(QStringLiteral("%1 (%2): %3")
                                    .arg(QStringLiteral("Fehler beim Insert Sonstige Zeiten"))
                                    .arg(code)
                                    .arg(m_sonstigeZeiten->GetFehlertext()));
    }
    fortschritt();
    return true;
}

bool ImportRun::loescheSonstigeZeiten(Modus modus, ExchangeRecord &r, bool zaehlt)
{
    if (!m_einstellungen.SonstigeZeiten)
        return true;
    const int mandant = r.Integer(3);
    const int karte = r.Integer(4);
    // Start and end stand in fields 6 and 7, as in the "120" record; the date in field 5 is not
    // needed for deleting.
    const double beginn = r.Stamp(6);
    const double ende = r.Stamp(7);
    if (!r.Ok()) {
        reject(ImportGroup::SonstigeZeiten, r, true);
        return true;
    }
    // Runs in the check pass too, so a card of another tenant is already reported before anything
    // is deleted.
    if (!rangeAllowed(mandant, karte, r.Type())) {
        if (!m_fehler.isEmpty())
            return false;
        ++m_state[ImportGroup::SonstigeZeiten].Fehler;
        return true;
    }
    if (modus == Importieren) {
        status(3, QStringLiteral("Sonstige Zeiten werden gelöscht. Bitte warten..."));
        THvbQuery q;
        q.SetConnection(m_connection);
        // Only entries lying wholly inside the range go. For a range from 08:00 to 12:00, an entry
        // from 11:00 to 13:00 stays.
        q.SetSQL(QStringLiteral("Delete from SONSTIGEZEITEN where Mandant = :p0 and ID_Karte = "
                                ":p1 and Beginn >= :p2 and Ende <= :p3"));
        binde(q, {mandant, karte, beginn, ende});
        if (!q.ExecSQL()) {
            m_fehler = q.LastErrorText();
            return false;
        }
    }
    // Counts the delete record, not the rows it removed, so a range that matched nothing still
    // adds one.
    if (zaehlt)
        ++m_state[ImportGroup::SonstigeZeiten].Neu;
    return true;
}

bool ImportRun::tag(Modus modus, ExchangeRecord &r, bool zaehlt)
{
    // Days are skipped only when all three settings are off; any one of them lets them in.
    if (!m_einstellungen.SonstigeZeiten && !m_einstellungen.Fahrerkarten &&
        !m_einstellungen.Massenspeicher)
        return true;
    TRecTage t;
    const int dateiMandant = r.Integer(3);
    t.Satzart = r.Integer(4);
    t.ID_Karte = m_state.GetIDZuordnung(QStringLiteral("010"), r.Integer(5));
    t.ID_Fahrzeug = m_state.GetIDZuordnung(QStringLiteral("020"), r.Integer(6));
    t.Datum = r.Stamp(7);
    t.Beginn = r.Stamp(8);
    t.Ende = r.Stamp(9);
    t.Status = r.Integer(10);
    t.StatusAbgleich = r.Integer(11);
    t.Anz_ArchivDateien = r.Integer(12);
    // Card, vehicle and archive file each have a mapping of their own, so the "010", "020" and
    // "130" records a day refers to have to be read before it.
    t.ID_ArchivDatei = m_state.GetIDZuordnung(QStringLiteral("130"), r.Integer(13));
    t.ErfDatum = r.Stamp(14);
    t.ErfBenutzer = r.Text(15);
    t.UpdDatum = r.Stamp(16);
    t.UpdBenutzer = r.Text(17);
    t.VersandDatum = r.Stamp(18);
    t.VersandBenutzer = r.Text(19);
    if (!r.Ok()) {
        reject(ImportGroup::Tage, r, zaehlt);
        return true;
    }
    ImportCounter &c = m_state[ImportGroup::Tage];
    t.Mandant = mandantFuer(dateiMandant);
    // The vehicle belongs to the match, so the same hours on another vehicle are a new day. The
    // day's own Satzart does not, so days differing only in that count as present.
    const int n = count(QStringLiteral("Select count(ID) Anzahl from TAGE Where Mandant = :p0 and "
                                       "ID_Karte = :p1 and ID_Fahrzeug = :p2 and (Beginn >= :p3 "
                                       "and Ende <= :p4)"),
                        {t.Mandant, t.ID_Karte, t.ID_Fahrzeug, t.Beginn, t.Ende});
    // The same three outcomes as in alreadyPresent, written out because here the counters may move
    // only when zaehlt is set.
    if (n < 0)
        return false;
    if (n > 0) {
        if (zaehlt)
            ++c.Vorhanden;
        if (modus == Importieren)
            fortschritt();
        return true;
    }
    if (modus == Pruefen) {
        if (zaehlt)
            ++c.Neu;
        return true;
    }
    m_tage->InitSatz();
    m_tage->Rec = t;
    einfuegen(*m_tage);
    const int code = m_tage->GetFehlercode();
    if (code == 0) {
        // The link between day and archive file needs the new day's ID, which is known only once
        // the day has been inserted. A day that failed gets no link.
        m_tageRef->InitSatz();
        m_tageRef->ID_Tage = m_tage->ID;
        m_tageRef->ID_ArchivDateien = t.ID_ArchivDatei;
        einfuegen(*m_tageRef);
        if (zaehlt)
            ++c.Neu;
        fortschritt();
        return true;
    }
    const bool index = m_einstellungen.Index == 1;
    m_state.AddImportFehler(QStringLiteral("%1 (%2): %3")
                                .arg(index ? QStringLiteral("Indexfehler beim Insert Tage")
                                           : QStringLiteral("Fehler beim Insert Tage"))
                                .arg(code)
                                .arg(m_tage->GetFehlertext()));
    if (zaehlt)
        ++(index ? m_state[ImportGroup::Duplikate].Fehler : c.Fehler);
    fortschritt();
    return true;
}

bool ImportRun::loescheTage(Modus modus, ExchangeRecord &r, bool zaehlt)
{
    const int mandant = r.Integer(3);
    const int satzart = r.Integer(4);
    const int karte = r.Integer(5);
    // The range is in fields 8 and 9 here, following the layout of the day records, not in 6 and 7
    // as for the other times.
    const double beginn = r.Stamp(8);
    const double ende = r.Stamp(9);
    if (!r.Ok()) {
        reject(ImportGroup::Tage, r, true);
        return true;
    }
    if (!rangeAllowed(mandant, karte, r.Type())) {
        if (!m_fehler.isEmpty())
            return false;
        ++m_state[ImportGroup::Tage].Fehler;
        return true;
    }
    if (modus == Importieren) {
        status(3, QStringLiteral("Tage werden gelöscht. Bitte warten..."));
        THvbQuery q;
        q.SetConnection(m_connection);
        q.SetSQL(QStringLiteral("Delete from TAGE where Satzart = :p0 and Mandant = :p1 and "
                                "ID_Karte = :p2 and Beginn >= :p3 and Ende <= :p4"));
        // The values follow the order of :p0 to :p4, with Satzart ahead of the tenant. The first
        // three are all integers, so swapping two of them would raise no error and delete other
        // rows.
        binde(q, {satzart, mandant, karte, beginn, ende});
        if (!q.ExecSQL()) {
            m_fehler = q.LastErrorText();
            return false;
        }
    }
    // "146" deletes just as "145" does but leaves the statistics alone.
    if (zaehlt)
        ++m_state[ImportGroup::Tage].Neu;
    return true;
}
