/*
 * Drives the export window through its controls, found by object name, as a user would. Choosing a
 * format changes the file extension and the options page, and the export button runs the checks
 * and writes the grid. Messages raised on the way are answered and collected by a helper object,
 * so no test waits for a click.
 */
#include "fo_AbsDatenExport.h"

#include "c0150c.h"
#include "c1030c.h"
#include "c1070c.h"
#include "message_answers.h"
#include "tu_hcomplib_text.h"
#include "window_test_kit.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using TestKit::control;

namespace {

// Row 0 holds the headings. The last name contains a semicolon and quotes, the characters that
// force quoting in a CSV file.
void Fill(THStringGrid &grid)
{
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetFixedCols(0);
    const char *texts[3][3] = {
        {"Nr", "Datum", "Name"}, {"1", "01.02.2025", "Abel"}, {"2", "02.02.2025", "Meier; \"M\""}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            grid.GetCell(c, r)->Text = QString::fromUtf8(texts[r][c]);
}

} // namespace

TEST(TfoAbsDatenExportForm, ChangingTheFormatRenamesTheFileAndSwitchesTheOptions)
{
    QTemporaryDir dir;
    TfoAbsDatenExport form(WindowSession{});
    control<QLineEdit>(&form, QStringLiteral("edAusgabedatei"))
        ->setText(dir.filePath(QStringLiteral("Liste.csv")));
    control<THRadioGroup>(&form, QStringLiteral("rgAusgabeformat"))->Button(3)->click();
    EXPECT_EQ(control<QLineEdit>(&form, QStringLiteral("edAusgabedatei"))->text(),
              dir.filePath(QStringLiteral("Liste.pdf")));
    EXPECT_TRUE(control<TReiterSheet>(&form, QStringLiteral("rsOptionen"))->Enabled());
    // isEnabledTo looks at the states below the sheet and not at the sheet itself, so this checks
    // the field's own state beside that of the page.
    EXPECT_TRUE(control<QSpinBox>(&form, QStringLiteral("edFontSize"))
                    ->isEnabledTo(control<TReiterSheet>(&form, QStringLiteral("rsOptionen"))));
    control<THRadioGroup>(&form, QStringLiteral("rgAusgabeformat"))->Button(0)->click();
    EXPECT_EQ(control<QLineEdit>(&form, QStringLiteral("edAusgabedatei"))->text(),
              dir.filePath(QStringLiteral("Liste.xlsx")));
    EXPECT_FALSE(control<TReiterSheet>(&form, QStringLiteral("rsOptionen"))->Enabled());
    EXPECT_FALSE(control<QSpinBox>(&form, QStringLiteral("edFontSize"))
                     ->isEnabledTo(control<TReiterSheet>(&form, QStringLiteral("rsOptionen"))));
}

TEST(TfoAbsDatenExportForm, NoSourceMeansNoExport)
{
    TfoAbsDatenExport form(WindowSession{});
    bool enabled = true;
    // Execute blocks until the window closes, so the look at the button is queued first and runs
    // inside its event loop; reject then ends the loop. The variable starts as true so that the
    // later check cannot pass without this step.
    QTimer::singleShot(0, &form, [&]() {
        enabled = control<QPushButton>(&form, QStringLiteral("bbExport"))->isEnabled();
        form.reject();
    });
    form.Execute();
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(form.CheckPlausibilitaet());
    EXPECT_TRUE(
        form.Fehlertexte().contains(QStringLiteral("(087) Keine Daten für Export vorhanden")));
}

TEST(TfoAbsDatenExportForm, TheExportButtonWritesTheGrid)
{
    QTemporaryDir dir;
    THStringGrid grid;
    Fill(grid);
    TfoAbsDatenExport form(WindowSession{});
    form.SetKopf(QStringLiteral("DRO|VANA"));
    form.SetBereich(QStringLiteral("Fahrer [05010]"));
    form.SetStringGrid(&grid);
    control<THRadioGroup>(&form, QStringLiteral("rgAusgabeformat"))->Button(7)->click();
    control<QLineEdit>(&form, QStringLiteral("edAusgabedatei"))
        ->setText(dir.filePath(QStringLiteral("Fahrer.csv")));
    // Has to exist before the click, because the export ends with a message that needs an answer.
    TestKit::MessageAnswers ok(mrOk);
    control<QPushButton>(&form, QStringLiteral("bbExport"))->click();
    EXPECT_EQ(ok.texts(), QStringList{QStringLiteral("(124) Ausgabe der Daten abgeschlossen")});
    QFile f(dir.filePath(QStringLiteral("Fahrer.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file starts with the UTF-8 byte order mark. The field with the semicolon is put in
    // quotes and its inner quotes are doubled.
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBFNr;Datum;Name\r\n1;01.02.2025;Abel\r\n"
                                      "2;02.02.2025;\"Meier; \"\"M\"\"\"\r\n"));
    EXPECT_TRUE(control<QPushButton>(&form, QStringLiteral("bbExport"))->isEnabled());
}
