/*
 * Drives the control card windows offscreen against a real database: the list of controls, the
 * deletion up to a limit, the print selection and the reading of a card. The windows are modal, so
 * each test first sets up an answer that works the window from inside, then calls Execute, and
 * compares the collected values after it returns. Where one window opens another, the answers are
 * nested in the same way. The fixture supplies the cards, the controls and the session, and the
 * tests run once for each engine.
 */
#include "fo_DTCOKontrollkarten.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "c1030c.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_Drucken.h"
#include "fo_EditKarte.h"
#include "fo_KartenUebersicht.h"
#include "table_fixture.h"
#include "tu_Karten.h"
#include "tu_KartenZusatz.h"
#include "tu_Mandant.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace TestEngines;
using TestKit::control;

namespace {

/** A control card of tenant 1 with three controls and one control of tenant 2. */
class KontrollkartenFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("KONTROLLKARTENDETAILS"),
                 QStringLiteral("EINSTELLUNGEN"), QStringLiteral("LOGBUCH"),
                 QStringLiteral("PROPERTIES")});
        if (Stopped())
            return;
        SetUnattendedMode(false);
        m_karte = Karte(1, "DC00000000000100");
        const int fremd = Karte(2, "DC00000000000200");
        // Inserted out of time order on purpose: the rows of this card go in as 1, 3 and 2
        // January, so a list that came in insertion order would fail the sort test. The
        // registrations follow neither order.
        Detail(1, m_karte, 46023.5, "M-AB 1");
        Detail(1, m_karte, 46025.5, "M-CD 2");
        Detail(1, m_karte, 46024.5, "B-XY 3");
        Detail(2, fremd, 46023.5, "K-ZZ 4");
        m_mandant.InitSatz();
        m_mandant.Rec.Mandant = 1;
    }

    int Karte(int mandant, const char *nummer)
    {
        tuKarten k(&m_connection);
        k.InitSatz();
        k.Rec.Mandant = mandant;
        k.Rec.Kartentyp = 3;
        k.Rec.Mitgliedsstaat = 13;
        k.Rec.Kartennummer = QString::fromLatin1(nummer);
        k.Rec.Name = QStringLiteral("Polizei");
        k.InsertSatz();
        EXPECT_EQ(k.GetFehlercode(), 0) << k.GetFehlertext().toStdString();
        return k.ID;
    }

    void Detail(int mandant, int karte, double datum, const char *kennzeichen)
    {
        tuKontrollkartenDetails d(&m_connection);
        d.Rec.Mandant = mandant;
        d.Rec.ID_Karte = karte;
        d.Rec.KontrollDatum = datum;
        d.Rec.KontrollKennzeichen = QString::fromLatin1(kennzeichen);
        d.InsertSatz();
        EXPECT_EQ(d.GetFehlercode(), 0) << d.GetFehlertext().toStdString();
    }

    // The session holds a pointer to the fixture's m_mandant, not a copy. That member outlives the
    // windows, which are local to the tests.
    WindowSession Sitzung()
    {
        WindowSession session;
        session.Mandant = &m_mandant;
        session.RecBenutzer.Benutzer = QStringLiteral("DISPO");
        session.RecBenutzer.Stufe = 9000;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        return session;
    }

    // Reads the registration column from top to bottom. The registrations differ for each control,
    // so this list alone shows both which rows are there and their order.
    static QStringList Kennzeichen(QTreeWidget *lv)
    {
        QStringList k;
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            k << lv->topLevelItem(i)->text(3);
        return k;
    }

    int m_karte = 0;
    tuMandant m_mandant;
};

} // namespace

