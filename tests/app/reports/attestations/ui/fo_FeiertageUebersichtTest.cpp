// The public-holiday windows, offscreen, on a SQLite database with the regions and names the
// data module delivers.
#include "fo_FeiertageUebersicht.h"
#include "fo_EditFeiertage.h"

#include "C1050C.h"
#include "HvbMain.h"
#include "table_fixture.h"
#include "tu_Region.h"
#include "tu_hcomplib_text.h"
#include "un_Feiertage.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

using namespace TestEngines;

using TestKit::control;

namespace {

/** Closes a dialog that a click should have closed, so that a failure does not hang. */
void Schliessen(TfoEditFeiertage *d)
{
    // ADD_FAILURE records the failure without leaving the function, so reject() still runs and
    // ends the modal loop. The dialog's own error texts, joined with |, tell in the report why it
    // refused to close.
    if (d->isVisible()) {
        ADD_FAILURE() << d->Fehlertexte().join('|').toStdString() << " still open";
        d->reject();
    }
}

// Fixture of the window tests. A test starts with the regions LUXEMBURG and STANDARD, the years
// 2025 and 2026 determined for STANDARD, and an open window at level 9000. The helpers find their
// widgets by object name, so renaming a widget breaks the tests when they run and not when they
// are built.
class HolidayWindows : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("REGION"), QStringLiteral("REGIONFEIERTAGEBEZ"),
                 QStringLiteral("REGIONFEIERTAGE"), QStringLiteral("EINSTELLUNGEN"),
                 QStringLiteral("PROPERTIES")});
        // A return or fatal assertion inside Anlegen cannot leave SetUp, so the state is asked
        // here before the tables are used.
        if (Stopped())
            return;
        tuRegion regionen(&m_connection);
        // The regions have to be there first: the id of STANDARD is looked up by name below, and
        // determine needs that id.
        ASSERT_TRUE(regionen.LegeAlleStandardRegionenAn(0));
        tuRegionFeiertageBez(&m_connection).LegeNamenAn(0);
        m_standard = regionen.GetIDByName(0, QStringLiteral("STANDARD"));
        ASSERT_GT(m_standard, 0);
        HolidayManager manager(&m_connection);
        // Two years give the tree something to order and leave a second year to compare with when
        // one is deleted. LUXEMBURG is left out on purpose of the expectations: it has no year.
        ASSERT_TRUE(manager.determine(0, 0, 2025, m_standard));
        ASSERT_TRUE(manager.determine(0, 0, 2026, m_standard));
        // Set up before the window opens, so that a message box from any later step finds an
        // answer and does not block the run.
        m_answers =
            std::make_unique<TestKit::MessageAnswers>(&TestKit::MessageAnswers::yesWhereOffered);
        // 9000 is the lowest level that may edit; 8999 is already refused.
        Oeffne(9000);
    }

    /** The window shown for the dispatcher at the level given (replacing the one open). */
    void Oeffne(int stufe)
    {
        // The old window goes before the new one is built. The assignment below alone would
        // construct the second window while the first still exists. References taken to the old
        // window are invalid from here on.
        m_fenster.reset();
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("disponent");
        session.RecBenutzer.Stufe = stufe;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        m_fenster = std::make_unique<TfoFeiertageUebersicht>(session, nullptr, &m_connection);
        m_fenster->show();
        m_fenster->Aktualisieren();
    }

    void TearDown() override
    {
        // The window goes first, while the message answers and the base fixture's connection,
        // which it was given, still exist.
        m_fenster.reset();
        m_answers.reset();
        TTabellenTest::TearDown();
    }

    // Looks two levels below the first top item: the region, then the year if one is given. It
    // gives nullptr when the root, the region or the year is missing. The item belongs to the
    // tree, so fetch it anew after a step that may refill the tree.
    QTreeWidgetItem *Knoten(const QString &region, const QString &jahr = QString())
    {
        QTreeWidgetItem *root =
            control<QTreeWidget>(m_fenster, QStringLiteral("tvDaten"))->topLevelItem(0);
        for (int i = 0; root && i < root->childCount(); ++i) {
            QTreeWidgetItem *r = root->child(i);
            if (r->text(0) != region)
                continue;
            // Without a year the region node itself is wanted.
            if (jahr.isEmpty())
                return r;
            for (int j = 0; j < r->childCount(); ++j)
                if (r->child(j)->text(0) == jahr)
                    return r->child(j);
        }
        return nullptr;
    }

    // The years keep the order of the tree, so comparisons with this list also check the sorting.
    // A missing region gives an empty list just as a region without years does; check the region
    // itself where that matters.
    QStringList Jahre(const QString &region)
    {
        QStringList jahre;
        if (QTreeWidgetItem *r = Knoten(region))
            for (int j = 0; j < r->childCount(); ++j)
                jahre << r->child(j)->text(0);
        return jahre;
    }

    void choose(QTreeWidgetItem *item)
    {
        // The fatal assertion leaves this helper but not the calling test, which then goes on with
        // the former selection.
        ASSERT_NE(item, nullptr);
        control<QTreeWidget>(m_fenster, QStringLiteral("tvDaten"))->setCurrentItem(item);
    }

    /** The listed line of a holiday name: weekday|date|type|active; empty when not listed. */
    QString Zeile(const QString &bez)
    {
        // The name is in column 2 and serves as the key; the other four columns form the result.
        // New Year 2026 gives "Do|01.01.|F|Ja". If a name were listed twice, the upper line would
        // win.
        for (int i = 0;
             i < control<QTreeWidget>(m_fenster, QStringLiteral("lvDaten"))->topLevelItemCount();
             ++i) {
            const QTreeWidgetItem *z =
                control<QTreeWidget>(m_fenster, QStringLiteral("lvDaten"))->topLevelItem(i);
            if (z->text(2) == bez)
                return QStringList{z->text(0), z->text(1), z->text(3), z->text(4)}.join('|');
        }
        return QString();
    }

    int m_standard = 0;
    // Declared before the window and therefore destroyed after it, even if TearDown did not reset
    // them.
    std::unique_ptr<TestKit::MessageAnswers> m_answers;
    std::unique_ptr<TfoFeiertageUebersicht> m_fenster;
};

} // namespace

