// The database copy from SQLite into every engine: per table the same rows, compared as a
// key-ordered dump of typed values (NULLs, 64-bit numbers, decimals, millisecond stamps,
// umlauts, edge blanks, pictures and empty blobs); the record counter continues; a rerun gives
// the same; a cancel keeps the tables before it; a failing row rolls back its table, also one
// that a trigger of the target refuses.

#include "TestSupport.h"
#include "Tu_AbsBasis.h"
#include "table_fixture.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_DatenbankKopie.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

using namespace TestEngines;

namespace {

// Fills a SQLite source with known rows, runs DatabaseCopy from it into the engine named by the
// test parameter and checks what arrives. SetUp creates the source tables from this list and lets
// Fuelle fill them before the target is opened; the tests then hook the copy's callbacks to watch
// a run, to cancel it or to interfere at a chosen moment. Results are read back through Auszug,
// which turns each value into engine-neutral text with Text. The row counts from Fuelle are
// expected again as numbers in the tests, so both must change together.
const QStringList KopierTabellen{QStringLiteral("SATZZAEHLER"),   QStringLiteral("KARTEN"),
                                 QStringLiteral("SBKOPF"),        QStringLiteral("GEODATEN"),
                                 QStringLiteral("EINSTELLUNGEN"), QStringLiteral("LOGBUCH")};

/** A value as text whatever the engine gave: numbers, stamps to the millisecond, bytes. */
QString Text(const QString &spalte, const QVariant &wert)
{
    // Nulls are caught before the type switch, so a missing picture gives "<null>" while an empty
    // one gives a hash with the length "/0" and the two cannot be mistaken for each other.
    if (wert.isNull())
        return QStringLiteral("<null>");
    // MariaDB gives the texts of a binary collation as bytes: only the blob columns are bytes.
    const bool blob = spalte == QLatin1String("BILD") || spalte == QLatin1String("DATA");
    // The column name decides, not the value's type: bytes from a text column are decoded as UTF-8
    // and then take the string branch below, as the same text from another engine does.
    const QVariant v = !blob && wert.metaType().id() == QMetaType::QByteArray
                           ? QVariant(QString::fromUtf8(wert.toByteArray()))
                           : wert;
    // The type the driver reports may differ between source and target for the same value, so
    // types that can stand for one another must end in the same text here.
    switch (v.metaType().id()) {
    case QMetaType::QByteArray:
        // A hash and the length stand in for the bytes, which keeps a failure message readable
        // when a picture of 200 KB differs.
        return QStringLiteral("bytes:") +
               QString::fromLatin1(
                   QCryptographicHash::hash(v.toByteArray(), QCryptographicHash::Sha256).toHex()) +
               QStringLiteral("/%1").arg(v.toByteArray().size());
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    case QMetaType::QDate:
        // A pure date gets a midnight time, so a DATE column on one engine equals a timestamp
        // column on the other: 2026-12-01 becomes "2026-12-01 00:00:00.000".
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        // Whole and floating types share one format, so 5 reads "5" whether it came as an int or a
        // double. 17 significant digits are enough to tell two different doubles apart; whole
        // numbers are exact up to 2^53.
        return QString::number(v.toDouble(), 'g', 17);
    default: {
        const QString s = v.toString();
        // A stamp may arrive as text, so text that parses as an ISO date is written in the same
        // form as a real QDateTime.
        const QDateTime t = QDateTime::fromString(s, Qt::ISODateWithMs);
        // The length is tested before at(4) is read, and the dash after the year keeps other digit
        // strings out of the date form; they go on to the number test.
        if (t.isValid() && s.size() >= 10 && s.at(4) == QLatin1Char('-'))
            return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        // A decimal delivered as text meets the one delivered as a double: "1234.5625" gives the
        // same result both ways. Text that is no number, such as "60;0;", is returned untouched,
        // edge blanks included.
        bool zahl = false;
        const double d = s.toDouble(&zahl);
        return zahl ? QString::number(d, 'g', 17) : s;
    }
    }
}

/** The table's rows in key order, each value typed as text. */
QByteArray Auszug(THvbConnection &verbindung, const QString &tabelle, int *anzahl)
{
    // The query is bound to the connection passed in, so the same code reads source and target and
    // a difference in the dumps comes from the data.
    THvbQuery q;
    q.SetConnection(&verbindung);
    // The sort column is chosen per table: LOGBUCH is ordered by Meldung, SATZZAEHLER by Tabelle
    // and the others by ID. Without a fixed order two equal tables could give different dumps.
    const bool mitID =
        tabelle != QLatin1String("SATZZAEHLER") && tabelle != QLatin1String("LOGBUCH");
    q.SetSQL(QStringLiteral("select * from %1 order by %2")
                 .arg(tabelle, mitID                                 ? QStringLiteral("ID")
                               : tabelle == QLatin1String("LOGBUCH") ? QStringLiteral("Meldung")
                                                                     : QStringLiteral("Tabelle")));
    // On a failed query the count is left as the caller set it. Callers therefore start it at a
    // value that their check refuses, such as 0 before EXPECT_GT or -1 before an expected 0.
    if (!q.Open())
        return "error: " + q.LastErrorText().toUtf8();
    // Field names are put in upper case and sorted, so neither the engine's spelling of a name nor
    // its column order reaches the dump.
    QStringList namen = q.GetFieldNames();
    for (QString &n : namen)
        n = n.toUpper();
    namen.sort();
    QByteArray dump;
    *anzahl = 0;
    // Each row becomes one line of NAME=value; pairs, so the printed dumps of a failed comparison
    // can be read row by row.
    for (q.First(); !q.Eof(); q.Next()) {
        ++*anzahl;
        for (const QString &n : namen)
            dump += n.toUtf8() + '=' + Text(n, q.FieldByName(n).Value()).toUtf8() + ';';
        dump += '\n';
    }
    return dump;
}

// Fixture with two databases: the SQLite source held here and the target that OpenDatabase, from
// the base class, opens as m_connection. Each test gets a newly filled source and can change it
// before it starts the copy.
class DatenbankKopie : public TTabellenTest
{
protected:
    void SetUp() override
    {
        // The source: SQLite, filled; the parameter says the target.
        ASSERT_TRUE(m_dir.isValid());
        // The settings path points into the temporary folder before a database is created, so the
        // test works with settings of its own.
        SetIniFileName(m_dir.filePath(QStringLiteral("drovana.ini")));
        m_quelleDb = std::make_unique<TTestDatabase>(TEngine::SQLite);
        ASSERT_TRUE(m_quelleDb->CreateAndOpen(m_quelle));
        // The source tables are made with the schema's own CreateSQL, so the copy starts from the
        // column types that the schema declares.
        for (const QString &t : KopierTabellen)
            ASSERT_TRUE(Auf(m_quelle, findTable(t)->CreateSQL));
        Fuelle();
        OpenDatabase();
    }

