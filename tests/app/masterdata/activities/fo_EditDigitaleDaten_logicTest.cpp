// Manual corrections of downloaded activities: the chronological check of a split and the row
// dialog's limits, and on every engine the header correction with its vehicle twin in one
// transaction, times entered locally stored in UTC, the delete, and splits saved again.

#include "fo_EditDigitaleDaten_logic.h"

#include "TestSupport.h"
#include "table_fixture.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace TestEngines;

namespace {

const TDateTime kWinter = EncodeDateTime(2024, 1, 15); // UTC+1 in Berlin

// TDateTime counts in days, so minutes since midnight are divided by 1440: Um(8, 30) is 510 /
// 1440, about 0.354 of a day after kWinter. The fractions are rounded doubles, so times are
// compared as text or with a tolerance of 1e-7 days, under 10 milliseconds.
TDateTime Um(int stunde, int minute = 0)
{
    return kWinter + (stunde * 60 + minute) / 1440.0;
}

// The last two fields are the limits of the activity the piece belongs to, fixed here at
// 08:00-10:00. Pieces of another activity need all five values written out, as in the 12:00-13:00
// split further down.
TObjEvent Stueck(int typ, TDateTime von, TDateTime bis)
{
    return {typ, von, bis, Um(8), Um(10)};
}

} // namespace

TEST(Aufteilung, GapsAreClosedOnlyWithAutoFill)
{
    // The pieces come in the wrong order and leave 08:30-09:00 open. PruefeAufteilung changes the
    // vector it is given, so the copy for the second call is taken before the first one.
    std::vector<TObjEvent> s{Stueck(3, Um(9), Um(10)), Stueck(2, Um(8), Um(8, 30))};
    std::vector<TObjEvent> ohne = s;
    const AufteilungsPruefung p = PruefeAufteilung(s, Um(8), Um(10), 3, true);
    EXPECT_FALSE(p.Fehler);
    ASSERT_EQ(s.size(), 2U);
    EXPECT_EQ(s[0].Typ, 2) << "sorted by begin";
    // The gap is closed by pulling the later piece's begin back from 09:00 to 08:30; no piece is
    // added, so the size stays 2.
    EXPECT_EQ(DateTimeToStampStr(s[1].Beginn), DateTimeToStampStr(Um(8, 30)));
    ASSERT_EQ(p.Protokoll.size(), 2);
    EXPECT_FALSE(p.Protokoll[0].contains(QStringLiteral("Zeitraum geändert")));
    EXPECT_TRUE(p.Protokoll[1].endsWith(QStringLiteral("Zeitraum geändert")));
    EXPECT_TRUE(p.Protokoll[1].startsWith(QStringLiteral("  2. LZ Lenkzeit ")));

    // Without auto-fill the same gap is an error and the begin stays at 09:00. Finding it at index
    // 1 also shows that the pieces are sorted even when the check fails.
    EXPECT_TRUE(PruefeAufteilung(ohne, Um(8), Um(10), 3, false).Fehler);
    EXPECT_EQ(DateTimeToStampStr(ohne[1].Beginn), DateTimeToStampStr(Um(9)));
}

TEST(Aufteilung, AShortLastPieceIsFollowedByTheRecordedActivity)
{
    std::vector<TObjEvent> s{Stueck(2, Um(8), Um(9, 15))};
    EXPECT_FALSE(PruefeAufteilung(s, Um(8), Um(10), 3, true).Fehler);
    ASSERT_EQ(s.size(), 2U);
    EXPECT_EQ(s[1].Typ, 3);
    EXPECT_EQ(DateTimeToStampStr(s[1].Beginn), DateTimeToStampStr(Um(9, 15)));
    EXPECT_EQ(DateTimeToStampStr(s[1].Ende), DateTimeToStampStr(Um(10)));

    // A first piece beginning early and a last one ending late are accepted as they are.
    std::vector<TObjEvent> weit{Stueck(2, Um(7, 50), Um(9)), Stueck(3, Um(9), Um(10, 5))};
    // The check of the whole split does not hold the pieces to 08:00-10:00; that is left to
    // checkSplitPiece, which refuses a begin of 07:50 in the next test.
    EXPECT_FALSE(PruefeAufteilung(weit, Um(8), Um(10), 3, false).Fehler);
    EXPECT_EQ(weit.size(), 2U);
}

TEST(Aufteilung, TheRowDialogKeepsAPieceInsideTheActivity)
{
    // The result is a message number, 0 for an accepted piece. The limits themselves are allowed,
    // so a piece filling the whole of 08:00-10:00 gives 0, and an end before the begin has its own
    // number, 435.
    EXPECT_EQ(checkSplitPiece(Stueck(2, Um(7, 50), Um(8, 30)), Um(8), Um(10)), 436);
    EXPECT_EQ(checkSplitPiece(Stueck(2, Um(9, 30), Um(10, 10)), Um(8), Um(10)), 437);
    EXPECT_EQ(checkSplitPiece(Stueck(2, Um(9, 30), Um(9)), Um(8), Um(10)), 435);
    EXPECT_EQ(checkSplitPiece(Stueck(2, Um(8), Um(10)), Um(8), Um(10)), 0);
}

