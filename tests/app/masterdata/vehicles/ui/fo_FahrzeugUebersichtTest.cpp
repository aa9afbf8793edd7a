/*
 * Operates the vehicle list and its edit dialog as a user would and checks what they show and what
 * reaches the database. Windows run modally: a test first sets up a ModalAnswer whose callback
 * works in the open window, then calls Execute, which returns once the window is closed. The
 * callbacks copy what they see into local variables, and the checks follow after the window has
 * gone. SetUp supplies the vehicles and one archived day, and Sitzung supplies the session with
 * tenant and user that decides which rows and inputs are available. Where the dialog is opened
 * from the list, a second ModalAnswer is nested in the first.
 */
#include "fo_FahrzeugUebersicht.h"

#include "C1080C.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "structure_rows.h"
#include "table_fixture.h"
#include "tu_Einstellungen.h"
#include "tu_Fahrzeuge.h"
#include "tu_Mandant.h"
#include "tu_Struktur.h"
#include "tu_hlib.h"
#include "un_ArchivAnzeige.h"
#include "window_test_kit.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <vector>

using namespace TestEngines;
using TestKit::control;

namespace {

/** Vehicles of tenant 1 (one with archived days) and one of tenant 2. */
class FahrzeugFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("FAHRZEUGE"), QStringLiteral("KFZSTATUSREF"),
                 QStringLiteral("KFZSTATUSTEXTE"), QStringLiteral("TAGE"), QStringLiteral("SBKOPF"),
                 QStringLiteral("PROPERTIES")});
        if (Stopped())
            return;
        SetUnattendedMode(false);
        // Vehicle 4 belongs to tenant 2 and has a plate and nation that the searches below would
        // find, so a missing tenant condition shows up at once. The export flags start at 1 and
        // UpdGrund at 8 so that a save has something to change.
        const struct
        {
            int id, mandant, land;
            const char *regNr, *vin;
        } fahrzeuge[] = {{1, 1, 13, "M-AB 1", "VIN1"},
                         {2, 1, 1, "W-12", "VIN2"},
                         {3, 1, 17, "M-ZZ 9", "VIN3"},
                         {4, 2, 13, "M-CD 2", "VIN4"}};
        for (const auto &f : fahrzeuge)
            Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, RegNr, VIN, "
                                "Export1, Export15, UpdGrund) values (%1, %2, %3, '%4', '%5', "
                                "1, 1, 8)")
                     .arg(f.id)
                     .arg(f.mandant)
                     .arg(f.land)
                     .arg(QString::fromLatin1(f.regNr), QString::fromLatin1(f.vin)));
        // This single day makes vehicle 1 the one that has archived data: it cannot be deleted,
        // and its archive can be shown.
        Exec(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug) "
                            "values (1, 1, 100, -1, 1)"));
        m_mandant.InitSatz();
        m_mandant.Rec.Mandant = 1;
    }

    WindowSession Sitzung()
    {
        WindowSession session;
        // The session keeps only a pointer to the fixture's tenant record. A later change to
        // m_mandant is therefore visible through sessions already made, and the record has to
        // outlive the windows.
        session.Mandant = &m_mandant;
        // The name has eleven characters on purpose: the save test expects the stored user to be
        // cut to the first eight, "DISPONEN".
        session.RecBenutzer.Benutzer = QStringLiteral("DISPONENT12");
        session.RecBenutzer.Stufe = 9000;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        return session;
    }

    std::unique_ptr<TfoFahrzeugUebersicht> Fenster() { return Fenster(Sitzung()); }
    std::unique_ptr<TfoFahrzeugUebersicht> Fenster(const WindowSession &session)
    {
        // The window gets no parent, so the returned pointer is its only owner.
        return std::make_unique<TfoFahrzeugUebersicht>(session, nullptr, &m_connection);
    }

    // The plates come back in the order of the rows shown, so a position in the result is also the
    // row number in the grid. The column is found by its field name without regard to case, which
    // keeps the helper independent of column order and of the case in which a name is reported.
    static QStringList Kennzeichen(TfoAbsUebersichtBasis *w)
    {
        QStringList werte;
        for (int c = 0; c < w->dsDaten->columnCount(); ++c)
            if (control<THDBGrid>(w, QStringLiteral("dgDaten"))
                    ->FieldName(c)
                    .compare(QStringLiteral("REGNR"), Qt::CaseInsensitive) == 0)
                for (int r = 0; r < w->dsDaten->rowCount(); ++r)
                    werte << w->dsDaten->data(w->dsDaten->index(r, c), Qt::DisplayRole)
                                 .toString()
                                 .trimmed();
        return werte;
    }

    tuMandant m_mandant;
};

} // namespace

