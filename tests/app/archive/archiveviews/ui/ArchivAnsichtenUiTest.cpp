// The calendar and the archive overview windows offscreen: cells probed pixel by pixel, the day
// details, the day menu with "Laden" into the file viewer, the checks and the search, and the
// temporary copies removed when the windows close.

#include "ArchivAnzeigeFixture.h"

#include "C1050C.h"
#include "archive_view_inputs.h"
#include "archivtaggrid.h"
#include "fo_ArchivUebersicht.h"
#include "fo_ArchivUebersicht_logic.h"
#include "fo_LadeArchivdatei.h"
#include "fo_ShowArchiv.h"
#include "fo_ShowArchiv_logic.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"
#include "view_windows.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

using namespace ArchivAnzeige;
using namespace TestEngines;

using TestKit::control;

namespace {

/** The colour of a pixel of a cell, relative to the cell's top left corner. */
QColor Pixel(QTableView *view, const QImage &bild, int zeile, int spalte, int dx, int dy)
{
    const QRect r = view->visualRect(view->model()->index(zeile, spalte));
    return bild.pixelColor(r.left() + dx, r.top() + dy);
}

/** Closes every window that becomes modal, noting the archive files the viewers showed. */
class TViewerSchliesser
{
public:
    TViewerSchliesser()
        : m_closer(nullptr, [this](QWidget *modal) {
              if (auto *viewer = qobject_cast<TfoLadeArchivdatei *>(modal))
                  Dateien << viewer->Archivdatei();
          })
    {
    }
    QStringList Dateien;

private:
    TestKit::ModalCloser m_closer;
};

class ArchivAnsichtenUi : public TArchivAnzeigeTest
{
protected:
    void SetUp() override
    {
        TArchivAnzeigeTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        m_answers = std::make_unique<TestKit::MessageAnswers>(mrNo);
    }
    void TearDown() override
    {
        m_answers.reset();
        SetUnattendedMode(true);
        TArchivAnzeigeTest::TearDown();
    }
    /** The session of the test user in tenant 1; a level above 0 replaces the user's. */
    WindowSession Sitzung(int stufe = 0) const
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = m_benutzer;
        session.Mandant = m_mandantObj.get();
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("TEST");
        if (stufe > 0)
            session.RecBenutzer.Stufe = stufe;
        return session;
    }
    /** The archived driver card 7 of Ute Abel (tenant 1), expiring on `gueltigBis` if given. */
    void KarteAbel(double gueltigBis = 0)
    {
        TFelder felder{{QStringLiteral("ID"), 7},
                       {QStringLiteral("Mandant"), 1},
                       {QStringLiteral("Kartentyp"), 1},
                       {QStringLiteral("Mitgliedsstaat"), 0x0D},
                       {QStringLiteral("Kartennummer"), QStringLiteral("DF00000000000007")},
                       {QStringLiteral("Identnummer"), QStringLiteral("DF000000000000")},
                       {QStringLiteral("Nachname"), QStringLiteral("Abel")},
                       {QStringLiteral("Vorname"), QStringLiteral("Ute")},
                       {QStringLiteral("NachVorname"), QStringLiteral("ABEL")},
                       {QStringLiteral("ArchivKarte"), 1}};
        QStringList zeiten;
        if (gueltigBis > 0) {
            felder.emplace_back(QStringLiteral("GueltigBis"), gueltigBis);
            zeiten << QStringLiteral("GueltigBis");
        }
        Einfuegen(QStringLiteral("KARTEN"), felder, zeiten);
    }
    /** The calendar of `d` for May 2024, filled, with what the opener hands over. */
    std::unique_ptr<TfoShowArchiv> Kalender(const TRecAnzeigedaten &d,
                                            ArchiveViewInputs inputs = {}, int stufe = 0)
    {
        auto w = std::make_unique<TfoShowArchiv>(Sitzung(stufe), nullptr, &m_connection,
                                                 std::move(inputs));
        w->SetAnzeigedaten(d);
        w->SetPeriode(Dt(2024, 5, 1), Dt(2024, 5, 31));
        EXPECT_TRUE(w->DatenAnzeigen());
        return w;
    }
    /** The overview of an area for May 2024, every row on one page, shown and filled. */
    std::unique_ptr<TfoArchivUebersicht> Uebersicht(int bereich, ArchiveViewInputs inputs = {},
                                                    int stufe = 0)
    {
        auto w = std::make_unique<TfoArchivUebersicht>(Sitzung(stufe), nullptr, &m_connection,
                                                       std::move(inputs));
        w->SetBereich(bereich);
        w->SetMonatJahr(Dt(2024, 5, 1));
        w->Vorbereiten();
        control<QSpinBox>(w, QStringLiteral("edAnzZeilenProSeite"))->setValue(0);
        w->show();
        EXPECT_TRUE(w->DatenAnzeigen()) << w->Fehlertexte().join(QLatin1Char('\n')).toStdString();
        return w;
    }
    /** The numbered messages asked so far, by number. */
    QStringList Nummern() const
    {
        QStringList n;
        for (const QString &m : m_answers->texts())
            n << m.left(5);
        return n;
    }
    std::unique_ptr<TestKit::MessageAnswers> m_answers; ///< the messages shown, answered
};

INSTANTIATE_TEST_SUITE_P(SQLite, ArchivAnsichtenUi, ::testing::Values(TEngine::SQLite),
                         PrintEngine);

// The painting of a day: band, stripes and edit mark by pixel.
TEST(ArchivTagDelegate, PaintsBandStripesAndEditMark)
{
    struct Fall
    {
        const char *name;
        bool rep, gps, d8, edit;
    };
    const QColor grund(0xFF, 0xFF, 0x00);
    for (const Fall &f : std::vector<Fall>{{"plain", false, false, false, false},
                                           {"repaired", true, false, false, false},
                                           {"gps and edit", false, true, false, true},
                                           {"d8", false, false, true, false}}) {
        SCOPED_TRACE(f.name);
        QImage bild(16, 20, QImage::Format_RGB32);
        bild.fill(grund);
        QPainter p(&bild);
        ArchivTagGrid::drawDay(&p, QRect(0, 0, 16, 20), f.rep, f.gps, f.d8, f.edit, 20);
        p.end();
        // The band is 20 - trunc(20 / 1.3) = 5 pixels high.
        EXPECT_EQ(bild.pixelColor(10, 4) == QColor(0x80, 0, 0), f.rep);
        if (f.rep) {
            EXPECT_EQ(bild.pixelColor(10, 5), grund);
        }
        // The edit triangle: 40 % of 16 = 6 lines from the left edge.
        EXPECT_EQ(bild.pixelColor(0, 3) == QColor(0, 0, 0x80), f.edit);
        EXPECT_EQ(bild.pixelColor(12, 3), f.rep ? QColor(0x80, 0, 0) : grund);
        int gruen = 0, lila = 0;
        for (int y = 10; y < 20; ++y)
            for (int x = 0; x < 16; ++x) {
                gruen += bild.pixelColor(x, y) == QColor(0x00, 0xA0, 0x00);
                lila += bild.pixelColor(x, y) == QColor(0x80, 0x00, 0x80);
            }
        EXPECT_EQ(gruen > 0, f.gps);
        EXPECT_EQ(lila > 0, f.d8);
    }
}