    // Runs one statement and binds the values by position to the parameter names parsed from the
    // SQL: in the KARTEN insert the first value goes to :ID, the second to :Nr. A failure is
    // reported with its SQL but does not end the test; the result lets a caller assert on it.
    bool Auf(THvbConnection &v, const QString &sql, const QVariantList &werte = {})
    {
        THvbQuery q;
        q.SetConnection(&v);
        q.SetSQL(sql);
        const QStringList namen = THvbQuery::ParseParamNames(sql);
        // The loop ends at the shorter of the two lists, so surplus values are ignored and surplus
        // parameters stay unbound.
        for (int i = 0; i < werte.size() && i < namen.size(); ++i)
            q.ParamByName(namen.at(i)).SetValue(werte.at(i));
        const bool ok = q.ExecSQL();
        EXPECT_TRUE(ok) << q.LastErrorText().toStdString() << " in " << sql.toStdString();
        return ok;
    }

    // Inserts one row each into SATZZAEHLER, GEODATEN, EINSTELLUNGEN and LOGBUCH, two into KARTEN
    // and three into SBKOPF. Being the only tables with two and three rows, KARTEN and SBKOPF can
    // be recognised by the count in their protocol line.
    void Fuelle()
    {
        // The 123 milliseconds show up a target column or a binding that cuts stamps to whole
        // seconds.
        const QDateTime ms = QDateTime(QDate(2026, 12, 19), QTime(8, 30, 15, 123));
        QByteArray bild(200 * 1024, '\0');
        // Because 7 is odd, the pattern runs through all 256 byte values before it repeats (3, 10,
        // 17, ...). Zero bytes are among them, so a blob treated as a terminated string would be
        // cut.
        for (int i = 0; i < bild.size(); ++i)
            bild[i] = char((i * 7 + 3) & 0xFF);
        // The counter stands at 2 to match the KARTEN IDs 1 and 2 inserted next; the first test
        // expects 3 as the next number.
        Auf(m_quelle,
            QStringLiteral("INSERT INTO SATZZAEHLER (Tabelle, LastID) VALUES ('KARTEN', 2)"));
        // Row 1 carries umlauts and a full stamp, row 2 edge blanks and two typed nulls, so both a
        // value and a null pass through Vorname and FSSKDatum.
        for (int id = 1; id <= 2; ++id)
            Auf(m_quelle,
                QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                               "Kartennummer, Identnummer, Nachname, Vorname, FSSKRFID, "
                               "FSSKDatum, PublicKarte) VALUES (:ID, 1, 1, 1, :Nr, :Ident, :N, "
                               ":V, :R, :D, 0)"),
                {id, QStringLiteral("D%1").arg(id), QStringLiteral("I%1").arg(id),
                 id == 1 ? QStringLiteral("Müßig-Öztürk") : QStringLiteral("  Rand  "),
                 id == 1 ? QVariant(QStringLiteral("Jürgen"))
                         : QVariant(QMetaType(QMetaType::QString)),
                 QStringLiteral("04A1B2C3"),
                 id == 1 ? QVariant(ms) : QVariant(QMetaType(QMetaType::QDateTime))});
        // The three rows give the picture column its three states: 204800 bytes, empty but not
        // null, and null. The kilometre values 2147483001 to 2147483003 lie just below the 32-bit
        // limit of 2147483647.
        for (int id = 1; id <= 3; ++id)
            Auf(m_quelle,
                QStringLiteral("INSERT INTO SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                               "Beginn, KMBeginn, Bild, Bemerkung1) VALUES (:ID, 1, 1, 0, :D, "
                               ":B, :KM, :Bild, :Bem)"),
                {id, QDate(2026, 12, id), ms.addDays(id), 2147483000 + id,
                 id == 1   ? QVariant(bild)
                 : id == 2 ? QVariant(QByteArray(""))
                           : QVariant(QMetaType(QMetaType::QByteArray)),
                 QStringLiteral(" Ä ")});
        // The data ends in CR LF; Text compares this column as bytes, so a changed line end would
        // alter the hash.
        Auf(m_quelle,
            QStringLiteral("INSERT INTO GEODATEN (ID, ID_Source, Satzart, Data, StartDateTime, "
                           "EndDateTime, RecordCount) VALUES (1, 7, 1, :Data, :S, :E, 2)"),
            {QByteArray("$GPRMC,083015.12,A,5006.000,N,00836.000,E,27.0,45.0,191226,,*00\r\n"), ms,
             ms.addSecs(60)});
        // 1234.5625 has an exact binary form (0.5625 is 9/16), so a difference after the copy is
        // not a rounding effect of the test value.
        Auf(m_quelle,
            QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, Mandant, Schluessel, "
                           "Wert_Char, Wert_Int, Wert_Zahl, Wert_Datum) VALUES (1, 1, "
                           "'A', :C, 5, :Z, :D)"),
            {QStringLiteral("60;0;"), 1234.5625, ms});
        Auf(m_quelle,
            QStringLiteral("INSERT INTO LOGBUCH (DatumZeit, Mandant, Benutzer, Bereich, "
                           "Meldung, Stufe) VALUES (:D, 1, 'ADMIN', 'X', 'Größe', 0)"),
            {ms});
    }

    // Declared before the connection: members are destroyed in reverse order, so m_quelle goes
    // first and the database object after it.
    std::unique_ptr<TTestDatabase> m_quelleDb;
    THvbConnection m_quelle;
};