TEST_P(HolidayWindows, TheTreeListsRegionsWithTheirYearsNewestFirst)
{
    TfoFeiertageUebersicht &o = *m_fenster;
    EXPECT_EQ(o.windowTitle(), QStringLiteral("DRO|VANA Verwaltung Feiertage [05200]"));
    QTreeWidgetItem *root = control<QTreeWidget>(&o, QStringLiteral("tvDaten"))->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), QStringLiteral("Region"));
    QStringList regionen;
    // The names are collected in tree order, so the comparison below checks the order as well as
    // the set.
    for (int i = 0; i < root->childCount(); ++i)
        regionen << root->child(i)->text(0);
    EXPECT_EQ(regionen, (QStringList{"LUXEMBURG", "STANDARD"}));
    // SetUp determined 2025 before 2026, so this order cannot come from the order of insertion.
    EXPECT_EQ(Jahre(QStringLiteral("STANDARD")), (QStringList{"2026", "2025"}));
    EXPECT_TRUE(Jahre(QStringLiteral("LUXEMBURG")).isEmpty())
        << "a region without movable holidays has no year nodes";
    // The first region is selected and shown.
    EXPECT_EQ(control<QTreeWidget>(&o, QStringLiteral("tvDaten"))->currentItem(), root->child(0));
    EXPECT_EQ(control<QStackedWidget>(&o, QStringLiteral("pcRegion"))->currentWidget(),
              control<QWidget>(&o, QStringLiteral("tsRegion")));
    EXPECT_EQ(control<QLineEdit>(&o, QStringLiteral("edRegionKuerzel"))->text(),
              QStringLiteral("LUXEMBURG"));
    EXPECT_EQ(control<QLineEdit>(&o, QStringLiteral("edRegionBezeichnung"))->text(),
              QStringLiteral("Feiertage in Luxemburg"));
    // A region that is merely shown cannot be typed over; the field opens when a new one is
    // started.
    EXPECT_TRUE(control<QLineEdit>(&o, QStringLiteral("edRegionKuerzel"))->isReadOnly());
    // The root stands for no single region, so the page changes from the region's data to the
    // statistics.
    choose(root);
    EXPECT_EQ(control<QStackedWidget>(&o, QStringLiteral("pcRegion"))->currentWidget(),
              control<QWidget>(&o, QStringLiteral("tsStatistik")));
    EXPECT_EQ(control<QLabel>(&o, QStringLiteral("stAnzRegion"))->text(), QStringLiteral("2 "));
    // The two years are 2025 and 2026, both below STANDARD. The label text ends with a blank,
    // which the comparison includes.
    EXPECT_EQ(control<QLabel>(&o, QStringLiteral("stAnzJahre"))->text(), QStringLiteral("2 "));
    EXPECT_TRUE(control<QPushButton>(&o, QStringLiteral("bbNeu"))->isEnabled());
    // The popup handler sets the menu actions for the node selected at that moment, so it is
    // called again after each change of selection that is checked.
    o.pmEditRegionPopup();
    EXPECT_TRUE(control<QAction>(&o, QStringLiteral("pmEditRegionNeu"))->isEnabled());
    EXPECT_FALSE(control<QAction>(&o, QStringLiteral("pmEditRegionLoeschen"))->isEnabled());
    choose(Knoten(QStringLiteral("STANDARD")));
    o.pmEditRegionPopup();
    // A new region is offered at the root; on a region node a new year is offered in its place.
    EXPECT_FALSE(control<QAction>(&o, QStringLiteral("pmEditRegionNeu"))->isEnabled());
    EXPECT_TRUE(control<QAction>(&o, QStringLiteral("pmEditRegionJahrNeu"))->isVisible());
    EXPECT_TRUE(control<QAction>(&o, QStringLiteral("pmEditRegionLoeschen"))->isEnabled());
    // This destroys the window that o refers to. From here the test must go through m_fenster.
    Oeffne(8999);
    choose(Knoten(QStringLiteral("STANDARD")));
    m_fenster->pmEditRegionPopup();
    EXPECT_FALSE(control<QAction>(m_fenster, QStringLiteral("pmEditRegionLoeschen"))->isEnabled())
        << "below level 9000 nothing is deleted";
}