// The calendar of a vehicle: cell colours on screen, the maroon band of a repaired file, the
// day details and the day menu with its file items.
TEST_P(ArchivAnsichtenUi, CalendarCellsDetailsAndMenu)
{
    TagZeile(1, 100, 0, 3, Dt(2024, 5, 6, 22), Dt(2024, 5, 7, 2), 8, QStringLiteral("M_x.DDD"));
    TagZeile(2, 100, 0, 3, Dt(2024, 5, 7, 8), Dt(2024, 5, 7, 9), 8, QStringLiteral("M_y_REP.DDD"));
    SDatei(50, 3, Dt(2024, 5, 20, 8), Dt(2024, 5, 20, 12), QStringLiteral("S_1.DDD"));

    TfoShowArchiv w(Sitzung(), nullptr, &m_connection);
    TRecAnzeigedaten d;
    d.VonSatzart = d.BisSatzart = 100;
    d.ID = 3;
    d.Art = -1;
    d.Schluessel = QStringLiteral(" WDB123 ");
    d.Bezeichnung = QStringLiteral("K-AB 1");
    d.ArchivFaellig = Dt(2024, 5, 28);
    w.SetAnzeigedaten(d);
    EXPECT_EQ(control<QLabel>(&w, QStringLiteral("paBereich"))->text(),
              QStringLiteral("Fahrzeugeinheit"));
    EXPECT_EQ(control<QLabel>(&w, QStringLiteral("laInfo1Caption"))->text(),
              QStringLiteral("VIN: "));
    EXPECT_EQ(control<QLabel>(&w, QStringLiteral("laInfo1Text"))->text(),
              QStringLiteral(" WDB123"));
    EXPECT_EQ(control<QLabel>(&w, QStringLiteral("laInfo2Caption"))->text(),
              QStringLiteral("Kennzeichen: "));
    w.SetPeriode(Dt(2024, 5, 1), Dt(2024, 5, 31));
    w.show();
    QApplication::processEvents();
    ASSERT_TRUE(w.DatenAnzeigen());
    EXPECT_TRUE(control<QLabel>(&w, QStringLiteral("paFE_SDateien"))->isVisibleTo(&w));
    control<QTableView>(&w, QStringLiteral("sgArchiv"))->resize(1000, 200);
    QApplication::processEvents();
    const QImage bild =
        control<QTableView>(&w, QStringLiteral("sgArchiv"))->viewport()->grab().toImage();
    // Row 1 = May; column = day + 1.
    EXPECT_EQ(Pixel(control<QTableView>(&w, QStringLiteral("sgArchiv")), bild, 1, 7, 3, 3),
              QColor(0xFF, 0xFF, 0x00)); // 6 May
    EXPECT_EQ(Pixel(control<QTableView>(&w, QStringLiteral("sgArchiv")), bild, 1, 8, 3, 1),
              QColor(0x80, 0x00, 0x00)); // 7 May, _REP band
    EXPECT_EQ(Pixel(control<QTableView>(&w, QStringLiteral("sgArchiv")), bild, 1, 8, 3, 8),
              QColor(0x00, 0x80, 0x00)); // two files
    EXPECT_EQ(Pixel(control<QTableView>(&w, QStringLiteral("sgArchiv")), bild, 1, 21, 3, 3),
              QColor(0x00, 0x00, 0xFF)); // S-file
    EXPECT_EQ(Pixel(control<QTableView>(&w, QStringLiteral("sgArchiv")), bild, 1, 29, 3, 3),
              QColor(0xFF, 0x00, 0x00)); // "!"
    EXPECT_EQ(Pixel(control<QTableView>(&w, QStringLiteral("sgArchiv")), bild, 1, 10, 3, 3),
              QColor(0xE6, 0xE6, 0xE6)); // 9 May, Thu
    EXPECT_EQ(Pixel(control<QTableView>(&w, QStringLiteral("sgArchiv")), bild, 1, 5, 3, 3),
              QColor(0xD6, 0xD6, 0xD6)); // 4 May, Sat

    w.showDetails(1, 29);
    EXPECT_EQ(control<QLabel>(&w, QStringLiteral("paHinweis"))->text(),
              QStringLiteral("Archivierung ist fällig!"));
    w.showDetails(1, 8);
    // The day's earliest piece begins at 00:00 of Tuesday 7 May (the download over midnight).
    EXPECT_EQ(control<QLabel>(&w, QStringLiteral("paWochentag"))->text(),
              QStringLiteral("Dienstag"));
    QStringList dateien =
        control<QLabel>(&w, QStringLiteral("laArchivdateien"))->text().split(QLatin1Char('\n'));
    dateien.sort();
    EXPECT_EQ(dateien, (QStringList{QStringLiteral("M:M_x.DDD"), QStringLiteral("M:M_y_REP.DDD")}));
    w.showDetails(1, 0);
    EXPECT_TRUE(control<QLabel>(&w, QStringLiteral("paHinweis"))->text().isEmpty());

    ASSERT_TRUE(w.prepareMenu(1, 8));
    ASSERT_EQ(w.Menue().Dateien.size(), 2);
    for (QAction *a : w.Menue().Dateien) {
        ASSERT_TRUE(a->menu());
        const QList<QAction *> unter = a->menu()->actions();
        ASSERT_EQ(unter.size(), 2);
        EXPECT_EQ(unter[0]->text(), QStringLiteral("Laden"));
        EXPECT_EQ(unter[1]->text(), QStringLiteral("als Schaublatt anzeigen"));
    }
    EXPECT_FALSE(w.Menue().pmSonstigeZeiten->isVisible());
    EXPECT_FALSE(w.Menue().pmTaetigkeitsprotokoll->isEnabled());
    // The month column is no day: no file items.
    EXPECT_FALSE(w.prepareMenu(1, 0));
    EXPECT_TRUE(w.Menue().Dateien.isEmpty());

    // The navigation of the chart-disc view: "next" from 7 May finds the S-file of 20 May, and
    // from there nothing follows.
    control<QTableView>(&w, QStringLiteral("sgArchiv"))
        ->setCurrentIndex(
            control<QTableView>(&w, QStringLiteral("sgArchiv"))->model()->index(1, 8));
    EXPECT_EQ(w.Navigiere(3, Dt(2024, 5, 7)), 0);
    EXPECT_EQ(control<QTableView>(&w, QStringLiteral("sgArchiv"))->currentIndex().column(), 21);
    EXPECT_EQ(w.Navigiere(3, Dt(2024, 5, 20)), -1);
    EXPECT_EQ(w.Navigiere(1, Dt(2024, 5, 20)), 0);
    EXPECT_EQ(control<QTableView>(&w, QStringLiteral("sgArchiv"))->currentIndex().column(), 7);

    // The check of the period.
    w.SetPeriode(Dt(2024, 3, 15), Dt(2024, 3, 10));
    EXPECT_FALSE(w.CheckPlausibilitaet());
    EXPECT_EQ(w.Fehlertexte(), QStringList{MessageText(50)});
    w.SetPeriode(Dt(2021, 1, 1), Dt(2024, 2, 29));
    EXPECT_FALSE(w.CheckPlausibilitaet());
    EXPECT_EQ(w.Fehlertexte(), QStringList{MessageText(51)});
    w.SetPeriode(Dt(2021, 1, 1), Dt(2023, 12, 31));
    EXPECT_TRUE(w.CheckPlausibilitaet());
}