TEST_P(FahrzeugFenster, SearchesThePlatesOfTheTenantByPatternAndNation)
{
    if (Stopped())
        return;
    auto w = Fenster();
    QStringList alle, muster, land;
    QStringList fehler;
    {
        TestKit::ModalAnswer<TfoFahrzeugUebersicht> antwort([&](TfoFahrzeugUebersicht *f) {
            // Read before any search, so this is what the list holds right after opening.
            alle = Kennzeichen(f);
            control<QLineEdit>(f, QStringLiteral("edSuchbegriff"))->setText(QStringLiteral("M-*"));
            f->Suche(false);
            muster = Kennzeichen(f);
            f->SetSuchfeld(1);
            control<QLineEdit>(f, QStringLiteral("edSuchbegriff"))->setText(QStringLiteral(">13"));
            // ">13" includes the bound: nation 13 of "M-AB 1" is found as well as 17 of "M-ZZ 9",
            // and only nation 1 drops out.
            f->Suche(false);
            land = Kennzeichen(f);
            // Letters are not accepted while the search is by nation, so this input has to produce
            // an error message instead of a result.
            control<QLineEdit>(f, QStringLiteral("edSuchbegriff"))->setText(QStringLiteral("D"));
            f->Suche(false);
            fehler = f->Fehlertexte();
            // Without closing the window here, Execute below would not return.
            f->reject();
        });
        w->Execute();
    }
    EXPECT_EQ(alle, (QStringList{QStringLiteral("M-AB 1"), QStringLiteral("M-ZZ 9"),
                                 QStringLiteral("W-12")}));
    EXPECT_EQ(muster, (QStringList{QStringLiteral("M-AB 1"), QStringLiteral("M-ZZ 9")}));
    EXPECT_EQ(land, (QStringList{QStringLiteral("M-AB 1"), QStringLiteral("M-ZZ 9")}));
    ASSERT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(fehler.last().startsWith(QStringLiteral("(005)")));
}

// The registration nations are the codes of the tachograph regulation: 0 to 52, then the
// European Community, the rest of Europe and the rest of the world.
TEST_P(FahrzeugFenster, TheRegistrationNationsAreTheRegulationsCodes)
{
    if (Stopped())
        return;
    auto w = Fenster();
    TfoEditFahrzeug *e = w->Edit();
    QStringList eintraege;
    {
        TestKit::ModalAnswer<TfoEditFahrzeug> antwort([&](TfoEditFahrzeug *f) {
            auto *land = control<QComboBox>(f, QStringLiteral("cbRegLand"));
            for (int i = 0; i < land->count(); ++i)
                eintraege << land->itemText(i);
            // Closing the dialog may ask whether to discard the input. The answer has to be in
            // place before reject() is called.
            TestKit::MessageAnswers verwerfen(mrYes);
            f->reject();
        });
        // The mode is set before Execute, which opens the dialog for it. A new vehicle has no ID
        // yet, hence the 0.
        e->SetModus(smNew);
        e->Execute(0);
    }
    // The codes 0 to 52 make 53 entries and the three special ones bring the list to 56. Up to 52
    // the position equals the code; after that it does not, as code 253 stands at position 53.
    ASSERT_EQ(eintraege.size(), 56);
    EXPECT_EQ(eintraege[13], QStringLiteral("13  D  Deutschland"));
    EXPECT_EQ(eintraege[52], QStringLiteral("52  UNK  Unbekannt"));
    EXPECT_EQ(eintraege.mid(53),
              (QStringList{QStringLiteral("253  EC  Europäische Gemeinschaft"),
                           QStringLiteral("254  EUR  Übriges Europa"),
                           QStringLiteral("255  WLD  Übrige Weltimplementation")}));
}

