/*
 * Drives the window for the status inputs of vehicles, and the serial change window opened from
 * it, against tables filled anew by the fixture. A test registers a ModalAnswer and then calls
 * Execute, which returns once the callback has closed the window with reject. What the callback
 * sees is kept in locals of the test and compared after Execute has returned. The grid is
 * flattened to one string per vehicle, so an expected list shows the order of the rows as well as
 * both inputs.
 */
#include "fo_KfzStatusEdit.h"

#include "c1030c.h"
#include "message_answers.h"
#include "table_fixture.h"
#include "tu_KfzStatus.h"
#include "tu_Mandant.h"
#include "window_test_kit.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>

using namespace TestEngines;
using TestKit::control;

namespace {

/**
 * Tenants 1 and 2; tenant 1 has vehicle 1 with a status text on input 1 and vehicle 2 without
 * status rows; tenant 2 has vehicle 3.
 */
class KfzStatusFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("MANDANT"), QStringLiteral("FAHRZEUGE"),
                 QStringLiteral("KFZSTATUSREF"), QStringLiteral("KFZSTATUSTEXTE"),
                 QStringLiteral("PROPERTIES")});
        // This return leaves SetUp only, so the tests ask Stopped() again before they build a
        // window.
        if (Stopped())
            return;
        SetUnattendedMode(false);
        Exec(QStringLiteral("insert into MANDANT (ID, Mandant, Name) values (1, 1, 'Nord')"));
        Exec(QStringLiteral("insert into MANDANT (ID, Mandant, Name) values (2, 2, 'Süd')"));
        const struct
        {
            int id, mandant;
            const char *regNr, *vin;
        } fahrzeuge[] = {{1, 1, "M-AB 1", "VIN1"}, {2, 1, "A-12", "VIN2"}, {3, 2, "C-3", "VIN3"}};
        // Plate and VIN go in through one two-argument arg call, which does not search the text it
        // has just inserted for further place markers.
        for (const auto &f : fahrzeuge)
            Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, RegNr, VIN) values "
                                "(%1, %2, 13, '%3', '%4')")
                     .arg(f.id)
                     .arg(f.mandant)
                     .arg(QString::fromLatin1(f.regNr), QString::fromLatin1(f.vin)));
        Exec(QStringLiteral("insert into KFZSTATUSTEXTE (ID, Sprachcode, Kuerzel, StatusBez, "
                            "KZAktiv) values (7, 0, 'KUEHL', 'Kühlung', 1)"));
        // Ties vehicle 1 (ID_Stammsatz) to text 7 on input 1, which the grid shows as "Ja|Status
        // 1|Kühlung". InitSatz has to come before the assignments: they set six fields, and the
        // rest of the record needs defined values before it is stored.
        tuKfzStatusRef ref(&m_connection);
        ref.InitSatz();
        ref.Rec.Satzart = 1;
        ref.Rec.ID_Stammsatz = 1;
        ref.Rec.StatusNr = 1;
        ref.Rec.Typ = 1;
        ref.Rec.KZAktiv = 1;
        ref.Rec.ID_KfzStatus = 7;
        ASSERT_TRUE(ref.SpeichereStatusRef());
        m_mandant.InitSatz();
        m_mandant.Rec.Mandant = 1;
    }

    // Builds the window for tenant 1 with the given user level; 100 hides the serial change and
    // locks the tenant box, 9000 is used for the tests that cancel or change. The session is a
    // local that holds a pointer to m_mandant, so the tenant must be a member that outlives the
    // window.
    std::unique_ptr<TfoKfzStatusEdit> Fenster(int stufe)
    {
        WindowSession session;
        session.Mandant = &m_mandant;
        session.RecBenutzer.Benutzer = QStringLiteral("DISPONENT12");
        session.RecBenutzer.Stufe = stufe;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        auto w = std::make_unique<TfoKfzStatusEdit>(session, nullptr, &m_connection);
        return w;
    }

    /** Plate and the six status cells of each listed row. */
    static QStringList Zeilen(const THStringGrid &g)
    {
        // Row 0 is the header and is skipped. Columns 3 to 5 belong to input 1 and 6 to 8 to input
        // 2; a vehicle with nothing configured gives "A-12|Nein|Aus||Nein|Aus|", where the empty
        // parts are the blank detail cells.
        QStringList z;
        for (int r = 1; r < g.RowCount(); ++r) {
            QStringList zellen{g.Cells(1, r)};
            for (int c = 3; c <= 8; ++c)
                zellen << g.Cells(c, r);
            z << zellen.join(QLatin1Char('|'));
        }
        return z;
    }

    tuMandant m_mandant;
};

} // namespace

// Esc is the window's "Abbrechen": while a reading runs (the button enabled) it asks
// "(137) Verarbeitung wirklich abbrechen?"; idle it does nothing.
TEST_P(KfzStatusFenster, EscAsksToCancelTheReading)
{
    if (Stopped())
        return;
    auto w = Fenster(9000);
    w->show();
    TestKit::MessageAnswers antworten(mrNo);
    TestKit::pressKey(w.get());
    EXPECT_TRUE(antworten.texts().isEmpty());
    // No reading is started here; enabling the button is enough to make Esc ask. The answer mrNo
    // then has to leave the window open.
    control<QPushButton>(w, QStringLiteral("bbAbbruch"))->setEnabled(true); // reading
    TestKit::pressKey(w.get());
    EXPECT_EQ(antworten.numbers(), QList<int>{137});
    EXPECT_TRUE(w->isVisible());
}

