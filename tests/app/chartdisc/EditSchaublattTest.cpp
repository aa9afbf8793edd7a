// The record editor and the data administration of stored chart discs on every engine: the
// overlap check of driver and vehicle, the save with the move of the activities in one
// transaction, the change log, and the listing of the tenant's discs by the driver selection
// with rows of one key merged and local-time days.

#include "TestSupport.h"
#include "c1030c.h"
#include "fo_EditSchaublatt_logic.h"
#include "fo_EditSchaublattdaten_logic.h"
#include "table_fixture.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

using namespace TestEngines;

namespace {

// A moment in March 2024 as a count of days, so adding 1 moves it by exactly one day. The days
// used here lie before the change to summer time, which makes Berlin one hour ahead of UTC in the
// local-time tests.
double Um(int tag, int stunde, int minute = 0)
{
    return EncodeDateTime(2024, 3, tag, stunde, minute);
}

// The fixture holds two tenants: cards 7 and 9 and both vehicles belong to tenant 1, card 11 to
// tenant 2. Tests add discs with Kopf, activities with Ereignis and day rows with Tag, all under
// fixed IDs, so that the expected results can name them.
class EditSchaublatt : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("SBKOPF"), QStringLiteral("SBEREIGNISSE"), QStringLiteral("KARTEN"),
                 QStringLiteral("FAHRZEUGE"), QStringLiteral("TAGE"), QStringLiteral("MANDANT")});
        // Without the tables the inserts below could only add further failures to the first one.
        if (Stopped())
            return;
        // Card 7 is the only one with a personnel number. The grouping by personnel number relies
        // on the others having none.
        Karte(7, 1, "Muster", "Max", "D0000000000007", "P1");
        Karte(9, 1, "Abel", "Ute", "D0000000000009", "");
        Karte(11, 2, "Fremd", "Otto", "D0000000000011", "");
        // Land code 1 is what the list later shows as "A" in front of the plate.
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO FAHRZEUGE (ID, Mandant, VIN, RegNr, RegLand) "
                                        "VALUES (8, 1, 'WDB0000000001', 'B-X 1', 1)")));
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO FAHRZEUGE (ID, Mandant, VIN, RegNr, RegLand) "
                                        "VALUES (10, 1, 'WDB0000000002', 'B-X 2', 1)")));
    }

    // Stores a card with its names both apart and joined in capitals, as in "MUSTER,MAX". An empty
    // personal argument means a card without a personnel number.
    void Karte(int id, int mandant, const char *nachname, const char *vorname, const char *nummer,
               const char *personal)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral(
            "INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, Kartennummer, "
            "Identnummer, Nachname, Vorname, NachVorname, PersonalNr) VALUES (:ID, :M, 1, 1, :N, "
            ":N2, :NN, :VN, :K, :P)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("M")).SetAsInteger(mandant);
        q.ParamByName(QStringLiteral("N")).SetAsString(QString::fromLatin1(nummer));
        q.ParamByName(QStringLiteral("N2")).SetAsString(QString::fromLatin1(nummer));
        q.ParamByName(QStringLiteral("NN")).SetAsString(QString::fromLatin1(nachname));
        q.ParamByName(QStringLiteral("VN")).SetAsString(QString::fromLatin1(vorname));
        q.ParamByName(QStringLiteral("K"))
            .SetAsString(QString::fromLatin1(nachname).toUpper() + QLatin1Char(',') +
                         QString::fromLatin1(vorname).toUpper());
        // Clear binds the parameter without a value instead of an empty text, so the card really
        // has no personnel number.
        if (*personal)
            q.ParamByName(QStringLiteral("P")).SetAsString(QString::fromLatin1(personal));
        else
            q.ParamByName(QStringLiteral("P")).Clear();
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Every disc starts with kilometres 100 to 250, both export marks at 1 and ANNA as its
    // creator. The save tests rely on these values: a save must bring the marks back to 0 and
    // leave ANNA in place.
    void Kopf(int id, int karte, int fahrzeug, double beginn, double ende, int mandant = 1)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral(
            "INSERT INTO SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, Beginn, Ende, Dauer, "
            "KMBeginn, KMEnde, GefKM, Export3, Export15, Satzart, ErfBenutzer) VALUES (:ID, :M, "
            ":K, :F, :D, :B, :E, :Dauer, 100, 250, 150, 1, 1, 1000, 'ANNA')"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("M")).SetAsInteger(mandant);
        q.ParamByName(QStringLiteral("K")).SetAsInteger(karte);
        q.ParamByName(QStringLiteral("F")).SetAsInteger(fahrzeug);
        // The date is the day part of the begin as stored: 23:30 on the 4th is filed under the
        // 4th, even where local time has already reached the 5th.
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(std::floor(beginn));
        q.ParamByName(QStringLiteral("B")).SetAsDateTime(beginn);
        q.ParamByName(QStringLiteral("E")).SetAsDateTime(ende);
        // The duration is a fraction of a day: 08:00 to 12:00 gives 4/24, which the list shows as
        // " 4:00".
        q.ParamByName(QStringLiteral("Dauer")).SetAsDateTime(ende - beginn);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Adds one activity to the disc whose ID is given as kopf. The disc has to be stored by Kopf
    // separately; nothing here creates it.
    void Ereignis(int id, int kopf, double beginn, double ende)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("INSERT INTO SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Dauer, "
                                "Typ, GefKM) VALUES (:ID, :K, :B, :E, :Dauer, 3, 0)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("K")).SetAsInteger(kopf);
        q.ParamByName(QStringLiteral("B")).SetAsDateTime(beginn);
        q.ParamByName(QStringLiteral("E")).SetAsDateTime(ende);
        q.ParamByName(QStringLiteral("Dauer")).SetAsDateTime(ende - beginn);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Tenant and vehicle are fixed at 1 and 8, so day rows differ by card, record type and time.
    // Tests pass 300 for a digital day and 1000 for the row of a chart disc.
    void Tag(int id, int karte, int satzart, double beginn, double ende)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("INSERT INTO TAGE (ID, Mandant, ID_Karte, ID_Fahrzeug, Satzart, "
                                "Datum, Beginn, Ende) VALUES (:ID, 1, :K, 8, :S, :D, :B, :E)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("K")).SetAsInteger(karte);
        q.ParamByName(QStringLiteral("S")).SetAsInteger(satzart);
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(std::floor(beginn));
        q.ParamByName(QStringLiteral("B")).SetAsDateTime(beginn);
        q.ParamByName(QStringLiteral("E")).SetAsDateTime(ende);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // The query has to name its column T. A failed query or an empty result gives -1, which no
    // expected moment equals, so a missing row cannot pass as a match.
    double Zeit(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(sql);
        if (!q.Open() || q.Eof())
            return -1;
        return q.FieldByName(QStringLiteral("T")).AsDateTime();
    }

    // Describes disc 1 as Kopf stores it, moved by whole days: 0 keeps its times, 1 puts it on the
    // 5th. Date, begin and end move together. The user is BERT, so a save can be told from the
    // creation by ANNA.
    SBEdit::TSchaublattAenderung Aenderung(double tage)
    {
        SBEdit::TSchaublattAenderung a;
        a.Mandant = 1;
        a.ID_Karte = 7;
        a.ID_Fahrzeug = 8;
        a.Datum = std::floor(Um(4, 8)) + tage;
        a.Beginn = Um(4, 8) + tage;
        a.Ende = Um(4, 12) + tage;
        a.KMBeginn = 100;
        a.KMEnde = 250;
        a.GefKM = 150;
        a.Benutzer = QStringLiteral("BERT");
        return a;
    }
};

// Every TEST_P of this suite runs once per engine, which is why the trigger test needs its
// statements in each SQL dialect.
INSTANTIATE_TEST_SUITE_P(Engines, EditSchaublatt, AllEngines, PrintEngine);

} // namespace

TEST_P(EditSchaublatt, OverlapCountsEveryPeriodThatSharesTimeButNotOneThatOnlyTouches)
{
    // The tested period is 08:00-12:00 on the 4th, the one of disc 1 (the edited one).
    Kopf(1, 7, 8, Um(4, 8), Um(4, 12));
    // Two periods overlap when each begins before the other ends. A begin at 11:59 therefore hits
    // the period ending at 12:00, while a begin at 12:00 does not.
    const struct
    {
        const char *why;
        double beginn, ende;
        bool treffer;
    } cases[] = {
        {"identical period", Um(4, 8), Um(4, 12), true},
        {"ends where the period begins", Um(4, 6), Um(4, 8), false},
        {"begins where the period ends", Um(4, 12), Um(4, 14), false},
        {"begins one minute inside", Um(4, 11, 59), Um(4, 14), true},
        {"encloses the period", Um(4, 7), Um(4, 13), true},
        {"lies inside the period", Um(4, 9), Um(4, 10), true},
    };
    // Each case raises the number first, so its rows get 101, 102 and so on. The delete from 100
    // upwards clears the previous case and keeps disc 1, the edited one.
    int id = 100;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(Exec(QStringLiteral("DELETE FROM SBKOPF WHERE ID >= 100")));
        ASSERT_TRUE(Exec(QStringLiteral("DELETE FROM TAGE")));
        // Another driver's disc on vehicle 10, and a digital day of driver 7.
        Kopf(++id, 9, 10, c.beginn, c.ende);
        // Disc and day share one ID because they lie in different tables. The disc belongs to card
        // 9, so only the day row can hit driver 7; the day row names vehicle 8, so only the disc
        // can hit vehicle 10.
        Tag(id, 7, 300, c.beginn, c.ende);
        QStringList fahrer, fahrzeug;
        // The last number is the disc being edited. Disc 1 has the same driver and exactly the
        // tested period, so it would be a hit in every case if it were not left out.
        ASSERT_TRUE(SBEdit::SammleUeberschneidungen(&m_connection, SBEdit::Pruefart::Fahrer, 1, 7,
                                                    Um(4, 8), Um(4, 12), 1, fahrer));
        // A hit is a text of kind and ID. The day row shows up in the driver check as "2;101", the
        // disc in the vehicle check as "3;101".
        EXPECT_EQ(fahrer, c.treffer ? QStringList{QStringLiteral("2;%1").arg(id)} : QStringList{});
        ASSERT_TRUE(SBEdit::SammleUeberschneidungen(&m_connection, SBEdit::Pruefart::Fahrzeug, 1,
                                                    10, Um(4, 8), Um(4, 12), 1, fahrzeug));
        EXPECT_EQ(fahrzeug,
                  c.treffer ? QStringList{QStringLiteral("3;%1").arg(id)} : QStringList{});
    }
}

