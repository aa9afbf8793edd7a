// The due-date list window for a fixed today: each kind's colour in the cell and on screen,
// licence months, the autostart that shows nothing without entries, and the printed list.

#include "fo_TerminListe.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_Drucken.h"
#include "fo_TerminListe_logic.h"
#include "list_popup_check.h"
#include "message_answers.h"
#include "qr_AbsBasis.h"
#include "reportdocument.h"
#include "settings_file.h"
#include "table_fixture.h"
#include "tu_Mandant.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QPrintDialog>
#include <QProcess>
#include <QTabBar>

using TestKit::control;

namespace {

// Whole days count as 1.0 in these date values, so Heute + 30 is 15 July 2026 and a fraction is
// the time of day.
const double Heute = EncodeDateTime(2026, 6, 15);

// Creates the tables and tenant 1 in SetUp; each test then adds its cards with karte() before it
// opens the window from Fenster(), whose session and clock are the same in all tests.
class TerminListeWindow : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("MANDANT"), QStringLiteral("KFZSTATUSREF"),
                 QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE"),
                 QStringLiteral("EDITFSDETAILDATEN"), QStringLiteral("EINSTELLUNGEN"),
                 QStringLiteral("PROPERTIES")});
        if (HasFatalFailure() || IsSkipped() || Stopped())
            return;
        m_mandant = std::make_unique<tuMandant>(&m_connection);
        m_mandant->SetzeStandardwerte();
        m_mandant->Rec.Mandant = 1;
        m_mandant->Rec.Name = QStringLiteral("Mandant 1");
        m_mandant->InsertSatz();
        ASSERT_GT(m_mandant->LeseMandant(1), 0);
    }

    // auslese and gueltig are days relative to Heute, negative for the past. 0 stands for no date
    // and stores 0, so a date of today itself cannot be given. karte(4, -100, 30) means read out
    // on 7 March 2026 and valid until 15 July 2026. fs switches the licence entries on; their span
    // stays at 6 months.
    void karte(int id, double auslese, double gueltig, int fs = 0)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral(
            "INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, Kartennummer, "
            "Identnummer, Nachname, Vorname, ArchivKarte, PublicKarte, LtzAuslesedatum_FK, "
            "GueltigBis, FSShowTerminliste, FSShowTerminlisteMonate, FSSKShowTerminliste) VALUES "
            "(:I, 1, 1, 1, :N, :N, :NN, 'Vor', 1, 0, :A, :G, :FS, 6, 0)"));
        q.ParamByName(QStringLiteral("I")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("N")).SetAsString(QStringLiteral("K%1").arg(id));
        q.ParamByName(QStringLiteral("NN")).SetAsString(QStringLiteral("FAHRER%1").arg(id));
        q.ParamByName(QStringLiteral("A")).SetAsDateTime(auslese == 0 ? 0 : Heute + auslese);
        q.ParamByName(QStringLiteral("G")).SetAsDateTime(gueltig == 0 ? 0 : Heute + gueltig);
        q.ParamByName(QStringLiteral("FS")).SetAsInteger(fs);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    std::unique_ptr<TfoTerminListe> Fenster()
    {
        WindowSession session;
        session.Mandant = m_mandant.get();
        session.RecBenutzer.Benutzer = QStringLiteral("TESTER");
        session.RecBenutzer.Stufe = 9000;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        auto w = std::make_unique<TfoTerminListe>(session, &m_connection);
        // Noon instead of midnight: the expected day counts hold although the clock carries a time
        // of day.
        w->SetNow([] { return Heute + 0.5; });
        return w;
    }

    std::unique_ptr<tuMandant> m_mandant;
};

INSTANTIATE_TEST_SUITE_P(Engines, TerminListeWindow,
                         ::testing::Values(TestEngines::TEngine::SQLite), TestEngines::PrintEngine);

