/*
 * Checks the conversion of local times to UTC and the storing, moving and deleting of disc headers
 * with their activities. The conversion is tested on its own first, because headers and activities
 * pass through it on writing while KonvertiereUTC is set. The table tests run once for each
 * engine, in a fixed time zone, and read results back through new objects or plain SQL. A derived
 * header class with broken statements forces failures in the middle of an operation, to show that
 * a half-done move or delete is undone.
 */
#include "tu_SBKopf.h"
#include "TestSupport.h"
#include "table_fixture.h"
#include "tu_hlib.h"

#include <cstdlib>
#include <ctime>

using namespace TestEngines;

namespace {

// Times are counted in days, so a second is 1/86400; the tests use it as tolerance because the
// engines need not return the last bits of a double.
constexpr double Sekunde = 1.0 / 86400.0;

double D(int y, int mo, int d, int h = 0, int mi = 0)
{
    return EncodeDateTime(y, mo, d, h, mi);
}

// A case pairs a local reading with the UTC time expected for it, both as day counts; the text
// names the case in a failure message.
struct TFall
{
    const char *was;
    double lokal;
    double utc;
};

// A failed conversion ends this helper and skips its remaining cases, but the calling test goes
// on, since ASSERT_TRUE only returns from the function it stands in.
void PruefeFaelle(const std::initializer_list<TFall> &faelle)
{
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.was);
        // Preset to a value no case expects, so a conversion that returns true without writing its
        // result is noticed.
        double utc = -99;
        ASSERT_TRUE(LokalzeitNachUTC(f.lokal, utc));
        EXPECT_NEAR(utc, f.utc, 0.001 * Sekunde);
    }
}

} // namespace

// Zone rules: EU summer time from the last Sunday of March 01:00 UTC to the last Sunday of
// October 01:00 UTC; US Eastern from the second Sunday of March 02:00 to the first Sunday of
// November 02:00 local time.
TEST(LokalzeitNachUTC, ClockChangeHoursAreResolvedNeverReportedAsNegative)
{
    {
        // Each guard has its own block, so the Berlin zone ends before the New York one begins.
        const TestSupport::TimeZoneGuard berlin("Europe/Berlin");
        // In the gap the winter offset of one hour applies: 02:30 less 1:00 is 01:30 UTC, which
        // clocks then show as 03:30. Hence 02:00 and 03:00 both give 01:00 UTC. In the repeated
        // hour the summer offset of two hours applies, so 02:30 gives 00:30 UTC. The value 0 means
        // no time and gets no offset.
        PruefeFaelle({
            {"winter", D(2026, 3, 1, 23, 30), D(2026, 3, 1, 22, 30)},
            {"summer", D(2026, 7, 1, 12, 0), D(2026, 7, 1, 10, 0)},
            {"last minute before the gap", D(2026, 3, 29, 1, 59), D(2026, 3, 29, 0, 59)},
            {"gap start: moved forward to 03:00", D(2026, 3, 29, 2, 0), D(2026, 3, 29, 1, 0)},
            {"in the gap: moved forward to 03:30", D(2026, 3, 29, 2, 30), D(2026, 3, 29, 1, 30)},
            {"after the gap", D(2026, 3, 29, 3, 0), D(2026, 3, 29, 1, 0)},
            {"repeated hour: first (summer) occurrence", D(2026, 10, 25, 2, 30),
             D(2026, 10, 25, 0, 30)},
            {"repeated hour start", D(2026, 10, 25, 2, 0), D(2026, 10, 25, 0, 0)},
            {"after the repeated hour", D(2026, 10, 25, 3, 0), D(2026, 10, 25, 2, 0)},
            {"no time stays 0", 0.0, 0.0},
        });
        // Three million days are more than 8000 years, which is refused; the preset 5 shows that
        // the result variable stays untouched on failure.
        double utc = 5;
        EXPECT_FALSE(LokalzeitNachUTC(3.0e6, utc));
        EXPECT_EQ(utc, 5);
    }
    {
        const TestSupport::TimeZoneGuard newYork("America/New_York");
        // The same rule with offsets west of UTC: 02:30 in the gap plus the five winter hours is
        // 07:30 UTC, and the first 01:30 in November plus the four summer hours is 05:30 UTC.
        PruefeFaelle({
            {"in the gap: moved forward to 03:30 EDT", D(2026, 3, 8, 2, 30), D(2026, 3, 8, 7, 30)},
            {"repeated hour: first (EDT) occurrence", D(2026, 11, 1, 1, 30), D(2026, 11, 1, 5, 30)},
            {"winter", D(2026, 1, 15, 8, 0), D(2026, 1, 15, 13, 0)},
        });
    }
}