TEST_P(EditSchaublatt, TheDriversDigitalDaysCountButNotTheDiscRowsOfTheDayTable)
{
    Kopf(1, 7, 8, Um(4, 8), Um(4, 12));
    // All three rows overlap 08:00 to 12:00. Row 51 differs by its record type and row 52 by its
    // driver, so each shows one reason for not being counted.
    Tag(50, 7, 300, Um(4, 10), Um(4, 18));
    Tag(51, 7, 1000, Um(4, 9), Um(4, 11));
    Tag(52, 9, 300, Um(4, 9), Um(4, 11));
    QStringList treffer;
    ASSERT_TRUE(SBEdit::SammleUeberschneidungen(&m_connection, SBEdit::Pruefart::Fahrer, 1, 7,
                                                Um(4, 8), Um(4, 12), 1, treffer));
    // The edited disc itself is no overlap.
    EXPECT_EQ(treffer, QStringList{QStringLiteral("2;50")});
}

TEST_P(EditSchaublatt, SavingMovesTheDateAndEveryActivityAndResetsTheExportMarks)
{
    Kopf(1, 7, 8, Um(4, 8), Um(4, 12));
    Ereignis(11, 1, Um(4, 8), Um(4, 10));
    Ereignis(12, 1, Um(4, 10), Um(4, 12));
    // The edited disc now lies one day later, from 08:00 to 12:00 on the 5th, and the two stored
    // activities have to follow by the same day.
    SBEdit::TSchaublattAenderung a = Aenderung(1);
    // 255 letters, a blank and 44 letters make 300 characters, which puts the blank exactly on the
    // last place of the first column.
    a.Bemerkung = QString(255, QLatin1Char('a')) + QLatin1Char(' ') + QString(44, QLatin1Char('b'));
    a.KMEnde = 260;
    a.GefKM = 160;
    const SBEdit::TSpeicherErgebnis r = SBEdit::saveDisc(&m_connection, 1, a, 1);
    ASSERT_EQ(r.Meldung, 0) << r.Text.toStdString();
    // The activities are not part of the change handed over. They keep their time of day and take
    // over only the shift of the disc.
    EXPECT_DOUBLE_EQ(Zeit(QStringLiteral("SELECT Beginn AS T FROM SBEREIGNISSE WHERE ID = 11")),
                     Um(5, 8));
    EXPECT_DOUBLE_EQ(Zeit(QStringLiteral("SELECT Ende AS T FROM SBEREIGNISSE WHERE ID = 12")),
                     Um(5, 12));
    EXPECT_DOUBLE_EQ(Zeit(QStringLiteral("SELECT Datum AS T FROM SBKOPF WHERE ID = 1")),
                     std::floor(Um(5, 8)));
    // One query checks the whole row at once: the count is 1 only if the marks are reset, the
    // kilometres are new, the last user is BERT and the creator is still ANNA.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF WHERE ID = 1 AND Export3 = 0 "
                                    "AND Export15 = 0 AND KMEnde = 260 AND GefKM = 160 AND "
                                    "UpdBenutzer = 'BERT' AND ErfBenutzer = 'ANNA'")),
              1);
    // 300 characters: 256 in the first column, the blank at 256 lost by the right trim.
    EXPECT_EQ(Wert(QStringLiteral("SELECT Bemerkung1 FROM SBKOPF WHERE ID = 1")).size(), 255);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Bemerkung2 FROM SBKOPF WHERE ID = 1")),
              QString(44, QLatin1Char('b')));
}