// "Laden" over data not yet archived asks (008): No keeps the held data; Yes shows the archived
// file in the file viewer and leaves the holder loaded and archived.
TEST_P(ArchivAnsichtenUi, LoadAsksBeforeReplacingUnarchivedData)
{
    const QByteArray fe = ArchivTestdaten::Datei(QStringLiteral("vu-gen1-a.ddd"));
    auto h = Halter();
    ASSERT_TRUE(LadeFE(*h, writeOut(QStringLiteral("download.ddd"), fe)));
    ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
        << m_fehler.join(QLatin1Char('\n')).toStdString();
    const int id = Anzahl(QStringLiteral("SELECT ID FROM FAHRZEUGE WHERE VIN = :V"),
                          {QStringLiteral("LZYTCTE60F1047099")});
    ASSERT_TRUE(LadeFE(*h, writeOut(QStringLiteral("wieder.ddd"), fe)));
    ASSERT_TRUE(h->HatDaten());
    ASSERT_FALSE(h->IsArchiviert());

    ArchiveViewInputs inputs{h.get()};
    inputs.OnLadeArchivdatei = ShowArchiveFile;
    TfoShowArchiv w(Sitzung(), nullptr, &m_connection, inputs);
    TRecAnzeigedaten d;
    d.VonSatzart = d.BisSatzart = 100;
    d.ID = id;
    d.Art = -1;
    w.SetAnzeigedaten(d);
    w.SetPeriode(Dt(2022, 8, 1), Dt(2022, 9, 30));
    ASSERT_TRUE(w.DatenAnzeigen());
    THvbQuery q;
    q.SetConnection(&m_connection);
    q.SetSQL(QStringLiteral("SELECT MAX(Datum) AS D FROM TAGE WHERE ID_Fahrzeug = :I"));
    q.ParamByName(QStringLiteral("I")).SetAsInteger(id);
    ASSERT_TRUE(q.Open());
    const double tag = std::floor(q.FieldByName(QStringLiteral("D")).AsDateTime());
    ASSERT_GE(tag, Dt(2022, 8, 1));
    int zeile = -1, spalte = -1;
    ASSERT_TRUE(w.Kalender().ZelleVon(tag, zeile, spalte));
    ASSERT_TRUE(w.Kalender().Zelle(zeile, spalte)->Tag);
    ASSERT_TRUE(w.prepareMenu(zeile, spalte));
    ASSERT_EQ(w.Menue().Dateien.size(), 1);
    QAction *laden = w.Menue().Dateien[0]->menu()->actions().value(0);
    ASSERT_NE(laden, nullptr);

    const TViewerSchliesser schliesser;
    m_answers->setAnswer(mrNo);
    laden->trigger();
    EXPECT_EQ(Nummern(), QStringList{QStringLiteral("(008)")});
    EXPECT_TRUE(schliesser.Dateien.isEmpty());
    EXPECT_FALSE(h->IsArchiviert()) << "No leaves the held data untouched";

    m_answers->clear();
    m_answers->setAnswer(mrYes);
    laden->trigger();
    EXPECT_EQ(Nummern(), QStringList{QStringLiteral("(008)")});
    ASSERT_EQ(schliesser.Dateien.size(), 1);
    EXPECT_EQ(QFileInfo(schliesser.Dateien[0]).fileName(),
              QStringLiteral("M_20220907_100925_E-5104JNL_LZYTCTE60F1047099.DDD"));
    EXPECT_TRUE(h->HatDaten());
    EXPECT_TRUE(h->IsArchiviert());
}

// Stored copies (archiving target "database" in the tenant's settings) are written into the
// user's temporary folder while the calendar is open and are gone after it closed.
TEST_P(ArchivAnsichtenUi, TempCopiesGoneAfterClose)
{
    TagZeile(1, 300, 7, 0, Dt(2024, 5, 6, 8), Dt(2024, 5, 6, 9), 4, QStringLiteral("CR_kopie.DDD"),
             QByteArray("INHALT"));
    {
        tuEinstellungen e(&m_connection);
        TRecEinstellungenAllgemein a = e.GetEinstellungenAllgemein(1, m_benutzer);
        a.Mandant = 1;
        a.Benutzer = m_benutzer;
        a.Archivierungsziel = 1;
        e.SetEinstellungenAllgemein(a);
        ASSERT_EQ(e.GetEinstellungenAllgemein(1, m_benutzer).Archivierungsziel, 1);
    }
    const QString kopie = GetTempVerzeichnis(m_benutzer) + QStringLiteral("CR_kopie.DDD");
    TfoShowArchiv w(Sitzung(), nullptr, &m_connection);
    TRecAnzeigedaten d;
    d.VonSatzart = 200;
    d.BisSatzart = 400;
    d.ID = 7;
    d.Art = 1;
    w.SetAnzeigedaten(d);
    bool warDa = false;
    QString datei;
    QTimer::singleShot(0, &w, [&] {
        // Runs once the window is shown; the load is queued behind it.
        QTimer::singleShot(300, &w, [&] {
            warDa = QFileInfo::exists(kopie);
            int z, s;
            if (w.Kalender().ZelleVon(Dt(2024, 5, 6), z, s) && w.Kalender().Zelle(z, s)->Tag)
                datei = ArchivAnzeige::Dateien(*w.Kalender().Zelle(z, s)->Tag).front().Pfad;
            w.done(0);
        });
    });
    w.SetDatum(Dt(2024, 5, 6));
    EXPECT_TRUE(warDa);
    EXPECT_EQ(datei, kopie);
    EXPECT_FALSE(QFileInfo::exists(kopie));
}