TEST_P(FahrzeugFenster, ANewVehicleWithATakenPlateIsRefusedAndASaveResetsTheExports)
{
    if (Stopped())
        return;
    auto w = Fenster();
    TfoEditFahrzeug *e = w->Edit();
    QStringList fehler;
    {
        TestKit::ModalAnswer<TfoEditFahrzeug> antwort([&](TfoEditFahrzeug *f) {
            control<QLineEdit>(f, QStringLiteral("edVIN"))->setText(QStringLiteral("NEU1"));
            auto *land = control<QComboBox>(f, QStringLiteral("cbRegLand"));
            // The entry is looked up by its stored code and not by position, since the two are not
            // equal throughout the list.
            land->setCurrentIndex(land->findData(13));
            // The plate of vehicle 1 with blanks around it and the same nation: the check for a
            // taken plate has to ignore the blanks.
            control<QLineEdit>(f, QStringLiteral("edRegNr"))->setText(QStringLiteral(" M-AB 1 "));
            f->AktionAusfuehren();
            // The messages are read while the dialog is still open. A refused save leaves it open,
            // so it is closed by hand afterwards.
            fehler = f->Fehlertexte();
            TestKit::MessageAnswers verwerfen(mrYes);
            f->reject();
        });
        e->SetModus(smNew);
        e->Execute(0);
    }
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_TRUE(fehler[0].startsWith(QStringLiteral("(055)")));

    int ergebnis = 0;
    QDate stillgelegt;
    {
        TestKit::ModalAnswer<TfoEditFahrzeug> antwort([&](TfoEditFahrzeug *f) {
            auto *status = control<QComboBox>(f, QStringLiteral("cbKfzStatus"));
            status->setCurrentIndex(1);
            // The handler is called directly after the new choice is set, and it is expected to
            // fill the status date with today's date.
            f->cbKfzStatusChange();
            stillgelegt = control<QDateEdit>(f, QStringLiteral("edKfzStatusDatum"))->date();
            control<QLineEdit>(f, QStringLiteral("edMatchcode"))
                ->setText(QString(40, QLatin1Char('X')));
            // Nothing closes the dialog after this call: a successful save does so itself and lets
            // Execute return 1.
            f->AktionAusfuehren();
        });
        e->SetModus(smEdit);
        ergebnis = e->Execute(2);
    }
    EXPECT_EQ(ergebnis, 1);
    EXPECT_EQ(stillgelegt, QDate::currentDate());
    // One query covers both flags: with values of 0 or 1 the sum is 0 only if both were reset.
    EXPECT_EQ(Anzahl(QStringLiteral("select Export1 + Export15 from FAHRZEUGE where ID = 2")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("select UpdGrund from FAHRZEUGE where ID = 2")), 9);
    EXPECT_EQ(Anzahl(QStringLiteral("select KfzStatus from FAHRZEUGE where ID = 2")), 1);
    EXPECT_EQ(Wert(QStringLiteral("select UpdBenutzer from FAHRZEUGE where ID = 2")).trimmed(),
              QStringLiteral("DISPONEN"));
    EXPECT_EQ(Wert(QStringLiteral("select Matchcode from FAHRZEUGE where ID = 2")).trimmed(),
              QString(20, QLatin1Char('X')))
        << "the input holds no more than the column";
}