TEST_P(EditSchaublatt, AFailingActivityMoveLeavesTheHeaderAsItWas)
{
    Kopf(1, 7, 8, Um(4, 8), Um(4, 12));
    Ereignis(11, 1, Um(4, 8), Um(4, 10));
    QSqlQuery sql(m_connection.SqlDatabase());
    // Builds the trigger in the dialect of the engine under test. Firebird needs two statements in
    // this order, as its trigger can only raise an exception that already exists.
    const QStringList triggerSql = [&] {
        switch (GetParam()) {
        case TEngine::SQLite:
            return QStringList{QStringLiteral("CREATE TRIGGER verweigert BEFORE UPDATE ON "
                                              "SBEREIGNISSE BEGIN SELECT RAISE(ABORT, "
                                              "'verweigert'); END")};
        case TEngine::Firebird:
            return QStringList{QStringLiteral("CREATE EXCEPTION verweigert 'verweigert'"),
                               QStringLiteral("CREATE TRIGGER verweigert FOR SBEREIGNISSE BEFORE "
                                              "UPDATE AS BEGIN EXCEPTION verweigert; END")};
        // MariaDB leaves the switch and takes the return below it, so the lambda returns a value
        // on every path.
        case TEngine::MariaDB:
            break;
        }
        return QStringList{QStringLiteral(
            "CREATE TRIGGER verweigert BEFORE UPDATE ON SBEREIGNISSE FOR EACH ROW SIGNAL SQLSTATE "
            "'45000' SET MESSAGE_TEXT = 'verweigert'")};
    }();
    for (const QString &t : triggerSql)
        ASSERT_TRUE(sql.exec(t)) << sql.lastError().text().toStdString();
    // The trigger refuses updates of SBEREIGNISSE only, so an update of SBKOPF alone would go
    // through. The save reports 420 and must take back whatever it has already written.
    const SBEdit::TSpeicherErgebnis r = SBEdit::saveDisc(&m_connection, 1, Aenderung(1), 1);
    EXPECT_EQ(r.Meldung, 420);
    EXPECT_DOUBLE_EQ(Zeit(QStringLiteral("SELECT Beginn AS T FROM SBKOPF WHERE ID = 1")), Um(4, 8));
    // The export mark still being 1 shows that the reset which belongs to a save was undone
    // together with the times.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF WHERE Export3 = 1")), 1);
}