TEST_P(HolidayWindows, AYearNodeListsItsHolidaysWithWeekdayAndType)
{
    TfoFeiertageUebersicht &o = *m_fenster;
    // Weekdays from the calendar; Easter Sunday by Gauss: 20 April 2025, 5 April 2026.
    const struct
    {
        const char *jahr;
        const char *bez;
        const char *zeile;
    } faelle[] = {
        {"2026", "Neujahr", "Do|01.01.|F|Ja"},
        {"2026", "Ostermontag", "Mo|06.04.|B|Ja"},
        {"2026", "1. Weihnachtsfeiertag", "Fr|25.12.|F|Ja"},
        {"2025", "Neujahr", "Mi|01.01.|F|Ja"},
        {"2025", "Ostermontag", "Mo|21.04.|B|Ja"},
        {"2025", "Karfreitag", "Fr|18.04.|B|Ja"},
    };
    // The dates follow from Easter Sunday: 20 April 2025 gives Good Friday two days earlier, 18
    // April, and Easter Monday one day later, 21 April. In 2026, 5 April gives Easter Monday on 6
    // April. F marks a fixed holiday, B a movable one.
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.jahr) + " " + f.bez);
        choose(Knoten(QStringLiteral("STANDARD"), QString::fromLatin1(f.jahr)));
        EXPECT_EQ(control<QStackedWidget>(&o, QStringLiteral("pcRegion"))->currentWidget(),
                  control<QWidget>(&o, QStringLiteral("tsFeiertage")));
        EXPECT_EQ(control<QLineEdit>(&o, QStringLiteral("edRegion"))->text(),
                  QStringLiteral("STANDARD"));
        EXPECT_EQ(Zeile(QString::fromUtf8(f.bez)), QString::fromUtf8(f.zeile));
        // The count is compared with the lines listed and not with a number written here, so
        // another holiday in the standard set does not break the test.
        EXPECT_EQ(
            o.Statuspanel(3),
            QStringLiteral("%1 Feiertage")
                .arg(control<QTreeWidget>(&o, QStringLiteral("lvDaten"))->topLevelItemCount()));
    }
    // The filters: fixed holidays only, then movable ones only.
    o.pmEditFeiertageFestClick();
    // An empty line means that the name is not listed.
    EXPECT_EQ(Zeile(QStringLiteral("Ostermontag")), QString());
    // The last case of the loop left the year 2025 selected, hence Wednesday for New Year and 21
    // April for Easter Monday below.
    EXPECT_EQ(Zeile(QStringLiteral("Neujahr")), QStringLiteral("Mi|01.01.|F|Ja"));
    EXPECT_EQ(o.Statuspanel(2), QStringLiteral("nur feste Feiertage"));
    // The second filter replaces the first. If both held together, neither a fixed nor a movable
    // holiday would be left in the list.
    o.pmEditFeiertageBeweglichClick();
    EXPECT_EQ(Zeile(QStringLiteral("Neujahr")), QString());
    EXPECT_EQ(Zeile(QStringLiteral("Ostermontag")), QStringLiteral("Mo|21.04.|B|Ja"));
}