TEST_P(DatenbankKopie, EveryTableArrivesUnchangedAndARerunGivesTheSame)
{
    // The second run meets a target that already holds the rows of the first; rows added on top or
    // refused as duplicates would show in the result or the counts.
    for (int lauf = 1; lauf <= 2; ++lauf) {
        SCOPED_TRACE(lauf);
        DatabaseCopy kopie(&m_quelle, &m_connection);
        kopie.MarkerDatenbank = m_quelleDb->Database();
        bool markerGesehen = false;
        // The cancel callback serves as a probe here: it is called while the copy runs, looks for
        // the maintenance marker of the source and returns false so that the copy goes on. Once
        // the marker has been seen, the log is not read again.
        kopie.OnAbbruch = [&] {
            markerGesehen = markerGesehen ||
                            readDbMaintenanceLog(m_quelleDb->Database()) == QLatin1String("Create");
            return false;
        };
        ASSERT_EQ(kopie.KopiereTabellen(), DatabaseCopy::Erfolg)
            << kopie.Protokoll().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(markerGesehen);
        // The marker must be gone after a successful run, which is why it is read again here and
        // not only from within the callback.
        EXPECT_TRUE(readDbMaintenanceLog(m_quelleDb->Database()).isEmpty());
        // Three rows are those of SBKOPF.
        EXPECT_TRUE(kopie.Protokoll().contains(QStringLiteral("  => OK: 3 Datensätze übernommen")));
        for (const QString &t : KopierTabellen) {
            SCOPED_TRACE(t.toStdString());
            int quelle = 0, ziel = 0;
            const QByteArray a = Auszug(m_quelle, t, &quelle);
            const QByteArray b = Auszug(m_connection, t, &ziel);
            EXPECT_EQ(quelle, ziel);
            // Equal counts alone would also hold for two empty tables or two failed queries, since
            // both counts start at 0.
            EXPECT_GT(quelle, 0);
            // The comparison runs over hashes, so the report shows two short values; the full
            // dumps follow as the message.
            EXPECT_EQ(QCryptographicHash::hash(a, QCryptographicHash::Sha256),
                      QCryptographicHash::hash(b, QCryptographicHash::Sha256))
                << a.toStdString() << "\n---\n"
                << b.toStdString();
        }
    }
    // The record counter continues in the new database.
    tuSatzID zaehler(&m_connection);
    int id = 0;
    QString fehler;
    ASSERT_TRUE(m_connection.StartTransaction());
    ASSERT_TRUE(zaehler.GetNextID(QStringLiteral("KARTEN"), id, fehler)) << fehler.toStdString();
    m_connection.Commit(true);
    // The copied counter says 2 for KARTEN, so the next ID is 3. A counter that was not carried
    // over would hand out a number already used by a copied row.
    EXPECT_EQ(id, 3);
}