TEST_P(EditSchaublatt, LocalTimesAreStoredInUtcAndTheDateIsTheLocalDay)
{
    // The zone must be set before any time is converted and stay set until the test ends, so the
    // guard lives in the test's own scope.
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    // 00:30 local on the 5th is 23:30 UTC on the 4th.
    Kopf(1, 7, 8, Um(4, 23, 30), Um(5, 3));
    SBEdit::TSchaublattAenderung a = Aenderung(0);
    // With Lokal set, begin and end are given in local time and turned into UTC for storing: 00:30
    // on the 6th less one hour is 23:30 on the 5th.
    a.Lokal = true;
    a.Datum = std::floor(Um(6, 0));
    a.Beginn = Um(6, 0, 30);
    a.Ende = Um(6, 4);
    ASSERT_EQ(SBEdit::saveDisc(&m_connection, 1, a, 1).Meldung, 0);
    // The conversion may leave a rounding error, so the begin is compared within 1e-6 days, less
    // than a tenth of a second. The date below is a whole number and compared directly.
    EXPECT_NEAR(Zeit(QStringLiteral("SELECT Beginn AS T FROM SBKOPF WHERE ID = 1")), Um(5, 23, 30),
                1e-6);
    EXPECT_DOUBLE_EQ(Zeit(QStringLiteral("SELECT Datum AS T FROM SBKOPF WHERE ID = 1")),
                     std::floor(Um(6, 0)));
}

