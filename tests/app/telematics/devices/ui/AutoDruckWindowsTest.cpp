// The automatic-print administration offscreen: the driver list by its criteria, the serial
// change of the drivers, the printers of the download terminals and the protocol.
#include "ThreadProgressBar.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "devices_windows.h"
#include "driver_selection_box.h"
#include "fo_AutoDruckFahrerKarte.h"
#include "fo_AutoDruckSerienEdit.h"
#include "printer_list.h"
#include "structure_rows.h"
#include "table_fixture.h"
#include "tu_Einstellungen.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_Struktur.h"
#include "tu_Terminal.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "window_registry.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace TestEngines;
using TestKit::control;

namespace {

// These tests drive the automatic-print window and its two series-edit dialogs against real
// database rows. SetUp of the base fixture writes the tenants' cards and terminals, Fenster()
// builds the window on them, and a test works the controls by their object names, then checks the
// grids, the protocol and the rows read back. Time comes from the fixture's fixed clock, printers
// and card picks from replaceable sources that TearDown resets. Because a dialog blocks the click
// that opens it, its answer is registered beforehand. The derived rights fixture adds an
// organisation structure whose access list narrows what the same window shows.
class FesteDrucker final : public PrinterList
{
public:
    explicit FesteDrucker(QStringList namen) : m_namen(std::move(namen)) {}
    QStringList Names() const override { return m_namen; }
    bool Print(const QString &, const ReportDocument &) override { return true; }

private:
    QStringList m_namen;
};

// Each test starts from two drivers of tenant 1, one driver of tenant 2 and three terminals. The
// IDs are kept as they came back from the inserts, because nothing fixes their values in advance.
class AutoDruckFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        // ZusatzTabellen() is virtual and called from SetUp, not from a constructor, so the
        // override of a derived fixture takes effect and its tables are created together with
        // these.
        Anlegen(QStringList{QStringLiteral("MANDANT"), QStringLiteral("KARTEN"),
                            QStringLiteral("TERMINAL"), QStringLiteral("EINSTELLUNGEN"),
                            QStringLiteral("KFZSTATUSREF"), QStringLiteral("PROPERTIES")} +
                ZusatzTabellen());
        // A fatal failure or a skip inside Anlegen() leaves only Anlegen(), so it has to be asked
        // for here before any row is written.
        if (HasFatalFailure() || IsSkipped())
            return;
        tuMandant m(&m_connection);
        m.SetzeStandardwerte();
        m.Rec.Mandant = 1;
        m.Rec.Name = QStringLiteral("Spedition");
        m.InsertSatz();
        ASSERT_EQ(m.GetFehlercode(), 0) << m.GetFehlertext().toStdString();
        // The tenant is read back into an object of its own that lives as long as the fixture,
        // because the session of each window holds only a raw pointer to it.
        m_mandant = std::make_unique<tuMandant>(&m_connection);
        m_mandant->LeseMandant(1);
        // Adam was never printed (last print 0, switched off), Berg was printed on 1 May 2026 at
        // 10:15 and is switched on. The difference lets a test see which of the two a change or a
        // criterion touches.
        m_adam = Karte(1, QStringLiteral("Adam"), QStringLiteral("D100"), 0, 0);
        m_berg = Karte(1, QStringLiteral("Berg"), QStringLiteral("D200"),
                       EncodeDateTime(2026, 5, 1, 10, 15), 1);
        // Belongs to tenant 2 and must not turn up in any list; its ID is dropped since no test
        // reads the row.
        Karte(2, QStringLiteral("Cem"), QStringLiteral("D300"), 0, 0);
        // The three terminals differ in type, and the window lists only T1 and T2: the type 49 of
        // T3 keeps it out. T2 alone starts with a printer.
        m_t1 = Terminal(QStringLiteral("T1"), 16, QString());
        m_t2 = Terminal(QStringLiteral("T2"), 17, QStringLiteral("Laser 1"));
        Terminal(QStringLiteral("T3"), 49, QString());
    }

    void TearDown() override
    {
        // Tests register a pointer to a local printer list and a picker that captures locals by
        // reference. Both are reset here so that the next test does not reach destroyed objects,
        // even when an ASSERT has left the test early.
        SetInstalledPrinters(nullptr);
        DriverSelectionBox::SetDefaultCardPicker({});
        TTabellenTest::TearDown();
    }

    // Names the tables a derived fixture needs beyond the base set; none by default.
    virtual QStringList ZusatzTabellen() const { return {}; }

    // Inserts one driver card and returns its new ID. A last print of 0 stands for never printed.
    // The check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a
    // value, so a failed insert is reported but the ID is still handed out.
    int Karte(int mandant, const QString &name, const QString &nummer, TDateTime ltz, int an)
    {
        tuKarten k(&m_connection);
        k.InitSatz();
        k.Rec.Mandant = mandant;
        k.Rec.Kartentyp = 1;
        k.Rec.Nachname = name;
        k.Rec.Vorname = QStringLiteral("Eva");
        // The combined name key is built with the program's own function, so it always fits the
        // two name fields set above.
        k.Rec.NachVorname = GetNamensSchluessel(name, QStringLiteral("Eva"));
        k.Rec.Kartennummer = nummer;
        k.Rec.LtzAutoDruck = ltz;
        k.Rec.AutoDruckEnabled = an;
        k.Rec.PublicKarte = 0;
        k.InsertSatz();
        EXPECT_EQ(k.GetFehlercode(), 0) << k.GetFehlertext().toStdString();
        return k.ID;
    }

    int Terminal(const QString &name, int typ, const QString &drucker)
    {
        tuTerminal t(&m_connection);
        t.InitSatz();
        t.Rec.Mandant = 1;
        t.Rec.Terminal = name;
        // This description, not the short name, is what the protocol quotes, for example "Halle
        // T2".
        t.Rec.TerminalBez = QStringLiteral("Halle ") + name;
        t.Rec.TerminalTyp = typ;
        t.Rec.IPAdresse = QStringLiteral("10.0.0.1");
        t.Rec.AssociatedPrinter = drucker;
        t.InsertSatz();
        EXPECT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();
        return t.ID;
    }

    // Reads through a new object, so a test sees what was really stored and not what a window or
    // dialog still holds in memory.
    TRecKarten LiesKarte(int id)
    {
        tuKarten k(&m_connection);
        k.ID = id;
        k.ReadSatz();
        return k.Rec;
    }

    QString DruckerVon(int id)
    {
        tuTerminal t(&m_connection);
        t.ID = id;
        t.ReadSatz();
        return t.Rec.AssociatedPrinter;
    }

    // Builds a prepared but not yet shown window for tenant 1. The default filter is empty; the
    // user name matters for the criteria kept between two openings. The window holds the fixture's
    // tenant and connection, so it must be destroyed before them.
    std::unique_ptr<TfoAutoDruckFahrerKarte>
    Fenster(const AccessListFilter &acl = {}, const QString &benutzer = QStringLiteral("TESTER"))
    {
        WindowSession session;
        session.AccessList = acl;
        session.RecBenutzer.Benutzer = benutzer;
        session.RecBenutzer.Stufe = 9000;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        session.Mandant = m_mandant.get();
        // The clock is a callback that reads m_jetzt at each call, which makes "now" the same on
        // every run.
        auto w = std::make_unique<TfoAutoDruckFahrerKarte>(session, nullptr, &m_connection,
                                                           [this] { return m_jetzt; });
        w->Vorbereiten();
        return w;
    }

    // The grid belongs to the view, so the reference is good only while the window lives.
    static THStringGrid &Grid(QWidget *w, const char *name)
    {
        return *control<THStringGridView>(w, QLatin1String(name))->Grid();
    }

    // 10 June 2026, 08:30: later than Berg's last print and one day before the date that the check
    // for future dates uses.
    QDateTime m_jetzt = QDateTime(QDate(2026, 6, 10), QTime(8, 30));
    std::unique_ptr<tuMandant> m_mandant;
    int m_adam = 0, m_berg = 0, m_t1 = 0, m_t2 = 0;
};

