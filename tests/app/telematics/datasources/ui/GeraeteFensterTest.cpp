// The devices and assignments windows offscreen on every engine.
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_GeraeteUebersicht.h"
#include "fo_Geraete_logic.h"
#include "fo_ZuweisungsUebersicht.h"
#include "table_fixture.h"
#include "tu_Geraete.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace TestEngines;
using TestKit::control;

namespace {

// Fixture for the window tests: two devices, two jobs, one driver and one vehicle in fresh tables,
// plus helpers that open a window for a given user level and read a column of its list.
class GeraeteFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("GERAETE"), QStringLiteral("GERAETE_JOBS"),
                 QStringLiteral("ZUWEISUNGEN"), QStringLiteral("KARTEN"),
                 QStringLiteral("FAHRZEUGE"), QStringLiteral("PROPERTIES")});
        // The inserts below need the tables, so nothing more is done once the setup has stopped.
        // Each test asks the same question first.
        if (Stopped())
            return;
        SetUnattendedMode(false);
        Exec(QStringLiteral("insert into GERAETE (ID, Mandant, Typ, Identifikation, Bezeichnung, "
                            "Kuerzel) values (1, 0, 410, 'BOX-1', 'Box eins', 'B1')"));
        // Type 999 stands for a number without a known type; the list has to show the device with
        // an empty type name.
        Exec(QStringLiteral("insert into GERAETE (ID, Mandant, Typ, Identifikation, Bezeichnung, "
                            "Kuerzel) values (2, 0, 999, 'ALT-7', 'Altgerät', 'A7')"));
        // Both jobs belong to device 1, so deleting that device has to leave GERAETE_JOBS empty.
        for (int job : {1, 2})
            Exec(QStringLiteral("insert into GERAETE_JOBS (ID, ID_GERAETE, JOBID, AKTIV) values "
                                "(%1, 1, %1, 1)")
                     .arg(job));
        // Driver and vehicle share the ID 5 on purpose of the lookup: an assignment with
        // ID_Stammsatz 5 is told apart only by Bereich, 1 for the driver and 0 for the vehicle.
        Exec(QStringLiteral(
            "insert into KARTEN (ID, Mandant, Mitgliedsstaat, Identnummer, Nachname, Vorname, "
            "NachVorname, "
            "Kartennummer, KartenTyp, PublicKarte) values (5, 0, 1, 'D1', 'Huber', 'Eva', "
            "'HUBEREVA', 'D1', 1, 0)"));
        Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, RegNr, VIN) values (5, "
                            "0, 1, 'M-XY 1', 'VIN5')"));
    }

    // The level decides what the window permits: the tests use 9000 for changes and 100 for
    // reading. The window works on the fixture's connection and so sees the rows inserted above.
    template <class W> std::unique_ptr<W> Fenster(int stufe)
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("DISPO");
        session.RecBenutzer.Stufe = stufe;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        auto w = std::make_unique<W>(session, nullptr, &m_connection);
        return w;
    }

    // Returns the displayed texts of a column, top to bottom. Upper and lower case of the name do
    // not matter, and padding blanks are cut off. An unknown column gives an empty list, so a
    // wrong name fails the comparison in the test.
    static QStringList Spalte(TfoAbsUebersichtBasis *w, const QString &feld)
    {
        QStringList werte;
        for (int c = 0; c < w->dsDaten->columnCount(); ++c)
            if (w->dsDaten->headerData(c, Qt::Horizontal, Qt::EditRole)
                    .toString()
                    .compare(feld, Qt::CaseInsensitive) == 0)
                for (int r = 0; r < w->dsDaten->rowCount(); ++r)
                    werte << w->dsDaten->data(w->dsDaten->index(r, c), Qt::DisplayRole)
                                 .toString()
                                 .trimmed();
        return werte;
    }
};

} // namespace

