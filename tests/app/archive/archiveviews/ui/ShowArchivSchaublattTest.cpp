// The archive view's chart-disc entries offscreen: a stored disc shown and deleted from the day
// menu, a vehicle-unit download archived from the real sample shown as a disc of its day, and
// the detail view paging through the days of the view's row, in the calendar and the overview.

#include "ArchivAnzeigeFixture.h"
#include "archivtaggrid.h"
#include "fo_ArchivUebersicht.h"
#include "fo_ArchivUebersicht_logic.h"
#include "fo_SchaublattDetailansicht.h"
#include "fo_ShowArchiv.h"
#include "fo_ShowArchiv_logic.h"
#include "message_answers.h"
#include "un_DTGDaten.h"
#include "un_SBTypes.h"
#include "window_test_kit.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace TestEngines;
using TestKit::control;

namespace {

// Puts the shared steps of these tests on top of the archive display fixture: a session, two
// stored discs, a filled window and the choice of a day. Connection, user and client come from the
// base class.
class ShowArchivSchaublatt : public TArchivAnzeigeTest
{
protected:
    // A fatal failure inside the base SetUp() returns from that function alone, so it has to be
    // asked for here. The unattended mode is switched on after the check, and a skipped run leaves
    // it as it was.
    void SetUp() override
    {
        TArchivAnzeigeTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        SetUnattendedMode(true);
    }

    // The session gets a plain pointer to the client object, which the fixture keeps owning. A
    // window built from it must therefore be gone before the fixture is.
    WindowSession Sitzung(int stufe = 9000) const
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = m_benutzer;
        session.RecBenutzer.Stufe = stufe;
        session.Mandant = m_mandantObj.get();
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("TEST");
        return session;
    }

    /** Card 7 with two stored discs on 6 and 9 May 2024 (vehicle 3). */
    void ZweiScheiben()
    {
        // The discs below name this card as 7 and the vehicle as 3. Surname and first name return
        // in the detail view as "Muster, Max", so a change here needs a change in the paging test.
        Einfuegen(QStringLiteral("KARTEN"),
                  {{QStringLiteral("ID"), 7},
                   {QStringLiteral("Mandant"), 1},
                   {QStringLiteral("Kartentyp"), 1},
                   {QStringLiteral("Mitgliedsstaat"), 1},
                   {QStringLiteral("Kartennummer"), QStringLiteral("D7")},
                   {QStringLiteral("Identnummer"), QStringLiteral("D7")},
                   {QStringLiteral("Nachname"), QStringLiteral("Muster")},
                   {QStringLiteral("Vorname"), QStringLiteral("Max")},
                   {QStringLiteral("NachVorname"), QStringLiteral("MUSTER")},
                   {QStringLiteral("ArchivKarte"), 1}});
        Einfuegen(QStringLiteral("FAHRZEUGE"),
                  {{QStringLiteral("ID"), 3},
                   {QStringLiteral("Mandant"), 1},
                   {QStringLiteral("VIN"), QStringLiteral("VIN3")},
                   {QStringLiteral("RegNr"), QStringLiteral("B-X 3")}});
        Schaublatt(1, 7, 3, Dt(2024, 5, 6, 6), Dt(2024, 5, 6, 15));
        Schaublatt(2, 7, 3, Dt(2024, 5, 9, 7), Dt(2024, 5, 9, 16));
        // Gives each disc one entry that spans exactly its own time: 11 belongs to disc 1 (6 May,
        // 6 to 15 h), 21 to disc 2 (9 May, 7 to 16 h). The last argument names the two columns
        // that carry date-times.
        for (const auto &[id, kopf, b, e] :
             {std::tuple{11, 1, Dt(2024, 5, 6, 6), Dt(2024, 5, 6, 15)},
              std::tuple{21, 2, Dt(2024, 5, 9, 7), Dt(2024, 5, 9, 16)}})
            Einfuegen(QStringLiteral("SBEREIGNISSE"),
                      {{QStringLiteral("ID"), id},
                       {QStringLiteral("ID_SBKopf"), kopf},
                       {QStringLiteral("Beginn"), b},
                       {QStringLiteral("Ende"), e},
                       {QStringLiteral("Typ"), 3}},
                      {QStringLiteral("Beginn"), QStringLiteral("Ende")});
    }

    /** Shows the May 2024 days of card 7 in a window opened with Sitzung(). */
    void KartenAnsicht(TfoShowArchiv &w)
    {
        // Selection and period are set before DatenAnzeigen() reads the data. The ASSERT at the
        // end leaves this helper alone; the calling test carries on after a failure.
        TRecAnzeigedaten d;
        d.VonSatzart = 200;
        d.BisSatzart = 400;
        d.ID = 7;
        d.Art = 1;
        w.SetAnzeigedaten(d);
        w.SetPeriode(Dt(2024, 5, 1), Dt(2024, 5, 31));
        ASSERT_TRUE(w.DatenAnzeigen());
    }