// The overview: pages with tab captions, search across pages, (111) and the question and (357)
// of a search outside the range; the day cells only for the rows of the shown page.
TEST_P(ArchivAnsichtenUi, OverviewPagesSearchAndMessages)
{
    TfoArchivUebersicht leer(Sitzung(), nullptr, &m_connection);
    leer.SetBereich(0);
    EXPECT_EQ(leer.windowTitle(), QStringLiteral("DRO|VANA Archivübersicht Fahrzeuge [04020]"));
    leer.Vorbereiten();
    control<QSpinBox>(&leer, QStringLiteral("edAnzZeilenProSeite"))->setValue(0);
    EXPECT_FALSE(leer.DatenAnzeigen());
    EXPECT_EQ(leer.Fehlertexte(), QStringList{MessageText(111)});

    for (int i = 1; i <= 65; ++i)
        Einfuegen(
            QStringLiteral("FAHRZEUGE"),
            {{QStringLiteral("ID"), i},
             {QStringLiteral("Mandant"), 1},
             {QStringLiteral("VIN"), QStringLiteral("VIN%1").arg(i, 14, 10, QLatin1Char('0'))},
             {QStringLiteral("RegLand"), 0x0D},
             {QStringLiteral("RegNr"), QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0'))},
             {QStringLiteral("ArchivFahrzeug"), 1}});
    TagZeile(1, 100, 0, 1, Dt(2024, 5, 6, 8), Dt(2024, 5, 6, 9), 8, QStringLiteral("M_1.DDD"));
    TagZeile(2, 100, 0, 40, Dt(2024, 5, 6, 8), Dt(2024, 5, 6, 9), 8, QStringLiteral("M_40.DDD"));

    TfoArchivUebersicht w(Sitzung(), nullptr, &m_connection);
    w.SetBereich(0);
    w.SetMonatJahr(Dt(2024, 5, 17));
    w.Vorbereiten();
    EXPECT_FALSE(control<QComboBox>(&w, QStringLiteral("cbSuchen"))->isEnabled());
    EXPECT_EQ(control<QComboBox>(&w, QStringLiteral("cbVon"))->count(), 65);
    control<QSpinBox>(&w, QStringLiteral("edAnzZeilenProSeite"))->setValue(30);
    control<QSpinBox>(&w, QStringLiteral("edSeitenInfo"))->setValue(3);
    w.show();
    ASSERT_TRUE(w.DatenAnzeigen()) << w.Fehlertexte().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(control<QTabBar>(&w, QStringLiteral("tcSeiten"))->count(), 3);
    EXPECT_EQ(control<QTabBar>(&w, QStringLiteral("tcSeiten"))->tabText(0),
              QStringLiteral("R00-R03"));
    EXPECT_EQ(control<QTabBar>(&w, QStringLiteral("tcSeiten"))->tabText(2),
              QStringLiteral("R06-R06"));
    EXPECT_EQ(w.Gitter().Spalten(), 31 + 12);
    EXPECT_TRUE(control<QComboBox>(&w, QStringLiteral("cbSuchen"))->isEnabled());
    // Day cells of page 1 only: vehicle 1 has its day, vehicle 40 (page 2) is not read.
    const int spalte = w.Gitter().SpalteVonDatum(Dt(2024, 5, 6));
    ASSERT_TRUE(w.Gitter().Zeilen[0].Zellen[std::size_t(spalte)].Tag);
    control<QTableView>(&w, QStringLiteral("sgArchiv"))->resize(1000, 400);
    QApplication::processEvents();
    const QImage bild =
        control<QTableView>(&w, QStringLiteral("sgArchiv"))->viewport()->grab().toImage();
    EXPECT_EQ(Pixel(control<QTableView>(&w, QStringLiteral("sgArchiv")), bild, 1, spalte, 2, 2),
              QColor(0xFF, 0xFF, 0x00));
    EXPECT_EQ(Pixel(control<QTableView>(&w, QStringLiteral("sgArchiv")), bild, 2, spalte, 2, 2),
              QColor(0xE6, 0xE6, 0xE6));

    // Search for the 65th vehicle: third tab, fifth row.
    control<QComboBox>(&w, QStringLiteral("cbSuchen"))->setCurrentIndex(64);
    ASSERT_TRUE(w.search());
    EXPECT_EQ(control<QTabBar>(&w, QStringLiteral("tcSeiten"))->currentIndex(), 2);
    EXPECT_EQ(control<QTableView>(&w, QStringLiteral("sgArchiv"))->currentIndex().row(), 5);
    // Vehicle 40 on the second tab: its day is read with its page.
    control<QComboBox>(&w, QStringLiteral("cbSuchen"))->setCurrentIndex(39);
    ASSERT_TRUE(w.search());
    EXPECT_EQ(control<QTabBar>(&w, QStringLiteral("tcSeiten"))->currentIndex(), 1);
    EXPECT_TRUE(w.Gitter().Zeilen[9].Zellen[std::size_t(spalte)].Tag);

    // A range R010..R012: searching R050 asks; No gives (357), Yes reads all and finds it.
    control<QCheckBox>(&w, QStringLiteral("cbAuswahl"))->setChecked(true);
    control<QComboBox>(&w, QStringLiteral("cbVon"))->setCurrentIndex(9);
    control<QComboBox>(&w, QStringLiteral("cbBis"))->setCurrentIndex(11);
    ASSERT_TRUE(w.DatenAnzeigen());
    EXPECT_EQ(w.Gitter().Zeilen.size(), 3u);
    control<QComboBox>(&w, QStringLiteral("cbSuchen"))->setCurrentIndex(49);
    m_answers->setAnswer(mrNo);
    EXPECT_FALSE(w.search());
    EXPECT_EQ(m_answers->texts(),
              QStringList{
                  QStringLiteral("Suchbegriff nicht im gewählten Bereich !\n\nSoll in allen Daten "
                                 "gesucht werden ?")});
    EXPECT_EQ(w.Fehlertexte(), QStringList{MessageText(357)});
    m_answers->setAnswer(mrYes);
    ASSERT_TRUE(w.search());
    EXPECT_FALSE(control<QCheckBox>(&w, QStringLiteral("cbAuswahl"))->isChecked());
    EXPECT_EQ(control<QTabBar>(&w, QStringLiteral("tcSeiten"))->currentIndex(), 1);
    EXPECT_EQ(control<QTableView>(&w, QStringLiteral("sgArchiv"))->currentIndex().row(), 20);

    // The range check.
    control<QCheckBox>(&w, QStringLiteral("cbAuswahl"))->setChecked(true);
    control<QComboBox>(&w, QStringLiteral("cbVon"))->setCurrentIndex(20);
    control<QComboBox>(&w, QStringLiteral("cbBis"))->setCurrentIndex(3);
    EXPECT_FALSE(w.DatenAnzeigen());
    EXPECT_EQ(w.Fehlertexte(), QStringList{MessageText(91)});

    // A month change greys the cells and keeps the rows until the next display.
    control<QCheckBox>(&w, QStringLiteral("cbAuswahl"))->setChecked(false);
    ASSERT_TRUE(w.DatenAnzeigen());
    ASSERT_TRUE(w.Gitter().Zeilen[0].Zellen[std::size_t(spalte)].Tag);
    w.SetMonatJahr(Dt(2024, 6, 1));
    EXPECT_EQ(w.Gitter().Zeilen.size(), 30u);
    EXPECT_EQ(w.Gitter().Zeilen[0].Zellen[std::size_t(spalte)].Farbe, 0xE6E6E6u);
    // A new opening starts empty with the search off; the selection keeps its values.
    w.Vorbereiten();
    EXPECT_TRUE(w.Gitter().Zeilen.empty());
    EXPECT_FALSE(control<QComboBox>(&w, QStringLiteral("cbSuchen"))->isEnabled());
    EXPECT_EQ(control<QTabBar>(&w, QStringLiteral("tcSeiten"))->count(), 0);
    EXPECT_EQ(control<QSpinBox>(&w, QStringLiteral("edAnzZeilenProSeite"))->value(), 30);
}

// A double click on a row opens the calendar of that row around the clicked day; the
// overview's stored copies are removed when it closes.
TEST_P(ArchivAnsichtenUi, OverviewOpensTheCalendarAndRemovesItsCopiesOnClose)
{
    KarteAbel(Dt(2024, 5, 20));
    TagZeile(1, 300, 7, 0, Dt(2024, 5, 6, 8), Dt(2024, 5, 6, 9), 4, QStringLiteral("CR_u.DDD"),
             QByteArray("INHALT"));
    {
        tuEinstellungen e(&m_connection);
        TRecEinstellungenAllgemein a = e.GetEinstellungenAllgemein(1, m_benutzer);
        a.Mandant = 1;
        a.Benutzer = m_benutzer;
        a.Archivierungsziel = 2;
        e.SetEinstellungenAllgemein(a);
    }
    const QString kopie = GetTempVerzeichnis(m_benutzer) + QStringLiteral("CR_u.DDD");
    QStringList dispo;
    ArchiveViewInputs inputs;
    inputs.OnDisposition = [&dispo](const QString &karte, double von, double bis) {
        dispo << karte << DatumToStr(von) << DatumToStr(bis);
    };
    const auto fenster = Uebersicht(1, inputs);
    ASSERT_FALSE(HasFailure());
    TfoArchivUebersicht &w = *fenster;
    ASSERT_EQ(w.Gitter().Zeilen.size(), 1u);
    EXPECT_EQ(w.Gitter().Zeilen[0].Name, QStringLiteral("Abel, Ute"));
    EXPECT_TRUE(QFileInfo::exists(kopie));
    const int spalte = w.Gitter().SpalteVonDatum(Dt(2024, 5, 6));
    // The card expiry of 20 May with the tenant's lead days: "X" and ">".
    const int x = w.Gitter().SpalteVonDatum(Dt(2024, 5, 20));
    EXPECT_EQ(w.Gitter().Zeilen[0].Zellen[std::size_t(x)].Text, QStringLiteral("X"));
    w.showDetails(1, x);
    EXPECT_EQ(control<QLabel>(&w, QStringLiteral("paHinweis"))->text(),
              QStringLiteral("Karte verfällt!"));

    // "Disposition" opens the four weeks up to the day, through the opener's window.
    ASSERT_TRUE(w.prepareMenu(1, spalte));
    ASSERT_TRUE(w.Menue().pmDisposition->isEnabled());
    control<QTableView>(&w, QStringLiteral("sgArchiv"))
        ->setCurrentIndex(
            control<QTableView>(&w, QStringLiteral("sgArchiv"))->model()->index(1, spalte));
    w.Menue().pmDisposition->trigger();
    EXPECT_EQ(dispo, (QStringList{QStringLiteral("DF00000000000007"), DatumToStr(Dt(2024, 4, 8)),
                                  DatumToStr(Dt(2024, 5, 6))}));

    QString bereich, name;
    bool kalenderDispo = false;
    double von = 0, bis = 0;
    TestKit::ModalAnswer<TfoShowArchiv> suche([&](TfoShowArchiv *k) {
        bereich = control<QLabel>(k, QStringLiteral("paBereich"))->text();
        name = control<QLabel>(k, QStringLiteral("laInfo2Text"))->text();
        von = control<TDatumEdit>(k, QStringLiteral("edDatumVon"))->Value();
        bis = control<TDatumEdit>(k, QStringLiteral("edDatumBis"))->Value();
        int zeile = 0, tag = 0;
        kalenderDispo = k->Kalender().ZelleVon(Dt(2024, 5, 6), zeile, tag) &&
                        k->prepareMenu(zeile, tag) && k->Menue().pmDisposition->isEnabled();
        k->done(0);
    });
    w.openCalendar(1, spalte);
    EXPECT_TRUE(suche.came());
    EXPECT_EQ(bereich, QStringLiteral("Fahrerkarte"));
    EXPECT_TRUE(kalenderDispo) << "the calendar opens the disposition as well";
    EXPECT_EQ(name, QStringLiteral(" Abel, Ute"));
    EXPECT_EQ(von, Dt(2023, 11, 1));  // 180 days before 6 May 2024: 8 November 2023
    EXPECT_EQ(bis, Dt(2024, 11, 30)); // 180 days after: 2 November 2024
    EXPECT_TRUE(QFileInfo::exists(kopie)) << "the overview is still open";
    w.done(0);
    EXPECT_FALSE(QFileInfo::exists(kopie));

    const auto ohne = Uebersicht(1);
    ASSERT_TRUE(ohne->prepareMenu(1, spalte));
    EXPECT_FALSE(ohne->Menue().pmDisposition->isEnabled()) << "no disposition window handed over";
    ohne->done(0);
}

// "Auswertung S-Dateien" on a vehicle's day hands the vehicle and that day to the opener's
// status-file evaluation.
TEST_P(ArchivAnsichtenUi, VehicleDayOpensTheStatusFileEvaluation)
{
    Einfuegen(QStringLiteral("FAHRZEUGE"),
              {{QStringLiteral("ID"), 5},
               {QStringLiteral("Mandant"), 1},
               {QStringLiteral("VIN"), QStringLiteral("VIN00000000000005")},
               {QStringLiteral("RegLand"), 0x0D},
               {QStringLiteral("RegNr"), QStringLiteral("A5")},
               {QStringLiteral("ArchivFahrzeug"), 1},
               {QStringLiteral("ErfDatum"), Dt(2020, 1, 1)}},
              {QStringLiteral("ErfDatum")});
    SDatei(1, 5, Dt(2024, 5, 6, 8), Dt(2024, 5, 6, 9), QStringLiteral("S_5.DDD"));
    {
        const auto ohne = Uebersicht(0);
        ASSERT_EQ(ohne->Gitter().Zeilen.size(), 1u);
        ASSERT_TRUE(ohne->prepareMenu(1, ohne->Gitter().SpalteVonDatum(Dt(2024, 5, 6))));
        EXPECT_FALSE(ohne->Menue().pmAuswertungSDateien->isEnabled())
            << "no evaluation handed over";
        ohne->done(0);
    }
    std::vector<std::tuple<int, double, double>> aufrufe;
    ArchiveViewInputs inputs;
    inputs.OnAuswertungSDateien = [&aufrufe](const TRecVorgabenListenauswahl &v) {
        aufrufe.emplace_back(v.ID, v.DatumVon, v.DatumBis);
    };
    const auto fenster = Uebersicht(0, inputs);
    TfoArchivUebersicht &w = *fenster;
    ASSERT_EQ(w.Gitter().Zeilen.size(), 1u);
    const int spalte = w.Gitter().SpalteVonDatum(Dt(2024, 5, 6));
    ASSERT_TRUE(w.prepareMenu(1, spalte));
    ASSERT_TRUE(w.Menue().pmAuswertungSDateien->isEnabled());
    control<QTableView>(&w, QStringLiteral("sgArchiv"))
        ->setCurrentIndex(
            control<QTableView>(&w, QStringLiteral("sgArchiv"))->model()->index(1, spalte));
    w.Menue().pmAuswertungSDateien->trigger();
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0], std::make_tuple(5, Dt(2024, 5, 6), Dt(2024, 5, 6)));
    // Off the day cells nothing is handed over.
    control<QTableView>(&w, QStringLiteral("sgArchiv"))
        ->setCurrentIndex(
            control<QTableView>(&w, QStringLiteral("sgArchiv"))->model()->index(1, 0));
    w.Menue().pmAuswertungSDateien->trigger();
    EXPECT_EQ(aufrufe.size(), 1u);
    w.done(0);
}