// Each table first says that its rows are being found, then, when it has any, that they are
// being taken over; the status line follows the protocol line of its table.
TEST_P(DatenbankKopie, EachTableShowsTheFindingAndTheTakingOverOfItsRows)
{
    // Leaves one table without rows, the case in which the second status text must not appear.
    Auf(m_quelle, QStringLiteral("DELETE FROM LOGBUCH"));
    DatabaseCopy kopie(&m_quelle, &m_connection);
    QStringList gesehen;
    // Each status text is stored together with the protocol line that is last at that moment,
    // which ties it to its table and proves that the protocol line came first.
    kopie.OnStatus = [&](const QString &text) {
        gesehen << kopie.Protokoll().last() + QStringLiteral(" | ") + text;
    };
    ASSERT_EQ(kopie.KopiereTabellen(), DatabaseCopy::Erfolg)
        << kopie.Protokoll().join(QLatin1Char('\n')).toStdString();
    const QString ermittelt = QStringLiteral(" | Daten werden ermittelt. Bitte warten...");
    const QString uebernommen = QStringLiteral(" | Daten werden übernommen. Bitte warten...");
    for (const QString &t : KopierTabellen) {
        SCOPED_TRACE(t.toStdString());
        const QString zeile = QStringLiteral("- ") + t;
        QStringList erwartet{zeile + ermittelt};
        if (t != QLatin1String("LOGBUCH"))
            erwartet << zeile + uebernommen;
        QStringList tabelle = gesehen;
        // The blank after the name makes the match end at the whole table name, so a table whose
        // name merely begins the same is not counted.
        tabelle.removeIf([&](const QString &g) { return !g.startsWith(zeile + QLatin1Char(' ')); });
        // Comparing whole lists checks order and number at once: a status text shown twice or in
        // the wrong order fails too.
        EXPECT_EQ(tabelle, erwartet) << gesehen.join(u'\n').toStdString();
    }
}