TEST_P(HolidayWindows, ANewRegionIsCheckedSavedAndShownWithTheCurrentYear)
{
    TfoFeiertageUebersicht &o = *m_fenster;
    // The root has to be selected, since a new region is not offered on a region node.
    choose(control<QTreeWidget>(&o, QStringLiteral("tvDaten"))->topLevelItem(0));
    o.pmEditRegionNeuClick();
    // Mode 1 stands for a new entry, 3 for a pending deletion and 0 for plain display.
    EXPECT_EQ(o.Bearbeitungsmodus, 1);
    EXPECT_EQ(control<QLineEdit>(&o, QStringLiteral("edRegionKuerzel"))->text(),
              QStringLiteral("FEIERTAGE"));
    EXPECT_EQ(control<QLineEdit>(&o, QStringLiteral("edRegionBezeichnung"))->text(),
              QStringLiteral("Feiertage in"));
    EXPECT_FALSE(control<QLineEdit>(&o, QStringLiteral("edRegionKuerzel"))->isReadOnly());
    // The names tab is locked while a region is being entered, so the two kinds of entry cannot
    // mix.
    EXPECT_FALSE(control<QWidget>(&o, QStringLiteral("tsFeiertagBez"))->isEnabled());
    const struct
    {
        const char *kuerzel;
        const char *fehler;
    } refused[] = {{"", "(370) Region leer"}, {"standard", "(371) Region bereits vorhanden"}};
    // The second case is written in lower case while the stored region is STANDARD, so the
    // duplicate check must ignore case. Both cases leave the window in mode 1, which lets the next
    // text be tried without starting again.
    for (const auto &f : refused) {
        SCOPED_TRACE(f.kuerzel);
        control<QLineEdit>(&o, QStringLiteral("edRegionKuerzel"))
            ->setText(QString::fromLatin1(f.kuerzel));
        o.bbSpeichernClick();
        EXPECT_EQ(o.Fehlertexte(), QStringList{QString::fromUtf8(f.fehler)});
        // The error points to the field at fault, so the window can lead the user there.
        EXPECT_EQ(o.FehlerControl(0), control<QLineEdit>(&o, QStringLiteral("edRegionKuerzel")));
        EXPECT_EQ(o.Bearbeitungsmodus, 1) << "nothing is saved";
    }
    // Still LUXEMBURG and STANDARD: neither refused text reached the table.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from REGION")), 2);

    // Typed in lower case, stored in upper case: the query and the tree below look for NORD.
    control<QLineEdit>(&o, QStringLiteral("edRegionKuerzel"))->setText(QStringLiteral("nord"));
    control<QLineEdit>(&o, QStringLiteral("edRegionBezeichnung"))
        ->setText(QStringLiteral("Feiertage im Norden"));
    o.bbSpeichernClick();
    EXPECT_TRUE(o.Fehlertexte().isEmpty());
    EXPECT_EQ(o.Bearbeitungsmodus, 0);
    EXPECT_EQ(Wert(QStringLiteral("select RegionBez from REGION where Region = 'NORD' and "
                                  "Sprachcode = 0 and Aktiv = 1")),
              QStringLiteral("Feiertage im Norden"));
    // The new region opens with the current year, so the expected node is taken from the clock and
    // not written down.
    const QString jahr = QString::number(QDate::currentDate().year());
    // Asserted first, because a missing node would otherwise compare equal to a missing current
    // item in the next check.
    ASSERT_NE(Knoten(QStringLiteral("NORD"), jahr), nullptr);
    EXPECT_EQ(control<QTreeWidget>(&o, QStringLiteral("tvDaten"))->currentItem(),
              Knoten(QStringLiteral("NORD"), jahr));
    EXPECT_EQ(control<QStackedWidget>(&o, QStringLiteral("pcRegion"))->currentWidget(),
              control<QWidget>(&o, QStringLiteral("tsFeiertage")));
    EXPECT_TRUE(control<QWidget>(&o, QStringLiteral("tsFeiertagBez"))->isEnabled());
    // Determining there fills the region's holidays of the year by the national rules.
    o.pmEditFeiertageErmittelnAlleClick(0);
    // Sections 1 to 2 keep the date and the type: "Do|01.01.|F|Ja" becomes "01.01.|F". The weekday
    // is left out because it changes with the current year.
    EXPECT_EQ(Zeile(QStringLiteral("Neujahr")).section('|', 1, 2), QStringLiteral("01.01.|F"));
    EXPECT_EQ(Zeile(QStringLiteral("Tag der Deutschen Einheit")).section('|', 1, 2),
              QStringLiteral("03.10.|F"));
}