// Runs pdftotext with "-" as its target, so that the text comes back through standard output. If
// the program is missing or the file cannot be read the result is empty, and the checks for
// expected words fail.
QString PdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The menu opening computes after the first showing; each kind's "Typ" cell carries its
// colour in the grid and on screen; the print goes to the due-date report.
TEST_P(TerminListeWindow, KindsColoursAndPrint)
{
    // An archiving falls due 28 days after the read-out: 28 - 23 = 5, 28 - 22 = 6, and 28 - 40 =
    // -12 is overdue. Between 5 and 6 days the colour and the text change. Card 4 shows its expiry
    // alone; its old read-out is expected to add no entry.
    karte(1, -23, 0);   // due in 5 days: orange
    karte(2, -22, 0);   // due in 6 days: lime
    karte(3, -40, 0);   // overdue: red
    karte(4, -100, 30); // expiry warning in 9 days (yellow), expiry in 30 days (fuchsia)
    TestKit::MessageAnswers answers(mrOk);
    auto w = Fenster();
    struct Zelle
    {
        QString typ;
        QColor farbe, pixel;
    };
    std::vector<Zelle> zellen;
    QStringList popup;
    QString pdfText;
    const QString pdf = m_dir.filePath(QStringLiteral("terminliste.pdf"));
    {
        // Has to exist before Execute, which returns only when the window has closed. The second
        // function names the state to wait for: more than two grid rows, so that the entries are
        // computed before the picture is taken.
        TestKit::ModalAnswer<TfoTerminListe> antwort(
            [&](TfoTerminListe *f) {
                auto *view = control<THStringGridView>(f, QStringLiteral("sgTermine"));
                f->resize(1000, 650);
                const QImage bild = f->grab().toImage();
                if (qEnvironmentVariableIsSet("DROVANA_SHOT_DIR"))
                    bild.save(qEnvironmentVariable("DROVANA_SHOT_DIR") +
                              QStringLiteral("/terminliste04090.png"));
                popup = ListPopup::OpenedEntries(f, QStringLiteral("sgTermine"),
                                                 QStringLiteral("pmTermine"));
                // The last row is selected; its selection colour would cover the cell colour.
                view->clearSelection();
                const QImage grid = view->viewport()->grab().toImage();
                for (int r = 1; r < f->Grid().RowCount(); ++r) {
                    const QRect rect = view->visualRect(view->model()->index(r, 3));
                    // Left edge of the cell, clear of the text.
                    const QColor pixel = grid.pixelColor(rect.left() + 2, rect.center().y());
                    zellen.push_back(
                        {f->Grid().Cells(3, r), f->Grid().GetCell(3, r)->Color, pixel});
                }
                // Set up before the click because the print window opens within it. It waits for
                // Generiert(), since the report is rendered from what the window has generated.
                TestKit::ModalAnswer<TfoDrucken> druck(
                    [&](TfoDrucken *d) {
                        EXPECT_EQ(int(d->Order().DruckTyp), 32);
                        EXPECT_TRUE(RenderReportPdf(d->Report()->Generate(), pdf));
                        d->close();
                    },
                    [](TfoDrucken *d) { return d->Generiert(); });
                f->pmTerminDruckClick();
                EXPECT_TRUE(druck.came());
                f->reject();
            },
            [](TfoTerminListe *f) { return f->Grid().RowCount() > 2; });
        w->Execute(false);
        EXPECT_TRUE(antwort.came());
    }
    EXPECT_EQ(popup, (QStringList{QStringLiteral("pmTerminDruck=&Drucken"),
                                  QStringLiteral("pmTerminExport=Daten e&xportieren")}));
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('|').toStdString();
    // Must stop the test on a wrong count: the loop below uses i as an index into erwartet, which
    // has five elements.
    ASSERT_EQ(zellen.size(), 5u);
    // In order of the days left: -12, 5, 6, 9, 30. Card 4 takes the last two places, the first of
    // them 21 days ahead of the expiry (30 - 21 = 9) and naming its date.
    const struct
    {
        const char *typ;
        QColor farbe;
    } erwartet[] = {
        {"Archivierung ist fällig", QColor(255, 0, 0)},
        {"Archivierung ist fällig", QColor(255, 100, 0)},
        {"Archivierung bald fällig", QColor(0, 255, 0)},
        {"Karte läuft am 15.07.2026 ab", QColor(255, 255, 0)},
        {"Karte läuft ab", QColor(255, 0, 255)},
    };
    for (std::size_t i = 0; i < zellen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(zellen[i].typ, QString::fromUtf8(erwartet[i].typ));
        EXPECT_EQ(zellen[i].farbe, erwartet[i].farbe);
        // The stored colour alone would not show that the view paints it, so the pixel is compared
        // too.
        EXPECT_EQ(zellen[i].pixel, erwartet[i].farbe);
    }
    pdfText = PdfText(pdf);
    EXPECT_TRUE(pdfText.contains(QStringLiteral("DRO|VANA Terminliste"))) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains(QStringLiteral("Archivierung bald fällig")));
    EXPECT_TRUE(pdfText.contains(QStringLiteral("FAHRER4, Vor")));
    // Cards 1 and 3 share this text and differ only in colour.
    EXPECT_EQ(pdfText.count(QStringLiteral("Archivierung ist fällig")), 2);
}