TEST(SchaublattEditRegeln, KilometresRemarkAndChangeLog)
{
    // An end below the start, including an end not entered, counts as nothing driven and not as
    // -500.
    EXPECT_EQ(SBEdit::GefahreneKM(500, 0), 0);
    EXPECT_EQ(SBEdit::GefahreneKM(500, 500), 0);
    EXPECT_EQ(SBEdit::GefahreneKM(100, 250), 150);
    QString b1, b2;
    // There is no blank in this text, so no trim shortens the first part: 256 + 44 gives the full
    // 300.
    SBEdit::splitRemark(QString(300, QLatin1Char('x')), b1, b2);
    EXPECT_EQ(b1.size(), 256);
    EXPECT_EQ(b2.size(), 44);

    TRecSBKopf alt;
    alt.Mandant = 1;
    alt.Datum = std::floor(Um(4, 0));
    alt.ID_Karte = 7;
    alt.ID_Fahrzeug = 8;
    alt.KMBeginn = 100;
    alt.KMEnde = 250;
    // An unchanged copy still yields one line, because the log opens with a heading that names the
    // disc whether or not a field differs.
    TRecSBKopf neu = alt;
    SBEdit::TAenderungsTexte t;
    t.AlterFahrerText = QStringLiteral("Muster, Max (D7)");
    t.AlterFahrzeugText = QStringLiteral("D B-X 1 (WDB1)");
    const QStringList nurKopf = SBEdit::Aenderungsprotokoll(alt, neu, t);
    ASSERT_EQ(nurKopf.size(), 1);
    EXPECT_TRUE(nurKopf[0].startsWith(QStringLiteral("Schaublatt geändert: ")));
    // The heading identifies the disc by the tenant in four digits and by the old driver and
    // vehicle texts, which the caller has to supply in t.
    EXPECT_TRUE(nurKopf[0].endsWith(QStringLiteral(" (0001/Muster, Max (D7)/D B-X 1 (WDB1))")));

    // Five fields change and the driver does not, so the log below must have five lines and none
    // about a driver.
    neu.Datum += 1;
    neu.ID_Fahrzeug = 10;
    neu.KMEnde = 260;
    neu.Team = 1;
    neu.Bemerkung1 = QStringLiteral("neu");
    // Date and vehicle are logged with the texts set here. The record only holds a day count and
    // an ID, so the caller has to fill these texts whenever one of the two changes.
    t.NeuesDatumText = QStringLiteral("05.03.2024");
    t.NeuesFahrzeug.RegLand = QStringLiteral("D");
    t.NeuesFahrzeug.RegNr = QStringLiteral("B-X 2");
    t.NeuesFahrzeug.VIN = QStringLiteral("WDB2");
    const QStringList zeilen = SBEdit::Aenderungsprotokoll(alt, neu, t);
    // mid(1) leaves out the heading. The order of the lines is fixed, and of the remark only the
    // fact of the change is logged, not its wording.
    EXPECT_EQ(zeilen.mid(1), (QStringList{QStringLiteral("- Datum geändert: 05.03.2024"),
                                          QStringLiteral("- Fahrzeug geändert: D B-X 2 (WDB2)"),
                                          QStringLiteral("- KM-Ende geändert: 260"),
                                          QStringLiteral("- Team geändert: Ja"),
                                          QStringLiteral("- Bemerkung geändert")}));
}