TEST_P(HolidayWindows, AHolidayAddedInTheDialogIsListed)
{
    TfoFeiertageUebersicht &o = *m_fenster;
    // A new name first, on the names tab.
    control<QTabWidget>(&o, QStringLiteral("pcDaten"))
        ->setCurrentWidget(control<QWidget>(&o, QStringLiteral("tsFeiertagBez")));
    // The same command that starts a region at the tree starts a holiday name here, because the
    // names tab is in front.
    o.pmEditRegionNeuClick();
    o.bbSpeichernClick();
    EXPECT_EQ(o.Fehlertexte(), QStringList{QStringLiteral("(373) Feiertagsbezeichnung leer")});
    control<QLineEdit>(&o, QStringLiteral("edFeiertagBez"))
        ->setText(QStringLiteral("Tag der Firma"));
    o.bbSpeichernClick();
    EXPECT_TRUE(o.Fehlertexte().isEmpty());
    // The dialog below picks this name from its list, so the test cannot go on without it.
    ASSERT_FALSE(control<QListWidget>(&o, QStringLiteral("lbFeiertagBez"))
                     ->findItems(QStringLiteral("Tag der Firma"), Qt::MatchExactly)
                     .isEmpty());
    control<QTabWidget>(&o, QStringLiteral("pcDaten"))
        ->setCurrentWidget(control<QWidget>(&o, QStringLiteral("tsRegionJahr")));

    choose(Knoten(QStringLiteral("STANDARD"), QStringLiteral("2026")));
    // The starting values are the opposite of what is expected, or impossible as a year. If the
    // dialog never sets them, the checks fail.
    bool jahrFest = true, jahrBeweglich = false;
    int jahrNachFest = -1;
    // The answer must be in place before the command that opens the dialog: that call returns only
    // after the dialog is closed, and the lambda runs in between.
    TestKit::ModalAnswer<TfoEditFeiertage> dialog([&](TfoEditFeiertage *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("DRO|VANA Verwaltung Feiertage [05201]"));
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("edRegionKuerzel"))->text(),
                  QStringLiteral("STANDARD"));
        jahrFest = control<TGanzzahlEdit>(d, QStringLiteral("edJahr"))->isEnabled();
        control<QComboBox>(d, QStringLiteral("cbTyp"))->setCurrentIndex(1);
        // Called directly after the index is set, so the result does not depend on which signal of
        // the box leads to the handler.
        d->cbTypChange();
        jahrBeweglich = control<TGanzzahlEdit>(d, QStringLiteral("edJahr"))->isEnabled();
        // The year can be entered because the type is movable now; for a fixed holiday the field
        // is locked.
        control<TGanzzahlEdit>(d, QStringLiteral("edJahr"))->SetValue(2026);
        control<TGanzzahlEdit>(d, QStringLiteral("edMonat"))->SetValue(8);
        control<TGanzzahlEdit>(d, QStringLiteral("edTag"))->SetValue(8);
        // findText gives -1 for an unknown name, which would clear the selection.
        control<QComboBox>(d, QStringLiteral("cbBezeichnung"))
            ->setCurrentIndex(
                control<QComboBox>(d, QStringLiteral("cbBezeichnung"))->findText("Tag der Firma"));
        control<QPushButton>(d, QStringLiteral("bbAktion"))->click();
        Schliessen(d);
    });
    o.pmEditFeiertageNeuClick(1);
    // If the dialog never came, the flags would still hold their starting values and the following
    // checks would mislead.
    ASSERT_TRUE(dialog.came());
    EXPECT_FALSE(jahrFest) << "a new holiday starts fixed, without a year";
    EXPECT_TRUE(jahrBeweglich);
    // 8 August 2026 is a Saturday.
    EXPECT_EQ(Zeile(QStringLiteral("Tag der Firma")), QStringLiteral("Sa|08.08.|B|Ja"));
    EXPECT_EQ(control<QTreeWidget>(&o, QStringLiteral("lvDaten"))->currentItem()->text(2),
              QStringLiteral("Neujahr"))
        << "after a new holiday the first item is selected";
    // A movable holiday is stored with its own year, here 2026, and so belongs to that year alone.
    EXPECT_EQ(Wert(QStringLiteral("select Jahr from REGIONFEIERTAGE where Monat = 8 and Tag = 8 "
                                  "and ID_Region = :r"),
                   {m_standard}),
              QStringLiteral("2026"));

    // Edited to fixed: the year becomes 0 and the holiday is listed in every year.
    const auto treffer = control<QTreeWidget>(&o, QStringLiteral("lvDaten"))
                             ->findItems(QStringLiteral("Tag der Firma"), Qt::MatchExactly, 2);
    // The search is in column 2, the name. One hit shows that the holiday was saved once.
    ASSERT_EQ(treffer.size(), 1);
    control<QTreeWidget>(&o, QStringLiteral("lvDaten"))->setCurrentItem(treffer.first());
    TestKit::ModalAnswer<TfoEditFeiertage> aendern([&](TfoEditFeiertage *d) {
        control<QComboBox>(d, QStringLiteral("cbTyp"))->setCurrentIndex(0);
        d->cbTypChange();
        // The change to fixed has to reset the year from 2026 to 0 by itself; the test does not
        // type it.
        jahrNachFest = control<TGanzzahlEdit>(d, QStringLiteral("edJahr"))->Value();
        jahrFest = control<TGanzzahlEdit>(d, QStringLiteral("edJahr"))->isEnabled();
        d->edKuerzelChange();
        control<QPushButton>(d, QStringLiteral("bbAktion"))->click();
        Schliessen(d);
    });
    // The double click edits the current item, which is why the line was selected before.
    o.lvDatenDblClick();
    ASSERT_TRUE(aendern.came());
    EXPECT_EQ(jahrNachFest, 0);
    EXPECT_FALSE(jahrFest);
    EXPECT_EQ(control<QTreeWidget>(&o, QStringLiteral("lvDaten"))->currentItem()->text(2),
              QStringLiteral("Tag der Firma"))
        << "the edited holiday stays selected";
    choose(Knoten(QStringLiteral("STANDARD"), QStringLiteral("2025")));
    // The holiday was entered for 2026 and now appears in 2025 too. The weekday is that of the
    // year shown: 365 days are 52 weeks and one day, so Saturday in 2026 was Friday in 2025.
    EXPECT_EQ(Zeile(QStringLiteral("Tag der Firma")), QStringLiteral("Fr|08.08.|F|Ja"));
}