TEST_P(KfzStatusFenster, ABelowAdministratorListsTheOwnTenantWithoutSerialChange)
{
    if (Stopped())
        return;
    auto w = Fenster(100);
    QStringList zeilen;
    // The first two flags start with the opposite of the expected value, so a callback that never
    // ran makes the test fail.
    bool serieSichtbar = true, mandantWaehlbar = true, nachSortierung = false;
    QStringList fehler;
    {
        // Visibility is read inside the callback because a control counts as visible only while
        // its window is shown.
        TestKit::ModalAnswer<TfoKfzStatusEdit> antwort([&](TfoKfzStatusEdit *f) {
            serieSichtbar = control<QPushButton>(f, QStringLiteral("bbSerienUpdate"))->isVisible();
            mandantWaehlbar = control<QComboBox>(f, QStringLiteral("edMandant"))->isEnabled();
            f->bbAuswahlClick();
            zeilen = Zeilen(f->Grid());
            // A new sort order shows the old list until it is loaded again.
            control<QComboBox>(f, QStringLiteral("cbSortierung"))->setCurrentIndex(1);
            // NeuLaden must report the pending reload while the rows are still those of the first
            // selection.
            nachSortierung = f->NeuLaden() && Zeilen(f->Grid()) == zeilen;
            fehler = f->Fehlertexte();
            f->reject();
        });
        w->Execute();
    }
    EXPECT_FALSE(serieSichtbar);
    EXPECT_FALSE(mandantWaehlbar);
    // A-12 is vehicle 2 and M-AB 1 is vehicle 1, so the rows follow the plate and not the ID. C-3
    // is missing because it belongs to tenant 2.
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("A-12|Nein|Aus||Nein|Aus|"),
                                   QStringLiteral("M-AB 1|Ja|Status 1|Kühlung|Nein|Aus|")}));
    EXPECT_TRUE(nachSortierung);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
}

TEST_P(KfzStatusFenster, TheSerialChangeSetsEveryListedVehicleAndTheListIsReadAgain)
{
    if (Stopped())
        return;
    auto w = Fenster(9000);
    QStringList vorher, nachher, nachLoeschen;
    QString protokoll;
    bool aendernAnfangs = true;
    {
        TestKit::ModalAnswer<TfoKfzStatusEdit> antwort([&](TfoKfzStatusEdit *f) {
            f->bbAuswahlClick();
            vorher = Zeilen(f->Grid());
            {
                // The inner answer has to exist before bbSerienUpdateClick, since that call does
                // not return until the serial window is closed.
                TestKit::ModalAnswer<TfoKfzStatusSerienEdit> serie([&](TfoKfzStatusSerienEdit *s) {
                    auto *ja = control<QPushButton>(s, QStringLiteral("bbSerienUpdate"));
                    // Read before a frame is touched; later the button would already be enabled by
                    // the clicks below.
                    aendernAnfangs = ja->isEnabled();
                    // Both frames contain controls with the same names, so a control is looked up
                    // within its own frame and not in the whole window.
                    auto *fr2 = control<QWidget>(s, QStringLiteral("frStatus2"));
                    control<QRadioButton>(fr2, QStringLiteral("rbKraftstoff"))->click();
                    control<QSpinBox>(fr2, QStringLiteral("edLiter"))->setValue(12);
                    auto *fr1 = control<QWidget>(s, QStringLiteral("frStatus1"));
                    control<QRadioButton>(fr1, QStringLiteral("rbAus"))->click();
                    TestKit::MessageAnswers antworten(mrYes);
                    ja->click();
                    // The log has to be fetched before reject, while the serial window is still in
                    // use.
                    protokoll = s->Protokoll();
                    s->reject();
                });
                f->bbSerienUpdateClick();
            }
            nachher = Zeilen(f->Grid());
            // Row 2 is M-AB 1, the second vehicle below the header. Deleting must reset that row
            // alone and leave A-12 with its 12 litres.
            f->SelectRow(2);
            TestKit::MessageAnswers antworten(mrYes);
            f->LoeschenClick();
            nachLoeschen = Zeilen(f->Grid());
            f->reject();
        });
        w->Execute();
    }
    EXPECT_FALSE(aendernAnfangs) << "\"Ändern\" waits for a change in a frame";
    EXPECT_EQ(vorher.size(), 2);
    // Input 1 of M-AB 1 changes from "Ja|Status 1|Kühlung" to "Nein|Aus|", which shows that the
    // serial change also overwrites an existing configuration.
    EXPECT_EQ(nachher, (QStringList{QStringLiteral("A-12|Nein|Aus||Ja|Kraftstoff|12 Liter"),
                                    QStringLiteral("M-AB 1|Nein|Aus||Ja|Kraftstoff|12 Liter")}));
    EXPECT_TRUE(protokoll.startsWith(
        QStringLiteral("DRO|VANA Serienänderung Statuseingänge Fahrzeug [05084]\n\n"
                       "Fahrzeugkennung: VIN2\nKennzeichen: A-12\n")))
        << protokoll.toStdString();
    EXPECT_TRUE(protokoll.endsWith(QStringLiteral("\n2 Fahrzeuge aktualisiert.")))
        << protokoll.toStdString();
    EXPECT_EQ(nachLoeschen, (QStringList{QStringLiteral("A-12|Nein|Aus||Ja|Kraftstoff|12 Liter"),
                                         QStringLiteral("M-AB 1|Nein|Aus||Nein|Aus|")}))
        << "deleting the configuration removes both inputs";
    // The query does not filter by Satzart or input number, so a row of any kind for vehicle 3
    // would be counted.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from KFZSTATUSREF where ID_Stammsatz = 3")), 0)
        << "the other tenant's vehicle is untouched";
}

INSTANTIATE_TEST_SUITE_P(AllEngines, KfzStatusFenster, AllEngines, PrintEngine);