TEST_P(EditSchaublatt, TheListHoldsTheTenantsDiscsWithCardAndVehicle)
{
    Kopf(1, 7, 8, Um(4, 8), Um(4, 12));
    Kopf(2, 9, 8, Um(4, 9), Um(4, 11));
    Kopf(3, 7, 99, Um(5, 8), Um(5, 12));    // its vehicle row is gone
    Kopf(4, 11, 8, Um(4, 8), Um(4, 12), 2); // another tenant
    SBVerwaltung::DiscList liste;
    DriverProtocolSelection a;
    a.Mandant = 1;
    liste.SetSelection(a);
    ASSERT_TRUE(liste.LeseDaten(&m_connection)) << liste.Fehler().toStdString();
    // Four discs are stored and two count: disc 3 drops out because vehicle 99 does not exist,
    // disc 4 because it belongs to tenant 2.
    EXPECT_EQ(liste.SelectedTotal(), 2);
    THStringGrid grid;
    const auto sprung = liste.FuelleGrid(grid);
    // Row 0 is the heading, so two discs make three rows and the first disc stands in row 1.
    ASSERT_EQ(grid.RowCount(), 3);
    // By name: Abel before Muster, each a group of its own with silver name cells.
    EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("Abel"));
    EXPECT_EQ(grid.Cells(0, 2), QStringLiteral("Muster"));
    EXPECT_EQ(grid.Cells(8, 2), QStringLiteral("A B-X 1")); // nation code 1
    // Hours are padded to two places, hence the leading blank.
    EXPECT_EQ(grid.Cells(7, 2), QStringLiteral(" 4:00"));
    EXPECT_EQ(grid.Cells(11, 2), QStringLiteral("150"));
    EXPECT_EQ(grid.GetCell(0, 2)->Color, QColor(192, 192, 192));
    // FuelleGrid returns one jump target per group with the row it begins in; Muster's group
    // begins in row 2.
    ASSERT_EQ(sprung.size(), 2u);
    EXPECT_EQ(sprung[1].Zeile, 2);
    // Each grid row carries the event it shows, which leads from a row back to the disc ID.
    EXPECT_EQ(grid.RowObject<TObjUniEreignis>(2)->ID, 1);

    // The card-number range and the card list narrow it to Muster's disc.
    a.KartenNr = true;
    // The range includes both ends, so the same number twice selects exactly one card.
    a.KartenNrVon = a.KartenNrBis = QStringLiteral("D0000000000007");
    liste.SetSelection(a);
    ASSERT_TRUE(liste.LeseDaten(&m_connection));
    EXPECT_EQ(liste.SelectedTotal(), 1);
    // The number range is switched off before the card list is used; left on, it would ask for
    // card 7 while the list asks for card 9.
    a.KartenNr = false;
    a.KartenAuswahl = true;
    // The selected IDs stand between semicolons, also at the start and the end.
    a.SelectedFahrerIDs = QStringLiteral(";9;");
    liste.SetSelection(a);
    ASSERT_TRUE(liste.LeseDaten(&m_connection));
    ASSERT_EQ(liste.Zeilen().size(), 1u);
    EXPECT_EQ(liste.Zeilen()[0].Ereignis->Nachname, QStringLiteral("Abel"));
}