TEST_P(HolidayWindows, DeletingAYearKeepsTheFixedHolidays)
{
    TfoFeiertageUebersicht &o = *m_fenster;
    const QString fest = QStringLiteral(
        "select count(*) from REGIONFEIERTAGE where ID_Region = :r and Jahr = 0 and Typ = 0");
    const int festVorher = Anzahl(fest, {m_standard});
    // With no fixed holidays at the start, the later comparison would hold without proving
    // anything.
    ASSERT_GT(festVorher, 0);
    choose(Knoten(QStringLiteral("STANDARD"), QStringLiteral("2026")));
    // This step just enters mode 3 and swaps the buttons; the rows go with bbLoeschenClick.
    o.pmEditRegionLoeschenClick();
    EXPECT_EQ(o.Bearbeitungsmodus, 3);
    // isHidden asks about the button's own state, whereas isVisible would also depend on its
    // parents being shown.
    EXPECT_FALSE(control<QPushButton>(&o, QStringLiteral("bbLoeschen"))->isHidden());
    EXPECT_TRUE(control<QPushButton>(&o, QStringLiteral("bbSpeichern"))->isHidden());
    // The tree is locked while a deletion is pending, so the selected node stays the one that will
    // be deleted.
    EXPECT_FALSE(control<QTreeWidget>(&o, QStringLiteral("tvDaten"))->isEnabled());
    o.bbLoeschenClick();
    EXPECT_EQ(o.Bearbeitungsmodus, 0);
    EXPECT_TRUE(control<QPushButton>(&o, QStringLiteral("bbLoeschen"))->isHidden());
    EXPECT_TRUE(control<QTreeWidget>(&o, QStringLiteral("tvDaten"))->isEnabled());
    EXPECT_EQ(Jahre(QStringLiteral("STANDARD")), QStringList{QStringLiteral("2025")});
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from REGIONFEIERTAGE where ID_Region = :r "
                                    "and Jahr = 2026"),
                     {m_standard}),
              0);
    EXPECT_EQ(Anzahl(fest, {m_standard}), festVorher);
    // The rows of 2025 equal the movable rows of the region. So no movable holiday of another year
    // remains, and the check of the tree above shows that 2025 itself was kept.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from REGIONFEIERTAGE where ID_Region = :r "
                                    "and Jahr = 2025"),
                     {m_standard}),
              Anzahl(QStringLiteral("select count(*) from REGIONFEIERTAGE where ID_Region = :r "
                                    "and Typ = 1"),
                     {m_standard}));

    // Deleting the region removes all its holidays.
    choose(Knoten(QStringLiteral("STANDARD")));
    // Now the region node is selected and not a year, so the same two steps take the region with
    // its fixed holidays too.
    o.pmEditRegionLoeschenClick();
    o.bbLoeschenClick();
    EXPECT_EQ(Knoten(QStringLiteral("STANDARD")), nullptr);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from REGIONFEIERTAGE where ID_Region = :r"),
                     {m_standard}),
              0);
}

// The windows run on SQLite alone; the value reaches each test as its engine parameter.
INSTANTIATE_TEST_SUITE_P(SQLite, HolidayWindows, ::testing::Values(TEngine::SQLite), PrintEngine);