namespace {

class SBKopfEngine : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("SBKOPF"), QStringLiteral("SBEREIGNISSE")}); }

    // Starts from InitSatz, so one object can insert several headers in turn; k.ID then belongs to
    // the last one. The error check is an EXPECT because the ASSERT macros cannot be used in a
    // function that returns a value.
    int NeuerKopf(tuSBKopf &k, double beginn, double ende)
    {
        k.InitSatz();
        k.Rec.Mandant = 1;
        k.Rec.ID_Karte = 5;
        k.Rec.Beginn = beginn;
        k.Rec.Ende = ende;
        k.InsertSatz();
        EXPECT_EQ(k.GetFehlercode(), 0) << k.GetFehlertext().toStdString();
        return k.ID;
    }

    // Whether the times count as local or are stored as given depends on e.KonvertiereUTC, which
    // the caller sets beforehand and which has to survive the InitSatz here.
    int NeuesEreignis(tuSBEreignisse &e, int kopf, double beginn, double ende, int typ = 3)
    {
        e.InitSatz();
        e.Rec.ID_SBKopf = kopf;
        e.Rec.Beginn = beginn;
        e.Rec.Ende = ende;
        e.Rec.Typ = typ;
        e.InsertSatz();
        EXPECT_EQ(e.GetFehlercode(), 0) << e.GetFehlertext().toStdString();
        return e.ID;
    }

    // As a member the guard covers SetUp and the whole test, so the expected offsets of one and
    // two hours hold on a machine set to another zone.
    TestSupport::TimeZoneGuard m_zone{"Europe/Berlin"};
};

// A header whose own delete statement fails, or whose moving statement is replaced.
class TSBKopfMitFehler : public tuSBKopf
{
public:
    explicit TSBKopfMitFehler(const QString &verschiebeSQL = QString())
        : m_verschiebeSQL(verschiebeSQL)
    {
    }
    // The fixture creates no table of this name, so the statement fails when it is executed.
    QString GetDeleteSQL() override
    {
        return QStringLiteral("DELETE FROM SBKOPF_FEHLT WHERE ID=:ID");
    }

protected:
    QString GetVerschiebeSQL() const override
    {
        // An object made without an argument moves activities normally and fails only on deleting.
        return m_verschiebeSQL.isEmpty() ? tuSBKopf::GetVerschiebeSQL() : m_verschiebeSQL;
    }

private:
    QString m_verschiebeSQL;
};

} // namespace

TEST_P(SBKopfEngine, HeaderTimesAreStoredInUtcAndTheDayIsTheLocalOne)
{
    tuSBKopf k;
    EXPECT_EQ(k.Rec.ID_Karte, -1);
    EXPECT_EQ(k.Rec.ID_Fahrzeug, -1);
    EXPECT_EQ(k.Rec.Satzart, 1000);
    EXPECT_TRUE(k.KonvertiereUTC);
    // Berlin is one hour ahead in early March: 23:30 is stored as 22:30 and 06:00 as 05:00, and
    // the duration stays 6.5 hours.
    const int id = NeuerKopf(k, D(2026, 3, 1, 23, 30), D(2026, 3, 2, 6, 0));

    tuSBKopf r;
    r.ID = id;
    r.ReadSatz();
    ASSERT_EQ(r.GetFehlercode(), 0);
    EXPECT_NEAR(r.Rec.Beginn, D(2026, 3, 1, 22, 30), Sekunde);
    EXPECT_NEAR(r.Rec.Ende, D(2026, 3, 2, 5, 0), Sekunde);
    EXPECT_NEAR(r.Rec.Dauer, 6.5 / 24, Sekunde);
    EXPECT_DOUBLE_EQ(r.Rec.Datum, D(2026, 3, 1));
    EXPECT_TRUE(r.Rec.Bild.isEmpty());
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from SBKOPF where Bild is null")), 1);

    // Copying stored rows: the day loses its time part, the times are stored as they are; a
    // picture is kept; another record kind reads and writes as 1000.
    r.KonvertiereUTC = false;
    r.Rec.Datum = D(2026, 3, 4, 13, 0);
    r.Rec.Beginn = D(2026, 3, 4, 8, 0);
    r.Rec.Ende = D(2026, 3, 4, 7, 0); // before the begin: no negative duration
    // The length is given because the data contains a zero byte; built without it, the array would
    // end there after 8 of the 10 bytes.
    r.Rec.Bild = QByteArray("\x89PNG\r\n\x1a\n\0\xff", 10);
    r.Rec.Bemerkung1 = QString(300, QLatin1Char('b'));
    r.UpdateSatz();
    ASSERT_EQ(r.GetFehlercode(), 0) << r.GetFehlertext().toStdString();
    // Plain SQL puts a record kind into the column that the record object would not write itself.
    ASSERT_TRUE(Exec(QStringLiteral("Update SBKOPF set Satzart = 7")));
    tuSBKopf s;
    s.ID = id;
    s.ReadSatz();
    EXPECT_DOUBLE_EQ(s.Rec.Datum, D(2026, 3, 4));
    EXPECT_NEAR(s.Rec.Beginn, D(2026, 3, 4, 8, 0), Sekunde);
    EXPECT_NEAR(s.Rec.Ende, D(2026, 3, 4, 7, 0), Sekunde);
    EXPECT_DOUBLE_EQ(s.Rec.Dauer, 0);
    EXPECT_EQ(s.Rec.Bild, QByteArray("\x89PNG\r\n\x1a\n\0\xff", 10));
    EXPECT_EQ(s.Rec.Bemerkung1.size(), 256);
    EXPECT_EQ(s.Rec.Satzart, 1000);
    // Rec already shows 1000 after the read, so the column is queried after this write to see that
    // the stored 7 is gone.
    s.UpdateSatz();
    EXPECT_EQ(Anzahl(QStringLiteral("Select Satzart from SBKOPF")), 1000);
}