    // Makes the day's cell the current one and then builds the menu for it, in that order, as a
    // click in the grid would. EXPECT is used because the ASSERT macros need a function returning
    // void.
    QModelIndex Tag(TfoShowArchiv &w, double datum)
    {
        int zeile = -1, spalte = -1;
        EXPECT_TRUE(w.Kalender().ZelleVon(datum, zeile, spalte));
        control<QTableView>(&w, QStringLiteral("sgArchiv"))
            ->setCurrentIndex(
                control<QTableView>(&w, QStringLiteral("sgArchiv"))->model()->index(zeile, spalte));
        EXPECT_TRUE(w.prepareMenu(zeile, spalte));
        return control<QTableView>(&w, QStringLiteral("sgArchiv"))->currentIndex();
    }
};

// Runs the tests with SQLite alone; PrintEngine supplies the readable suffix of the test names.
INSTANTIATE_TEST_SUITE_P(SQLite, ShowArchivSchaublatt, ::testing::Values(TEngine::SQLite),
                         PrintEngine);

} // namespace

TEST_P(ShowArchivSchaublatt, AStoredDiscIsShownAndPagedFromTheDayMenu)
{
    ZweiScheiben();
    TfoShowArchiv w(Sitzung(), nullptr, &m_connection);
    KartenAnsicht(w);
    Tag(w, Dt(2024, 5, 6));
    ASSERT_TRUE(w.Menue().pmSchaublatt->menuAction()->isEnabled());
    // One disc on 6 May gives one entry; the disc of 9 May must not appear in this day's menu.
    ASSERT_EQ(w.Menue().pmSBAnzeigen->actions().size(), 1);

    std::vector<double> tage;
    // The answer must be in place before trigger() opens the dialog. It runs while the dialog is
    // open and has to end with reject(), which closes it so that the test can go on.
    TestKit::ModalAnswer<TfoSchaublattDetailansicht> antwort([&](TfoSchaublattDetailansicht *d) {
        tage.push_back(d->Schaublatt()->Header.Datum);
        EXPECT_EQ(d->Schaublatt()->GetFahrerName(), QStringLiteral("Muster, Max"));
        // ">" moves to the next day with a disc; there is none after it.
        d->bbVorherigerClick(3);
        // One step leads from 6 May straight to 9 May, as the days between have no disc.
        tage.push_back(d->Schaublatt()->Header.Datum);
        d->bbVorherigerClick(3);
        // At the last disc the way forward is closed while the way back to 6 May stays open.
        EXPECT_FALSE(control<QPushButton>(d, QStringLiteral("bbNaechster"))->isEnabled());
        EXPECT_TRUE(control<QPushButton>(d, QStringLiteral("bbVorheriger"))->isEnabled());
        d->reject();
    });
    w.Menue().pmSBAnzeigen->actions()[0]->trigger();
    ASSERT_TRUE(antwort.came());
    // Guards the index accesses below: had the handler stopped early, tage would hold fewer than
    // two days.
    ASSERT_EQ(tage.size(), 2u);
    EXPECT_DOUBLE_EQ(tage[0], Dt(2024, 5, 6));
    EXPECT_DOUBLE_EQ(tage[1], Dt(2024, 5, 9));
}

TEST_P(ShowArchivSchaublatt, DeletingADiscFromTheMenuReloadsTheView)
{
    ZweiScheiben();
    TfoShowArchiv w(Sitzung(), nullptr, &m_connection);
    KartenAnsicht(w);
    Tag(w, Dt(2024, 5, 9));
    ASSERT_EQ(w.Menue().pmSBLoeschen->actions().size(), 1);
    // Answers the question asked during the deletion with yes and records the number of the
    // message, which is compared with 209 further down.
    TestKit::MessageAnswers ja(mrYes);
    TestKit::ModalAnswer<TfoSchaublattDetailansicht> antwort([](TfoSchaublattDetailansicht *d) {
        // The delete entry opens the same dialog class as the show entry, but in mode 1.
        EXPECT_EQ(d->Modus(), 1);
        d->bbLoeschenClick();
        EXPECT_TRUE(d->Geloescht());
        d->reject();
    });
    w.Menue().pmSBLoeschen->actions()[0]->trigger();
    ASSERT_TRUE(antwort.came());
    EXPECT_EQ(ja.numbers(), QList<int>{209});
    EXPECT_TRUE(w.GeaenderteDaten());
    // Two discs were stored and one is deleted, so one header row is left.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF")), 1);
    // The menu still has the state built before the deletion, so the day is selected again to have
    // it built from the reloaded data.
    Tag(w, Dt(2024, 5, 9));
    EXPECT_FALSE(w.Menue().pmSchaublatt->menuAction()->isEnabled()) << "the day has no disc now";
}