TEST_P(DatenbankKopie, ACancelKeepsTheEarlierTablesAndAFailingRowRollsBackItsTable)
{
    {
        DatabaseCopy kopie(&m_quelle, &m_connection);
        int zeilen = 0;
        // Sorted: EINSTELLUNGEN, GEODATEN, KARTEN, ...: cancelled in the third table.
        kopie.OnAbbruch = [&] { return ++zeilen == 3; };
        EXPECT_EQ(kopie.KopiereTabellen(), DatabaseCopy::Abgebrochen);
        EXPECT_EQ(kopie.Protokoll().last(),
                  QStringLiteral("Datenübernahme vom Anwender abgebrochen"));
        int n = 0;
        Auszug(m_connection, QStringLiteral("EINSTELLUNGEN"), &n);
        EXPECT_EQ(n, 1);
        Auszug(m_connection, QStringLiteral("GEODATEN"), &n);
        EXPECT_EQ(n, 1);
        Auszug(m_connection, QStringLiteral("KARTEN"), &n);
        EXPECT_EQ(n, 0);
    }
    // A row the target refuses (a key there twice): the table is rolled back and logged.
    Auf(m_quelle, QStringLiteral("DROP TABLE EINSTELLUNGEN"));
    // The source table is made again without a key, since the original definition would refuse the
    // doubled ID here, before the copy could meet it.
    Auf(m_quelle, QStringLiteral("CREATE TABLE EINSTELLUNGEN (ID INTEGER, Mandant INTEGER, "
                                 "Schluessel VARCHAR(50), Wert_Char VARCHAR(128))"));
    Auf(m_quelle, QStringLiteral("INSERT INTO EINSTELLUNGEN VALUES (1, 1, 'A', 'x')"));
    // Same ID as the row before, different Schluessel: the target takes row A and refuses row B,
    // and the letter tells in the protocol which one failed.
    Auf(m_quelle, QStringLiteral("INSERT INTO EINSTELLUNGEN VALUES (1, 1, 'B', 'y')"));
    DatabaseCopy kopie(&m_quelle, &m_connection);
    // One failed table makes the whole result Fehler, yet the run goes on: KARTEN, which sorts
    // after EINSTELLUNGEN, has its two rows at the end.
    EXPECT_EQ(kopie.KopiereTabellen(), DatabaseCopy::Fehler);
    const QString protokoll = kopie.Protokoll().join(QLatin1Char('\n'));
    EXPECT_TRUE(protokoll.contains(QStringLiteral("  => Globaler SQL-Fehler: ")))
        << protokoll.toStdString();
    EXPECT_TRUE(protokoll.contains(QStringLiteral("  ===> SCHLUESSEL: B")))
        << protokoll.toStdString();
    int n = -1;
    Auszug(m_connection, QStringLiteral("EINSTELLUNGEN"), &n);
    // Row A had been accepted before B failed, so 0 shows that the rollback covers the whole table
    // and not just the refused row.
    EXPECT_EQ(n, 0);
    Auszug(m_connection, QStringLiteral("KARTEN"), &n);
    EXPECT_EQ(n, 2);
}

// A failed row is named in the protocol (and so in the log file) with its fields, but a password
// column never with its value.
TEST_P(DatenbankKopie, AFailedRowIsNamedWithoutItsPassword)
{
    // BENUTZER is not in KopierTabellen, so just this test creates it in the source, with the few
    // columns it needs and no key that would refuse the second row.
    Auf(m_quelle, QStringLiteral("CREATE TABLE BENUTZER (ID INTEGER, Benutzer VARCHAR(10), "
                                 "Passwort VARCHAR(30), Nachname VARCHAR(30))"));
    Auf(m_quelle,
        QStringLiteral("INSERT INTO BENUTZER VALUES (7, 'ADMIN', 'Geheim#4711', 'Erster')"));
    // Both rows have ID 7, so the second one, DISPO, is the row that fails and is named.
    Auf(m_quelle,
        QStringLiteral("INSERT INTO BENUTZER VALUES (7, 'DISPO', 'Zweites#0815', 'Zweiter')"));
    DatabaseCopy kopie(&m_quelle, &m_connection);
    EXPECT_EQ(kopie.KopiereTabellen(), DatabaseCopy::Fehler);
    const QString protokoll = kopie.Protokoll().join(QLatin1Char('\n'));
    EXPECT_TRUE(protokoll.contains(QStringLiteral("  ===> ID: 7"))) << protokoll.toStdString();
    EXPECT_TRUE(protokoll.contains(QStringLiteral("  ===> BENUTZER: DISPO")))
        << protokoll.toStdString();
    // The password field is still listed, with a mask in place of its value, so the reader sees
    // that the column belongs to the row.
    EXPECT_TRUE(protokoll.contains(QStringLiteral("  ===> PASSWORT: ********")))
        << protokoll.toStdString();
    // The first row's password is checked too, although that row is not the one reported.
    for (const char *geheim : {"Geheim#4711", "Zweites#0815"})
        EXPECT_FALSE(protokoll.contains(QLatin1String(geheim))) << protokoll.toStdString();
}

