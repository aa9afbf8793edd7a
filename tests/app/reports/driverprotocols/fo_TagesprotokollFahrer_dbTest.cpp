/*
 * Tests the driver day protocol on each engine in AllEngines, against real tables and archive
 * files. SetUp creates the tables, points m_c at the connection and calls fill(), which stores one
 * sample card file under two card numbers, on disk and as a blob, and links days to it. The tests
 * vary a DriverProtocolSelection, read the grid through lies() and mostly compare one reading with
 * another, so that few expected values depend on the sample. The insert helpers and lies() go
 * through m_c, which lets the last test fill a second database with the same code.
 */
#include "fo_TagesprotokollFahrer_logic.h"

#include "CardSampleFiles.h"
#include "c1030c.h"
#include "table_fixture.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTGKarte.h"

#include <QBuffer>
#include <QFile>

#include <set>

using namespace TestEngines;

namespace {

const QString kKarteA = QStringLiteral("DF000000000001");
const QString kKarteB = QStringLiteral("DF000000000002");

/** The days of the sample card that hold activities (read from the card, as input). */
std::vector<TDateTime> sampleTage(const QByteArray &datei)
{
    TObjDTGKarte karte;
    karte.SetSignaturPruefung(false);
    // QBuffer takes a pointer to a mutable array, so the const argument is copied first.
    QByteArray kopie = datei;
    QBuffer puffer(&kopie);
    puffer.open(QIODevice::ReadOnly);
    // The set folds the many activities of one day into one entry and sorts them, so index 0 of
    // the result is the card's earliest day. A card that fails to load gives an empty list, which
    // fill() refuses.
    std::set<double> tage;
    if (karte.LoadFromStream(puffer, false)) {
        for (int i = 0; i < karte.GetTaetigkeitsAnzahl(); ++i)
            tage.insert(DateOnly(karte.GetTaetigkeit(i)->Zeit));
    }
    return {tage.begin(), tage.end()};
}

class ProtokollDb : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen(tabellen());
        // A fatal failure or a skip inside Anlegen() only leaves that function, so it has to be
        // asked for here before the tables are used.
        if (HasFailure() || IsSkipped())
            return;
        ASSERT_TRUE(m_files.isValid());
        // Must be set before fill(), whose inserts all go through m_c.
        m_c = &m_connection;
        fill();
    }

    // Used by SetUp and again for the SQLite reference of the last test, so a table added here
    // exists in both databases.
    static QStringList tabellen()
    {
        return {QStringLiteral("KARTEN"),        QStringLiteral("TAGE"),
                QStringLiteral("ARCHIVDATEIEN"), QStringLiteral("SONSTIGEZEITEN"),
                QStringLiteral("SBKOPF"),        QStringLiteral("SBEREIGNISSE"),
                QStringLiteral("FAHRZEUGE"),     QStringLiteral("EINSTELLUNGEN")};
    }

    /** Runs a statement; date-time values (doubles) are bound as the table classes bind them. */
    bool exec(const QString &sql, const QVariantMap &werte = {})
    {
        THvbQuery q;
        q.SetConnection(m_c);
        q.SetSQL(sql);
        for (auto it = werte.begin(); it != werte.end(); ++it) {
            // The variant's type picks the binding: a double is taken for a date-time, so a plain
            // fractional number cannot be passed through this helper.
            if (it.value().userType() == QMetaType::Double)
                q.ParamByName(it.key()).SetAsDateTime(it.value().toDouble());
            else
                q.ParamByName(it.key()).SetValue(it.value());
        }
        const bool ok = q.ExecSQL();
        // The failure is recorded without stopping the test; a caller that cannot go on has to
        // check the result.
        if (!ok)
            ADD_FAILURE() << q.LastErrorText().toStdString() << " in " << sql.toStdString();
        return ok;
    }

    /** The cards, archive files, days, other time and chart disc of every test. */
    void fill()
    {
        m_dateiA = CardSampleFiles::SampleCardFile(false, kKarteA.toLatin1());
        m_dateiB = CardSampleFiles::SampleCardFile(false, kKarteB.toLatin1());
        ASSERT_FALSE(m_dateiA.isEmpty());
        m_tage = sampleTage(m_dateiA);
        // The loop below stores three days, and the tests index m_tage up to its third entry
        // without checking again.
        ASSERT_GE(m_tage.size(), 3u);
        schreibe(QStringLiteral("a.ddd"), m_dateiA);
        schreibe(QStringLiteral("b.ddd"), m_dateiB);
        karte(1, kKarteA, QStringLiteral("Alpha"), QStringLiteral("Anna"));
        karte(2, kKarteB, QStringLiteral("Beta"), QStringLiteral("Bernd"));
        archivdatei(10, QStringLiteral("a.ddd"), m_dateiA);
        archivdatei(11, QStringLiteral("b.ddd"), m_dateiB);
        // The loop uses the IDs 100 to 108 (three days, three rows each) and the other time's day
        // takes 109; rows added by a test need IDs outside this range.
        int id = 100;
        // Three days of each card from the card reader; A's also from the vehicle unit.
        for (std::size_t i = 0; i + 1 < 4 && i < m_tage.size(); ++i) {
            // Record type 300 is the card reader and 200 the vehicle unit. Both rows of card 1
            // name archive file 10, so a reading from both sources meets the same activities
            // twice.
            tag(id++, 300, 1, m_tage[i], 10);
            tag(id++, 200, 1, m_tage[i], 10);
            tag(id++, 300, 2, m_tage[i], 11);
        }
        // A's other time (group 2, "Schulung") on his first day, 08:00-10:00 as stored.
        tag(id++, 400, 1, m_tage[0], 0);
        // Times are fractions of a day added to the date: 8.0 / 24 is 08:00.
        exec(QStringLiteral("insert into SONSTIGEZEITEN (ID, Mandant, ID_Karte, Datum, Beginn, "
                            "Ende, Zeitgruppe) values (1, 1, 1, :D, :B, :E, 2)"),
             {{"D", m_tage[0]}, {"B", m_tage[0] + 8.0 / 24}, {"E", m_tage[0] + 10.0 / 24}});
        TRecZeitGruppen gruppen;
        // The index is the Zeitgruppe of the row inserted above; the name is found through it.
        gruppen.Gruppen[2].Name = QStringLiteral("Schulung");
        tuEinstellungen(m_c).SetZeitGruppen(1, 0, gruppen);
        // B's chart disc on A's first day: driving 20:00-21:00.
        exec(
            QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr) values (5, 1, "
                           "'VIN5', 13, 'B-XY 5')"));
        exec(
            QStringLiteral("insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, Beginn, "
                           "Ende, Satzart) values (7, 1, 2, 5, :D, :B, :E, 1000)"),
            {{"D", m_tage[0]}, {"B", m_tage[0] + 20.0 / 24}, {"E", m_tage[0] + 21.0 / 24}});
        // Hangs on the disc header with ID 7, which in turn names card 2 and vehicle 5. Type 3 is
        // driving.
        exec(
            QStringLiteral("insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Typ) values (1, "
                           "7, :B, :E, 3)"),
            {{"B", m_tage[0] + 20.0 / 24}, {"E", m_tage[0] + 21.0 / 24}});
    }

    // Leaves an existing file alone, because fill() runs a second time over the same folder when
    // the last test fills its reference database.
    void schreibe(const QString &name, const QByteArray &inhalt)
    {
        if (QFile::exists(m_files.filePath(name)))
            return;
        QFile f(m_files.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // Leaves PersonalNr unset, which the test of the personnel sort relies on. Kartennummer and
    // Identnummer share the parameter :Nr and so get the same value.
    void karte(int id, const QString &nummer, const QString &nachname, const QString &vorname)
    {
        THvbQuery q;
        q.SetConnection(m_c);
        q.SetSQL(QStringLiteral(
            "insert into KARTEN (ID, Mandant, Kartentyp, Kartennummer, "
            "Nachname, Vorname, NachVorname, PublicKarte, Mitgliedsstaat, Identnummer) values "
            "(:ID, 1, 1, :Nr, :NN, :VN, :NV, 0, 13, :Nr)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("Nr")).SetAsString(nummer);
        q.ParamByName(QStringLiteral("NN")).SetAsString(nachname);
        q.ParamByName(QStringLiteral("VN")).SetAsString(vorname);
        // Surname and first name in capitals without a separator: "Alpha" and "Anna" give
        // "ALPHAANNA".
        q.ParamByName(QStringLiteral("NV")).SetAsString(nachname.toUpper() + vorname.toUpper());
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    // Stores the folder and name as well as the content, so one row serves both archive modes:
    // reading the file from disk and reading the blob.
    void archivdatei(int id, const QString &name, const QByteArray &inhalt)
    {
        THvbQuery q;
        q.SetConnection(m_c);
        q.SetSQL(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad, "
                                "DTCODatei) values (:ID, 1, :Name, :Pfad, :Inhalt)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("Name")).SetAsString(name);
        q.ParamByName(QStringLiteral("Pfad")).SetAsString(m_files.path());
        q.ParamByName(QStringLiteral("Inhalt")).SetAsBlob(inhalt);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    // Adds a row for a whole day, so t has to be a date without a time of day. A datei of 0 means
    // that no archive file belongs to the day.
    void tag(int id, int satzart, int karte, TDateTime t, int datei)
    {
        exec(QStringLiteral(
                 "insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, Datum, "
                 "Beginn, Ende, ID_ArchivDatei) values (%1, 1, %2, %3, 0, :D, :B, :E, %4)")
                 .arg(id)
                 .arg(satzart)
                 .arg(karte)
                 .arg(datei),
             {{"D", t}, {"B", t}, {"E", t + EndOfDayTime()}});
    }

    /** The grid of one reading as rows of cell texts. */
    std::vector<QStringList> lies(DriverProtocolSelection a, QStringList *fehler = nullptr)
    {
        // A fresh protocol for each call keeps the events of one reading out of the next.
        // LeseDaten() has to run before BaueTageswerte(), which builds the rows from what was
        // read.
        DriverDayProtocol p;
        p.SetSelection(a);
        EXPECT_TRUE(p.LeseDaten(m_c));
        THStringGrid grid;
        p.BaueTageswerte(grid);
        if (fehler)
            *fehler = p.Fehler();
        std::vector<QStringList> rows;
        // Row 0 is left out; the day lines start at 1.
        for (int r = 1; r <= p.Zeilen(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid.ColCount(); ++c)
                cells << grid.Cells(c, r);
            rows.push_back(cells);
        }
        return rows;
    }

    // Picks the rows whose column 2 is the card number and keeps columns 3 to 14. Dropping the
    // columns before them lets the lines of two different drivers be compared.
    static std::vector<QStringList> vonKarte(const std::vector<QStringList> &rows, const QString &k)
    {
        std::vector<QStringList> out;
        for (const QStringList &r : rows) {
            if (r.value(2) == k)
                out.push_back(r.mid(3, 12)); // date to total
        }
        return out;
    }

    QTemporaryDir m_files;
    // Not owned. It points at m_connection except while the last test works on its SQLite
    // reference.
    THvbConnection *m_c = nullptr;
    QByteArray m_dateiA, m_dateiB;
    // Distinct days in ascending order, taken from card A's file; B's rows use the same days.
    std::vector<TDateTime> m_tage;
};

} // namespace

TEST_P(ProtokollDb, CardDaysOfBothVehicleUnitAndReaderCountOnce)
{
    DriverProtocolSelection a;
    a.Herkunft = 1; // from the card reader
    const auto leser = lies(a);
    a.Herkunft = 2; // from both
    const auto beide = lies(a);
    // Two empty readings would also be equal, so the comparisons below need at least one row.
    ASSERT_FALSE(leser.empty());
    EXPECT_EQ(vonKarte(beide, kKarteA), vonKarte(leser, kKarteA));
    // The same card file under two card numbers gives the same day lines.
    EXPECT_EQ(vonKarte(leser, kKarteA), vonKarte(leser, kKarteB));
}

TEST_P(ProtokollDb, AllDriverDataAddOtherTimesAndChartDiscs)
{
    DriverProtocolSelection a;
    a.Herkunft = 4; // "Alle Fahrerdaten"
    const auto alle = lies(a);
    a.Herkunft = 1;
    const auto leser = lies(a);
    const QString erster = DatumToStr(m_tage[0]);
    // Finds the card's row for the first day. Without such a row the list is empty and value()
    // gives an empty text, which fails the comparisons with "2:00" and "0:00".
    auto zeile = [&](const std::vector<QStringList> &rows, const QString &k) {
        for (const QStringList &r : rows)
            if (r.value(2) == k && r.value(3) == erster)
                return r;
        return QStringList();
    };
    // 08:00 to 10:00 from SONSTIGEZEITEN makes two hours; the reading from the card reader alone
    // must not contain them.
    EXPECT_EQ(zeile(alle, kKarteA).value(13).trimmed(), QStringLiteral("2:00")); // "Man"
    EXPECT_EQ(zeile(leser, kKarteA).value(13).trimmed(), QStringLiteral("0:00"));
    auto minuten = [](const QString &t) {
        const QStringList p = t.trimmed().split(QLatin1Char(':'));
        return p.value(0).toInt() * 60 + p.value(1).toInt();
    };
    // The chart disc's hour of driving only counts when it does not overlap card data.
    EXPECT_GE(minuten(zeile(alle, kKarteB).value(11)), minuten(zeile(leser, kKarteB).value(11)));
}

TEST_P(ProtokollDb, OtherTimesComeInBeginOrderNamedByTheirGroups)
{
    // A second other time of A's first day, earlier than the first one, in group 3.
    exec(QStringLiteral("insert into SONSTIGEZEITEN (ID, Mandant, ID_Karte, Datum, Beginn, Ende, "
                        "Zeitgruppe) values (2, 1, 1, :D, :B, :E, 3)"),
         {{"D", m_tage[0]}, {"B", m_tage[0] + 6.0 / 24}, {"E", m_tage[0] + 7.0 / 24}});
    // The row added above has the higher ID but the earlier begin, so the order checked below can
    // only come from the begin.
    TRecZeitGruppen gruppen;
    gruppen.Gruppen[2].Name = QStringLiteral("Schulung");
    gruppen.Gruppen[3].Name = QStringLiteral("Werkstatt");
    tuEinstellungen(m_c).SetZeitGruppen(1, 0, gruppen);
    DriverDayProtocol p;
    DriverProtocolSelection a;
    a.Herkunft = 4; // "Alle Fahrerdaten"
    p.SetSelection(a);
    ASSERT_TRUE(p.LeseDaten(m_c));
    // SonstigeZeiten is a callable held by the protocol, so it is checked for being set before it
    // is called.
    ASSERT_TRUE(p.SonstigeZeiten);
    // Noon is passed on purpose: the lookup goes by the day and ignores the time of day.
    const auto zeiten = p.SonstigeZeiten(1, 1, m_tage[0] + 0.5);
    ASSERT_EQ(zeiten.size(), 2u);
    EXPECT_EQ(zeiten[0].TypText, QStringLiteral("Werkstatt"));
    EXPECT_EQ(zeiten[0].Zahl1, 3);
    // The tolerance is in days; 1e-6 is a little under a tenth of a second.
    EXPECT_NEAR(zeiten[0].Beginn, m_tage[0] + 6.0 / 24, 1e-6);
    EXPECT_NEAR(zeiten[0].Ende, m_tage[0] + 7.0 / 24, 1e-6);
    EXPECT_EQ(zeiten[1].TypText, QStringLiteral("Schulung"));
    EXPECT_EQ(zeiten[1].Zahl1, 2);
    EXPECT_NEAR(zeiten[1].Beginn, m_tage[0] + 8.0 / 24, 1e-6);
    EXPECT_TRUE(p.SonstigeZeiten(1, 1, m_tage[0] + 1).empty()) << "no other time the next day";
}

TEST_P(ProtokollDb, BlobsAndFilesReadAlikeAndAMissingFileIsReported)
{
    DriverProtocolSelection a;
    a.Herkunft = 1;
    const auto dateien = lies(a);
    a.Archivmodus = 1;
    const auto blobs = lies(a);
    EXPECT_EQ(dateien, blobs);
    a.Archivmodus = 0;
    // Only A's file goes; B's days name b.ddd and must still be read.
    ASSERT_TRUE(QFile::remove(m_files.filePath(QStringLiteral("a.ddd"))));
    QStringList fehler;
    // lies() also expects LeseDaten() to succeed here: a missing file is reported through Fehler()
    // and costs only the rows that depend on it.
    const auto ohneA = lies(a, &fehler);
    ASSERT_FALSE(fehler.isEmpty());
    EXPECT_EQ(fehler.front(), QStringLiteral("(133) Archivdatei \"%1\" nicht vorhanden!")
                                  .arg(m_files.filePath(QStringLiteral("a.ddd"))));
    EXPECT_TRUE(vonKarte(ohneA, kKarteA).empty());
    EXPECT_EQ(vonKarte(ohneA, kKarteB), vonKarte(dateien, kKarteB));
}

TEST_P(ProtokollDb, OptionsLeaveOutTimesOfTheCardNotInserted)
{
    TObjDTGKarte karte;
    karte.SetSignaturPruefung(false);
    QBuffer puffer(&m_dateiA);
    puffer.open(QIODevice::ReadOnly);
    ASSERT_TRUE(karte.LoadFromStream(puffer, false));
    // Worked out from the card itself, so the last check holds whether or not the sample has such
    // times.
    bool unbekannt = false;
    for (int i = 0; i < karte.GetTaetigkeitsAnzahl(); ++i) {
        const TFahrerEventsObj *t = karte.GetTaetigkeit(i);
        const TDateTime tag = DateOnly(t->Zeit);
        // Only the first three days have rows in TAGE, so a matching activity on a later day
        // cannot reach the grid and must not count.
        if (t->Kartenstatus == 1 && t->Fahrstatus == 0 &&
            std::find(m_tage.begin(), m_tage.begin() + 3, tag) != m_tage.begin() + 3)
            unbekannt = true;
    }
    DriverProtocolSelection a;
    a.Herkunft = 1;
    a.UnbekannteZeiten = false;
    a.UngesteckteZeiten = false;
    for (const QStringList &r : lies(a))
        EXPECT_EQ(r.value(12).trimmed(), QStringLiteral("0:00")) << r.join('|').toStdString();
    a.UnbekannteZeiten = true;
    bool gesehen = false;
    for (const QStringList &r : lies(a))
        gesehen = gesehen || r.value(12).trimmed() != QStringLiteral("0:00");
    // Checks both directions: column 12 shows time exactly when the card has unknown times on the
    // stored days.
    EXPECT_EQ(gesehen, unbekannt);
}

// A day's begin is that of its first event the options let in, its end that of its last. The
// card's records of 11 and 12 August 2025 (EF Driver_Activity_Data, read by hand, UTC): the
// card withdrawn until 04:04 and 04:01, its withdrawn hours entered by hand as rest (card
// status "not inserted", driving status "manual entry"), withdrawn again at 12:27 and 12:13.
TEST_P(ProtokollDb, BeginAndEndAreThoseOfTheEventsTheOptionsLetIn)
{
    const TDateTime elfter = EncodeDateTime(2025, 8, 11), zwoelfter = EncodeDateTime(2025, 8, 12);
    // Archive file 10 is A's card, which supplies the events of both days; 900 and 901 stay clear
    // of the IDs used by fill().
    tag(900, 300, 1, elfter, 10);
    tag(901, 300, 1, zwoelfter, 10);
    // Gives "begin-end" from columns 5 and 6 for A's rows on these two dates, in grid order.
    const auto zeiten = [&](const DriverProtocolSelection &a) {
        QStringList out;
        for (const QStringList &r : lies(a))
            if (r.value(2) == kKarteA &&
                (r.value(3) == DatumToStr(elfter) || r.value(3) == DatumToStr(zwoelfter)))
                out << r.value(5).trimmed() + QLatin1Char('-') + r.value(6).trimmed();
        return out;
    };
    DriverProtocolSelection a;
    a.Herkunft = 1;
    // As the window opens: the hours entered by hand count, the day runs from midnight on.
    EXPECT_EQ(zeiten(a),
              (QStringList{QStringLiteral("00:00-23:59"), QStringLiteral("00:00-23:59")}));
    // Without them: from the card's insertion to its withdrawal.
    a.UngesteckteZeiten = false;
    // The parentheses around the list keep the macro from splitting it at its comma.
    EXPECT_EQ(zeiten(a),
              (QStringList{QStringLiteral("04:04-12:27"), QStringLiteral("04:01-12:13")}));
}

TEST_P(ProtokollDb, PersonnelSortWithoutNumbersIsRefused)
{
    DriverProtocolSelection a;
    a.Sortierung = 2;
    const auto fehler = CheckPlausibilitaet(a, &m_connection);
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_EQ(fehler[0].Nummer, 368);
    EXPECT_EQ(fehler[0].Control, QStringLiteral("cbSortierung"));
    // One card with a number is enough for the sort to be accepted; card 2 still has none.
    Exec(QStringLiteral("update KARTEN set PersonalNr = '17' where ID = 1"));
    EXPECT_TRUE(CheckPlausibilitaet(a, &m_connection).empty());
}

TEST_P(ProtokollDb, TheSameRowsOnEveryEngine)
{
    DriverProtocolSelection a;
    a.Herkunft = 4;
    a.Datum = true;
    a.DatumVon = m_tage[0];
    a.DatumBis = m_tage[1];
    const auto hier = lies(a);
    ASSERT_FALSE(hier.empty());
    for (const QStringList &r : hier)
        EXPECT_TRUE(r.value(3) == DatumToStr(m_tage[0]) || r.value(3) == DatumToStr(m_tage[1]));
    // The same data in a SQLite file gives the same rows.
    if (GetParam() == TEngine::SQLite)
        return;
    // Declared before the connection, so that the connection is destroyed first.
    TTestDatabase referenz(TEngine::SQLite);
    THvbConnection verbindung;
    ASSERT_TRUE(referenz.CreateAndOpen(verbindung));
    // From here on exec(), fill() and lies() work on the reference database.
    m_c = &verbindung;
    for (const QString &t : QStringList{QStringLiteral("SATZZAEHLER")} + tabellen())
        ASSERT_TRUE(exec(findTable(t)->CreateSQL));
    // Writes the same rows again; the archive files on disk are shared by both databases.
    fill();
    EXPECT_EQ(lies(a), hier);
    // The local connection ends with this test, so the pointer must not keep its address.
    m_c = &m_connection;
}

INSTANTIATE_TEST_SUITE_P(AllEngines, ProtokollDb, AllEngines, PrintEngine);