// A copy keeps the vehicle-unit and calibration columns of its source under a new ID; the
// dialog shows the last calibration and the origin, and the last dates are the
// administrators' to change.
TEST_P(FahrzeugFenster, ACopyKeepsTheUnitAndCalibrationAndTheDialogShowsThem)
{
    if (Stopped())
        return;
    // From here on the vehicles have the IDs 1001 to 1004. The source of the copy is the former
    // vehicle 2, now 1002.
    Exec(QStringLiteral("update FAHRZEUGE set ID = ID + 1000"));
    Exec(QStringLiteral("update FAHRZEUGE set VuSerialNr = 'SN-77', LtzKalGrund = 4, "
                        "LtzKalWsName = 'Werkstatt Nord', LtzKalWsKartenMitgliedsstaat = 13, "
                        "LtzKalWsKartenNr = 'W123', LtzKalReifenumfang = 2560, "
                        "LtzKalNeuKMStand = 123456, AktKMStand = 5000, ErfGrund = 7 "
                        "where ID = 1002"));
    auto w = Fenster();
    TfoEditFahrzeug *e = w->Edit();
    QString werkstatt, karte, umfang, erfGrund;
    int grund = -1;
    bool verwaltung = false;
    {
        TestKit::ModalAnswer<TfoEditFahrzeug> antwort([&](TfoEditFahrzeug *f) {
            // The stored values are read before any input is changed, so they show what the dialog
            // loaded from the source.
            werkstatt = control<QLineEdit>(f, QStringLiteral("edLtzKalWsName"))->text();
            karte = control<QLineEdit>(f, QStringLiteral("edLtzKalWsKartenNr"))->text();
            umfang = control<QLineEdit>(f, QStringLiteral("edLtzKalReifenumfang"))->text();
            erfGrund = control<QLineEdit>(f, QStringLiteral("edErfGrund"))->text();
            grund = control<QComboBox>(f, QStringLiteral("cbLtzKalGrund"))->currentIndex();
            verwaltung = control<QWidget>(f, QStringLiteral("paLtzDaten"))->isEnabled();
            control<QLineEdit>(f, QStringLiteral("edVIN"))->setText(QStringLiteral("KOPIE1"));
            // The copy needs a plate of its own, because a plate already taken is refused.
            control<QLineEdit>(f, QStringLiteral("edRegNr"))->setText(QStringLiteral("W-13"));
            control<QSpinBox>(f, QStringLiteral("edAktKMStand"))->setValue(6000);
            f->AktionAusfuehren();
            // A successful save has already closed the dialog. If the save was refused, it is
            // still open and has to be closed here, or Execute would not return.
            if (f->isVisible()) {
                TestKit::MessageAnswers verwerfen(mrYes);
                f->reject();
            }
        });
        e->SetModus(smCopy);
        e->Execute(1002);
    }
    EXPECT_EQ(werkstatt, QStringLiteral("Werkstatt Nord"));
    // The card's nation 13 is shown as "D" in front of the number.
    EXPECT_EQ(karte, QStringLiteral("D / W123"));
    EXPECT_EQ(umfang, QStringLiteral("2560"));
    EXPECT_EQ(erfGrund, QStringLiteral("FE-Download"));
    EXPECT_EQ(grund, 4);
    EXPECT_TRUE(verwaltung);
    // One row has to meet all the conditions together: the unit and calibration columns from the
    // source, and the kilometres entered in the dialog. The next check makes sure that the source
    // kept its 5000.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from FAHRZEUGE where VIN = 'KOPIE1' and "
                                    "ID <> 1002 and VuSerialNr = 'SN-77' and LtzKalGrund = 4 and "
                                    "LtzKalNeuKMStand = 123456 and AktKMStand = 6000")),
              1);
    EXPECT_EQ(Anzahl(QStringLiteral("select AktKMStand from FAHRZEUGE where ID = 1002")), 5000);

    // Below the administrators the last dates stay as stored.
    bool gesperrt = false;
    // A second session and window are used, in which only the user's level is lower. The panel
    // that was enabled for level 9000 must now be locked.
    WindowSession unterAdmin = Sitzung();
    unterAdmin.RecBenutzer.Stufe = 100;
    auto w2 = Fenster(unterAdmin);
    TfoEditFahrzeug *f2 = w2->Edit();
    {
        TestKit::ModalAnswer<TfoEditFahrzeug> antwort([&](TfoEditFahrzeug *f) {
            gesperrt = !control<QWidget>(f, QStringLiteral("paLtzDaten"))->isEnabled();
            f->reject();
        });
        f2->SetModus(smEdit);
        f2->Execute(1002);
    }
    EXPECT_TRUE(gesperrt);
}