TEST_P(GeraeteFenster, ListsTypesAndChecksANewDevice)
{
    if (Stopped())
        return;
    auto w = Fenster<TfoGeraeteUebersicht>(9000);
    QStringList typen;
    {
        // Set up before Execute, which returns only when the window is closed; the callback
        // therefore reads the list and then ends the window itself.
        TestKit::ModalAnswer<TfoGeraeteUebersicht> a([&](TfoGeraeteUebersicht *f) {
            typen = Spalte(f, QStringLiteral("calcTyp"));
            f->reject();
        });
        w->Execute();
    }
    // "Altgerät" sorts before "Box eins", so the empty name of type 999 comes first.
    EXPECT_EQ(typen, (QStringList{QString(), QStringLiteral("HV-Telematik-Box 1")}))
        << "ordered by name; an unknown type number shows no type name";

    // Collects the messages of four attempts to save, each with one more field filled in than the
    // last.
    QList<QStringList> fehler;
    {
        TestKit::ModalAnswer<TfoEditGeraet> a([&](TfoEditGeraet *f) {
            auto *typ = control<QComboBox>(f, QStringLiteral("cbTyp"));
            // First attempt, with nothing chosen or typed.
            f->AktionAusfuehren();
            fehler << f->Fehlertexte();
            typ->setCurrentIndex(typ->findData(101));
            f->AktionAusfuehren();
            fehler << f->Fehlertexte();
            // Device 1 already has this identification, but the third attempt still stops at the
            // empty name. The duplicate shows only in the fourth, once the name is there.
            control<QLineEdit>(f, QStringLiteral("edIdentifikation"))
                ->setText(QStringLiteral("BOX-1"));
            f->AktionAusfuehren();
            fehler << f->Fehlertexte();
            control<QLineEdit>(f, QStringLiteral("edBezeichnung"))
                ->setText(QStringLiteral("Logger"));
            f->AktionAusfuehren();
            fehler << f->Fehlertexte();
            // Has to exist before reject, so that a question asked on closing with changed fields
            // finds its answer.
            TestKit::MessageAnswers verwerfen(mrYes);
            f->reject();
        });
        TfoEditGeraet *e = w->Edit();
        e->SetModus(smNew);
        e->Execute(0);
    }
    // Stops the test here if an attempt is missing, because the lines below index the list.
    ASSERT_EQ(fehler.size(), 4);
    EXPECT_EQ(fehler[0], QStringList{QStringLiteral("(393) Kein Gerätetyp ausgewählt !")})
        << "only the type message, with identification and name empty";
    // The empty identification and, in the next attempt, the empty name give the same message.
    EXPECT_EQ(fehler[1], QStringList{QStringLiteral("(229) Text darf nicht leer sein")});
    EXPECT_EQ(fehler[2], QStringList{QStringLiteral("(229) Text darf nicht leer sein")});
    ASSERT_EQ(fehler[3].size(), 1) << "a duplicate identification is refused";
    EXPECT_TRUE(fehler[3][0].startsWith(QStringLiteral("(125)")));
    // Still the two rows of the setup: none of the four attempts saved anything.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from GERAETE")), 2);
}

// Deletes device 1 with level 9000, then opens the remaining device with level 100 and checks that
// nothing can be changed.
TEST_P(GeraeteFenster, DeletingADeviceDeletesItsJobsAndBelowNineThousandIsReadOnly)
{
    if (Stopped())
        return;
    auto w = Fenster<TfoGeraeteUebersicht>(9000);
    {
        TestKit::ModalAnswer<TfoEditGeraet> a([&](TfoEditGeraet *f) {
            EXPECT_TRUE(
                control<QPushButton>(f, QStringLiteral("bbAuftragsuebersicht"))->isEnabled() ==
                false);
            // Answers the confirmation with yes; it has to be in place before the action runs.
            TestKit::MessageAnswers ja(mrYes);
            f->AktionAusfuehren();
        });
        TfoEditGeraet *e = w->Edit();
        e->SetModus(smDelete);
        e->Execute(1);
        EXPECT_TRUE(e->Gespeichert);
    }
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from GERAETE where ID = 1")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from GERAETE_JOBS")), 0);

    auto leser = Fenster<TfoGeraeteUebersicht>(100);
    // All start as true, so the test also fails if the dialog never opens and the callback does
    // not run.
    bool aktionSichtbar = true, kopf = true, felder = true;
    {
        TestKit::ModalAnswer<TfoEditGeraet> a([&](TfoEditGeraet *f) {
            // A widget counts as visible only while its window is shown, so the state is read
            // inside the callback and checked afterwards.
            aktionSichtbar = control<QPushButton>(f, QStringLiteral("bbAktion"))->isVisible();
            kopf = control<QWidget>(f, QStringLiteral("paKopf"))->isEnabled();
            felder = control<QWidget>(f, QStringLiteral("paFelder"))->isEnabled();
            f->reject();
        });
        TfoEditGeraet *e = leser->Edit();
        e->SetModus(smEdit);
        // Device 1 is gone by now, so the dialog opens device 2.
        e->Execute(2);
    }
    EXPECT_FALSE(aktionSichtbar);
    EXPECT_FALSE(kopf);
    EXPECT_FALSE(felder);
}