namespace {

class KorrekturEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("EDITDIGITALEDATEN"), QStringLiteral("KARTEN"),
                 QStringLiteral("FAHRZEUGE"), QStringLiteral("LOGBUCH")});
        if (Stopped())
            return;
        // The card gets key 7 and the vehicle key 8, while the event from Lenkzeit carries only
        // the card number and the plate text. The keys expected in the stored rows therefore have
        // to be looked up in these two tables.
        ASSERT_TRUE(Exec(QStringLiteral(
            "INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, Kartennummer, "
            "Identnummer, Nachname, Vorname) VALUES (7, 1, 1, 13, 'DF00000000000700', "
            "'DF000000000007', 'Muster', 'Max')")));
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO FAHRZEUGE (ID, Mandant, VIN, RegNr, RegLand) "
                                        "VALUES (8, 1, 'WDB0000000001', 'B-X 1', 13)")));
    }

    /** Driving 08:00-10:00 local of card 7 read through the vehicle unit "D B-X 1". */
    TRecUniEreignis Lenkzeit(TDateTime von = Um(8), TDateTime bis = Um(10))
    {
        TRecUniEreignis e;
        e.Mandant = 1;
        e.Kartennummer = QStringLiteral("DF00000000000700");
        e.ID_Karte = -1;
        e.Name = QStringLiteral("Muster, Max");
        e.RegNr = QStringLiteral("D B-X 1");
        e.Datum = kWinter;
        e.Beginn = von;
        e.Ende = bis;
        e.Typ = 3;
        e.Herkunft = 7;
        e.Zaehler[2] = 1;
        // For an unsplit activity both pairs of times are equal. A row of a split holds the piece
        // in Beginn and Ende and the whole activity in TypBeginn and TypEnde.
        e.TypBeginn = von;
        e.TypEnde = bis;
        return e;
    }

    // The column is taken by position because engines name an aggregate such as min(Beginn)
    // differently. A failed query or an empty result gives -1, far from the 2024 dates expected,
    // so EXPECT_NEAR fails on it.
    TDateTime Zeit(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(sql);
        if (!q.Open() || q.Eof())
            return -1;
        return q.FieldByName(q.GetFieldNames().value(0)).AsDateTime();
    }

    // Makes the database itself refuse matching inserts, so the rollback is tested with a real
    // engine error. The condition is pasted directly after "NEW.", so it has to begin with a
    // column name: "Satzart = 2" becomes NEW.Satzart = 2. Firebird needs the exception created
    // before the trigger that raises it, hence a list of statements.
    void VerweigereEinfuegen(const char *bedingung)
    {
        const QString b = QString::fromLatin1(bedingung);
        QStringList sql;
        switch (GetParam()) {
        case TEngine::SQLite:
            sql << QStringLiteral("CREATE TRIGGER verweigert BEFORE INSERT ON EDITDIGITALEDATEN "
                                  "WHEN NEW.%1 BEGIN SELECT RAISE(ABORT, 'verweigert'); END")
                       .arg(b);
            break;
        case TEngine::Firebird:
            sql << QStringLiteral("CREATE EXCEPTION verweigert 'verweigert'")
                << QStringLiteral("CREATE TRIGGER verweigert FOR EDITDIGITALEDATEN BEFORE INSERT "
                                  "AS BEGIN IF (NEW.%1) THEN EXCEPTION verweigert; END")
                       .arg(b);
            break;
        case TEngine::MariaDB:
            sql << QStringLiteral("CREATE TRIGGER verweigert BEFORE INSERT ON EDITDIGITALEDATEN "
                                  "FOR EACH ROW BEGIN IF NEW.%1 THEN SIGNAL SQLSTATE '45000' SET "
                                  "MESSAGE_TEXT = 'verweigert'; END IF; END")
                       .arg(b);
            break;
        }
        QSqlQuery q(m_connection.SqlDatabase());
        for (const QString &s : sql)
            ASSERT_TRUE(q.exec(s)) << q.lastError().text().toStdString();
    }
};

} // namespace