TEST_P(KontrollkartenFenster, TheFirstClickOnTheControlTimeSortsDescending)
{
    if (Stopped())
        return;
    TfoDTCOKontrollkartenAnzeige w(Sitzung(), nullptr, &m_connection);
    w.KartenID = m_karte;
    QStringList anfang, erster, zweiter;
    QString nummer;
    // Has to exist before Execute, which blocks until the callback rejects the window.
    TestKit::ModalAnswer<TfoDTCOKontrollkartenAnzeige> antwort(
        [&](TfoDTCOKontrollkartenAnzeige *f) {
            auto *lv = control<QTreeWidget>(f, QStringLiteral("lvDaten"));
            nummer = control<QLineEdit>(f, QStringLiteral("edKartennummer"))->text();
            anfang = Kennzeichen(lv);
            // The list starts in ascending order of column 1, so the first click on that column
            // gives descending and the second returns to the start.
            f->lvDatenColumnClick(1);
            erster = Kennzeichen(lv);
            f->lvDatenColumnClick(1);
            zweiter = Kennzeichen(lv);
            f->reject();
        });
    w.Execute();
    EXPECT_EQ(nummer, QStringLiteral("DC00000000000100"));
    // Ascending by control time: 46023.5, 46024.5, 46025.5. The descending order is expected as
    // the same three in reverse.
    const QStringList auf{QStringLiteral("M-AB 1"), QStringLiteral("B-XY 3"),
                          QStringLiteral("M-CD 2")};
    EXPECT_EQ(anfang, auf);
    EXPECT_EQ(erster, (QStringList{auf[2], auf[1], auf[0]}));
    EXPECT_EQ(zweiter, auf);
}

TEST_P(KontrollkartenFenster, ANewLimitNeedsANewCheckAndTheDeletionIsLogged)
{
    if (Stopped())
        return;
    TfoDTCOKontrollkartenReorg w(Sitzung(), nullptr, &m_connection);
    w.Kartentyp = 3;
    bool nachPruefen = false, nachAenderung = true;
    QString anzahl, zuLoeschen;
    TestKit::ModalAnswer<TfoDTCOKontrollkartenReorg> antwort([&](TfoDTCOKontrollkartenReorg *f) {
        control<QCheckBox>(f, QStringLiteral("cbZeitraum"))->setChecked(true);
        auto *bis = control<QDateTimeEdit>(f, QStringLiteral("edBis"));
        // Midnight at the start of 3 January: the controls at 46023.5 and 46024.5 fall before it,
        // the one at 46025.5 stays. That makes the 2 expected in edStatistik12.
        bis->setDateTime(DateTimeToQDateTime(46025.0));
        f->bbPruefenClick();
        anzahl = control<QLineEdit>(f, QStringLiteral("edStatistik02"))->text();
        zuLoeschen = control<QLineEdit>(f, QStringLiteral("edStatistik12"))->text();
        auto *loeschen = control<QPushButton>(f, QStringLiteral("bbLoeschen"));
        nachPruefen = loeschen->isEnabled();
        // Moving the limit makes the checked count out of date: up to 46026.0 the third control
        // would go as well. The delete button must therefore be disabled until the next check.
        bis->setDateTime(DateTimeToQDateTime(46026.0));
        nachAenderung = loeschen->isEnabled();
        bis->setDateTime(DateTimeToQDateTime(46025.0));
        // Setting the old limit again is followed by a new check before the deletion, as the user
        // would have to do.
        f->bbPruefenClick();
        // Answers Yes to the question before the deletion. It has to be alive during the click, so
        // it is declared ahead of it.
        TestKit::MessageAnswers ja(mrYes);
        f->bbLoeschenClick();
        f->reject();
    });
    w.Execute();
    EXPECT_EQ(anzahl, QStringLiteral("4")) << "every tenant";
    EXPECT_EQ(zuLoeschen, QStringLiteral("2"));
    EXPECT_TRUE(nachPruefen);
    EXPECT_FALSE(nachAenderung);
    EXPECT_TRUE(w.Geloescht);
    // Of four controls the two before the limit are gone; the later one and the one of tenant 2
    // remain.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from KONTROLLKARTENDETAILS")), 2);
    // The report goes to the log line by line, six rows in all, and the row with the total is
    // checked by its exact text below.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from LOGBUCH where Bereich = "
                                    "'CONTROLCARDREORG'")),
              6);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from LOGBUCH where Meldung = 'Gesamt      "
                                    "        : 2'")),
              1);
}