// With the structure administration the popup and the dialog follow the rights of the
// vehicle's units, and "Erweiterte Gruppierung" shows its path: vehicle 1 lies in "Nord"
// (change and delete), vehicle 2 in "Süd" (list only).
TEST_P(FahrzeugFenster, TheVehiclesUnitsDecideItsRightsAndGrouping)
{
    if (Stopped())
        return;
    for (const char *t : {"BENUTZER", "EINSTELLUNGEN", "SVSTRUKTUR", "SVBENUTZERGRUPPE",
                          "SVMETHODE", "SVMETHODENRELATION", "SVACL"})
        ASSERT_TRUE(Exec(findTable(QString::fromLatin1(t))->CreateSQL)) << t;
    TObjACL::PruefeMethodenTabelle(&m_connection);
    const int anna = StructureRows::AddUser(m_connection, QStringLiteral("ANNA"));
    // The company is the root with parent -1, and "Nord" (11) and "Sued" (12) lie directly below
    // it.
    for (const auto &[id, parent, name] :
         {std::tuple{10, -1, "Firma"}, std::tuple{11, 10, "Nord"}, std::tuple{12, 10, "Sued"}})
        Exec(QStringLiteral("Insert into SVSTRUKTUR ( ID, Mandant, Ebene, ID_Parent, "
                            "Bezeichnung, Kuerzel ) values ( %1, 1, 0, %2, '%3', '' )")
                 .arg(id)
                 .arg(parent)
                 .arg(QString::fromLatin1(name)));
    for (const int g : {1, 2})
        Exec(QStringLiteral("Insert into SVBENUTZERGRUPPE ( ID, Mandant, Gruppe, Bezeichnung ) "
                            "values ( %1, 1, %1, 'G%1' )")
                 .arg(g));
    // Anna belongs to both groups. Unit 11 is tied to vehicle 1 and group 1, unit 12 to vehicle 2
    // and group 2. Her rights therefore have to be worked out for each vehicle's unit: merging the
    // rights of her groups would let her delete vehicle 2 as well.
    StructureRows::Assign(m_connection, 1, 2, anna);
    StructureRows::Assign(m_connection, 2, 2, anna);
    StructureRows::Assign(m_connection, 11, 1, 1);
    StructureRows::Assign(m_connection, 12, 1, 2);
    StructureRows::Assign(m_connection, 11, 3, 1);
    StructureRows::Assign(m_connection, 12, 3, 2);
    // Group 1 receives all three rights and group 2 only the first, which alone is enough to list
    // a vehicle.
    for (const int recht : {10, 30, 40})
        StructureRows::Grant(m_connection, 1, 110, recht);
    StructureRows::Grant(m_connection, 2, 110, 10);
    TRecEinstellungenSV sv;
    sv.Aktiv = true;
    // This configured name is expected as the caption of the unit's field in the dialog.
    sv.Bezeichnungen[1] = QStringLiteral("Niederlassung");
    tuEinstellungen(&m_connection).SetSVEinstellungen(1, sv);
    tuStrukturBaum baum(&m_connection);
    // The tree is loaded only now because the access list below is derived from it, and the units,
    // assignments and grants have to be stored by then.
    ASSERT_TRUE(baum.LadeStruktur(1));

    WindowSession session = Sitzung();
    session.RecBenutzer.ID = anna; // an administrator: the menu's level rules allow everything
    session.RecBenutzer.Stufe = 9000;
    session.AccessList = MakeAccessListFilter(baum, anna);
    auto w = Fenster(session);
    struct Gesehen
    {
        // The defaults are the opposite of what is expected for vehicle 1. If the dialog's
        // callback did not run, the checks would fail instead of passing by accident.
        bool loeschen = false, daten = false, gruppierung = true, kostenstelle = true;
        QString label, abteilung;
    };
    // Opens the list, selects the vehicle by its plate, notes what the popup offers, then opens
    // the dialog and notes its inputs. Both calls below use the same window, so the list has to
    // work when it is executed a second time.
    const auto oeffne = [&](const QString &regNr) {
        Gesehen g;
        TestKit::ModalAnswer<TfoFahrzeugUebersicht> liste([&](TfoFahrzeugUebersicht *f) {
            const QStringList k = Kennzeichen(f);
            control<QAbstractItemView>(f, QStringLiteral("dgDaten"))
                ->setCurrentIndex(f->dsDaten->index(int(k.indexOf(regNr)), 0));
            auto *menue = control<QMenu>(f, QStringLiteral("pmBearbeiten"));
            // The popup is not really opened. The signal is sent by hand because the state of its
            // actions is read right afterwards.
            Q_EMIT menue->aboutToShow();
            g.loeschen = control<QAction>(f, QStringLiteral("pmLoeschen"))->isEnabled();
            // The answer for the dialog has to exist before Eigenschaften() opens it, since that
            // call blocks until the dialog is closed.
            TestKit::ModalAnswer<TfoEditFahrzeug> edit([&](TfoEditFahrzeug *e) {
                g.daten = control<QWidget>(e, QStringLiteral("paSatzDaten"))->isEnabled();
                g.gruppierung =
                    control<QWidget>(e, QStringLiteral("gbErweiterteGruppierung"))->isEnabled();
                g.label = control<QLabel>(e, QStringLiteral("laAbteilung"))->text();
                g.abteilung = control<QLineEdit>(e, QStringLiteral("edAbteilung"))->text();
                // isHidden() tells whether the input itself was hidden. isVisible() would also be
                // false if only a page or panel around it were not showing.
                g.kostenstelle =
                    !control<QLineEdit>(e, QStringLiteral("edKostenstelle"))->isHidden();
                e->reject();
            });
            f->Eigenschaften();
            f->reject();
        });
        w->Execute();
        return g;
    };
    const Gesehen nord = oeffne(QStringLiteral("M-AB 1"));
    EXPECT_TRUE(nord.loeschen);
    EXPECT_TRUE(nord.daten);
    // The unit comes from the structure administration, so the grouping cannot be edited even by a
    // user who may change the vehicle. The cost centre is not shown.
    EXPECT_FALSE(nord.gruppierung);
    EXPECT_EQ(nord.label, QStringLiteral("Niederlassung"));
    EXPECT_EQ(nord.abteilung, QStringLiteral("Nord"));
    EXPECT_FALSE(nord.kostenstelle);
    const Gesehen sued = oeffne(QStringLiteral("W-12"));
    EXPECT_FALSE(sued.loeschen);
    EXPECT_FALSE(sued.daten);
    EXPECT_EQ(sued.abteilung, QStringLiteral("Sued"));
}