// A day naming a file that is not in the archive is listed with its stored name; "Laden" says
// (068) and shows nothing.
TEST_P(ArchivAnsichtenUi, LoadingAMissingFileSays068)
{
    TagZeile(1, 100, 0, 3, Dt(2024, 5, 6, 8), Dt(2024, 5, 6, 9), 8, QStringLiteral("M_fehlt.DDD"));
    TDTGDaten halter(&m_connection);
    ArchiveViewInputs inputs{&halter};
    inputs.OnLadeArchivdatei = ShowArchiveFile;
    TfoShowArchiv w(Sitzung(), nullptr, &m_connection, inputs);
    TRecAnzeigedaten d;
    d.VonSatzart = d.BisSatzart = 100;
    d.ID = 3;
    d.Art = -1;
    w.SetAnzeigedaten(d);
    w.SetPeriode(Dt(2024, 5, 1), Dt(2024, 5, 31));
    ASSERT_TRUE(w.DatenAnzeigen());
    ASSERT_TRUE(w.prepareMenu(1, 7));
    ASSERT_EQ(w.Menue().Dateien.size(), 1);
    EXPECT_EQ(w.Menue().Dateien[0]->text(), QStringLiteral("Datei \"M:M_fehlt.DDD\""));
    const TViewerSchliesser schliesser;
    w.Menue().Dateien[0]->menu()->actions().value(0)->trigger();
    EXPECT_EQ(Nummern(), QStringList{QStringLiteral("(068)")});
    EXPECT_TRUE(schliesser.Dateien.isEmpty());
    EXPECT_FALSE(halter.HatDaten());
}

// The day numbers of the overview's header each stand whole inside their own column: a cell
// paints its text between margins of two pixels (which show only the header's grey), and the
// text cut at those margins would lose digits.
TEST_P(ArchivAnsichtenUi, OverviewDayNumbersStayInsideTheirColumns)
{
    Einfuegen(QStringLiteral("FAHRZEUGE"), {{QStringLiteral("ID"), 1},
                                            {QStringLiteral("Mandant"), 1},
                                            {QStringLiteral("VIN"), QStringLiteral("VIN1")},
                                            {QStringLiteral("RegLand"), 0x0D},
                                            {QStringLiteral("RegNr"), QStringLiteral("R001")},
                                            {QStringLiteral("ArchivFahrzeug"), 1}});
    TfoArchivUebersicht w(Sitzung(), nullptr, &m_connection);
    w.SetBereich(0);
    w.SetMonatJahr(Dt(2024, 5, 17));
    w.Vorbereiten();
    w.show();
    ASSERT_TRUE(w.DatenAnzeigen()) << w.Fehlertexte().join(QLatin1Char('\n')).toStdString();
    const int spalten = w.Gitter().Spalten();
    ASSERT_EQ(spalten, 31 + 12);
    // The whole header at once, as on a screen wide enough for it.
    int breite = 0;
    for (int c = 0; c < spalten; ++c)
        breite += control<QTableView>(&w, QStringLiteral("sgArchiv"))->columnWidth(c) + 1;
    control<QTableView>(&w, QStringLiteral("sgArchiv"))
        ->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    control<QTableView>(&w, QStringLiteral("sgArchiv"))
        ->setFixedWidth(breite +
                        2 * control<QTableView>(&w, QStringLiteral("sgArchiv"))->frameWidth() + 10);
    QApplication::processEvents();
    const QImage bild =
        control<QTableView>(&w, QStringLiteral("sgArchiv"))->viewport()->grab().toImage();
    const QColor grau(0x80, 0x80, 0x80);
    for (int c = 2; c < spalten; ++c) {
        const QString tag = control<QTableView>(&w, QStringLiteral("sgArchiv"))
                                ->model()
                                ->index(0, c)
                                .data()
                                .toString();
        SCOPED_TRACE(tag.toStdString());
        const QRect r =
            control<QTableView>(&w, QStringLiteral("sgArchiv"))
                ->visualRect(
                    control<QTableView>(&w, QStringLiteral("sgArchiv"))->model()->index(0, c));
        ASSERT_TRUE(bild.rect().contains(r));
        EXPECT_LE(control<QTableView>(&w, QStringLiteral("sgArchiv"))
                      ->fontMetrics()
                      .horizontalAdvance(tag),
                  r.width() - 2 * 2)
            << "the number is cut to its " << r.width() << "-pixel column";
        int innen = 0, amRand = 0; // pixels of ink inside, in the margins
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (bild.pixelColor(x, y) != grau)
                    ++(x < r.left() + 2 || x > r.right() - 2 ? amRand : innen);
        EXPECT_GT(innen, 0) << "no number painted";
        EXPECT_EQ(amRand, 0) << "the number reaches the margins of its " << r.width()
                             << "-pixel column";
    }
}

