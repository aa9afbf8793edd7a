// The serial attestation (print type 10) of 1,000 drivers of two tenants, from the driver grid
// to a finished PDF of 1,000 pages, on an SQLite database holding the tenants.

#include "HvbMain.h"
#include "c1030c.h"
#include "fo_DM_tables.h"
#include "reportdocument.h"
#include "reports_registration.h"
#include "tu_Mandant.h"
#include "un_Drucken.h"

#include <QDate>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFahrer = 1000;

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "reports_bench";
    static char *argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv); // lives for the whole program
    }
}

struct Datenbank
{
    QTemporaryDir dir;
    THvbConnection connection;
    tuMandant mandant;

    Datenbank()
    {
        connection.SetDatabaseTyp(HvbDBTy::DBKindEmbedded);
        connection.SetDatabase(dir.filePath(QStringLiteral("drovana.sqlite")));
        if (!connection.CreateDatabase() || !connection.Connect())
            return;
        connection.SetDatabaseName(QStringLiteral("dbHVABS"));
        for (const char *t :
             {"SATZZAEHLER", "MANDANT", "MANDANTFLEETBOARD", "ADRESSEN", "KFZSTATUSREF"}) {
            THvbQuery q;
            q.SetConnection(&connection);
            q.SetSQL(findTable(QString::fromLatin1(t))->CreateSQL);
            q.ExecSQL();
        }
        for (int nummer = 1; nummer <= 2; ++nummer) {
            tuMandant m(&connection);
            m.InitSatz();
            m.Rec.Mandant = nummer;
            m.Rec.Name = QStringLiteral("Spedition %1").arg(nummer);
            m.Rec.Strasse = QStringLiteral("Hafenstr. %1").arg(nummer);
            m.Rec.PLZ = QStringLiteral("24103");
            m.Rec.Ort = QStringLiteral("Kiel");
            m.Rec.ArchivVerzeichnis = QStringLiteral("archiv\\m%1").arg(nummer);
            m.InsertSatz();
        }
        mandant.SetConnection(&connection);
        mandant.LeseMandant(1);
    }
};

void BM_BescheinigungSeriendruckPdf(benchmark::State &state)
{
    ensureApplication();
    Datenbank db;
    THStringGrid grid;
    grid.SetColCount(11);
    grid.SetRowCount(kFahrer + 1);
    for (int r = 1; r <= kFahrer; ++r) {
        // Tenants alternate in blocks of ten rows, so that the company is read again now and then.
        grid.SetCells(0, r, QString::number(1 + (r / 10) % 2));
        grid.SetCells(1, r, QStringLiteral("Nachname%1").arg(r));
        grid.SetCells(2, r, QStringLiteral("Vorname"));
        grid.SetCells(3, r, QStringLiteral("01.02.1980"));
        grid.SetCells(5, r, QStringLiteral("FS-%1").arg(r));
        grid.SetCells(6, r, QStringLiteral("01.01.2010"));
    }
    registerReports();
    TDruckAuftrag auftrag;
    auftrag.DruckTyp = DruckTyp::AttestationEu;
    auftrag.Grid = &grid;
    auftrag.Mandant = &db.mandant;
    auftrag.FormState = false;
    auftrag.Benutzer.Benutzer = QStringLiteral("dispo");
    auftrag.Bescheinigung.Art = 2;
    auftrag.Bescheinigung.DatumVon = QDate(1899, 12, 30).daysTo(QDate(2026, 12, 1));
    auftrag.Bescheinigung.DatumBis = auftrag.Bescheinigung.DatumVon + 4;
    auftrag.Bescheinigung.Grund2 = true;
    QTemporaryDir out;
    for (auto _ : state) {
        auto report = createReport(auftrag);
        const ReportDocument &document = report->Generate();
        RenderReportPdf(document, out.filePath(QStringLiteral("bescheinigung.pdf")));
        state.counters["pages"] = double(document.pages.size());
    }
}
BENCHMARK(BM_BescheinigungSeriendruckPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