TEST_P(FahrzeugFenster, AVehicleWithArchivedDaysCannotBeDeleted)
{
    if (Stopped())
        return;
    auto w = Fenster();
    TfoEditFahrzeug *e = w->Edit();
    QStringList fehler;
    // Starts as true so that the check below fails if the callback did not run.
    bool aktion = true;
    {
        TestKit::ModalAnswer<TfoEditFahrzeug> antwort([&](TfoEditFahrzeug *f) {
            // The message is read without pressing anything: the refusal has to appear as soon as
            // the dialog opens in delete mode, with its action button already off.
            fehler = f->Fehlertexte();
            aktion = control<QPushButton>(f, QStringLiteral("bbAktion"))->isEnabled();
            f->reject();
        });
        e->SetModus(smDelete);
        e->Execute(1);
    }
    EXPECT_FALSE(aktion);
    ASSERT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(fehler[0].startsWith(QStringLiteral("(176)")));
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from FAHRZEUGE where ID = 1")), 1);
}

// The list shows the registration nation by its letters of the tachograph regulation's nation
// codes (1 Austria "A", 13 Germany "D", 17 France "F").
TEST_P(FahrzeugFenster, TheNationShowsItsLetters)
{
    if (Stopped())
        return;
    auto w = Fenster();
    QStringList laender;
    {
        TestKit::ModalAnswer<TfoFahrzeugUebersicht> antwort([&](TfoFahrzeugUebersicht *f) {
            for (int c = 0; c < f->dsDaten->columnCount(); ++c)
                if (control<THDBGrid>(f, QStringLiteral("dgDaten"))
                        ->FieldName(c)
                        .compare(QStringLiteral("REGLAND"), Qt::CaseInsensitive) == 0)
                    for (int r = 0; r < f->dsDaten->rowCount(); ++r)
                        laender << f->dsDaten->data(f->dsDaten->index(r, c), Qt::DisplayRole)
                                       .toString();
            f->reject();
        });
        w->Execute();
    }
    // By plate: M-AB 1 (13), M-ZZ 9 (17), W-12 (1).
    EXPECT_EQ(laender,
              (QStringList{QStringLiteral("D"), QStringLiteral("F"), QStringLiteral("A")}));
}