// Runs on SQLite only, whereas the rights fixture below, whose results depend on the access
// filter, runs on all engines.
INSTANTIATE_TEST_SUITE_P(Embedded, AutoDruckFenster, ::testing::Values(TEngine::SQLite),
                         PrintEngine);

/**
 * The drivers of the fixture under the organisation structure of tenant 1: Adam's card belongs
 * to the unit "Nord", Berg's to "Süd"; the user ANNA belongs to group 1, which may read the
 * cards of "Nord" only.
 */
class AutoDruckRechte : public AutoDruckFenster
{
protected:
    QStringList ZusatzTabellen() const override
    {
        return {QStringLiteral("BENUTZER"),           QStringLiteral("SVSTRUKTUR"),
                QStringLiteral("SVBENUTZERGRUPPE"),   QStringLiteral("SVMETHODE"),
                QStringLiteral("SVMETHODENRELATION"), QStringLiteral("SVACL")};
    }

    void SetUp() override
    {
        // The base goes first because the assignments below need the IDs of Adam and Berg. It may
        // also have returned early, hence the check that follows.
        AutoDruckFenster::SetUp();
        if (Stopped())
            return;
        TObjACL::PruefeMethodenTabelle(&m_connection);
        m_anna = StructureRows::AddUser(m_connection, QStringLiteral("ANNA"));
        const struct
        {
            // A small tree with fixed IDs: 10 is the root (parent -1), 11 and 12 hang below it.
            // The fixed numbers let the assignments further down name the units directly.
            int id, parent;
            const char *name;
        } einheiten[] = {{10, -1, "Firma"}, {11, 10, "Nord"}, {12, 10, "Sued"}};
        for (const auto &e : einheiten)
            Exec(QStringLiteral("insert into SVSTRUKTUR (ID, Mandant, Ebene, ID_Parent, "
                                "Bezeichnung, Kuerzel) values (%1, 1, 0, %2, '%3', '')")
                     .arg(e.id)
                     .arg(e.parent)
                     .arg(QString::fromLatin1(e.name)));
        // arg() replaces every %1 at once, so group 2 becomes the values (2, 1, 2, 'G2'); the
        // literal 1 is the tenant.
        for (const int g : {1, 2})
            Exec(QStringLiteral("insert into SVBENUTZERGRUPPE (ID, Mandant, Gruppe, Bezeichnung) "
                                "values (%1, 1, %1, 'G%1')")
                     .arg(g));
        // The way from user to card is ANNA, group 1, unit 11, Adam. Berg hangs on unit 12, which
        // only group 2 reaches, and ANNA is not in that group.
        StructureRows::Assign(m_connection, 1, svoGruppeBenutzer, m_anna);
        StructureRows::Assign(m_connection, 11, svoEinheitGruppe, 1);
        StructureRows::Assign(m_connection, 12, svoEinheitGruppe, 2);
        StructureRows::Assign(m_connection, 11, svoKarte, m_adam);
        StructureRows::Assign(m_connection, 12, svoKarte, m_berg);
        // Both groups get the same grant, so a difference between Adam and Berg can come only from
        // the units and not from a missing right.
        for (const int g : {1, 2})
            StructureRows::Grant(m_connection, g, 120, 10); // cards: read
    }

