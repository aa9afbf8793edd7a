/*
 * Drives the export settings dialog without a user. Each test starts a zero timer before calling
 * Execute, so its steps run inside the dialog's own event loop, operate the controls by object
 * name and finally close it. The result is then checked through the return code, the copied
 * control values or the settings the dialog hands back. A fixed clock passed to the dialog keeps
 * the date results repeatable.
 */
#include "fo_DROVANA_EXP_Einstellungen.h"

#include "C1050C.h"
#include "C1060C.h"
#include "c1010c.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The time of day is deliberate: the saved date must come out without it.
TDateTime Heute()
{
    return EncodeDateTime(2025, 1, 15, 9);
}

template <typename T> T *Control(QWidget *w, const char *name)
{
    return TestKit::control<T>(w, QString::fromLatin1(name));
}

} // namespace

TEST(ExpEinstellungenDialog, AFirstStartShowsTheDefaultFileAndRefusesAnEmptyOne)
{
    // Untouched settings stand for a first start. Save is enabled at once then, while configured
    // settings first need a change.
    DrovanaExp::TRecEinstellungen r;
    TfoDROVANA_EXP_Einstellungen d(WindowSession{}, r, QStringLiteral("/opt/drovana"), &Heute);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("DRO|VANA_EXP Einstellungen [00010]"));
    QStringList fehler;
    bool speichernAn = false;
    QString datei, verzeichnis;
    QStringList radio;
    bool verzeichnisAn = true;
    // Execute blocks until the dialog closes, so the values are copied here and compared
    // afterwards.
    QTimer::singleShot(0, &d, [&] {
        speichernAn = Control<QPushButton>(&d, "bbSpeichern")->isEnabled();
        datei = Control<THDateiEdit>(&d, "edDatei")->FileName();
        verzeichnis = Control<THVerzeichnisEdit>(&d, "edVerzeichnis")->text();
        verzeichnisAn = Control<THVerzeichnisEdit>(&d, "edVerzeichnis")->isEnabled();
        Control<THDateiEdit>(&d, "edDatei")->SetFileName(QString());
        // The empty file name must keep the dialog open with an error. Had it been accepted,
        // Execute would not return Rejected.
        Control<QPushButton>(&d, "bbSpeichern")->click();
        fehler = d.Fehlertexte();
        for (const QRadioButton *b : d.findChildren<QRadioButton *>())
            radio << b->text();
        if (qEnvironmentVariableIsSet("EXP_PICTURE_DIALOG"))
            d.grab().save(qEnvironmentVariable("EXP_PICTURE_DIALOG"));
        d.reject();
    });
    EXPECT_EQ(d.Execute(), QDialog::Rejected);
    EXPECT_TRUE(speichernAn);
    EXPECT_EQ(datei, QStringLiteral("/opt/drovana/Export/drovana_exp.csv"));
    EXPECT_TRUE(verzeichnis.isEmpty());
    EXPECT_FALSE(verzeichnisAn);
    EXPECT_EQ(fehler, QStringList{QStringLiteral("(001) Keine Exportdatei angegeben")});
    // Stops the test before at(2) could reach past the end of a shorter list.
    ASSERT_EQ(radio.size(), 5);
    EXPECT_EQ(radio.at(2), QStringLiteral("vor Export umbenennen"));
}

TEST(ExpEinstellungenDialog, AVariantBringsItsDefaultsAndSavingSetsTodaysDate)
{
    DrovanaExp::TRecEinstellungen r;
    r.Konfiguriert = true;
    r.Datei[3] = QStringLiteral("DigTa2TC.csv");
    r.Verzeichnis = QStringLiteral("/srv/tervo/");
    TfoDROVANA_EXP_Einstellungen d(WindowSession{}, r, QStringLiteral("/opt/drovana"), &Heute);
    QString beispiel;
    QTimer::singleShot(0, &d, [&] {
        EXPECT_FALSE(Control<QPushButton>(&d, "bbSpeichern")->isEnabled());
        THValComboBox *variante = Control<THValComboBox>(&d, "cbVariante");
        variante->setCurrentIndex(3);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test sends
        // it itself.
        Q_EMIT variante->activated(3);
        EXPECT_TRUE(Control<QPushButton>(&d, "bbSpeichern")->isEnabled());
        EXPECT_EQ(Control<QComboBox>(&d, "cbModus")->currentIndex(), 1);
        EXPECT_TRUE(Control<QCheckBox>(&d, "cbModusStart")->isChecked());
        EXPECT_TRUE(Control<QCheckBox>(&d, "cbModusClose")->isChecked());
        EXPECT_TRUE(Control<QComboBox>(&d, "cbDateiMandant")->isEnabled());
        EXPECT_EQ(Control<QComboBox>(&d, "cbDateiMandant")->currentIndex(), 1);
        Control<QComboBox>(&d, "cbModusZeitraum")->setCurrentIndex(2);
        beispiel = Control<QLabel>(&d, "laBeispielZeitraum")->text();
        Control<QPushButton>(&d, "bbSpeichern")->click();
    });
    EXPECT_EQ(d.Execute(), QDialog::Accepted);
    // The reference points into the dialog, which lives until the end of the test.
    const DrovanaExp::TRecEinstellungen &e = d.Einstellungen();
    EXPECT_EQ(e.Variante, 3);
    EXPECT_EQ(e.Modus, 1);
    EXPECT_EQ(e.ModusStart, 1);
    EXPECT_EQ(e.ModusZeitraum, 2);
    EXPECT_EQ(e.DateiMandant, 1);
    EXPECT_EQ(e.Datum, EncodeDateTime(2025, 1, 15));
    EXPECT_EQ(e.Datei[3], QStringLiteral("DigTa2TC.csv"));
    // Seen from 15 January 2025, the example period ends with the last day of the previous month.
    EXPECT_EQ(beispiel, QStringLiteral("Bsp.: %1 - %2")
                            .arg(DatumToStr(EncodeDateTime(2024, 11, 5)),
                                 DatumToStr(EncodeDateTime(2024, 12, 31))));
}