TEST_P(EditSchaublatt, DiscsOfOneKeyBecomeOneRow)
{
    // Two drivers without a personnel number, discs in the same minutes.
    Karte(12, 1, "Zorn", "Eva", "D0000000000012", "");
    Kopf(1, 9, 8, Um(4, 8), Um(4, 12));
    Kopf(2, 12, 8, Um(4, 8), Um(4, 12));
    SBVerwaltung::DiscList liste;
    DriverProtocolSelection a;
    a.Mandant = 1;
    liste.SetSelection(a);
    ASSERT_TRUE(liste.LeseDaten(&m_connection));
    // By default the discs are told apart by driver name, so the same minutes on the same vehicle
    // still give two rows.
    EXPECT_EQ(liste.Zeilen().size(), 2u);
    a.Sortierung = 2;
    liste.SetSelection(a);
    ASSERT_TRUE(liste.LeseDaten(&m_connection));
    // The total counts the discs read, not the rows shown: both discs are read and then merged, as
    // neither driver has a personnel number to tell them apart.
    EXPECT_EQ(liste.SelectedTotal(), 2);
    EXPECT_EQ(liste.Zeilen().size(), 1u);
}

TEST_P(EditSchaublatt, DiscsAreListedByKeyWhateverOrderTheyAreStoredIn)
{
    Karte(12, 1, "Zorn", "Eva", "D0000000000012", "");
    // Stored neither by card nor by time; Zorn's disc and Abel's first share their minutes.
    Kopf(1, 7, 8, Um(6, 8), Um(6, 12));
    Kopf(2, 12, 10, Um(4, 8), Um(4, 12));
    Kopf(3, 9, 8, Um(5, 8), Um(5, 12));
    Kopf(4, 7, 8, Um(4, 8), Um(4, 12));
    Kopf(5, 9, 8, Um(4, 8), Um(4, 12));
    SBVerwaltung::DiscList liste;
    DriverProtocolSelection a;
    a.Mandant = 1;
    liste.SetSelection(a);
    ASSERT_TRUE(liste.LeseDaten(&m_connection)) << liste.Fehler().toStdString();
    // The lambda refers to the list itself, so each call shows the state after the latest
    // LeseDaten: the disc ID and whether a new group begins there.
    const auto ids = [&liste] {
        std::vector<std::pair<int, bool>> out;
        for (const SBVerwaltung::Zeile &z : liste.Zeilen())
            out.emplace_back(z.Ereignis->ID, z.NeueGruppe);
        return out;
    };
    // By name, each driver's discs by time, a group per driver.
    EXPECT_EQ(ids(), (std::vector<std::pair<int, bool>>{
                         {5, true}, {3, false}, {4, true}, {1, false}, {2, true}}));
    // By personnel number Abel and Zorn (none) are one driver: their discs of the same minutes
    // are one row, listed as the disc of the lower card.
    a.Sortierung = 2;
    liste.SetSelection(a);
    ASSERT_TRUE(liste.LeseDaten(&m_connection));
    // Five discs are read and four events remain. Disc 2 is merged into disc 5, since both run
    // from 08:00 to 12:00 on the 4th and card 9 is lower than card 12.
    EXPECT_EQ(liste.SelectedTotal(), 5);
    EXPECT_EQ(liste.EreignisAnzahl(), 4u);
    EXPECT_EQ(ids(),
              (std::vector<std::pair<int, bool>>{{5, true}, {3, false}, {4, true}, {1, false}}));
    THStringGrid grid;
    const auto sprung = liste.FuelleGrid(grid);
    ASSERT_EQ(grid.RowCount(), 5);
    ASSERT_EQ(sprung.size(), 2u);
    // Drivers without a personnel number come first and fill rows 1 and 2, so the group of P1
    // begins in row 3.
    EXPECT_EQ(sprung[1].Zeile, 3);
    EXPECT_EQ(grid.RowObject<TObjUniEreignis>(1)->ID, 5);
    EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("Abel"));
    // The merged disc 2 was driven with vehicle 10; its plate must not replace the one of disc 5.
    EXPECT_EQ(grid.Cells(8, 1), QStringLiteral("A B-X 1")) << "the listed disc's vehicle";
    EXPECT_EQ(grid.Cells(3, 4), QStringLiteral("06.03.2024"));
    EXPECT_EQ(grid.Cells(12, 4), QStringLiteral("P1"));
    // Rows not yet written when the list reads again stay empty: their discs are gone.
    ASSERT_TRUE(liste.LeseDaten(&m_connection));
    // Cells are written when they are first asked for. Row 1 was read before the list was loaded
    // again and keeps its text; row 2 is asked for here for the first time, when its event no
    // longer exists.
    EXPECT_TRUE(grid.Cells(0, 2).isEmpty());
    EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("Abel"));
}