// The legend of the overview by area: card entries for cards, calibration entries for
// vehicles, no GPS/D8 picture for workshop cards, the EU note in the default language.
// The main window keeps one overview for both areas: shown for the vehicles after the driver
// cards, it keeps the vehicles' caption through a key press and shows none of the card's day.
TEST_P(ArchivAnsichtenUi, OverviewOfOneAreaKeepsNothingOfTheOther)
{
    KarteAbel();
    TagZeile(1, 300, 7, 0, Dt(2024, 5, 6, 8), Dt(2024, 5, 6, 9), 4, QStringLiteral("CR_u.DDD"));
    Einfuegen(QStringLiteral("FAHRZEUGE"), {{QStringLiteral("ID"), 3},
                                            {QStringLiteral("Mandant"), 1},
                                            {QStringLiteral("VIN"), QStringLiteral("WDB123")},
                                            {QStringLiteral("RegLand"), 0x0D},
                                            {QStringLiteral("RegNr"), QStringLiteral("K-AB 1")},
                                            {QStringLiteral("ArchivFahrzeug"), 1}});
    TagZeile(2, 100, 0, 3, Dt(2024, 5, 7, 8), Dt(2024, 5, 7, 9), 8, QStringLiteral("M_y.DDD"));
    const auto fenster = Uebersicht(1);
    ASSERT_FALSE(HasFailure());
    TfoArchivUebersicht &w = *fenster;
    w.showDetails(1, w.Gitter().SpalteVonDatum(Dt(2024, 5, 6)));
    ASSERT_FALSE(control<QLabel>(&w, QStringLiteral("paWochentag"))->text().isEmpty());
    QTest::keyClick(&w, Qt::Key_Shift);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("DRO|VANA Archivübersicht Fahrerkarte [04020]"));

    w.SetBereich(0);
    w.Vorbereiten();
    ASSERT_TRUE(w.DatenAnzeigen()) << w.Fehlertexte().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w.Gitter().Zeilen.size(), 1u);
    for (const char *name : {"paWochentag", "paBeginn", "paEnde", "paHinweis", "laArchivdateien"})
        EXPECT_EQ(control<QLabel>(&w, QString::fromLatin1(name))->text(), QString()) << name;
    QTest::keyClick(&w, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("DRO|VANA Archivübersicht Fahrzeuge [04020]"));
}

TEST_P(ArchivAnsichtenUi, OverviewLegendByArea)
{
    TfoArchivUebersicht w(Sitzung(), nullptr, &m_connection);
    const auto sichtbar = [&w](const char *name) {
        QWidget *c = w.findChild<QWidget *>(QLatin1String(name));
        return c && c->isVisibleTo(&w);
    };
    struct Fall
    {
        int bereich;
        bool karte, kalibrierung, gps;
    };
    for (const Fall &f : std::vector<Fall>{
             {0, false, true, true}, {1, true, false, true}, {2, true, false, false}}) {
        SCOPED_TRACE(f.bereich);
        w.SetBereich(f.bereich);
        for (const char *n : {"stGueltigBis", "stGueltigBisMitVorlauf", "stKartendatenAusFE",
                              "stKartendatenAusLeser", "stSonstigeZeiten"})
            EXPECT_EQ(sichtbar(n), f.karte) << n;
        for (const char *n : {"stNextKalDatum", "stNextKalDatumMitVorlauf"})
            EXPECT_EQ(sichtbar(n), f.kalibrierung) << n;
        EXPECT_EQ(sichtbar("im_GPS_D8_Daten"), f.gps);
        EXPECT_FALSE(sichtbar("paFE_SDateien"));
        EXPECT_TRUE(sichtbar("stArchivdateiNichtEUkonform"));
        EXPECT_EQ(control<QComboBox>(&w, QStringLiteral("cbSortierung"))->count(), 3);
        EXPECT_EQ(control<QComboBox>(&w, QStringLiteral("cbSortierung"))->itemText(0),
                  f.bereich == 0 ? QStringLiteral("nach Kennzeichen")
                                 : QStringLiteral("nach Name"));
    }
}

// The calendar keeps its period per user; opened for one day from the overview it neither
// takes nor stores it.
TEST_P(ArchivAnsichtenUi, CalendarKeepsItsPeriodPerUser)
{
    ASSERT_TRUE(Exec(findTable(QStringLiteral("PROPERTIES"))->CreateSQL));
    TRecAnzeigedaten d;
    d.VonSatzart = 200;
    d.BisSatzart = 400;
    d.ID = 7;
    d.Art = 1;
    const auto openEntry = [&](double setItemText, double tag) {
        TfoShowArchiv w(Sitzung(), nullptr, &m_connection);
        w.SetAnzeigedaten(d);
        double gezeigt = 0;
        QTimer::singleShot(100, &w, [&] {
            gezeigt = control<TDatumEdit>(&w, QStringLiteral("edDatumVon"))->Value();
            if (setItemText > 0)
                w.SetPeriode(setItemText, setItemText + 40);
            w.done(0);
        });
        if (tag > 0)
            w.SetDatum(tag);
        else
            w.Aktualisieren();
        return gezeigt;
    };
    double heuteVon = 0, heuteBis = 0;
    ShowArchiv::StandardPeriode(Now(), heuteVon, heuteBis);
    EXPECT_EQ(openEntry(Dt(2023, 3, 1), 0), heuteVon) << "nothing stored yet";
    EXPECT_EQ(openEntry(0, 0), Dt(2023, 3, 1));
    EXPECT_EQ(openEntry(Dt(2022, 1, 1), Dt(2024, 5, 6)), Dt(2023, 11, 1));
    EXPECT_EQ(openEntry(0, 0), Dt(2023, 3, 1)) << "the day's window stored nothing";
}

// Nothing stored yet: a vehicle whose last activity lies years back opens on the months of its
// data, not on today's.
TEST_P(ArchivAnsichtenUi, CalendarWithoutAStoredPeriodOpensAroundTheLastActivity)
{
    ASSERT_TRUE(Exec(findTable(QStringLiteral("PROPERTIES"))->CreateSQL));
    TRecAnzeigedaten d;
    d.VonSatzart = 100;
    d.BisSatzart = 100;
    d.ID = 7;
    d.Art = -1;
    d.LetzteAktivitaet = Dt(2016, 3, 15);
    TfoShowArchiv w(Sitzung(), nullptr, &m_connection);
    w.SetAnzeigedaten(d);
    double von = 0, bis = 0;
    QTimer::singleShot(100, &w, [&] {
        von = control<TDatumEdit>(&w, QStringLiteral("edDatumVon"))->Value();
        bis = control<TDatumEdit>(&w, QStringLiteral("edDatumBis"))->Value();
        w.done(0);
    });
    w.Aktualisieren();
    // 180 days before the 15th of March 2016 is the 17th of September 2015, 180 days after it
    // the 11th of September 2016.
    EXPECT_EQ(von, Dt(2015, 9, 1));
    EXPECT_EQ(std::floor(bis), Dt(2016, 9, 30));
}