// "Anzeige archivierter Daten" of the list and "Archiv anzeigen" of the dialog show the
// vehicle's archived days: kind -1 with the record kinds 100 to 100, VIN and plate, the last
// activity, the next calibration and the download due the tenant's interval after the later of
// the last activity and the last download; the dialog's button is off after a change.
TEST_P(FahrzeugFenster, ShowsTheArchivedDaysOfAVehicleFromListAndDialog)
{
    if (Stopped())
        return;
    {
        tuFahrzeuge f(&m_connection);
        f.ID = 1;
        // The record is read first so that the update writes back the other columns as they were.
        // Dates are day numbers whose fraction is the time of day.
        f.ReadSatz();
        ASSERT_EQ(f.GetFehlercode(), 0) << f.GetFehlertext().toStdString();
        f.Rec.LtzAktivitaet = 45400.5;
        // The download is later than the last activity of 45400.5, so the due date has to count
        // from here: 45410.25 + 90 = 45500.25. Counting from the activity would give 45490.5.
        f.Rec.LtzAusleseDatum = 45410.25;
        f.Rec.NextKalDatum = 46000;
        f.Rec.Matchcode = QStringLiteral("NORD");
        f.UpdateSatz();
        ASSERT_EQ(f.GetFehlercode(), 0) << f.GetFehlertext().toStdString();
    }
    // This reaches the window through the tenant pointer in its session.
    m_mandant.Rec.IntervalFE = 90;
    auto w = Fenster();
    std::vector<TRecAnzeigedaten> gezeigt;
    QStringList ueber;
    // One handler on the list window receives the requests of both windows. It notes the data and
    // the name of the window that asked, which shows that the dialog passes its request on through
    // the list.
    w->OnArchivAnzeigen = [&](TfoAbsBasis &opener, const TRecAnzeigedaten &d) {
        gezeigt.push_back(d);
        ueber << opener.objectName();
    };
    bool liste = false, dialog = false, nachAenderung = true;
    {
        TestKit::ModalAnswer<TfoFahrzeugUebersicht> antwort([&](TfoFahrzeugUebersicht *f) {
            auto *grid = control<THDBGrid>(f, QStringLiteral("dgDaten"));
            grid->setCurrentIndex(f->dsDaten->index(0, 1)); // M-AB 1
            auto *anzeige = control<QAction>(f, QStringLiteral("pmAnzeigeArchiv"));
            // The popup's opening decides what it offers.
            Q_EMIT qobject_cast<QMenu *>(anzeige->parent())->aboutToShow();
            liste = anzeige->isEnabled();
            // A disabled action does nothing when triggered, so the request arrives only if
            // opening the popup has enabled it.
            anzeige->trigger();
            TestKit::ModalAnswer<TfoEditFahrzeug> bearbeiten([&](TfoEditFahrzeug *e) {
                auto *knopf = control<QPushButton>(e, QStringLiteral("bbArchivAnzeige"));
                dialog = knopf->isEnabled() && knopf->isVisible();
                // The click has to come before the typing, because the change made next switches
                // the button off.
                QTest::mouseClick(knopf, Qt::LeftButton);
                // Typing sends real key events, so the input emits textEdited as well as
                // textChanged; setText() would emit only the latter.
                QTest::keyClicks(control<QLineEdit>(e, QStringLiteral("edFahrzeugNr")),
                                 QStringLiteral("7"));
                nachAenderung = knopf->isEnabled();
                // The typed digit is an unsaved change, so the question about discarding it needs
                // an answer before the dialog can close.
                TestKit::MessageAnswers verwerfen(mrYes);
                e->reject();
            });
            f->Eigenschaften();
            f->reject();
        });
        w->Execute();
    }
    EXPECT_TRUE(liste);
    EXPECT_TRUE(dialog);
    EXPECT_FALSE(nachAenderung);
    // Both requests must have arrived before the entries are accessed by position further down.
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_EQ(ueber, (QStringList{QStringLiteral("foFahrzeugUebersicht"),
                                  QStringLiteral("foEditFahrzeug")}));
    for (const TRecAnzeigedaten &d : gezeigt) {
        EXPECT_EQ(d.Art, -1);
        EXPECT_EQ(d.VonSatzart, 100);
        EXPECT_EQ(d.BisSatzart, 100);
        EXPECT_EQ(d.ID, 1);
        EXPECT_EQ(d.Schluessel, QStringLiteral("VIN1"));
        EXPECT_EQ(d.Bezeichnung, QStringLiteral("M-AB 1"));
        EXPECT_DOUBLE_EQ(d.LetzteAktivitaet, 45400.5);
        EXPECT_DOUBLE_EQ(d.TerminDatum, 46000);
        EXPECT_DOUBLE_EQ(d.ArchivFaellig, 45410.25 + 90);
    }
    EXPECT_EQ(gezeigt[0].Matchcode, QStringLiteral("NORD"));
    EXPECT_EQ(gezeigt[1].Matchcode, QString()) << "the dialog hands on no search field";
}

// Runs the window tests above for the engines in AllEngines as well, since lists and dialogs read
// and write real tables.
INSTANTIATE_TEST_SUITE_P(AllEngines, FahrzeugFenster, AllEngines, PrintEngine);