    /** The structure administration of the tenant on or off, the tree loaded as at a login. */
    void Struktur(bool aktiv)
    {
        tuEinstellungen e(&m_connection);
        TRecEinstellungenSV sv;
        sv.Aktiv = aktiv;
        // The switch is stored before the new tree is loaded, so the tree is read under the
        // setting just made. Each call replaces the former tree, and the test makes a new access
        // filter from it afterwards.
        e.SetSVEinstellungen(1, sv);
        m_baum = std::make_unique<tuStrukturBaum>(&m_connection);
        // A failure here leaves only this method, so the caller has to ask Stopped() before it
        // uses the tree.
        ASSERT_TRUE(m_baum->LadeStruktur(1));
    }

    std::unique_ptr<tuStrukturBaum> m_baum;
    int m_anna = 0;
};

INSTANTIATE_TEST_SUITE_P(AllEngines, AutoDruckRechte, AllEngines, PrintEngine);

// The visible texts of a box in their order, so one comparison covers content, count and sorting.
QStringList Eintraege(const QComboBox *box)
{
    QStringList texte;
    for (int i = 0; i < box->count(); ++i)
        texte << box->itemText(i);
    return texte;
}

// Saves a picture of the window only when the environment variable names a folder; an ordinary run
// writes nothing.
void Bild(QWidget &w, const char *name)
{
    if (const QByteArray dir = qgetenv("DROVANA_TEST_PICTURES"); !dir.isEmpty()) {
        // A window that was never shown may be smaller than its minimum size; it is enlarged first
        // so that the picture is not cut off.
        w.resize(w.size().expandedTo(w.minimumSize()));
        w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
    }
}

} // namespace