TEST_P(KontrollkartenFenster, ThePrintSelectionChecksTheCardAndHandsTheRecordsToTheReport)
{
    if (Stopped())
        return;
    TfoDTCOKontrollkartenAnzeige anzeige(Sitzung(), nullptr, &m_connection);
    anzeige.KartenID = m_karte;
    anzeige.Kartentyp = 3;
    bool druckbar = false;
    QStringList leer, ohneDaten;
    int typ = -1;
    std::vector<QStringList> zeilen;
    TRecAuswahl auswahl;
    TestKit::ModalAnswer<TfoDTCOKontrollkartenAnzeige> antwort(
        [&](TfoDTCOKontrollkartenAnzeige *f) {
            druckbar = control<QPushButton>(f, QStringLiteral("bbDrucken"))->isEnabled();
            // Prepared inside the callback of the list window, because the print selection opens
            // from there and blocks bbDruckenClick until it is closed.
            TestKit::ModalAnswer<TfoDTCOKontrollkartenDruck> druck(
                [&](TfoDTCOKontrollkartenDruck *d) {
                    auto *umfang = control<QComboBox>(d, QStringLiteral("cbUmfang"));
                    auto *karte = control<QCheckBox>(d, QStringLiteral("cbKartenNr"));
                    EXPECT_EQ(umfang->currentIndex(), 1) << "the opener's kind";
                    EXPECT_TRUE(karte->isChecked()) << "the shown card is chosen";
                    // No company card: the list is empty and the ticked card missing.
                    umfang->setCurrentIndex(2);
                    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the
                    // user. Emitting it by hand makes the dialog react to the new kind.
                    Q_EMIT umfang->activated(2);
                    d->bbDruckClick();
                    leer = d->Fehlertexte();
                    umfang->setCurrentIndex(0);
                    Q_EMIT umfang->activated(0);
                    auto *kartenNr = control<QComboBox>(d, QStringLiteral("edKartenNr"));
                    // The card has to be picked again, as the change to the empty company card
                    // kind had left none chosen.
                    kartenNr->setCurrentIndex(
                        kartenNr->findData(QStringLiteral("DC00000000000100")));
                    control<QCheckBox>(d, QStringLiteral("cbDatum"))->setChecked(true);
                    auto *von = control<QDateTimeEdit>(d, QStringLiteral("edVon"));
                    auto *bis = control<QDateTimeEdit>(d, QStringLiteral("edBis"));
                    // No control lies between 46026.0 and 46027.0, so the selection itself is
                    // valid but finds nothing, which gives (111) and leaves the dialog open for
                    // the next try.
                    von->setDateTime(DateTimeToQDateTime(46026.0));
                    bis->setDateTime(DateTimeToQDateTime(46027.0));
                    d->bbDruckClick();
                    ohneDaten = d->Fehlertexte();
                    // Now the range takes in the controls at 46023.5 and 46024.5 and ends before
                    // the one at 46025.5.
                    von->setDateTime(DateTimeToQDateTime(46023.0));
                    bis->setDateTime(DateTimeToQDateTime(46025.0));
                    control<QComboBox>(d, QStringLiteral("cbSortierung"))->setCurrentIndex(2);
                    // The third level: the report window opens from the next bbDruckClick. The
                    // order is read inside this callback and its values are copied out, so the
                    // checks at the end need neither the window nor its grid.
                    TestKit::ModalAnswer<TfoDrucken> bericht([&](TfoDrucken *b) {
                        typ = int(b->Order().DruckTyp);
                        auswahl = b->Order().Auswahl;
                        const THStringGrid *g = b->Order().Grid;
                        // Row 0 holds the headings, so the records start at row 1.
                        for (int r = 1; r < g->RowCount(); ++r) {
                            QStringList z;
                            for (int c = 0; c < 8; ++c)
                                z << g->Cells(c, r);
                            zeilen.push_back(z);
                        }
                        // Stands ready to answer No to a question while the report closes, so that
                        // no message box can hold up the test.
                        TestKit::MessageAnswers keinDruck(mrNo);
                        b->close();
                    });
                    d->bbDruckClick();
                    EXPECT_TRUE(bericht.came());
                    d->reject();
                });
            f->bbDruckenClick();
            EXPECT_TRUE(druck.came());
            f->reject();
        });
    anzeige.Execute();
    EXPECT_TRUE(druckbar);
    ASSERT_EQ(leer.size(), 1);
    EXPECT_TRUE(leer[0].startsWith(QStringLiteral("(316)"))) << leer[0].toStdString();
    ASSERT_EQ(ohneDaten.size(), 1);
    EXPECT_TRUE(ohneDaten[0].startsWith(QStringLiteral("(111)")));
    EXPECT_EQ(typ, 7);
    ASSERT_EQ(zeilen.size(), 2u) << "the two controls up to the limit, not the other tenant's";
    EXPECT_EQ(zeilen[0][0], QStringLiteral("DC00000000000100"));
    EXPECT_EQ(zeilen[0][1], QStringLiteral("Polizei"));
    // Sorting by registration puts B-XY 3 first although its control is a day later than that of
    // M-AB 1, so the order by time cannot pass here by accident.
    EXPECT_EQ(zeilen[0][4], QStringLiteral("B-XY 3")) << "sorted by registration";
    EXPECT_EQ(zeilen[1][4], QStringLiteral("M-AB 1"));
    // The chosen sort order, card and period must also reach the report as criteria 1, 3 and 14,
    // in readable form.
    EXPECT_EQ(auswahl.Kriterium(1).Wert, QStringLiteral("Kennzeichen, Kontrolldatum"));
    EXPECT_EQ(auswahl.Kriterium(3).Wert, QStringLiteral("DC00000000000100"));
    EXPECT_EQ(auswahl.Kriterium(14).Wert,
              QStringLiteral("%1 00:00:00 - %2 00:00:00")
                  .arg(DateTimeToQDateTime(46023.0).date().toString(QStringLiteral("dd.MM.yyyy")),
                       DateTimeToQDateTime(46025.0).date().toString(QStringLiteral("dd.MM.yyyy"))));
}

