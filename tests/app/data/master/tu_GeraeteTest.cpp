/*
 * Covers the device type table, devices, their jobs and their assignments. The emphasis is on what
 * must hold when several objects or connections work at once: unique identifications, a deletion
 * that takes the jobs along or changes nothing, and job numbers that are not given twice. Helpers
 * store rows through the table classes, while the checks count with SQL on the tables. One derived
 * class forces a failure in the middle of a deletion to make the rollback visible.
 */
#include "tu_Geraete.h"
#include "table_fixture.h"
#include "tu_hlib.h"

#include <QMutex>
#include <QSet>

#include <atomic>
#include <thread>

using namespace TestEngines;

// The index is the position in Geraetetypen: 410 gives 9, whose name is checked below. Unknown
// numbers such as 999 and -1 fall back to index 0 and kind 0, so the result can be used as an
// index without a further test.
TEST(Geraetetypen, IndexAndKindByTypeNumber)
{
    const struct
    {
        std::int32_t typ;
        int index;
        int art;
    } cases[] = {
        {0, 0, 0},   {100, 1, 0}, {102, 3, 0}, {200, 4, 0},  {300, 5, 0}, {400, 6, 1},
        {401, 7, 1}, {402, 8, 1}, {410, 9, 3}, {411, 10, 3}, {999, 0, 0}, {-1, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typ);
        EXPECT_EQ(GetGeraetetypIndex(c.typ), c.index);
        EXPECT_EQ(GetGeraetetypArt(c.typ), c.art);
    }
    EXPECT_STREQ(Geraetetypen[9].Name, "HV-Telematik-Box 1");
    // Case is ignored but length is not: a trailing blank makes the texts different.
    EXPECT_TRUE(SameTextIgnoreCase(QStringLiteral("Fernabruf"), QStringLiteral("FERNABRUF")));
    EXPECT_FALSE(SameTextIgnoreCase(QStringLiteral("Fernabruf"), QStringLiteral("Fernabruf ")));
}

namespace {

class GeraeteEngine : public TTabellenTest
{
protected:
    // ZUWEISUNGEN is left to its table class, which creates it with its own index.
    void SetUp() override { Anlegen({QStringLiteral("GERAETE"), QStringLiteral("GERAETE_JOBS")}); }

    // Stores a device of type 410 and returns its ID. The identification has to be new, as it is
    // unique over all tenants.
    int Geraet(int mandant, const QString &ident)
    {
        tuGeraete g(&m_connection);
        g.Rec.Mandant = mandant;
        g.Rec.Typ = 410;
        g.Rec.Identifikation = ident;
        g.InsertSatz();
        EXPECT_EQ(g.GetFehlercode(), 0) << g.GetFehlertext().toStdString();
        return g.ID;
    }

    // Stores a job under a number chosen by the test, unlike InsertMitNaechsterJobID, which picks
    // the number itself.
    void Job(int geraet, int jobID)
    {
        tuGeraete_jobs j(&m_connection);
        j.Rec.ID_GERAETE = geraet;
        j.Rec.JOBID = jobID;
        j.InsertSatz();
        EXPECT_EQ(j.GetFehlercode(), 0) << j.GetFehlertext().toStdString();
    }

    int Jobs(int geraet)
    {
        return Anzahl(QStringLiteral("select count(*) from GERAETE_JOBS where ID_GERAETE = :G"),
                      {geraet});
    }
};

/** A device whose job delete reports a failure after it ran. */
class tuGeraeteJobsScheitern : public tuGeraete
{
public:
    using tuGeraete::tuGeraete;
    // Runs the real deletion first and then reports failure. The job rows are thus already gone
    // when DeleteSatz learns of it, and they can come back only through a rollback.
    bool LoescheReferenz(const QString &table, const QString &field) override
    {
        tuGeraete::LoescheReferenz(table, field);
        return false;
    }
};

} // namespace