TEST_P(KorrekturEngine, AChangedActivityIsStoredInUtcWithItsVehicleTwin)
{
    // Local times turn into UTC by the process time zone, so 07:00 for 08:00 can be expected only
    // with a fixed zone. The true passed to KorrekturSpeicher marks the times as local; the split
    // tests pass false and find their rows by Um(8) unchanged.
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    KorrekturSpeicher k(&m_connection, Lenkzeit(), 1, true, QStringLiteral("DISPONENT1"));
    ASSERT_TRUE(k.saveChange(0, 2, QStringLiteral("Beladen"))) << k.Fehler.toStdString();
    // Each row names one owner: the card's has Satzart 1 and ID_Fahrzeug -1, the vehicle's Satzart
    // 2 and ID_Karte -1. LfdNr 0 marks a correction of the whole activity, Typ keeps the recorded
    // activity beside the new TypEdit, and the user name is cut to eight characters.
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from EDITDIGITALEDATEN where Satzart = 1 and "
                                    "ID_Karte = 7 and ID_Fahrzeug = -1 and LfdNr = 0 and Typ = 3 "
                                    "and TypEdit = 2 and ErfBenutzer = 'DISPONEN'")),
              1);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from EDITDIGITALEDATEN where Satzart = 2 and "
                                    "ID_Karte = -1 and ID_Fahrzeug = 8 and LfdNr = 0 and Typ = 3 "
                                    "and TypEdit = 2")),
              1);
    EXPECT_NEAR(Zeit(QStringLiteral("Select min(Beginn) from EDITDIGITALEDATEN")), Um(7), 1e-7)
        << "08:00 in winter is 07:00 UTC";
    EXPECT_NEAR(Zeit(QStringLiteral("Select min(TypEnde) from EDITDIGITALEDATEN")), Um(9), 1e-7);
    // Datum is a day and is not converted; shifted like the times it would read 14 January, 23:00.
    EXPECT_NEAR(Zeit(QStringLiteral("Select min(Datum) from EDITDIGITALEDATEN")), kWinter, 1e-7);
    EXPECT_EQ(k.Ereignis.Bearbeitet, 1);
    EXPECT_EQ(k.Ereignis.TypEdit, 2);
    EXPECT_EQ(k.Ereignis.TypText, QStringLiteral("AR"));
    ASSERT_EQ(k.Logbuch.size(), 2);
    EXPECT_TRUE(k.Logbuch[0].startsWith(QStringLiteral("Tätigkeit geändert: Muster, Max (")));
    EXPECT_TRUE(k.Logbuch[1].startsWith(QStringLiteral("Tätigkeit geändert: D B-X 1 (")));
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from LOGBUCH where Bereich = 'ALLGEMEIN'")),
              2);

    // Changed again: both rows take the new activity; deleting removes both, result 1.
    KorrekturSpeicher a(&m_connection, k.Ereignis, 1, true, QStringLiteral("ANNA"));
    TRecEditDigitaleDaten kopf;
    ASSERT_TRUE(a.LeseKopf(kopf));
    EXPECT_EQ(kopf.Bemerkung, QStringLiteral("Beladen"));
    ASSERT_TRUE(a.saveChange(1, 1, QString()));
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from EDITDIGITALEDATEN where TypEdit = 1 and "
                                    "UpdBenutzer = 'ANNA'")),
              2);
    // Loesche returns 1 for a correction of the whole activity and 2 for a split. Afterwards
    // TypEdit is back at 3, the recorded activity.
    EXPECT_EQ(a.Loesche(), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from EDITDIGITALEDATEN")), 0);
    EXPECT_EQ(a.Ereignis.Bearbeitet, 0);
    EXPECT_EQ(a.Ereignis.TypEdit, 3);
}

TEST_P(KorrekturEngine, AFailedTwinLeavesNothingStored)
{
    // Only the vehicle's row is refused. The card's row meets no trigger condition, so an empty
    // table shows that it shares a transaction with its twin.
    VerweigereEinfuegen("Satzart = 2");
    KorrekturSpeicher k(&m_connection, Lenkzeit(), 1, false, QStringLiteral("ANNA"));
    EXPECT_FALSE(k.saveChange(0, 2, QString()));
    EXPECT_FALSE(k.Fehler.isEmpty());
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from EDITDIGITALEDATEN")), 0)
        << "the card's row is rolled back with its twin";
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from LOGBUCH")), 0);
    EXPECT_EQ(k.Ereignis.Bearbeitet, 0);
}

TEST_P(KorrekturEngine, WithoutCardOrVehicleRowsTheCardKeyIsMinusOneAndNoTwinIsWritten)
{
    TRecUniEreignis e = Lenkzeit();
    // Neither number is in the tables. The card's row is still stored, but without a vehicle key
    // there is no twin, hence one row and one log entry.
    e.Kartennummer = QStringLiteral("DF99999999999900");
    e.RegNr = QStringLiteral("F AB-123");
    KorrekturSpeicher k(&m_connection, e, 1, false, QStringLiteral("ANNA"));
    ASSERT_TRUE(k.saveChange(0, 0, QString()));
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from EDITDIGITALEDATEN")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from EDITDIGITALEDATEN where ID_Karte = -1 "
                                    "and Satzart = 1")),
              1);
    EXPECT_EQ(k.Logbuch.size(), 1);
}

