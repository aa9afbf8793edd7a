// Table classes used from two threads at once, each thread with a connection of its own to the
// same database, as a background import writes while the program reads.
#include "TestEngines.h"
#include "Tu_AbsBasis.h"
#include "fo_DM.h"
#include "fo_DM_tables.h"
#include "tu_ArchivDateien.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_Tage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using namespace TestEngines;

namespace {

void Exec(THvbConnection &c, const QString &sql)
{
    THvbQuery q;
    q.SetConnection(&c);
    q.SetSQL(sql);
    q.ExecSQL();
}

/**
 * One thread's work: the data module and the table classes made anew each round (each checks
 * its table), rows written, refused, found, changed and read. The number of failures.
 */
int Arbeite(TTestDatabase &db, int nummer, int runden, std::atomic<int> &bereit)
{
    // The test database object keeps the settings it hands out: one thread at a time.
    static std::mutex konfiguration;
    THvbConnection c;
    {
        const std::lock_guard<std::mutex> lock(konfiguration);
        db.Configure(c);
    }
    if (!c.Connect())
        return 1000;
    ++bereit;
    while (bereit < 2)
        std::this_thread::yield();
    int fehler = 0;
    for (int i = 1; i <= runden; ++i) {
        TfoDM dm;
        tuMandant mandant(&c);
        tuKarten karten(&c);
        tuTage tage(&c);
        tuArchivDateien dateien(&c);
        const int n = nummer * 100000 + i;
        dateien.InitSatz();
        dateien.Rec.Mandant = 1;
        dateien.Rec.Dateiname = QStringLiteral("C_%1.DDD").arg(n);
        dateien.Rec.ArchivDatum = 45000.5 + i;
        dateien.InsertSatz();
        karten.InitSatz();
        karten.Rec.Mandant = 1;
        karten.Rec.Kartentyp = 1;
        karten.Rec.Identnummer = QStringLiteral("D%1").arg(n, 13, 10, QLatin1Char('0'));
        karten.Rec.ConsIndex = QStringLiteral("0");
        karten.Rec.ReplIndex = QStringLiteral("0");
        karten.Rec.RenewIndex = QStringLiteral("0");
        tuKarten::BildeKartennummer(karten.Rec);
        karten.Rec.Nachname = QStringLiteral("Müller %1").arg(n);
        karten.InsertSatz();
        TRecTage tag;
        tuTage::InitRecTage(tag);
        tag.Mandant = 1;
        tag.Satzart = 1;
        tag.ID_Karte = karten.ID;
        tag.ID_Fahrzeug = -1;
        tag.Datum = 45000 + i;
        tag.Beginn = tag.Datum + 0.25;
        tag.Ende = tag.Datum + 0.75;
        tage.Rec = tag;
        tage.InsertSatz();
        fehler += dateien.GetFehlercode() != 0;
        fehler += karten.GetFehlercode() != 0;
        fehler += tage.GetFehlercode() != 0;
        // A statement the engine refuses: its error is logged and reported, nothing else.
        THvbQuery falsch;
        falsch.SetConnection(&c);
        falsch.SetSQL(QStringLiteral("SELECT Nichts FROM KeineTabelle WHERE ID = :ID"));
        falsch.ParamByName(QStringLiteral("ID")).SetAsInteger(i);
        fehler += falsch.Open() ? 1 : 0;
        fehler += tage.FindTag(tag) == tage.ID ? 0 : 1;
        tage.Rec.Ende = tag.Datum + 0.8;
        tage.UpdateSatz();
        fehler += tage.GetFehlercode() != 0;
        karten.ReadSatz();
        fehler += karten.Rec.Nachname == QStringLiteral("Müller %1").arg(n) ? 0 : 1;
    }
    return fehler;
}

class TabellenThreads : public ::testing::TestWithParam<TEngine>
{
};

} // namespace

TEST_P(TabellenThreads, TwoThreadsWorkThroughTableClassesAtOnce)
{
    TTestDatabase db(GetParam());
    DROVANA_REQUIRE_ENGINE(db);
    {
        THvbConnection c;
        ASSERT_TRUE(db.CreateAndOpen(c)) << c.LastErrorText().toStdString();
        for (const char *t :
             {"SATZZAEHLER", "MANDANT", "KARTEN", "TAGE", "TAGEDATEIENREF", "ARCHIVDATEIEN"})
            Exec(c, findTable(QString::fromLatin1(t))->CreateSQL);
    }
    constexpr int Runden = 40;
    std::atomic<int> bereit{0};
    int ergebnis[2] = {-1, -1};
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&, t] { ergebnis[t] = Arbeite(db, t + 1, Runden, bereit); });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(ergebnis[0], 0);
    EXPECT_EQ(ergebnis[1], 0);
}

INSTANTIATE_TEST_SUITE_P(AllEngines, TabellenThreads, AllEngines, PrintEngine);