// The calendar of a card: "Disposition" on a day cell opens the four weeks up to that day;
// on the month column it stays disabled.
TEST_P(ArchivAnsichtenUi, CalendarOpensTheDisposition)
{
    TagZeile(1, 300, 7, 0, Dt(2024, 5, 6, 8), Dt(2024, 5, 6, 9), 4, QStringLiteral("CR_d.DDD"));
    TRecAnzeigedaten d;
    d.VonSatzart = 200;
    d.BisSatzart = 400;
    d.ID = 7;
    d.Art = 1;
    d.Schluessel = QStringLiteral("DF00000000000007 ");
    QStringList dispo;
    ArchiveViewInputs inputs;
    inputs.OnDisposition = [&dispo](const QString &karte, double von, double bis) {
        dispo << karte << DatumToStr(von) << DatumToStr(bis);
    };
    const auto fenster = Kalender(d, inputs);
    TfoShowArchiv &w = *fenster;
    EXPECT_FALSE(w.prepareMenu(1, 0));
    EXPECT_FALSE(w.Menue().pmDisposition->isEnabled());
    ASSERT_TRUE(w.prepareMenu(1, 16)); // 15 May, no data: the day actions still apply
    ASSERT_TRUE(w.Menue().pmDisposition->isEnabled());
    control<QTableView>(&w, QStringLiteral("sgArchiv"))
        ->setCurrentIndex(
            control<QTableView>(&w, QStringLiteral("sgArchiv"))->model()->index(1, 16));
    w.Menue().pmDisposition->trigger();
    EXPECT_EQ(dispo, (QStringList{QStringLiteral("DF00000000000007"), DatumToStr(Dt(2024, 4, 17)),
                                  DatumToStr(Dt(2024, 5, 15))}));
}

// "Tätigkeitsprotokoll" and "Digitale Daten ändern" hand the card's record number and the
// clicked day as both bounds to the opener's protocol window; only the second asks for the edit
// mode, and only a day with files offers it. Calendar and overview behave alike.
TEST_P(ArchivAnsichtenUi, BothViewsOpenTheActivityProtocolOnTheDay)
{
    KarteAbel();
    TagZeile(1, 300, 7, 0, Dt(2024, 5, 6, 8), Dt(2024, 5, 6, 9), 4, QStringLiteral("CR_p.DDD"));
    struct Aufruf
    {
        int id;
        double von, bis;
        bool aendern;
    };
    std::vector<Aufruf> aufrufe;
    const auto merke = [&aufrufe](const TRecVorgabenListenauswahl &v, bool aendern) {
        aufrufe.push_back({v.ID, v.DatumVon, v.DatumBis, aendern});
    };
    const struct
    {
        const char *fall;
        double tag;
        bool protokoll, aendern;
    } faelle[] = {
        {"a day with a file", Dt(2024, 5, 6), true, true},
        {"a day without files", Dt(2024, 5, 15), true, false},
    };

    // "Digitale Daten ändern" is offered to users of level 5000 and above.
    TRecAnzeigedaten d;
    d.VonSatzart = 200;
    d.BisSatzart = 400;
    d.ID = 7;
    d.Art = 1;
    d.Schluessel = QStringLiteral("DF00000000000007 ");
    {
        const auto ohne = Kalender(d, {}, 5000);
        ASSERT_TRUE(ohne->prepareMenu(1, 7));
        EXPECT_FALSE(ohne->Menue().pmTaetigkeitsprotokoll->isEnabled()) << "no window handed over";
        EXPECT_FALSE(ohne->Menue().pmEditDigitaleDaten->isEnabled());
    }
    ArchiveViewInputs inputs;
    inputs.OnTaetigkeitsprotokoll = merke;
    const auto kalenderFenster = Kalender(d, inputs, 5000);
    TfoShowArchiv &kalender = *kalenderFenster;
    const auto uebersichtFenster = Uebersicht(1, inputs, 5000);
    TfoArchivUebersicht &uebersicht = *uebersichtFenster;
    ASSERT_FALSE(HasFailure());

    struct Ansicht
    {
        const char *name;
        std::function<int(double)> spalte;
        std::function<void(int)> bereite;
        TArchivTagMenue &menue;
        QTableView *gitter;
    };
    const Ansicht ansichten[] = {
        {"calendar", [](double tag) { return 2 + int(tag - Dt(2024, 5, 1)); },
         [&kalender](int spalte) { kalender.prepareMenu(1, spalte); }, kalender.Menue(),
         control<QTableView>(&kalender, QStringLiteral("sgArchiv"))},
        {"overview", [&uebersicht](double tag) { return uebersicht.Gitter().SpalteVonDatum(tag); },
         [&uebersicht](int spalte) { uebersicht.prepareMenu(1, spalte); }, uebersicht.Menue(),
         control<QTableView>(&uebersicht, QStringLiteral("sgArchiv"))},
    };
    for (const auto &f : faelle) {
        for (const Ansicht &a : ansichten) {
            SCOPED_TRACE(std::string(f.fall) + ", " + a.name);
            const int spalte = a.spalte(f.tag);
            a.bereite(spalte);
            EXPECT_EQ(a.menue.pmTaetigkeitsprotokoll->isEnabled(), f.protokoll);
            ASSERT_EQ(a.menue.pmEditDigitaleDaten->isEnabled(), f.aendern);
            a.gitter->setCurrentIndex(a.gitter->model()->index(1, spalte));
            aufrufe.clear();
            a.menue.pmTaetigkeitsprotokoll->trigger();
            if (f.aendern)
                a.menue.pmEditDigitaleDaten->trigger();
            ASSERT_EQ(aufrufe.size(), f.aendern ? 2u : 1u);
            for (std::size_t i = 0; i < aufrufe.size(); ++i) {
                EXPECT_EQ(aufrufe[i].id, 7);
                EXPECT_EQ(aufrufe[i].von, f.tag);
                EXPECT_EQ(aufrufe[i].bis, f.tag);
                EXPECT_EQ(aufrufe[i].aendern, i == 1);
            }
        }
    }
}

// The calendar of a vehicle: "Auswertung S-Dateien" on a day hands the vehicle and that day to
// the opener's status-file evaluation.
TEST_P(ArchivAnsichtenUi, VehicleCalendarOpensTheStatusFileEvaluation)
{
    SDatei(1, 5, Dt(2024, 5, 6, 8), Dt(2024, 5, 6, 9), QStringLiteral("S_5.DDD"));
    TRecAnzeigedaten d;
    d.VonSatzart = 100;
    d.BisSatzart = 199;
    d.ID = 5;
    d.Art = 0;
    int zeile = 0;
    int spalte = 0;
    {
        const auto ohne = Kalender(d);
        ASSERT_TRUE(ohne->Kalender().ZelleVon(Dt(2024, 5, 6), zeile, spalte));
        ASSERT_TRUE(ohne->prepareMenu(zeile, spalte));
        EXPECT_FALSE(ohne->Menue().pmAuswertungSDateien->isEnabled())
            << "no evaluation handed over";
    }
    std::vector<std::tuple<int, double, double>> aufrufe;
    ArchiveViewInputs inputs;
    inputs.OnAuswertungSDateien = [&aufrufe](const TRecVorgabenListenauswahl &v) {
        aufrufe.emplace_back(v.ID, v.DatumVon, v.DatumBis);
    };
    const auto fenster = Kalender(d, inputs);
    TfoShowArchiv &w = *fenster;
    ASSERT_TRUE(w.prepareMenu(zeile, spalte));
    ASSERT_TRUE(w.Menue().pmAuswertungSDateien->isEnabled());
    control<QTableView>(&w, QStringLiteral("sgArchiv"))
        ->setCurrentIndex(
            control<QTableView>(&w, QStringLiteral("sgArchiv"))->model()->index(zeile, spalte));
    w.Menue().pmAuswertungSDateien->trigger();
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0], std::make_tuple(5, Dt(2024, 5, 6), Dt(2024, 5, 6)));
}

} // namespace