// A window without card and controls reads a card at once; the card row the reading chose in
// the card overview (which offers a new card first) and stored to is shown afterwards.
TEST_P(KontrollkartenFenster, AnEmptyWindowReadsACardAndShowsTheCardItStoredTo)
{
    if (Stopped())
        return;
    // The card overview and the edit dialog open in this test alone, so the further tables are
    // created here and not in the fixture.
    for (const char *t :
         {"TAGEDATEIENREF", "WHITELISTAUTOIMPORT", "KARTENFAHRERINFO", "EDITFSDETAILDATEN"})
        Exec(findTable(QString::fromLatin1(t))->CreateSQL);
    Exec(QStringLiteral("update KARTEN set ArchivKarte = 0"));
    int gegeben = -1, gewaehlt = -1;
    bool neuAngeboten = false;
    // Replaces the real reading: it notes which card it was given, lets the chooser pick one,
    // stores a control to that card and returns its ID, which the window then shows.
    const auto leser = [&](TfoAbsBasis &opener, THvbConnection *connection, int kartenID,
                           const ControlCardReading::Chooser &waehle) {
        gegeben = kartenID;
        EXPECT_EQ(connection, &m_connection);
        // Both answers are set up before waehle is called, since that one call brings up the new
        // card dialog and then the overview.
        TestKit::ModalAnswer<TfoEditKarte> neu([&](TfoEditKarte *e) {
            neuAngeboten = true;
            TestKit::MessageAnswers verwerfen(mrYes); // "(027) Eingaben verwerfen?"
            e->reject();
        });
        TestKit::ModalAnswer<TfoKartenUebersicht> uebersicht(
            [&](TfoKartenUebersicht *u) {
                auto *grid = control<THDBGrid>(u, QStringLiteral("dgDaten"));
                // Finds the column by its field name, ignoring case, and then the row by its
                // trimmed text, so neither the column order nor padding with blanks matters.
                for (int c = 0; c < u->dsDaten->columnCount(); ++c)
                    if (grid->FieldName(c).compare(QLatin1String("KARTENNUMMER"),
                                                   Qt::CaseInsensitive) == 0)
                        for (int r = 0; r < u->dsDaten->rowCount(); ++r)
                            if (u->dsDaten->data(u->dsDaten->index(r, c), Qt::DisplayRole)
                                    .toString()
                                    .trimmed() == QLatin1String("DC00000000000100"))
                                grid->setCurrentIndex(u->dsDaten->index(r, c));
                control<QPushButton>(u, QStringLiteral("bbUebernahme"))->click();
                // If the button did not close the overview, this does; otherwise waehle would not
                // return and the test would hang.
                if (u->isVisible())
                    u->reject();
            },
            [&](TfoKartenUebersicht *) { return neu.came(); });
        // The second condition on the overview's answer above holds it back until the new card
        // dialog has come, so the two windows are handled in the order in which they open.
        gewaehlt = waehle(opener, 3);
        // Later than the three existing controls, so in the ascending list it must appear as the
        // last row.
        Detail(1, gewaehlt, 46030.5, "HH-NEU 5");
        return gewaehlt;
    };
    TfoDTCOKontrollkartenAnzeige w(Sitzung(), nullptr, &m_connection, leser);
    // No card is set, which is what makes the window start a reading at once; the reading is then
    // given the ID 0.
    w.KartenID = 0;
    w.Kartentyp = 3;
    QString nummer;
    QStringList kennzeichen;
    bool druckbar = false;
    TestKit::ModalAnswer<TfoDTCOKontrollkartenAnzeige> antwort(
        [&](TfoDTCOKontrollkartenAnzeige *f) {
            nummer = control<QLineEdit>(f, QStringLiteral("edKartennummer"))->text();
            kennzeichen = Kennzeichen(control<QTreeWidget>(f, QStringLiteral("lvDaten")));
            druckbar = control<QPushButton>(f, QStringLiteral("bbDrucken"))->isEnabled();
            // The condition after this callback keeps it waiting until the reading has picked a
            // card. gewaehlt starts at -1, so without it the window could be read and rejected
            // before the new control is stored.
            f->reject();
        },
        [&](TfoDTCOKontrollkartenAnzeige *) { return gewaehlt >= 0; });
    w.Execute();
    EXPECT_EQ(gegeben, 0);
    EXPECT_TRUE(neuAngeboten);
    EXPECT_EQ(gewaehlt, m_karte);
    // The window takes over the ID that the reading returned, so its caller can see which card was
    // stored to.
    EXPECT_EQ(w.KartenID, m_karte);
    EXPECT_EQ(nummer, QStringLiteral("DC00000000000100"));
    EXPECT_EQ(kennzeichen, (QStringList{QStringLiteral("M-AB 1"), QStringLiteral("B-XY 3"),
                                        QStringLiteral("M-CD 2"), QStringLiteral("HH-NEU 5")}));
    EXPECT_TRUE(druckbar);

    // Without a reading offered the button stays disabled and nothing is read.
    TfoDTCOKontrollkartenAnzeige ohne(WindowSession{}, nullptr, &m_connection, {});
    EXPECT_FALSE(control<QPushButton>(&ohne, QStringLiteral("bbAuswahlKartenleser"))->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(AllEngines, KontrollkartenFenster, AllEngines, PrintEngine);