TEST_P(DatenbankKopie, ARowATriggerRefusesRollsBackItsTableTheOthersAreCopied)
{
    // Joins row A from Fuelle, so one row goes in before the trigger refuses the next and the
    // rollback has something to undo.
    Auf(m_quelle, QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, Mandant, Schluessel, Wert_Char) "
                                 "VALUES (2, 1, 'B', 'gesperrt')"));
    // The target's trigger refuses the row of key "B". The copy re-creates every table, so
    // the trigger is put on the new table once it is there, before its first row, through a
    // connection of its own (SQLite: the copy's own, which holds the file's write lock).
    THvbConnection zweite;
    // On SQLite zweite stays unconnected, and ddl below refers to the copy's own connection
    // instead.
    if (GetParam() != TEngine::SQLite) {
        m_db->Configure(zweite);
        ASSERT_TRUE(zweite.Connect()) << zweite.LastErrorText().toStdString();
    }
    THvbConnection &ddl = GetParam() == TEngine::SQLite ? m_connection : zweite;
    // A list, because Firebird needs two statements in this order: the trigger names the
    // exception, which must exist first.
    QStringList trigger;
    switch (GetParam()) {
    case TEngine::SQLite:
        trigger << QStringLiteral("CREATE TRIGGER TRG_SPERRE BEFORE INSERT ON EINSTELLUNGEN "
                                  "WHEN NEW.Schluessel = 'B' BEGIN SELECT RAISE(ABORT, "
                                  "'Schluessel B gesperrt'); END");
        break;
    case TEngine::Firebird:
        trigger << QStringLiteral("CREATE EXCEPTION E_SPERRE 'Schluessel B gesperrt'")
                << QStringLiteral("CREATE TRIGGER TRG_SPERRE FOR EINSTELLUNGEN BEFORE INSERT AS "
                                  "BEGIN IF (NEW.Schluessel = 'B') THEN EXCEPTION E_SPERRE; END");
        break;
    case TEngine::MariaDB:
        trigger << QStringLiteral("CREATE TRIGGER TRG_SPERRE BEFORE INSERT ON EINSTELLUNGEN FOR "
                                  "EACH ROW BEGIN IF NEW.Schluessel = 'B' THEN SIGNAL SQLSTATE "
                                  "'45000' SET MESSAGE_TEXT = 'Schluessel B gesperrt'; END IF; "
                                  "END");
        break;
    }
    DatabaseCopy kopie(&m_quelle, &m_connection);
    QString tabelle;
    bool angelegt = false;
    // Remembers the table in progress from the protocol: "- KARTEN" without its first two
    // characters is "KARTEN". The cancel callback has no table argument and reads it from here.
    kopie.OnProtokoll = [&](const QString &zeile) {
        if (zeile.startsWith(QStringLiteral("- ")))
            tabelle = zeile.mid(2);
    };
    kopie.OnAbbruch = [&] {
        if (tabelle == QLatin1String("EINSTELLUNGEN") && !angelegt) {
            // Set before the statements run, so the trigger is created once even if one of them
            // fails; a second attempt would only add follow-up errors.
            angelegt = true;
            for (const QString &sql : trigger) {
                QSqlQuery q(ddl.SqlDatabase());
                EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
            }
            // The trigger takes effect for the copy's connection once it is committed. On SQLite
            // ddl is that connection itself, and a commit here would end the transaction the copy
            // is working in.
            if (&ddl == &zweite)
                zweite.Commit(true);
        }
        return false;
    };
    EXPECT_EQ(kopie.KopiereTabellen(), DatabaseCopy::Fehler);
    // Proves that the callback reached its table; without this a failure of another kind could
    // pass for the trigger's refusal.
    EXPECT_TRUE(angelegt);
    const QString protokoll = kopie.Protokoll().join(QLatin1Char('\n'));
    EXPECT_TRUE(protokoll.contains(QStringLiteral("  => Globaler SQL-Fehler: ")))
        << protokoll.toStdString();
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Schluessel B gesperrt")))
        << protokoll.toStdString();
    // The refused row is logged with its fields, the row before it is not.
    EXPECT_TRUE(protokoll.contains(QStringLiteral("  ===> SCHLUESSEL: B")))
        << protokoll.toStdString();
    EXPECT_TRUE(protokoll.contains(QStringLiteral("  ===> WERT_CHAR: gesperrt")));
    EXPECT_FALSE(protokoll.contains(QStringLiteral("  ===> SCHLUESSEL: A")));
    // The second connection is closed before the tables are read back and the target is taken
    // down.
    zweite.Disconnect();
    int n = -1;
    Auszug(m_connection, QStringLiteral("EINSTELLUNGEN"), &n);
    EXPECT_EQ(n, 0) << "the table's rows are rolled back";
    for (const auto &[t, zeilen] :
         {std::pair{QStringLiteral("KARTEN"), 2}, std::pair{QStringLiteral("SBKOPF"), 3},
          std::pair{QStringLiteral("LOGBUCH"), 1}}) {
        Auszug(m_connection, t, &n);
        EXPECT_EQ(n, zeilen) << t.toStdString();
    }
    // Had EINSTELLUNGEN with its two rows been reported as taken over, the line would appear
    // twice.
    EXPECT_EQ(kopie.Protokoll().count(QStringLiteral("  => OK: 2 Datensätze übernommen")), 1)
        << "KARTEN";
}