// "Sonstige Zeiten" of a card's day in both views: the window of the opener runs for the card
// and the day; what its copy run (the callback) and "Übernehmen" (result 1) stored shows at
// once as "M" in the day's cell.
TEST_P(ArchivAnsichtenUi, BothViewsShowTheOtherTimesTheirWindowStored)
{
    KarteAbel();
    TagZeile(1, 300, 7, 0, Dt(2024, 5, 6, 8), Dt(2024, 5, 6, 9), 4, QStringLiteral("CR_m.DDD"));
    TagZeile(2, 300, 7, 0, Dt(2024, 5, 20, 8), Dt(2024, 5, 20, 9), 4, QStringLiteral("CR_n.DDD"));
    int naechste = 10;
    std::vector<std::pair<int, double>> aufrufe;
    ArchiveViewInputs inputs;
    inputs.OnSonstigeZeiten = [&](const TRecVorgabenListenauswahl &v,
                                  const std::function<void()> &geaendert) {
        aufrufe.emplace_back(v.ID, v.DatumVon);
        // The copy run writes the next day and tells the view; the day itself is saved.
        TagZeile(naechste++, 400, 7, 0, v.DatumVon + 1 + 8 / 24.0, v.DatumVon + 1 + 9 / 24.0);
        geaendert();
        TagZeile(naechste++, 400, 7, 0, v.DatumVon + 8 / 24.0, v.DatumVon + 9 / 24.0);
        return int(mrOk);
    };
    TRecAnzeigedaten d;
    d.VonSatzart = 200;
    d.BisSatzart = 400;
    d.ID = 7;
    d.Art = 1;
    d.Schluessel = QStringLiteral("DF00000000000007 ");
    const auto uebersichtFenster = Uebersicht(1, inputs, 5000);
    TfoArchivUebersicht &uebersicht = *uebersichtFenster;
    ASSERT_FALSE(HasFailure());
    const auto m = [&uebersicht](double tag) {
        const int spalte = uebersicht.Gitter().SpalteVonDatum(tag);
        return uebersicht.Gitter().Zeilen[0].Zellen[std::size_t(spalte)].Text.contains('M');
    };
    EXPECT_FALSE(m(Dt(2024, 5, 6)));
    const int spalte = uebersicht.Gitter().SpalteVonDatum(Dt(2024, 5, 6));
    ASSERT_TRUE(uebersicht.prepareMenu(1, spalte));
    ASSERT_TRUE(uebersicht.Menue().pmSonstigeZeiten->isEnabled());
    auto *gitter = control<QTableView>(&uebersicht, QStringLiteral("sgArchiv"));
    gitter->setCurrentIndex(gitter->model()->index(1, spalte));
    uebersicht.Menue().pmSonstigeZeiten->trigger();
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].first, 7);
    EXPECT_EQ(aufrufe[0].second, Dt(2024, 5, 6));
    EXPECT_TRUE(m(Dt(2024, 5, 6)));
    EXPECT_TRUE(m(Dt(2024, 5, 7)));

    const auto kalenderFenster = Kalender(d, inputs, 5000);
    TfoShowArchiv &kalender = *kalenderFenster;
    const int tag20 = 2 + int(Dt(2024, 5, 20) - Dt(2024, 5, 1));
    EXPECT_FALSE(kalender.Kalender().Zelle(1, tag20)->Text.contains('M'));
    ASSERT_TRUE(kalender.prepareMenu(1, tag20));
    auto *kgitter = control<QTableView>(&kalender, QStringLiteral("sgArchiv"));
    kgitter->setCurrentIndex(kgitter->model()->index(1, tag20));
    kalender.Menue().pmSonstigeZeiten->trigger();
    ASSERT_EQ(aufrufe.size(), 2u);
    EXPECT_EQ(aufrufe[1].second, Dt(2024, 5, 20));
    EXPECT_TRUE(kalender.Kalender().Zelle(1, tag20)->Text.contains('M'));
    EXPECT_TRUE(kalender.Kalender().Zelle(1, tag20 + 1)->Text.contains('M'));
    EXPECT_TRUE(kalender.GeaenderteDaten());
}

// "GPS-Routendaten" on a card's day with GPS data hands the card, the day, the device of the
// day's GPS data and the day's archive file with its origin to the GPS evaluation.
TEST_P(ArchivAnsichtenUi, GPSRouteDataOfACardDayHandsOverDeviceAndFile)
{
    KarteAbel();
    TagZeile(1, 200, 7, 0, Dt(2024, 5, 6, 6), Dt(2024, 5, 6, 18), 4, QStringLiteral("C_7.DDD"));
    GPS(1, 1, 7, 42, Dt(2024, 5, 6, 7), Dt(2024, 5, 6, 9));
    TagZeile(2, 200, 7, 0, Dt(2024, 5, 8, 6), Dt(2024, 5, 8, 18), 4, QStringLiteral("C_8.DDD"));
    {
        const auto ohne = Uebersicht(1);
        ASSERT_EQ(ohne->Gitter().Zeilen.size(), 1u);
        ASSERT_TRUE(ohne->prepareMenu(1, ohne->Gitter().SpalteVonDatum(Dt(2024, 5, 6))));
        EXPECT_FALSE(ohne->Menue().pmAuswertungGPSDaten->isEnabled())
            << "no GPS evaluation handed over";
        ohne->done(0);
    }
    struct Aufruf
    {
        TRecVorgabenListenauswahl auswahl;
        int herkunft, geraet;
        bool fahrzeug;
    };
    std::vector<Aufruf> aufrufe;
    ArchiveViewInputs inputs;
    inputs.OnGPSRoutendaten = [&aufrufe](const TRecVorgabenListenauswahl &v, int herkunft,
                                         int geraet, bool fahrzeug) {
        aufrufe.push_back({v, herkunft, geraet, fahrzeug});
    };
    const auto fenster = Uebersicht(1, inputs);
    TfoArchivUebersicht &w = *fenster;
    auto *view = control<QTableView>(&w, QStringLiteral("sgArchiv"));
    const int ohneGPS = w.Gitter().SpalteVonDatum(Dt(2024, 5, 8));
    ASSERT_TRUE(w.prepareMenu(1, ohneGPS));
    EXPECT_FALSE(w.Menue().pmAuswertungGPSDaten->isEnabled()) << "a day without GPS data";
    const int spalte = w.Gitter().SpalteVonDatum(Dt(2024, 5, 6));
    ASSERT_TRUE(w.prepareMenu(1, spalte));
    ASSERT_TRUE(w.Menue().pmAuswertungGPSDaten->isEnabled());
    view->setCurrentIndex(view->model()->index(1, spalte));
    w.Menue().pmAuswertungGPSDaten->trigger();
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].auswahl.ID, 7);
    EXPECT_EQ(aufrufe[0].auswahl.DatumVon, Dt(2024, 5, 6));
    EXPECT_TRUE(aufrufe[0].auswahl.Text.endsWith(QStringLiteral("C_7.DDD")))
        << aufrufe[0].auswahl.Text.toStdString();
    EXPECT_EQ(aufrufe[0].herkunft, 4);
    EXPECT_EQ(aufrufe[0].geraet, 42);
    EXPECT_FALSE(aufrufe[0].fahrzeug);
    w.done(0);
}