TEST_P(SBKopfEngine, ClockChangeHoursAreStoredAsResolvedUtcTimes)
{
    // A disc that begins in the skipped hour and an activity in the repeated hour: both
    // stored as the instants of the documented rule, never as -2/-1.
    tuSBKopf k;
    // The clock shows two hours between these readings, but the first lies in the gap and becomes
    // 01:30 UTC while the second becomes 02:30 UTC, so the duration is one hour.
    const int kopf = NeuerKopf(k, D(2026, 3, 29, 2, 30), D(2026, 3, 29, 4, 30));
    tuSBKopf r;
    r.ID = kopf;
    r.ReadSatz();
    EXPECT_NEAR(r.Rec.Beginn, D(2026, 3, 29, 1, 30), Sekunde);
    // 04:30 CEST is 02:30 UTC, a reading the local zone skips: stored and read as it is.
    EXPECT_NEAR(r.Rec.Ende, D(2026, 3, 29, 2, 30), Sekunde);
    EXPECT_NEAR(r.Rec.Dauer, 1.0 / 24, Sekunde);
    EXPECT_DOUBLE_EQ(r.Rec.Datum, D(2026, 3, 29));

    tuSBEreignisse e;
    // The begin is the first 02:30, in summer time, and the end is in winter time: 00:30 to 02:30
    // UTC, two hours although the clock shows one.
    const int ereignis = NeuesEreignis(e, kopf, D(2026, 10, 25, 2, 30), D(2026, 10, 25, 3, 30));
    e.InitSatz();
    e.ID = ereignis;
    e.ReadSatz();
    EXPECT_NEAR(e.Rec.Beginn, D(2026, 10, 25, 0, 30), Sekunde);
    EXPECT_NEAR(e.Rec.Ende, D(2026, 10, 25, 2, 30), Sekunde);
    EXPECT_NEAR(e.Rec.Dauer, 2.0 / 24, Sekunde);
    // A stored error value such as -2 or -1 would read as a day long before 2000, so this count
    // would find it.
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from SBEREIGNISSE where Beginn < :T"),
                     {QDateTime(QDate(2000, 1, 1), QTime(0, 0))}),
              0);
}