// The tenant's drivers (not those of another tenant) with their settings; switching the
// automatic print on for all of them gives the never printed driver the current time as his
// last print and keeps the other's; the protocol takes the dialog's lines over.
TEST_P(AutoDruckFenster, TheDriverListAndTheSwitchOfTheAutomaticPrint)
{
    // Answers every message with Yes while it lives, so no question waits for a user.
    TestKit::MessageAnswers antworten(mrYes);
    auto w = Fenster();
    // The boxes are filled by the preparation alone, before any list is loaded. Two entries mean
    // that Cem of tenant 2 is missing.
    EXPECT_EQ(control<QComboBox>(w.get(), QStringLiteral("cbNameVon"))->count(), 2);
    EXPECT_EQ(w->AnzahlTerminals(), 2);
    Bild(*w, "autodruck_auswahl.png");
    w->bbAuswahlClick();
    Bild(*w, "autodruck_daten.png");
    EXPECT_EQ(w->Fehlertexte(), QStringList());
    ASSERT_EQ(w->AnzahlFahrer(), 2);
    THStringGrid &g = Grid(w.get(), "sgDaten");
    QStringList zeile1, zeile2;
    // Data begins in row 1 of the grid, below the header row.
    for (int c = 0; c < 6; ++c) {
        zeile1 << g.Cells(c, 1);
        zeile2 << g.Cells(c, 2);
    }
    EXPECT_EQ(zeile1.join(u'|'), QStringLiteral("Adam|Eva|D100|Nein|-|-"));
    // Only the first five columns are compared for Berg; the sixth is checked for Adam alone, who
    // has "-" there.
    EXPECT_EQ(zeile2.mid(0, 5).join(u'|'), QStringLiteral("Berg|Eva|D200|Ja|01.05.2026 10:15"));
    EXPECT_EQ(g.GetCell(3, 1)->Alignment, 2);
    auto *serie = control<QPushButton>(w.get(), QStringLiteral("bbSerienEdit"));
    // A click on a disabled button does nothing, so the dialog expected next would never come.
    ASSERT_TRUE(serie->isEnabled());

    // Registered before the click, because the click returns only after the dialog has closed. The
    // handler runs while the dialog is open and must close it, otherwise the test would hang.
    TestKit::ModalAnswer<TfoAutoDruckSerienEdit> dialog([](TfoAutoDruckSerienEdit *d) {
        auto *aendern = control<QPushButton>(d, QStringLiteral("bbSerienUpdate"));
        // The dialog offers the change only after a setting has been chosen.
        EXPECT_FALSE(aendern->isEnabled());
        control<QRadioButton>(d, QStringLiteral("rgAutoEnable1"))->click();
        EXPECT_TRUE(aendern->isEnabled());
        Bild(*d, "autodruck_serienedit.png");
        aendern->click();
        d->close();
    });
    serie->click();
    ASSERT_TRUE(dialog.came());
    const TRecKarten adam = LiesKarte(m_adam);
    EXPECT_EQ(adam.AutoDruckEnabled, 1);
    // Times are stored as fractions of a day, so 1.0 / 86400 is a tolerance of one second. Adam
    // gets the fixed clock's time, while Berg keeps 1 May because he already had a last print.
    EXPECT_NEAR(adam.LtzAutoDruck, QDateTimeToDateTime(m_jetzt), 1.0 / 86400);
    EXPECT_NEAR(LiesKarte(m_berg).LtzAutoDruck, EncodeDateTime(2026, 5, 1, 10, 15), 1.0 / 86400);
    // The grid shows the new value without another selection by the test, so the window refreshes
    // it after the dialog.
    EXPECT_EQ(Grid(w.get(), "sgDaten").Cells(3, 1), QStringLiteral("Ja"));
    const QStringList p = w->ProtokollZeilen();
    const QString strich(80, QLatin1Char('-'));
    // indexOf() gives -1 for a missing line. Without the ASSERT below, start + 1 would then be 0
    // and the dash line would be compared with the first protocol line.
    const int start = int(p.indexOf(QStringLiteral(
        "Die Einstellungen für alle Fahrer (gemäß Auswahl) werden aktualisiert ...")));
    ASSERT_GE(start, 0) << p.join(u'\n').toStdString();
    EXPECT_EQ(p.value(start + 1), strich);
    EXPECT_TRUE(p.contains(QStringLiteral("   Aktivierung des automatischen Ausdrucks:")));
    EXPECT_TRUE(p.contains(
        QStringLiteral("   - Einschalten des automatischen Ausdrucks der Fahrertätigkeiten")));
    EXPECT_TRUE(p.contains(QStringLiteral("     Adam, Eva")));
    // Berg counts as updated too, although he was already switched on.
    EXPECT_TRUE(p.contains(QStringLiteral("   2 Fahrer aktualisiert.")));
    EXPECT_TRUE(p.contains(QStringLiteral("Aktualisierung der Fahrer-Einstellung(en) beendet.")));

    // Checks that the window can be found under its registered name, independently of the instance
    // used above.
    WindowRegistry registry;
    RegisterDevicesWindows(registry);
    EXPECT_NE(registry.Find(QStringLiteral("mmAutoDruck")), nullptr);
}