// Autostart over a period without anything due computes and shows no window.
TEST_P(TerminListeWindow, AutostartWithoutEntriesShowsNothing)
{
    karte(1, -1, 0); // due in 27 days: beyond the autostart period of 0 days ahead
    auto w = Fenster();
    TRecEinstellungenTerminliste werte;
    werte.TageZurueck = 0;
    // Both spans at 0 leave today as the whole period, and card 1 is due 28 - 1 = 27 days later.
    werte.TageVoraus = 0;
    werte.GanzeMonate = false;
    w->SetAutostartWerte(werte);
    w->SetMinimierbar(false);
    // A window that opened in spite of the empty list would show up in titles().
    TestKit::ModalCloser closer;
    EXPECT_EQ(w->Execute(true), 0);
    EXPECT_TRUE(closer.titles().isEmpty());
    EXPECT_EQ(w->Liste().Eintraege().size(), 0u);
}

// The licence tab lists the classes with their months left.
TEST_P(TerminListeWindow, LicenceTabShowsMonths)
{
    karte(1, -1, 0, 1);
    THvbQuery q;
    q.SetConnection(&m_connection);
    q.SetSQL(QStringLiteral("INSERT INTO EDITFSDETAILDATEN (ID, ID_Karte, FSKlasse, FSGueltigBis) "
                            "VALUES (1, 1, 'CE', :G)"));
    // Three full months reach 15 September 2026 and the licence ends on 23 September, so the text
    // says 3 months; this lies within the 6 months that karte() stores.
    q.ParamByName(QStringLiteral("G")).SetAsDateTime(Heute + 100);
    ASSERT_TRUE(q.ExecSQL());
    auto w = Fenster();
    QString typ;
    QColor farbe;
    {
        TestKit::ModalAnswer<TfoTerminListe> antwort([&](TfoTerminListe *f) {
            auto *tabs = control<QTabBar>(f, QStringLiteral("tcSeiten"));
            ASSERT_EQ(tabs->count(), 2);
            // Once the second tab is current, Grid() holds the licence entries; text and colour
            // are copied before reject() ends the window.
            tabs->setCurrentIndex(1);
            typ = f->Grid().Cells(3, 1);
            farbe = f->Grid().GetCell(3, 1)->Color;
            f->reject();
        });
        w->Execute(false);
    }
    EXPECT_EQ(typ, QStringLiteral("Führerschein CE läuft in 3 Monaten ab"));
    EXPECT_EQ(farbe, QColor(255, 0, 0));
}

// Outside the extended system the list is printed as a plain grid through the print dialog,
// not through the print window.
TEST_P(TerminListeWindow, OutsideTheExtendedSystemTheGridIsPrintedThroughThePrintDialog)
{
    karte(1, -23, 0);
    TestKit::MessageAnswers answers(mrOk);
    // The installation speaks a language of no extended system (the test's own registry).
    {
        // Written before Fenster() builds the window; the block ends first, so the registry object
        // is gone by then.
        TRegistryIni registry;
        ASSERT_TRUE(registry.OpenKey(RegistryKeyDrovana(), true));
        registry.WriteString(QStringLiteral("Language"), QStringLiteral("040"));
    }
    auto w = Fenster();
    bool druckdialog = false, druckfenster = false;
    {
        TestKit::ModalAnswer<TfoTerminListe> antwort(
            [&](TfoTerminListe *f) {
                // Both answers wait for the same click, and each closes its window. If the wrong
                // one came, Execute would still return and the flags would tell which it was.
                TestKit::ModalAnswer<QPrintDialog> dialog([&](QPrintDialog *d) {
                    druckdialog = true;
                    d->reject();
                });
                TestKit::ModalAnswer<TfoDrucken> fenster([&](TfoDrucken *d) {
                    druckfenster = true;
                    d->close();
                });
                f->pmTerminDruckClick();
                f->reject();
            },
            [](TfoTerminListe *f) { return f->Grid().RowCount() > 1; });
        w->Execute(false);
        EXPECT_TRUE(antwort.came());
    }
    EXPECT_TRUE(druckdialog);
    EXPECT_FALSE(druckfenster);
}