// One assignment is written directly to the table and one is entered in the dialog. Both then have
// to appear in the list with their bounds.
TEST_P(GeraeteFenster, AssignmentsShowOpenBoundsAndCheckTheirChoices)
{
    if (Stopped())
        return;
    tuZuweisungen t(&m_connection);
    t.InitSatz();
    // Assigns driver 5 to device 1. DatumAb is left unset, which the list has to show as "-".
    t.Rec.Bereich = 1;
    t.Rec.Bezeichnung = QStringLiteral("Eva");
    t.Rec.ID_Stammsatz = 5;
    t.Rec.ID_Geraet = 1;
    t.Rec.DatumBis = EncodeDateTime(2026, 5, 1, 12, 30);
    t.InsertSatz();
    ASSERT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();
    auto w = Fenster<TfoZuweisungsUebersicht>(9000);
    QStringList ab, bis, fahrer, fahrzeug;
    {
        TestKit::ModalAnswer<TfoZuweisungsUebersicht> a([&](TfoZuweisungsUebersicht *f) {
            ab = Spalte(f, QStringLiteral("calcDatumAb"));
            bis = Spalte(f, QStringLiteral("calcDatumBis"));
            fahrer = Spalte(f, QStringLiteral("calcNachVorname"));
            f->reject();
        });
        w->Execute();
    }
    EXPECT_EQ(ab, QStringList{QStringLiteral("-")});
    EXPECT_EQ(bis, QStringList{QStringLiteral("01.05.2026 12:30:00")});
    // The name is put together from Nachname and Vorname of the KARTEN row.
    EXPECT_EQ(fahrer, QStringList{QStringLiteral("Huber, Eva")});

    QList<QStringList> fehler;
    QString vorschlag, fahrzeugEintrag;
    {
        // Presses the action five times. Each of the first four leaves one thing out, and the
        // fifth saves.
        TestKit::ModalAnswer<TfoEditZuweisung> a([&](TfoEditZuweisung *f) {
            auto *fahrzeuge = control<QComboBox>(f, QStringLiteral("cbFahrzeug"));
            auto *geraete = control<QComboBox>(f, QStringLiteral("cbGeraet"));
            fahrzeugEintrag = fahrzeuge->itemText(0);
            fahrzeuge->setCurrentIndex(-1);
            f->AktionAusfuehren();
            fehler << f->Fehlertexte();
            // Switching to the driver moves the check: the missing vehicle no longer counts, the
            // missing driver does.
            control<QRadioButton>(f, QStringLiteral("rbFahrer"))->setChecked(true);
            control<QComboBox>(f, QStringLiteral("cbFahrer"))->setCurrentIndex(-1);
            f->AktionAusfuehren();
            fehler << f->Fehlertexte();
            // Back to the vehicle, now chosen, so that only the device is missing.
            control<QRadioButton>(f, QStringLiteral("rbFahrzeug"))->setChecked(true);
            fahrzeuge->setCurrentIndex(0);
            geraete->setCurrentIndex(-1);
            f->AktionAusfuehren();
            fehler << f->Fehlertexte();
            geraete->setCurrentIndex(geraete->findData(1));
            f->AktionAusfuehren();
            fehler << f->Fehlertexte();
            // The fourth attempt complains about the empty text, yet the field holds a proposal
            // afterwards; that is why the next press succeeds unchanged.
            vorschlag = control<QLineEdit>(f, QStringLiteral("edBezeichnung"))->text();
            f->AktionAusfuehren(); // saved with the proposal, open both ends
        });
        TfoEditZuweisung *e = w->Edit();
        e->SetModus(smNew);
        e->Execute(0);
        EXPECT_TRUE(e->Gespeichert);
    }
    ASSERT_EQ(fehler.size(), 4);
    EXPECT_EQ(fehler[0], QStringList{QStringLiteral("(391) Kein Fahrzeug ausgewählt !")});
    EXPECT_EQ(fehler[1], QStringList{QStringLiteral("(390) Kein Fahrer ausgewählt !")});
    EXPECT_EQ(fehler[2], QStringList{QStringLiteral("(392) Kein Gerät ausgewählt !")});
    EXPECT_EQ(fehler[3], QStringList{QStringLiteral("(229) Text darf nicht leer sein")});
    // Built from the device name "Box eins" and the plate "M-XY 1".
    EXPECT_EQ(vorschlag, QStringLiteral("Zuweisung Box eins - M-XY 1"));
    // Nation 1 is Austria, whose letter on a plate is "A".
    EXPECT_EQ(fahrzeugEintrag, QStringLiteral("M-XY 1  A"));
    // Bereich has to be part of the condition: the driver's assignment has the same ID_Stammsatz
    // and ID_Geraet and would be counted too.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from ZUWEISUNGEN where Bereich = 0 and "
                                    "ID_Stammsatz = 5 and ID_Geraet = 1")),
              1);
    {
        TestKit::ModalAnswer<TfoZuweisungsUebersicht> a([&](TfoZuweisungsUebersicht *f) {
            ab = Spalte(f, QStringLiteral("calcDatumAb"));
            bis = Spalte(f, QStringLiteral("calcDatumBis"));
            fahrzeug = Spalte(f, QStringLiteral("Regnr"));
            f->reject();
        });
        w->Execute();
    }
    EXPECT_EQ(ab, (QStringList{QStringLiteral("-"), QStringLiteral("-")}));
    // value(1) gives an empty text if there is no second row, so the check fails without reading
    // past the end.
    EXPECT_EQ(bis.value(1), QStringLiteral("-")) << "saved without bounds: open at both ends";
}

// Runs each of the tests above once per engine.
INSTANTIATE_TEST_SUITE_P(AllEngines, GeraeteFenster, AllEngines, PrintEngine);