// A name range the wrong way round loads nothing; a card-number range selects; a date in the
// future blocks the change even when the date stays unchanged.
TEST_P(AutoDruckFenster, ChecksOfTheCriteriaAndOfTheDate)
{
    TestKit::MessageAnswers antworten(mrYes);
    auto w = Fenster();
    control<QCheckBox>(w.get(), QStringLiteral("cbName"))->setChecked(true);
    // From Berg (index 1) to Adam (index 0) is the reversed range.
    control<QComboBox>(w.get(), QStringLiteral("cbNameVon"))->setCurrentIndex(1);
    control<QComboBox>(w.get(), QStringLiteral("cbNameBis"))->setCurrentIndex(0);
    w->bbAuswahlClick();
    EXPECT_EQ(w->Fehlertexte(),
              QStringList{QStringLiteral("(082) \"Name von\" ist größer als \"Name bis\"")});
    EXPECT_EQ(w->AnzahlFahrer(), 0);
    // The reversed name range stays in the boxes but no longer counts once its tick is gone. The
    // number range then runs from D200 to D200 and still finds Berg, so both ends are included.
    control<QCheckBox>(w.get(), QStringLiteral("cbName"))->setChecked(false);
    control<QCheckBox>(w.get(), QStringLiteral("cbKartenNr"))->setChecked(true);
    control<QComboBox>(w.get(), QStringLiteral("cbKartenNrVon"))->setCurrentIndex(1);
    control<QComboBox>(w.get(), QStringLiteral("cbKartenNrBis"))->setCurrentIndex(1);
    w->bbAuswahlClick();
    ASSERT_EQ(w->AnzahlFahrer(), 1);
    EXPECT_EQ(Grid(w.get(), "sgDaten").Cells(2, 1), QStringLiteral("D200"));

    // The dialog is built directly for Berg and never shown; its handler is called by hand further
    // down.
    TfoAutoDruckSerienEdit d(WindowSession{}, nullptr, &m_connection, {AutoDruckFahrer{m_berg}},
                             [this] { return m_jetzt; });
    // One day after the clock's 10 June, hence in the future.
    control<QDateTimeEdit>(&d, QStringLiteral("edDatum"))->setDate(QDate(2026, 6, 11));
    control<QRadioButton>(&d, QStringLiteral("rgAutoEnable2"))->click();
    // Forgets earlier messages so that the exact comparison sees those of this call only.
    antworten.clear();
    d.bbSerienUpdateClick();
    EXPECT_EQ(antworten.numbers(), QList<int>{331});
    // Berg's stored switch is still on, so the refused change wrote nothing.
    EXPECT_EQ(LiesKarte(m_berg).AutoDruckEnabled, 1);
    TfoAutoDruckSerienEdit leer(WindowSession{}, nullptr, &m_connection, {});
    antworten.clear();
    // With no drivers the dialog reports that and returns at once. No dialog answer is registered
    // here, so a dialog that opened would block the test.
    EXPECT_EQ(leer.Execute(), mrCancel);
    EXPECT_EQ(antworten.texts(), QStringList{QStringLiteral("Keine Daten verfügbar !!")});
}

// One terminal's printer removed by a double click on its row; then every listed terminal
// gets the first installed printer, the one that had it already counted; without a printer
// only the removal is allowed (332).
TEST_P(AutoDruckFenster, PrintersOfTheDownloadTerminals)
{
    TestKit::MessageAnswers antworten(mrYes);
    // The order is deliberately not alphabetical: the dialog later shows "Laser 1" first, not
    // "Zebra".
    FesteDrucker drucker({QStringLiteral("Zebra"), QStringLiteral("Laser 1")});
    // Only the address is handed over, so the list must be taken out again before this local
    // object ends.
    SetInstalledPrinters(&drucker);
    auto w = Fenster();
    auto *seiten = control<QTabWidget>(w.get(), QStringLiteral("rcDaten"));
    // The same edit button serves both pages; the page in front decides whether drivers or
    // terminals are edited.
    seiten->setCurrentWidget(control<QWidget>(w.get(), QStringLiteral("rsTerminal")));
    THStringGrid &g = Grid(w.get(), "sgTerminal");
    EXPECT_EQ(g.Cells(0, 2), QStringLiteral("T2"));
    EXPECT_EQ(g.Cells(3, 2), QStringLiteral("Laser 1"));
    auto *view = control<THStringGridView>(w.get(), QStringLiteral("sgTerminal"));
    // Model rows count the header as the grid does, so row 2 is T2 in both.
    view->setCurrentIndex(view->model()->index(2, 0));
    {
        TestKit::ModalAnswer<TfoPrinterAssociationSerienEdit> dialog(
            [](TfoPrinterAssociationSerienEdit *d) {
                control<QCheckBox>(d, QStringLiteral("cbDeletePrinter"))->setChecked(true);
                // Removing a printer and choosing one exclude each other.
                EXPECT_FALSE(control<QComboBox>(d, QStringLiteral("cbPrinter"))->isEnabled());
                control<QPushButton>(d, QStringLiteral("bbSerienUpdate"))->click();
                d->close();
            });
        // With true only the current row is edited, here T2; the button used further down takes
        // every listed terminal.
        w->bbSerienEditClick(true);
        ASSERT_TRUE(dialog.came());
    }
    EXPECT_EQ(DruckerVon(m_t2), QString());
    EXPECT_EQ(DruckerVon(m_t1), QString());
    EXPECT_TRUE(w->ProtokollZeilen().contains(QStringLiteral(
        "Die Druckerzuordnung für das Terminal \"Halle T2\" wird aktualisiert ...")));
    {
        TestKit::ModalAnswer<TfoPrinterAssociationSerienEdit> dialog(
            [](TfoPrinterAssociationSerienEdit *d) {
                auto *liste = control<QComboBox>(d, QStringLiteral("cbPrinter"));
                // The first entry is preselected, so the update below needs no choice by the test.
                EXPECT_EQ(liste->currentText(), QStringLiteral("Laser 1"));
                EXPECT_EQ(liste->count(), 2);
                Bild(*d, "autodruck_drucker.png");
                control<QPushButton>(d, QStringLiteral("bbSerienUpdate"))->click();
                d->close();
            });
        control<QPushButton>(w.get(), QStringLiteral("bbSerienEdit"))->click();
        ASSERT_TRUE(dialog.came());
    }
    // The removal above left both terminals without a printer, so both change and the protocol
    // counts 2.
    EXPECT_EQ(DruckerVon(m_t1), QStringLiteral("Laser 1"));
    EXPECT_EQ(DruckerVon(m_t2), QStringLiteral("Laser 1"));
    EXPECT_EQ(Grid(w.get(), "sgTerminal").Cells(3, 1), QStringLiteral("Laser 1"));
    EXPECT_TRUE(
        w->ProtokollZeilen().contains(QStringLiteral("   2 Druckerzuordnungen aktualisiert.")));

    // Taken out before the next dialog is built, so that neither of the two printers is on offer
    // there.
    SetInstalledPrinters(nullptr);
    TfoPrinterAssociationSerienEdit ohne(WindowSession{}, nullptr, &m_connection,
                                         {AutoDruckTerminal{m_t1}});
    TestKit::ModalAnswer<TfoPrinterAssociationSerienEdit> keiner(
        [&antworten](TfoPrinterAssociationSerienEdit *d) {
            // Cleared inside the open dialog, so a message raised while it was opening does not
            // count. Only 332 may follow, and T1 keeps its printer.
            antworten.clear();
            d->bbSerienUpdateClick();
            EXPECT_EQ(antworten.numbers(), QList<int>{332});
            d->close();
        });
    ohne.Execute();
    ASSERT_TRUE(keiner.came());
    EXPECT_EQ(DruckerVon(m_t1), QStringLiteral("Laser 1"));
}

