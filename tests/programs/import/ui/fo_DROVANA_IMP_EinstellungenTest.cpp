/*
 * Drives the settings dialog through its widgets and reads the outcome from Einstellungen(),
 * result() and the error texts. The chosen variant and mode decide which controls are enabled and
 * ticked, and saving checks the source before it takes anything over. Save starts disabled, so a
 * test has to change something before it can click it.
 */
#include "fo_DROVANA_IMP_Einstellungen.h"

#include "C1050C.h"
#include "C1060C.h"
#include "c0150c.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

class Einstellungsfenster : public ::testing::Test
{
protected:
    // The settings passed in are the starting state of the dialog. Both flags are cleared before
    // show(), so they are already off when the window appears.
    std::unique_ptr<TfoDROVANA_IMP_Einstellungen> Oeffne(const TRecImpEinstellungen &e)
    {
        auto w = std::make_unique<TfoDROVANA_IMP_Einstellungen>(WindowSession{}, e);
        w->LoadPropertiesAktiv = false;
        w->SavePropertiesAktiv = false;
        w->show();
        return w;
    }

    // Looks a control up by its object name; W must be the class of that widget.
    template <class W>
    static W *c(const std::unique_ptr<TfoDROVANA_IMP_Einstellungen> &w, const char *name)
    {
        return TestKit::control<W>(w, QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(Einstellungsfenster, TheVariantDecidesSourceAndScope)
{
    TRecImpEinstellungen e;
    e.Typ = 0;
    e.Verzeichnis = QStringLiteral("/srv/import");
    auto w = Oeffne(e);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("DRO|VANA_IMP Einstellungen [00010]"));
    EXPECT_FALSE(c<QPushButton>(w, "bbSpeichern")->isEnabled()) << "nothing changed yet";
    EXPECT_TRUE(c<QRadioButton>(w, "rbVerzeichnis")->isChecked());
    EXPECT_FALSE(c<QCheckBox>(w, "cbImportSZ")->isEnabled()) << "variant 0";
    EXPECT_FALSE(c<QCheckBox>(w, "cbImportWhitelist")->isVisible());
    // Ticked but locked: in variant 0 the user sees that clients are imported and cannot deselect
    // them.
    EXPECT_TRUE(c<QCheckBox>(w, "cbImportMandanten")->isChecked());
    EXPECT_FALSE(c<QCheckBox>(w, "cbImportMandanten")->isEnabled());

    // Variant 2 reads from a file only, so it overrides the stored Typ 0: the choice moves to the
    // file, and the edit fields follow it.
    c<QComboBox>(w, "cbVariante")->setCurrentIndex(2);
    EXPECT_TRUE(c<QRadioButton>(w, "rbDatei")->isChecked());
    EXPECT_FALSE(c<QRadioButton>(w, "rbVerzeichnis")->isEnabled());
    EXPECT_TRUE(c<QCheckBox>(w, "cbImportSZ")->isChecked());
    EXPECT_FALSE(c<QCheckBox>(w, "cbImportSZ")->isEnabled());
    EXPECT_FALSE(c<QCheckBox>(w, "cbIndexFehler")->isEnabled());
    EXPECT_TRUE(c<THDateiEdit>(w, "edDatei")->isEnabled());
    EXPECT_FALSE(c<THVerzeichnisEdit>(w, "edVerzeichnis")->isEnabled());
    EXPECT_TRUE(c<QPushButton>(w, "bbSpeichern")->isEnabled());

    c<QComboBox>(w, "cbVariante")->setCurrentIndex(1);
    // Variant 1 is the one that leaves the scope to the user: the boxes locked before become free
    // and start ticked.
    for (const char *name : {"cbImportSZ", "cbImportFK", "cbImportFE", "cbImportEditDDD"}) {
        EXPECT_TRUE(c<QCheckBox>(w, name)->isEnabled()) << name;
        EXPECT_TRUE(c<QCheckBox>(w, name)->isChecked()) << name;
    }
}

TEST_F(Einstellungsfenster, TheModeDecidesTimeStartAndClose)
{
    TRecImpEinstellungen e;
    e.Modus = 1;
    e.ModusClose = 1;
    auto w = Oeffne(e);
    auto *close = c<QCheckBox>(w, "cbModusClose");
    auto *start = c<QCheckBox>(w, "cbModusStart");
    EXPECT_TRUE(close->isEnabled());
    EXPECT_TRUE(close->isChecked());
    EXPECT_FALSE(start->isEnabled());
    // Close belongs to mode 1, start and time to mode 2. Changing to mode 2 clears the close tick
    // for good, not just while it is disabled.
    c<QComboBox>(w, "cbModus")->setCurrentIndex(2);
    EXPECT_FALSE(close->isEnabled());
    EXPECT_FALSE(close->isChecked());
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(c<TZeitEdit>(w, "edModusUhrzeit")->isEnabled());
    c<QComboBox>(w, "cbModus")->setCurrentIndex(1);
    EXPECT_FALSE(close->isChecked()) << "switching back leaves it unticked";

    // Mode 0 keeps a stored "close after import", disabled.
    TRecImpEinstellungen manuell;
    manuell.ModusClose = 1;
    // A source is needed here, otherwise the save below would be refused.
    manuell.Typ = 0;
    manuell.Verzeichnis = QStringLiteral("/srv/import");
    auto m = Oeffne(manuell);
    EXPECT_TRUE(c<QCheckBox>(m, "cbModusClose")->isChecked());
    EXPECT_FALSE(c<QCheckBox>(m, "cbModusClose")->isEnabled());
    // Any change will do: click() has no effect on a disabled button.
    c<QCheckBox>(m, "cbIndexFehler")->setChecked(true);
    c<QPushButton>(m, "bbSpeichern")->click();
    EXPECT_EQ(m->result(), 1);
    EXPECT_EQ(m->Einstellungen().ModusClose, 1);
    EXPECT_EQ(m->Einstellungen().Index, 1);
}

TEST_F(Einstellungsfenster, TheFileEditGoesToTheVariantChosenWhenSaved)
{
    TRecImpEinstellungen e;
    e.Variante = 1;
    e.Typ = 1;
    e.DateiVariante[1] = QStringLiteral("/srv/import/export.txt");
    auto w = Oeffne(e);
    EXPECT_EQ(c<THDateiEdit>(w, "edDatei")->text(), e.DateiVariante[1]);
    // The path shown stays in the field when the variant changes. Saving puts it into slot 0, the
    // variant now selected, and slot 1 keeps its copy.
    c<QComboBox>(w, "cbVariante")->setCurrentIndex(0);
    c<QPushButton>(w, "bbSpeichern")->click();
    EXPECT_EQ(w->result(), 1);
    EXPECT_EQ(w->Einstellungen().Variante, 0);
    EXPECT_EQ(w->Einstellungen().DateiVariante[0], e.DateiVariante[1]);
    EXPECT_EQ(w->Einstellungen().DateiVariante[1], e.DateiVariante[1]);
}

TEST_F(Einstellungsfenster, AnEmptySourceKeepsTheDialogOpen)
{
    // 0 asks for a folder, 1 for a file; both are empty in new settings, and each has its own
    // message.
    for (const int typ : {0, 1}) {
        SCOPED_TRACE(typ);
        TRecImpEinstellungen e;
        e.Typ = typ;
        auto w = Oeffne(e);
        c<QCheckBox>(w, "cbIndexFehler")->setChecked(true);
        c<QPushButton>(w, "bbSpeichern")->click();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->Fehlertexte(),
                  QStringList{typ == 0 ? QStringLiteral("(003) Keine Importverzeichnis ausgewählt")
                                       : QStringLiteral("(004) Keine Importdatei ausgewählt")});
        // The box was ticked, yet Index is still 0: a refused save leaves the settings as they
        // were.
        EXPECT_EQ(w->Einstellungen().Index, 0) << "nothing taken over";
    }
}