TEST_P(EditSchaublatt, LocalDisplayShowsTheDiscsOfTheLocalDays)
{
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    // 23:30 UTC on the 3rd is the 4th in local time; 22:00 UTC on the 2nd is the 2nd.
    Kopf(1, 7, 8, Um(3, 23, 30), Um(4, 3));
    Kopf(2, 7, 8, Um(2, 22), Um(2, 22, 30));
    // 21:00 to 22:00 UTC is 22:00 to 23:00 in Berlin, still on the 3rd. Its stored date is the
    // same as that of disc 1, so the date alone cannot separate the two.
    Kopf(3, 7, 8, Um(3, 21), Um(3, 22));
    SBVerwaltung::DiscList liste;
    DriverProtocolSelection a;
    a.Mandant = 1;
    a.Datum = true;
    // The same day as both ends selects a single day, here the 4th as a local day, which begins at
    // 23:00 UTC on the 3rd.
    a.DatumVon = a.DatumBis = std::floor(Um(4, 0));
    a.Zeitdarstellung = 1;
    liste.SetSelection(a);
    ASSERT_TRUE(liste.LeseDaten(&m_connection));
    // Disc 3 (the 3rd locally) is read for the widened day but not shown.
    EXPECT_EQ(liste.SelectedTotal(), 2);
    // Discs 1 and 3 are both read, because the query has to reach back to the 3rd in UTC. Only
    // after the conversion to local time can disc 3 be sorted out.
    ASSERT_EQ(liste.Zeilen().size(), 1u);
    EXPECT_EQ(liste.Zeilen()[0].Ereignis->ID, 1);
    // The listed event carries local time: 23:30 UTC on the 3rd has become 00:30 on the 4th.
    EXPECT_NEAR(liste.Zeilen()[0].Ereignis->Beginn, Um(4, 0, 30), 1e-6);
}