// The pickers open the card overview (the stand-in answers with a card) and place the range on
// the chosen card's driver or number; "bis takes von" copies the entry; without an overview
// the pickers stay off. A picked name narrows the list like a chosen one.
TEST_P(AutoDruckFenster, ThePickersPlaceTheRangesOnTheChosenCard)
{
    TestKit::MessageAnswers antworten(mrYes);
    {
        // This window has to be built before a picker is registered. It shows that the tick alone
        // does not switch the button on.
        auto ohne = Fenster();
        control<QCheckBox>(ohne.get(), QStringLiteral("cbName"))->setChecked(true);
        EXPECT_FALSE(control<QToolButton>(ohne.get(), QStringLiteral("sbNameVon"))->isEnabled());
    }
    QStringList gefragt;
    // Answers with a card ID: Berg for a search by surname, Adam for any other field. Each
    // requested field is noted so that the test can count the calls.
    DriverSelectionBox::SetDefaultCardPicker([&](TfoAbsBasis *fenster, const QString &suchfeld) {
        EXPECT_NE(fenster, nullptr);
        gefragt << suchfeld;
        return suchfeld == QStringLiteral("Nachname") ? m_berg : m_adam;
    });
    auto w = Fenster();
    auto *nameVon = control<QComboBox>(w.get(), QStringLiteral("cbNameVon"));
    auto *nameBis = control<QComboBox>(w.get(), QStringLiteral("cbNameBis"));
    auto *nrVon = control<QComboBox>(w.get(), QStringLiteral("cbKartenNrVon"));
    auto *nrBis = control<QComboBox>(w.get(), QStringLiteral("cbKartenNrBis"));
    EXPECT_EQ(Eintraege(nameVon),
              (QStringList{QStringLiteral("Adam;Eva"), QStringLiteral("Berg;Eva")}));
    EXPECT_EQ(Eintraege(nrBis),
              (QStringList{QStringLiteral("D100;Adam"), QStringLiteral("D200;Berg")}));
    auto *sbNameVon = control<QToolButton>(w.get(), QStringLiteral("sbNameVon"));
    EXPECT_FALSE(sbNameVon->isEnabled()) << "off until the name range is ticked";
    control<QCheckBox>(w.get(), QStringLiteral("cbName"))->setChecked(true);
    ASSERT_TRUE(sbNameVon->isEnabled());
    // Only the lower end moves. The range is now Berg to Adam until the copy button sets the upper
    // end to Berg as well.
    sbNameVon->click();
    // A name entry carries a list with the surname first, a number entry just the card number,
    // hence the different reading below.
    EXPECT_EQ(nameVon->currentData().toStringList().value(0), QStringLiteral("Berg"));
    EXPECT_EQ(nameBis->currentData().toStringList().value(0), QStringLiteral("Adam"));
    control<QToolButton>(w.get(), QStringLiteral("sbNameVonBis"))->click();
    EXPECT_EQ(nameBis->currentData().toStringList().value(0), QStringLiteral("Berg"));
    control<QCheckBox>(w.get(), QStringLiteral("cbKartenNr"))->setChecked(true);
    // Both ends start on D200, so the pick of Adam's D100 visibly moves the upper end and leaves
    // the lower one alone.
    nrVon->setCurrentIndex(1);
    nrBis->setCurrentIndex(1);
    control<QToolButton>(w.get(), QStringLiteral("sbKartenNrBis"))->click();
    EXPECT_EQ(nrBis->currentData().toString(), QStringLiteral("D100"));
    EXPECT_EQ(nrVon->currentData().toString(), QStringLiteral("D200"));
    // Two picks, two requests: copying the lower end did not open the picker.
    EXPECT_EQ(gefragt, (QStringList{QStringLiteral("Nachname"), QStringLiteral("Kartennummer")}));
    // The number range now runs from D200 to D100 and would take part in the selection below if it
    // stayed ticked.
    control<QCheckBox>(w.get(), QStringLiteral("cbKartenNr"))->setChecked(false);
    // The group boxes take at most 20 letters, in capitals.
    auto *gruppe = control<QComboBox>(w.get(), QStringLiteral("edGruppe1Von"));
    auto *mitGruppe = control<QCheckBox>(w.get(), QStringLiteral("cbGruppe1"));
    mitGruppe->setChecked(true);
    // Typed key by key, since the limit and the capitals concern input. The text has 24
    // characters; the last four, "zwei", are dropped.
    QTest::keyClicks(gruppe->lineEdit(), QStringLiteral("nord-west-abteilung-zwei"));
    EXPECT_EQ(gruppe->currentText(), QStringLiteral("NORD-WEST-ABTEILUNG-"));
    mitGruppe->setChecked(false);
    w->bbAuswahlClick();
    ASSERT_EQ(w->AnzahlFahrer(), 1);
    EXPECT_EQ(Grid(w.get(), "sgDaten").Cells(0, 1), QStringLiteral("Berg"));
    auto *serie = control<QPushButton>(w.get(), QStringLiteral("bbSerienEdit"));
    EXPECT_TRUE(serie->isEnabled());
    control<QToolButton>(w.get(), QStringLiteral("sbNameBis"))->click();
    // The loaded list no longer stands for the current criteria, so it may not be edited as if it
    // did.
    EXPECT_FALSE(serie->isEnabled()) << "a picked value is a changed criterion";
}