TEST_P(ShowArchivSchaublatt, AVehicleUnitFileIsShownAsTheDiscOfItsDay)
{
    const QByteArray fe = ArchivTestdaten::Datei(QStringLiteral("vu-gen1-a.ddd"));
    auto h = Halter();
    ASSERT_TRUE(LadeFE(*h, writeOut(QStringLiteral("download.ddd"), fe)));
    ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived);
    // Anzahl() returns the first value of the query as a number; here that is the vehicle's ID and
    // not a count. The archiving created the row, so its ID is not known beforehand.
    const int id = Anzahl(QStringLiteral("SELECT ID FROM FAHRZEUGE WHERE VIN = :V"),
                          {QStringLiteral("LZYTCTE60F1047099")});
    TfoShowArchiv w(Sitzung(), nullptr, &m_connection);
    TRecAnzeigedaten d;
    d.VonSatzart = d.BisSatzart = 100;
    d.ID = id;
    d.Art = -1;
    w.SetAnzeigedaten(d);
    w.SetPeriode(Dt(2022, 8, 1), Dt(2022, 9, 30));
    ASSERT_TRUE(w.DatenAnzeigen());
    Tag(w, Dt(2022, 8, 14));
    ASSERT_EQ(w.Menue().Dateien.size(), 1);
    // The entry is looked up by its object name, which does not depend on the caption or the
    // position in the file's submenu. If it is absent the pointer stays null and the ASSERT below
    // ends the test before it is used.
    QAction *alsSB = nullptr;
    for (QAction *a : w.Menue().Dateien[0]->menu()->actions())
        if (a->objectName() == QLatin1String("pmAlsSchaublatt"))
            alsSB = a;
    ASSERT_NE(alsSB, nullptr);
    ASSERT_TRUE(alsSB->isEnabled());
    TestKit::ModalAnswer<TfoSchaublattDetailansicht> antwort([](TfoSchaublattDetailansicht *d) {
        // A disc made from a download opens in mode 2 and reports itself as digital, unlike the
        // stored discs of the other tests.
        EXPECT_EQ(d->Modus(), 2);
        EXPECT_TRUE(d->IstDigital());
        EXPECT_EQ(d->Schaublatt()->Header.VIN, QStringLiteral("LZYTCTE60F1047099"));
        EXPECT_DOUBLE_EQ(d->Schaublatt()->Header.Datum, Dt(2022, 8, 14));
        EXPECT_FALSE(d->Schaublatt()->GetTaetigkeiten().empty());
        d->reject();
    });
    alsSB->trigger();
    EXPECT_TRUE(antwort.came());
}

TEST_P(ShowArchivSchaublatt, TheOverviewShowsAndPagesTheDiscsOfARow)
{
    ZweiScheiben();
    WindowSession session;
    session.RecBenutzer.Benutzer = m_benutzer;
    session.RecBenutzer.Stufe = 9000;
    session.Mandant = m_mandantObj.get();
    session.RecSystemEinstellungen.SerialNo = QStringLiteral("TEST");
    TfoArchivUebersicht w(session, nullptr, &m_connection);
    w.SetBereich(1);
    w.SetMonatJahr(Dt(2024, 5, 1));
    w.Vorbereiten();
    control<QSpinBox>(&w, QStringLiteral("edAnzZeilenProSeite"))->setValue(0);
    w.show();
    ASSERT_TRUE(w.DatenAnzeigen());
    // Finds the row of card 7. A row may have no record, so Satz is tested before its ID is read;
    // -1 means the card was not found.
    int daten = -1;
    for (std::size_t i = 0; i < w.Gitter().Zeilen.size(); ++i)
        if (w.Gitter().Zeilen[i].Satz && w.Gitter().Zeilen[i].Satz->ID == 7)
            daten = int(i);
    ASSERT_GE(daten, 0);
    const int spalte = w.Gitter().SpalteVonDatum(Dt(2024, 5, 6));
    // The table has one row above the data rows, so entry 0 of Zeilen is table row 1. Both the
    // current cell and prepareMenu() need the shifted number.
    control<QTableView>(&w, QStringLiteral("sgArchiv"))
        ->setCurrentIndex(
            control<QTableView>(&w, QStringLiteral("sgArchiv"))->model()->index(daten + 1, spalte));
    ASSERT_TRUE(w.prepareMenu(daten + 1, spalte));
    ASSERT_TRUE(w.Menue().pmSchaublatt->menuAction()->isEnabled());
    ASSERT_EQ(w.Menue().pmSBAnzeigen->actions().size(), 1);

    std::vector<double> tage;
    TestKit::ModalAnswer<TfoSchaublattDetailansicht> antwort([&](TfoSchaublattDetailansicht *d) {
        tage.push_back(d->Schaublatt()->Header.Datum);
        // 4 jumps to the last disc of the row, here from 6 to 9 May, after which the button for
        // the last disc is disabled.
        d->bbVorherigerClick(4);
        tage.push_back(d->Schaublatt()->Header.Datum);
        EXPECT_FALSE(control<QPushButton>(d, QStringLiteral("bbLetzter"))->isEnabled());
        d->reject();
    });
    w.Menue().pmSBAnzeigen->actions()[0]->trigger();
    ASSERT_TRUE(antwort.came());
    ASSERT_EQ(tage.size(), 2u);
    EXPECT_DOUBLE_EQ(tage[0], Dt(2024, 5, 6));
    EXPECT_DOUBLE_EQ(tage[1], Dt(2024, 5, 9));
}