TEST_P(GeraeteEngine, DevicesAreFoundByTheirIdentificationWhichIsUniqueOverTenants)
{
    {
        tuGeraete neu(&m_connection);
        // A new object starts with type 0 and a creation date already filled in, before anything
        // is read or assigned.
        EXPECT_EQ(neu.Rec.Typ, 0);
        EXPECT_GT(neu.Rec.ErfDatum, 0);
    }
    tuGeraete g(&m_connection);
    g.Rec.Mandant = 1;
    g.Rec.Typ = 101;
    // The trailing blanks are not kept: the look-up below finds the device without them, and they
    // are missing from the value read back.
    g.Rec.Identifikation = QStringLiteral("BTQ-4711   ");
    // Ten characters more than are kept: the text is cut to 80 and the insert still succeeds.
    g.Rec.Bezeichnung = QString(90, QLatin1Char('B'));
    g.Rec.Kuerzel = QStringLiteral("GPS1");
    g.InsertSatz();
    ASSERT_EQ(g.GetFehlercode(), 0) << g.GetFehlertext().toStdString();

    tuGeraete l(&m_connection);
    // A failed look-up returns false and leaves NichtVorhanden as the code. The same object is
    // used again right after it, so the failure must not block the next look-up.
    EXPECT_FALSE(l.ReadByIdentifikation(QStringLiteral("GIBT-ES-NICHT")));
    EXPECT_EQ(l.GetFehlercode(), TuFehler::NichtVorhanden);
    ASSERT_TRUE(l.ReadByIdentifikation(QStringLiteral("BTQ-4711")));
    EXPECT_EQ(l.ID, g.ID);
    EXPECT_EQ(l.Rec.Typ, 101);
    EXPECT_EQ(l.Rec.Identifikation, QStringLiteral("BTQ-4711"));
    EXPECT_EQ(l.Rec.Bezeichnung, QString(80, QLatin1Char('B')));
    EXPECT_EQ(l.Rec.Kuerzel, QStringLiteral("GPS1"));

    // Another tenant cannot register the same identification.
    tuGeraete zweit(&m_connection);
    zweit.Rec.Mandant = 2;
    zweit.Rec.Identifikation = QStringLiteral("BTQ-4711");
    zweit.InsertSatz();
    EXPECT_NE(zweit.GetFehlercode(), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from GERAETE")), 1);
}

TEST_P(GeraeteEngine, DeletingADeviceDeletesItsJobsInOneTransaction)
{
    const int a = Geraet(1, QStringLiteral("A"));
    const int b = Geraet(1, QStringLiteral("B"));
    for (int n = 1; n <= 3; ++n)
        Job(a, n);
    // A job of another device, which the deletion of the first must not touch.
    Job(b, 1);
    {
        tuZuweisungen z(&m_connection);
        z.Rec.ID_Geraet = a;
        z.Rec.ID_Stammsatz = 5;
        z.InsertSatz();
        ASSERT_EQ(z.GetFehlercode(), 0) << z.GetFehlertext().toStdString();
    }

    tuGeraete g(&m_connection);
    g.ID = a;
    g.DeleteSatz();
    EXPECT_EQ(g.GetFehlercode(), 0) << g.GetFehlertext().toStdString();
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from GERAETE where ID = :I"), {a}), 0);
    EXPECT_EQ(Jobs(a), 0);
    EXPECT_EQ(Jobs(b), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from ZUWEISUNGEN where ID_Geraet = :G"), {a}),
              1); // assignments stay

    // When the jobs cannot be deleted the device stays with all its jobs, and the code says why.
    tuGeraeteJobsScheitern f(&m_connection);
    f.ID = b;
    // The failed job deletion must end in a rollback and not in an open transaction, because later
    // statements on the shared connection would otherwise become part of it.
    f.DeleteSatz();
    EXPECT_EQ(f.GetFehlercode(), TuFehler::Referenzdaten);
    EXPECT_FALSE(m_connection.InTransaction());
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from GERAETE where ID = :I"), {b}), 1);
    EXPECT_EQ(Jobs(b), 1);
}

TEST_P(GeraeteEngine, JobNumbersCountPerDevice)
{
    const int a = Geraet(1, QStringLiteral("A"));
    const int b = Geraet(1, QStringLiteral("B"));
    const int c = Geraet(1, QStringLiteral("C"));
    Job(a, 1);
    Job(a, 2);
    Job(b, 7);

    // One object serves all steps and stores nothing, so the highest number of A in the table
    // stays 2. That A still continues with 3, 4 and, after a change to B, 5 shows that the object
    // remembers the numbers it gave out per device.
    tuGeraete_jobs j(&m_connection);
    const struct
    {
        int geraet;
        int erwartet;
        const char *why;
    } schritte[] = {
        {a, 3, "highest number of A + 1"},
        {a, 4, "counts on for the same device"},
        {b, 8, "another device counts from its own highest number"},
        {a, 5, "back to A: A's count goes on"},
        {c, 1, "a device without jobs starts at 1"},
    };
    for (const auto &s : schritte) {
        SCOPED_TRACE(s.why);
        j.Rec.ID_GERAETE = s.geraet;
        EXPECT_EQ(j.NaechsteJobID(), s.erwartet);
        // The number is also placed in ID, not just returned.
        EXPECT_EQ(j.ID, s.erwartet);
    }

    // Two workstations storing jobs of one device: the number is taken and stored in one
    // transaction, so neither takes the other's number.
    tuGeraete_jobs p1(&m_connection), p2(&m_connection);
    // B holds job 7; the 8 given out above was not stored and does not count. p1 stores 8, p2
    // stores 9, and p1 must then see the other's row and take 10 instead of following its own 8.
    // That makes four rows with four numbers.
    p1.Rec.ID_GERAETE = b;
    p2.Rec.ID_GERAETE = b;
    p1.InsertMitNaechsterJobID();
    ASSERT_EQ(p1.GetFehlercode(), 0) << p1.GetFehlertext().toStdString();
    p2.InsertMitNaechsterJobID();
    ASSERT_EQ(p2.GetFehlercode(), 0) << p2.GetFehlertext().toStdString();
    p1.InsertMitNaechsterJobID();
    ASSERT_EQ(p1.GetFehlercode(), 0) << p1.GetFehlertext().toStdString();
    EXPECT_EQ(Wert(QStringLiteral("select max(JOBID) from GERAETE_JOBS where ID_GERAETE = :G"), {b})
                  .toInt(),
              10);
    EXPECT_EQ(Jobs(b), 4);
    EXPECT_EQ(Anzahl(QStringLiteral(
                         "select count(distinct JOBID) from GERAETE_JOBS where ID_GERAETE = :G"),
                     {b}),
              4);
    EXPECT_FALSE(m_connection.InTransaction());
}

TEST_P(GeraeteEngine, TwoWorkstationsStoringJobsOfOneDeviceGetDistinctNumbers)
{
    const int a = Geraet(1, QStringLiteral("A"));
    constexpr int ProPlatz = 10;
    QMutex lock;
    QList<int> nummern;
    std::atomic<int> fehler{0};
    // The work of one thread, with a connection of its own so that the two transactions really
    // compete for the same device.
    auto platz = [&]() {
        THvbConnection connection;
        m_db->Configure(connection);
        // One thread may have to wait while the other's transaction holds its locks, so a lock
        // timeout is set for the connection.
        connection.SetLockTimeout(20);
        if (!connection.Connect()) {
            // A missing connection counts as ten failed inserts, so the thread cannot drop out
            // unnoticed.
            fehler += ProPlatz;
            return;
        }
        tuGeraete_jobs j(&connection);
        for (int i = 0; i < ProPlatz; ++i) {
            j.Rec.ID_GERAETE = a;
            j.InsertMitNaechsterJobID();
            // The mutex is taken after the insert and protects just the shared list; taken
            // earlier, it would line the inserts up and there would be nothing left to test.
            QMutexLocker locker(&lock);
            if (j.GetFehlercode() == 0)
                nummern << j.Rec.JOBID;
            else
                ++fehler;
        }
    };
    std::thread p1(platz), p2(platz);
    // Both threads must have ended before the list is read below without the mutex.
    p1.join();
    p2.join();
    EXPECT_EQ(fehler.load(), 0);
    // A set drops duplicates, so 20 entries mean 20 different numbers. Together with the highest
    // number of 20 checked below, this leaves no gap in 1 to 20.
    EXPECT_EQ(QSet<int>(nummern.begin(), nummern.end()).size(), 2 * ProPlatz)
        << "no job number given twice";
    EXPECT_EQ(Jobs(a), 2 * ProPlatz);
    EXPECT_EQ(Wert(QStringLiteral("select max(JOBID) from GERAETE_JOBS where ID_GERAETE = :G"), {a})
                  .toInt(),
              2 * ProPlatz);
}

TEST_P(GeraeteEngine, JobRowReadsBackWithItsTypeAsNumber)
{
    const int a = Geraet(1, QStringLiteral("A"));
    const double zeit = EncodeDateTime(2026, 3, 1, 6, 30);
    tuGeraete_jobs j(&m_connection);
    j.Rec.ID_GERAETE = a;
    j.Rec.JOBID = 1;
    j.Rec.DIENST = 1;
    j.Rec.BEZEICHNUNG = QStringLiteral("Fernabruf täglich");
    j.Rec.ZEITPUNKT2_CHECK = 1;
    j.Rec.ZEITPUNKT2 = zeit;
    j.Rec.STATUS_AUTORISIEREN = 3;
    j.InsertSatz();
    ASSERT_EQ(j.GetFehlercode(), 0) << j.GetFehlertext().toStdString();
    // Read as text past the table class, to see the number in the column itself; trimming makes
    // padding irrelevant.
    EXPECT_EQ(
        Wert(QStringLiteral("select DIENST from GERAETE_JOBS where ID = :I"), {j.ID}).trimmed(),
        QStringLiteral("1"));

    tuGeraete_jobs l(&m_connection);
    l.ID = j.ID;
    l.ReadSatz();
    ASSERT_EQ(l.GetFehlercode(), 0) << l.GetFehlertext().toStdString();
    EXPECT_EQ(l.Rec.DIENST, 1);
    EXPECT_EQ(l.Rec.BEZEICHNUNG, QStringLiteral("Fernabruf täglich"));
    EXPECT_EQ(l.Rec.ZEITPUNKT2_CHECK, 1);
    // Date values count in days, so the tolerance of 1e-6 is about 0.09 seconds and allows for
    // rounding by the engine.
    EXPECT_NEAR(l.Rec.ZEITPUNKT2, zeit, 1e-6);
    EXPECT_EQ(l.Rec.STATUS_AUTORISIEREN, 3);
}

TEST_P(GeraeteEngine, AssignmentsRunOpenAndAreUniquePerTenant)
{
    tuZuweisungen z(&m_connection);
    // A new assignment has no real limits: both ends are preset with far dates. Constructing the
    // object has also created the table and its index, which is checked next.
    EXPECT_DOUBLE_EQ(z.Rec.DatumAb, EncodeDateTime(1800, 1, 1));
    EXPECT_DOUBLE_EQ(z.Rec.DatumBis, EncodeDateTime(3999, 12, 31));
    EXPECT_TRUE(m_connection.IndexExists(QStringLiteral("IDX_Zuweisungen_Zuweisungen")));

    // The order matters: the third case fails because the first one is already stored, while the
    // second shows that the tenant is part of the unique key.
    const struct
    {
        int mandant;
        bool ok;
        const char *why;
    } cases[] = {
        {1, true, "first assignment"},
        {2, true, "same vehicle and device in another tenant"},
        {1, false, "same vehicle and device in the same tenant"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        tuZuweisungen n(&m_connection);
        n.Rec.Mandant = c.mandant;
        n.Rec.ID_Stammsatz = 17;
        n.Rec.ID_Geraet = 4;
        n.Rec.Bezeichnung = QStringLiteral("Zugmaschine");
        n.InsertSatz();
        EXPECT_EQ(n.GetFehlercode() == 0, c.ok) << n.GetFehlertext().toStdString();
    }

    tuZuweisungen l(&m_connection);
    // The loop set no dates, so the row of tenant 2 shows that the preset limits were stored and
    // can be read back.
    ASSERT_GT(l.FindSatz({QStringLiteral("Mandant")}, {2}), 0);
    EXPECT_EQ(l.Rec.Bezeichnung, QStringLiteral("Zugmaschine"));
    EXPECT_NEAR(l.Rec.DatumAb, EncodeDateTime(1800, 1, 1), 1e-6);
    EXPECT_NEAR(l.Rec.DatumBis, EncodeDateTime(3999, 12, 31), 1e-6);
}

// Repeats the fixture's tests for each engine. The type table test is a plain TEST without a
// database and runs once.
INSTANTIATE_TEST_SUITE_P(AllEngines, GeraeteEngine, AllEngines, PrintEngine);