// The criteria come back for the same user when the window opens again, and select by
// themselves; another user starts with the designed values.
TEST_P(AutoDruckFenster, TheCriteriaAreKeptPerUser)
{
    TestKit::MessageAnswers antworten(mrYes);
    {
        auto w = Fenster();
        // The window is really shown and its pending events are handled before the criteria are
        // set, as when a user opens it.
        w->show();
        QApplication::processEvents();
        control<QCheckBox>(w.get(), QStringLiteral("cbKartenNr"))->setChecked(true);
        control<QComboBox>(w.get(), QStringLiteral("cbKartenNrVon"))->setCurrentIndex(1);
        control<QComboBox>(w.get(), QStringLiteral("cbKartenNrBis"))->setCurrentIndex(1);
        control<QCheckBox>(w.get(), QStringLiteral("cbDatum"))->setChecked(true);
        control<QDateEdit>(w.get(), QStringLiteral("edDatumVon"))->setDate(QDate(2026, 4, 1));
        control<QDateEdit>(w.get(), QStringLiteral("edDatumBis"))->setDate(QDate(2026, 5, 31));
        // The text is entered without ticking its box, to show below that text and tick are kept
        // separately.
        control<QComboBox>(w.get(), QStringLiteral("edGruppe2Von"))
            ->setEditText(QStringLiteral("NORD"));
        control<QComboBox>(w.get(), QStringLiteral("cbSortierung"))->setCurrentIndex(1);
        w->close();
    }
    // The first window is closed and destroyed by now, so whatever appears here was stored and not
    // shared between two live windows.
    auto w = Fenster();
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(control<QCheckBox>(w.get(), QStringLiteral("cbKartenNr"))->isChecked());
    auto *nrVon = control<QComboBox>(w.get(), QStringLiteral("cbKartenNrVon"));
    // Restoring the tick must also enable the boxes that depend on it.
    EXPECT_TRUE(nrVon->isEnabled());
    EXPECT_EQ(nrVon->currentData().toString(), QStringLiteral("D200"));
    auto *datumVon = control<QDateEdit>(w.get(), QStringLiteral("edDatumVon"));
    EXPECT_TRUE(datumVon->isEnabled());
    EXPECT_EQ(datumVon->date(), QDate(2026, 4, 1));
    EXPECT_EQ(control<QDateEdit>(w.get(), QStringLiteral("edDatumBis"))->date(),
              QDate(2026, 5, 31));
    EXPECT_EQ(control<QComboBox>(w.get(), QStringLiteral("edGruppe2Von"))->currentText(),
              QStringLiteral("NORD"));
    EXPECT_FALSE(control<QCheckBox>(w.get(), QStringLiteral("cbGruppe2"))->isChecked());
    EXPECT_EQ(control<QComboBox>(w.get(), QStringLiteral("cbSortierung"))->currentIndex(), 1);
    // Number D200 and a last print between 1 April and 31 May both fit Berg alone, so the restored
    // values really select.
    w->bbAuswahlClick();
    ASSERT_EQ(w->AnzahlFahrer(), 1) << w->Fehlertexte().join(u'\n').toStdString();
    EXPECT_EQ(Grid(w.get(), "sgDaten").Cells(2, 1), QStringLiteral("D200"));
    w->close();

    // Same database and tenant, only the user differs, so the criteria must hang on the user.
    auto anderer = Fenster({}, QStringLiteral("ANDERER"));
    anderer->show();
    QApplication::processEvents();
    EXPECT_FALSE(control<QCheckBox>(anderer.get(), QStringLiteral("cbKartenNr"))->isChecked());
    EXPECT_FALSE(control<QComboBox>(anderer.get(), QStringLiteral("cbKartenNrVon"))->isEnabled());
    EXPECT_EQ(control<QComboBox>(anderer.get(), QStringLiteral("cbSortierung"))->currentIndex(), 0);
}