TEST_P(KorrekturEngine, ASplitSavedAgainReplacesItsPiecesAndLeavesOtherActivitiesAlone)
{
    // Another driving period of the day, already split.
    KorrekturSpeicher anderer(&m_connection, Lenkzeit(Um(12), Um(13)), 1, false,
                              QStringLiteral("ANNA"));
    ASSERT_TRUE(anderer.saveSplit(
        0, {{2, Um(12), Um(12, 30), Um(12), Um(13)}, {3, Um(12, 30), Um(13), Um(12), Um(13)}},
        QString()));
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from EDITDIGITALEDATEN")), 4)
        << "two pieces and their vehicle twins";

    KorrekturSpeicher k(&m_connection, Lenkzeit(), 1, false, QStringLiteral("ANNA"));
    ASSERT_TRUE(
        k.saveSplit(0, {Stueck(2, Um(8), Um(8, 30)), Stueck(3, Um(8, 30), Um(10))}, QString()));
    // The first argument is 1 because the split is already stored. Its two pieces are replaced,
    // and three new ones with their twins make 6 rows. Pieces share the begin of their activity,
    // so TypBeginn tells the two splits of the day apart.
    ASSERT_TRUE(k.saveSplit(
        1, {Stueck(1, Um(8), Um(9)), Stueck(2, Um(9), Um(9, 30)), Stueck(3, Um(9, 30), Um(10))},
        QStringLiteral("neu")));
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from EDITDIGITALEDATEN where TypBeginn = :B"),
                     {QVariant::fromValue(DateTimeToQDateTime(Um(8)))}),
              6);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from EDITDIGITALEDATEN where Satzart = 1 and "
                                    "LfdNr = 3 and TypEdit = 3 and Bemerkung = 'neu'")),
              1);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from EDITDIGITALEDATEN where TypBeginn = :B"),
                     {QVariant::fromValue(DateTimeToQDateTime(Um(12)))}),
              4);

    // The pieces read back for a row of the split; deleting a piece removes the split: 2.
    TRecUniEreignis stueck = Lenkzeit(Um(9), Um(9, 30));
    // The row is the middle piece, 09:00-09:30. All three pieces have to be found through the
    // limits of the activity, since its own begin and end match just one of them.
    stueck.LfdNr = 2;
    stueck.TypBeginn = Um(8);
    stueck.TypEnde = Um(10);
    KorrekturSpeicher s(&m_connection, stueck, 1, false, QStringLiteral("ANNA"));
    const std::vector<TObjEvent> gelesen = s.readSplit();
    ASSERT_EQ(gelesen.size(), 3U);
    EXPECT_EQ(gelesen[0].Typ, 1);
    EXPECT_NEAR(gelesen[2].Beginn, Um(9, 30), 1e-7);
    EXPECT_EQ(s.Loesche(), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from EDITDIGITALEDATEN")), 4);
}

TEST_P(KorrekturEngine, AFailedPieceRollsTheWholeSplitBack)
{
    KorrekturSpeicher k(&m_connection, Lenkzeit(), 1, false, QStringLiteral("ANNA"));
    ASSERT_TRUE(
        k.saveSplit(0, {Stueck(2, Um(8), Um(8, 30)), Stueck(3, Um(8, 30), Um(10))}, QString()));
    // The trigger comes after the first split, which uses only LfdNr 1 and 2. The second save thus
    // fails at its third piece, when the old pieces are already deleted.
    VerweigereEinfuegen("LfdNr = 3");
    EXPECT_FALSE(k.saveSplit(
        1, {Stueck(1, Um(8), Um(9)), Stueck(2, Um(9), Um(9, 30)), Stueck(3, Um(9, 30), Um(10))},
        QString()));
    EXPECT_EQ(k.Meldung, 427);
    // The old first piece has TypEdit 2 and its replacement would have 1, so the two rows found,
    // card and vehicle, are the old ones.
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from EDITDIGITALEDATEN where TypEdit = 2 and "
                                    "LfdNr = 1")),
              2)
        << "the pieces deleted first are back";
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from EDITDIGITALEDATEN")), 4);
    EXPECT_TRUE(m_connection.AutoTransaction) << "the switch is restored";
    // An empty split is refused with its own message and is not taken as a delete.
    EXPECT_FALSE(k.saveSplit(0, {}, QString()));
    EXPECT_EQ(k.Meldung, 428);
}

INSTANTIATE_TEST_SUITE_P(AllEngines, KorrekturEngine, AllEngines, PrintEngine);