TEST_P(SBKopfEngine, ActivitiesMoveByWholeDaysAllOrNone)
{
    tuSBKopf k;
    const int kopf = NeuerKopf(k, D(2026, 3, 2, 8, 0), D(2026, 3, 3, 9, 0));
    tuSBEreignisse e;
    // Without conversion the stored times equal the entered ones, so the moves below can be
    // checked without any offset.
    e.KonvertiereUTC = false;
    const int erstes = NeuesEreignis(e, kopf, D(2026, 3, 2, 8, 0), D(2026, 3, 2, 9, 0));
    const int zweites = NeuesEreignis(e, kopf, D(2026, 3, 3, 8, 0),
                                      D(2026, 3, 3, 8, 0) - 1.0 / 24); // ends before it begins
    e.ID = zweites;
    e.ReadSatz();
    EXPECT_DOUBLE_EQ(e.Rec.Dauer, 0);

    // Reads through a new object on each call, so the values come from the table and not from an
    // earlier read.
    auto zeiten = [&](int id) {
        tuSBEreignisse r;
        r.ID = id;
        r.ReadSatz();
        return std::pair(r.Rec.Beginn, r.Rec.Ende);
    };
    // Back one day: 2 March 08:00-09:00 becomes 1 March 08:00-09:00, unconverted.
    ASSERT_TRUE(k.VerschiebeEreignisse(-1)) << k.GetFehlertext().toStdString();
    EXPECT_NEAR(zeiten(erstes).first, D(2026, 3, 1, 8, 0), Sekunde);
    EXPECT_NEAR(zeiten(erstes).second, D(2026, 3, 1, 9, 0), Sekunde);
    EXPECT_NEAR(zeiten(zweites).first, D(2026, 3, 2, 8, 0), Sekunde);
    // Forward one day: the first activity's new begin is the second's old one (unique index).
    ASSERT_TRUE(k.VerschiebeEreignisse(1)) << k.GetFehlertext().toStdString();
    // The first activity goes from 1 March 08:00 to 2 March 08:00, a begin the second holds until
    // it has moved to 3 March; moving them one by one in order of time would collide.
    EXPECT_NEAR(zeiten(erstes).first, D(2026, 3, 2, 8, 0), Sekunde);
    EXPECT_NEAR(zeiten(zweites).first, D(2026, 3, 3, 8, 0), Sekunde);

    tuSBKopf leer;
    NeuerKopf(leer, D(2026, 5, 1, 8, 0), D(2026, 5, 1, 9, 0));
    EXPECT_TRUE(leer.VerschiebeEreignisse(3)) << "a disc without activities";

    // When one activity cannot be moved, the result is false and none is moved.
    TSBKopfMitFehler f(
        QStringLiteral(
            "Update SBEREIGNISSE Set Beginn = :Beginn, Ende = :Ende Where ID = :ID and ID <> %1")
            .arg(zweites));
    // The replaced statement raises no SQL error for the second activity, it just changes no row,
    // so the move has to notice that nothing was updated. Setting the ID is enough here; the
    // header is not read first.
    f.ID = kopf;
    EXPECT_FALSE(f.VerschiebeEreignisse(-1));
    EXPECT_NEAR(zeiten(erstes).first, D(2026, 3, 2, 8, 0), Sekunde)
        << "rolled back with the failing one";
    EXPECT_NEAR(zeiten(zweites).first, D(2026, 3, 3, 8, 0), Sekunde);
}

TEST_P(SBKopfEngine, DeletingAHeaderDeletesItsActivitiesInOneTransaction)
{
    tuSBKopf k;
    const int kopf = NeuerKopf(k, D(2026, 4, 7, 6, 0), D(2026, 4, 7, 18, 0));
    const int anderer = NeuerKopf(k, D(2026, 4, 8, 6, 0), D(2026, 4, 8, 18, 0));
    tuSBEreignisse e;
    for (int h : {6, 9, 12})
        NeuesEreignis(e, kopf, D(2026, 4, 7, h, 0), D(2026, 4, 7, h + 2, 0));
    // An activity of another header shows that the delete is limited to the header's own rows.
    NeuesEreignis(e, anderer, D(2026, 4, 8, 6, 0), D(2026, 4, 8, 8, 0));

    // After the two inserts k carries the ID of the second header, so the first one has to be
    // selected again.
    k.ID = kopf;
    k.DeleteSatz();
    ASSERT_EQ(k.GetFehlercode(), 0) << k.GetFehlertext().toStdString();
    EXPECT_EQ(
        Anzahl(QStringLiteral("Select count(*) from SBEREIGNISSE where ID_SBKopf = :K"), {kopf}),
        0);
    EXPECT_EQ(
        Anzahl(QStringLiteral("Select count(*) from SBEREIGNISSE where ID_SBKopf = :K"), {anderer}),
        1);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from SBKOPF")), 1);

    // When the header row cannot be deleted, its activities stay too.
    TSBKopfMitFehler f;
    f.ID = anderer;
    // The header statement fails, so activities already removed in the same call must come back
    // with the rollback; the activity and its header both still count 1.
    f.DeleteSatz();
    EXPECT_NE(f.GetFehlercode(), 0);
    EXPECT_EQ(
        Anzahl(QStringLiteral("Select count(*) from SBEREIGNISSE where ID_SBKopf = :K"), {anderer}),
        1);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from SBKOPF")), 1);
}

// Covers the table tests only; the conversion test is a plain TEST and runs once without an
// engine.
INSTANTIATE_TEST_SUITE_P(AllEngines, SBKopfEngine, AllEngines, PrintEngine);