// While the driver list loads, a segment moves in the progress bar (drawn by the animation over
// an empty bar, not the bar's own busy mode); it ends with the loading.
TEST_P(AutoDruckFenster, TheProgressAnimationRunsWhileTheDriversLoad)
{
    TestKit::MessageAnswers antworten(mrYes);
    auto w = Fenster();
    w->show();
    QApplication::processEvents();
    auto *balken = control<QProgressBar>(w.get(), QStringLiteral("pbFortschritt"));
    QWidget *gemalt = nullptr;
    int maximum = -1;
    // Queued before the click, it runs as soon as the loading handles events. If the loading
    // handled none, the timer would come too late, gemalt would stay null and the test would fail.
    QTimer::singleShot(0, w.get(), [&] {
        if (TAnimationThread *a = w->Animation()) {
            gemalt = a->parentWidget();
            maximum = balken->maximum();
            // Moves the segment on by hand, so the picture shows it under way and not at its
            // start.
            for (int i = 0; i < 40; ++i)
                a->Step();
            Bild(*w, "autodruck_laden.png");
        }
    });
    w->bbAuswahlClick();
    EXPECT_EQ(gemalt, balken);
    // A QProgressBar with minimum and maximum 0 goes into its own busy mode; a maximum above 0
    // rules that out.
    EXPECT_GT(maximum, 0);
    EXPECT_EQ(w->Animation(), nullptr);
    // The animation is gone after the loading, and this count proves that exactly one had run.
    EXPECT_EQ(w->Animationen(), 1);
    EXPECT_EQ(w->AnzahlFahrer(), 2);
}

// With the structure administration on, the pickers and the driver list hold only the cards
// the user may read; with it off, every card of the tenant.
TEST_P(AutoDruckRechte, PickersAndListHoldOnlyTheCardsTheUserMayRead)
{
    if (Stopped())
        return;
    TestKit::MessageAnswers antworten(mrYes);
    Struktur(true);
    if (Stopped())
        return;
    {
        // The session's user stays TESTER; ANNA's rights come in through the filter alone.
        auto w = Fenster(MakeAccessListFilter(*m_baum, m_anna));
        EXPECT_EQ(Eintraege(control<QComboBox>(w.get(), QStringLiteral("cbNameVon"))),
                  QStringList{QStringLiteral("Adam;Eva")});
        EXPECT_EQ(Eintraege(control<QComboBox>(w.get(), QStringLiteral("cbKartenNrBis"))),
                  QStringList{QStringLiteral("D100;Adam")});
        w->bbAuswahlClick();
        ASSERT_EQ(w->AnzahlFahrer(), 1) << w->Fehlertexte().join(u'\n').toStdString();
        EXPECT_EQ(Grid(w.get(), "sgDaten").Cells(0, 1), QStringLiteral("Adam"));
        // A criterion does not widen what the access list allows.
        control<QComboBox>(w.get(), QStringLiteral("cbSortierung"))->setCurrentIndex(1);
        // The day 1 May 2026 fits only Berg, whom ANNA may not read, and excludes Adam, who was
        // never printed. The list is therefore empty, and message 111 reports it.
        control<QCheckBox>(w.get(), QStringLiteral("cbDatum"))->setChecked(true);
        control<QDateEdit>(w.get(), QStringLiteral("edDatumVon"))->setDate(QDate(2026, 5, 1));
        control<QDateEdit>(w.get(), QStringLiteral("edDatumBis"))->setDate(QDate(2026, 5, 1));
        w->bbAuswahlClick();
        EXPECT_EQ(w->AnzahlFahrer(), 0);
        EXPECT_TRUE(w->Fehlertexte().contains(MessageText(111)));
    }
    Struktur(false);
    if (Stopped())
        return;
    // Same user and same grants as before; only the switch differs. Both drivers of tenant 1
    // appear, still without the one of tenant 2.
    auto w = Fenster(MakeAccessListFilter(*m_baum, m_anna));
    EXPECT_EQ(control<QComboBox>(w.get(), QStringLiteral("cbNameVon"))->count(), 2);
    w->bbAuswahlClick();
    EXPECT_EQ(w->AnzahlFahrer(), 2);
}