TEST_P(DatenbankKopie, AStampThatSummerTimeSkipsArrivesAsItStandsAndTheTargetIsDurable)
{
    // 02:30 on the day the clocks go forward does not exist as local time in Berlin; the
    // stored wall-clock time still goes over unchanged.
    TestSupport::TimeZoneGuard zone("Europe/Berlin");
    // Written as text in the SQL, because a QDateTime in this zone could not hold the skipped hour
    // and would change the value before it was stored.
    Auf(m_quelle, QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, Mandant, Schluessel, Wert_Datum) "
                                 "VALUES (2, 1, 'B', '2026-03-29T02:30:00.250')"));
    DatabaseCopy kopie(&m_quelle, &m_connection);
    ASSERT_EQ(kopie.KopiereTabellen(), DatabaseCopy::Erfolg)
        << kopie.Protokoll().join(QLatin1Char('\n')).toStdString();
    QSqlQuery q(m_connection.SqlDatabase());
    // The target turns the stamp into text itself, so the driver does not build a local QDateTime
    // that would shift 02:30. The SQLite column can be read as it is.
    const QString text =
        GetParam() == TEngine::Firebird  ? QStringLiteral("CAST(Wert_Datum AS VARCHAR(30))")
        : GetParam() == TEngine::MariaDB ? QStringLiteral("CAST(Wert_Datum AS CHAR)")
                                         : QStringLiteral("Wert_Datum");
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM EINSTELLUNGEN WHERE ID = 2").arg(text)) &&
                q.next());
    const QString wert = q.value(0).toString();
    // mid(11) skips the ten characters of the date and one separator, be it a blank or a T. The
    // prefix ".25" fits engines that write .25, .250 or .2500.
    EXPECT_TRUE(wert.startsWith(QLatin1String("2026-03-29")) &&
                wert.mid(11).startsWith(QLatin1String("02:30:00.25")))
        << wert.toStdString();
    // Releases the finished SELECT before the same query object is used for the next one.
    q.finish();
    // The load's shortcuts are undone: Firebird writes every page through to the disk again.
    if (GetParam() == TEngine::Firebird) {
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")) &&
                    q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
    }
}

TEST(DatenbankKopieSchaetzung, TenOfAThousandRowsInFiveSeconds)
{
    // The estimate is for the whole table, not the rest: 5 s for 10 rows is 0.5 s a row, times
    // 1000 is 500 s, or 8 min 20 s. The 990 rows still to come would give 00:08:15.
    EXPECT_EQ(DatabaseCopy::Schaetzung(5, 10, 1000), QStringLiteral("00:08:20"));
    // With no rows done there is no time per row to divide out; the result must be zero, not an
    // error.
    EXPECT_EQ(DatabaseCopy::Schaetzung(0, 0, 0), QStringLiteral("00:00:00"));
}

// Runs each TEST_P above once per engine in AllEngines; the estimate test needs no database and
// stands outside the suite.
INSTANTIATE_TEST_SUITE_P(AllEngines, DatenbankKopie, AllEngines, PrintEngine);

} // namespace
