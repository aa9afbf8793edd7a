/*
 * Operates the attestation window through its controls, found by object name, on three cards and a
 * language folder written for the test. fenster() shows the window modally, runs the test's
 * function on it and closes it. Print and export windows opened from there are handled by a
 * further ModalAnswer, which has to exist before the click that opens them. Values needed after
 * closing are carried out in captured local variables. Messages are answered by m_answers, which
 * lives from the end of SetUp to the start of TearDown.
 */
#include "fo_BescheinigungFahrer.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "fo_AbsDatenExport.h"
#include "fo_Drucken.h"
#include "languageflagdelegate.h"
#include "list_pictures.h"
#include "settings_file.h"
#include "table_fixture.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "uplang.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace TestEngines;

using TestKit::control;

namespace {

class AttestationWindow : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("MANDANT"),
                 QStringLiteral("MANDANTFLEETBOARD"), QStringLiteral("ADRESSEN"),
                 QStringLiteral("KFZSTATUSREF"), QStringLiteral("EINSTELLUNGEN"),
                 QStringLiteral("PROPERTIES")});
        if (Stopped())
            return;
        tuMandant m;
        m.InitSatz();
        m.Rec.Mandant = 1;
        m.Rec.Name = QStringLiteral("Spedition Nord");
        // The window offers this place in edOrt, from where it reaches the print order.
        m.Rec.Ort = QStringLiteral("Kiel");
        m.Rec.ArchivVerzeichnis = QStringLiteral("archiv\\m1");
        m.InsertSatz();
        ASSERT_EQ(m.GetFehlercode(), 0) << m.GetFehlertext().toStdString();
        ASSERT_GE(m_mandant.LeseMandant(1), 0);
        // All three cards carry the archiving mark, so the default selection for tenant 1 lists
        // three drivers: its own two and the public one of tenant 2.
        karte(1, "Adler", "Anna", "DF0001", 0);
        karte(1, "Bauer", "Bernd", "DF0002", 0);
        karte(2, "Dorn", "Dieter", "DF0004", 1); // a public card of another tenant

        // The language folder: French complete, Danish without its message texts, Dutch
        // complete but not a print language.
        m_lng = m_dir.filePath(QStringLiteral("lng"));
        const struct
        {
            const char *code;
            bool text;
        } sprachen[] = {{"250", true}, {"208", false}, {"528", true}};
        // A language is looked up by its code, for French 250/Form250.lng and 250/Text250.lng. The
        // files stay empty: for the list of languages it is enough that they exist.
        for (const auto &s : sprachen) {
            const QString code = QString::fromLatin1(s.code);
            ASSERT_TRUE(QDir().mkpath(m_lng + QLatin1Char('/') + code));
            datei(code + QStringLiteral("/Form") + code + QStringLiteral(".lng"));
            if (s.text)
                datei(code + QStringLiteral("/Text") + code + QStringLiteral(".lng"));
        }
        QFile cfg(m_lng + QStringLiteral("/sprache.cfg"));
        ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
        // \xe7 is the Latin-1 byte of ç. The literal is closed right after it because a hex escape
        // takes every hex digit that follows and would swallow the "a" of "ais".
        cfg.write("# code;name;text;numbers\n250;Fran\xe7"
                  "ais;;1;1;1;1;1;\n208;Dansk;;1;1;1;1;1;\n"
                  "528;Nederlands;;1;1;1;1;1;\n");
        // From here on messages are answered with yes, so none of them waits for a user.
        m_answers = std::make_unique<TestKit::MessageAnswers>(mrYes);
    }
    void TearDown() override
    {
        // Released before the base class clears up. After an early return from SetUp the pointer
        // is null, and reset() does nothing.
        m_answers.reset();
        TTabellenTest::TearDown();
    }

    // Inserts one card with the archiving mark set. A failed insert is reported but returns only
    // from this helper, so SetUp goes on.
    void karte(int mandant, const char *nachname, const char *vorname, const char *nummer,
               int oeffentlich)
    {
        tuKarten t;
        t.InitSatz();
        t.Rec.Mandant = mandant;
        t.Rec.Kartentyp = 1;
        t.Rec.Nachname = QString::fromLatin1(nachname);
        t.Rec.Vorname = QString::fromLatin1(vorname);
        t.Rec.Kartennummer = QString::fromLatin1(nummer);
        t.Rec.Identnummer = QString::fromLatin1(nummer);
        t.Rec.ArchivKarte = 1;
        t.Rec.PublicKarte = oeffentlich;
        t.InsertSatz();
        ASSERT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();
    }

    // Opening for writing creates the empty file, and the QFile closes it on leaving. Missing
    // folders are not created, so mkpath has to come first.
    void datei(const QString &name)
    {
        QFile f(m_lng + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    /** Runs the window modally and acts on it once it shows. */
    void fenster(const std::function<void(TfoBescheinigungFahrer *)> &tun)
    {
        // Declared before the window, so it is destroyed after it.
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("disponent");
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        session.Mandant = &m_mandant;
        TfoBescheinigungFahrer w(session);
        w.SprachVerzeichnis = m_lng;
        // Has to be set up before Execute(), which returns only once the window is closed. A
        // failed ASSERT inside tun leaves just that function, so close() is still reached and the
        // test cannot hang.
        TestKit::ModalAnswer<TfoBescheinigungFahrer> handeln([&](TfoBescheinigungFahrer *f) {
            tun(f);
            f->close();
        });
        w.Execute();
        // If the window never showed, tun did not run and none of its checks would have counted;
        // this turns that case into a failure.
        EXPECT_TRUE(handeln.came());
    }

    tuMandant m_mandant;
    QString m_lng;
    std::unique_ptr<TestKit::MessageAnswers> m_answers; ///< the messages shown, answered
};

// The reading is told in the coloured status panel of the selection page, not in the status
// bar's hint panel; the time and count panels are 150 and 210 pixels wide and centred.
TEST_P(AttestationWindow, TheStatusPanelTellsTheReading)
{
    fenster([&](TfoBescheinigungFahrer *w) {
        auto *status = control<QLabel>(w, QStringLiteral("paStatus"));
        EXPECT_TRUE(control<QWidget>(w, QStringLiteral("rsAuswahl"))->isAncestorOf(status));
        control<QPushButton>(w, QStringLiteral("bbAuswahl"))->click();
        EXPECT_EQ(status->text(), QStringLiteral("Dateneinlesen beendet!"));
        // Takes the colour from the painted panel, near its corner and so away from the text.
        EXPECT_EQ(status->grab().toImage().pixelColor(2, 2), QColor(192, 192, 192));
        const QList<QLabel *> panels =
            control<QStatusBar>(w, QStringLiteral("StatusBar"))->findChildren<QLabel *>();
        // An ASSERT, because the lines below index the list up to 2.
        ASSERT_EQ(panels.size(), 3);
        EXPECT_TRUE(panels[0]->text().isEmpty()) << panels[0]->text().toStdString();
        EXPECT_EQ(panels[1]->width(), 150);
        EXPECT_EQ(panels[2]->width(), 210);
        for (int i : {1, 2})
            EXPECT_TRUE(panels[i]->alignment().testFlag(Qt::AlignHCenter)) << i;
    });
}

TEST_P(AttestationWindow, SelectsOnceAndPrintsInTheChosenLanguageThenGermanAgain)
{
    QStringList sprachen;
    // The start value -1 tells "never reached" apart from a real 0.
    int zeilen = -1, zeilenNachZweitemKlick = -1, typ = -1, art = -1, druckZeilen = -1;
    QString spracheImDruck, ortImDruck;
    double zeitBis = 0;
    bool druckbar = false;
    fenster([&](TfoBescheinigungFahrer *w) {
        for (int i = 0; i < control<QComboBox>(w, QStringLiteral("cbSprache"))->count(); ++i)
            sprachen << control<QComboBox>(w, QStringLiteral("cbSprache"))->itemText(i);
        EXPECT_EQ(control<QLineEdit>(w, QStringLiteral("edOrt"))->text(),
                  QStringLiteral("Kiel")); // the tenant's place
        control<QPushButton>(w, QStringLiteral("bbAuswahl"))->click();
        zeilen = w->AnzahlZeilen;
        druckbar = control<QPushButton>(w, QStringLiteral("bbDruck"))->isEnabled();
        EXPECT_EQ(control<QTabWidget>(w, QStringLiteral("rcDaten"))->currentIndex(), 1);
        // Unchanged criteria: a second "Auswahl" reads nothing again.
        ASSERT_TRUE(Exec(QStringLiteral("delete from KARTEN where Kartennummer = 'DF0002'")));
        // The card of Bauer is gone from the table by now, so a new read would give two rows;
        // three rows show that the grid was kept.
        control<QPushButton>(w, QStringLiteral("bbAuswahl"))->click();
        zeilenNachZweitemKlick = w->Grid()->RowCount() - 1;

        control<QComboBox>(w, QStringLiteral("cbSprache"))
            ->setCurrentIndex(control<QComboBox>(w, QStringLiteral("cbSprache"))
                                  ->findText(QString::fromUtf8("Français")));
        // Stands in for the user at the print window and looks at the order before rejecting it,
        // so nothing is printed.
        TestKit::ModalAnswer<TfoDrucken> druck([&](TfoDrucken *d) {
            typ = int(d->Order().DruckTyp);
            art = d->Order().Bescheinigung.Art;
            zeitBis = d->Order().Bescheinigung.ZeitBis;
            ortImDruck = d->Order().Bescheinigung.Ort;
            // The heading is subtracted; -1 marks an order without a grid.
            druckZeilen = d->Order().Grid ? d->Order().Grid->RowCount() - 1 : -1;
            // Has to be read while the print window is open, since the language is German again
            // once the click returns.
            spracheImDruck = LanguageCode();
            d->reject();
        });
        control<QPushButton>(w, QStringLiteral("bbDruck"))->click();
        EXPECT_TRUE(druck.came());
    });
    // Danish lacks its message texts; Dutch (528) is no print language.
    EXPECT_EQ(sprachen, (QStringList{QStringLiteral("Deutsch"), QString::fromUtf8("Français")}));
    // Tenant 1's cards and the public card of tenant 2.
    EXPECT_EQ(zeilen, 3);
    EXPECT_EQ(zeilenNachZweitemKlick, 3);
    EXPECT_TRUE(druckbar);
    // The form whose boxes run from 14 to 19, with kind 2 taking the drivers from the grid.
    EXPECT_EQ(typ, 10);
    EXPECT_EQ(art, 2);
    EXPECT_EQ(druckZeilen, 3);
    EXPECT_EQ(ortImDruck, QStringLiteral("Kiel"));
    EXPECT_NEAR(zeitBis * 86400.0, 86399.999, 1e-6); // 23:59:59.999 without times of day
    EXPECT_EQ(spracheImDruck, QStringLiteral("250"));
    // An empty code means German.
    EXPECT_TRUE(LanguageCode().isEmpty()) << "German again after the print";
}

// Each print language shows its country's flag before its name; the grid of the selected drivers
// goes to the export window.
TEST_P(AttestationWindow, LanguagesShowTheirFlagsAndTheGridGoesToTheExport)
{
    bool flaggeImEintrag = false, flaggeGemalt = false, exportGekommen = false;
    int exportZeilen = -1;
    fenster([&](TfoBescheinigungFahrer *w) {
        const int fr = control<QComboBox>(w, QStringLiteral("cbSprache"))
                           ->findText(QString::fromUtf8("Français"));
        // findText gives -1 when French is missing, and the index is used below.
        ASSERT_GE(fr, 0);
        flaggeImEintrag =
            !control<QComboBox>(w, QStringLiteral("cbSprache"))->itemIcon(fr).isNull();
        auto *delegate = dynamic_cast<LanguageFlagDelegate *>(
            control<QComboBox>(w, QStringLiteral("cbSprache"))->itemDelegate());
        ASSERT_NE(delegate, nullptr);
        QImage bild(120, 20, QImage::Format_RGB32);
        bild.fill(Qt::white);
        {
            // The block ends the painter before pixels are read from the image.
            QPainter p(&bild);
            QStyleOptionViewItem option;
            option.rect = bild.rect();
            delegate->paint(
                &p, option,
                control<QComboBox>(w, QStringLiteral("cbSprache"))->model()->index(fr, 0));
        }
        const QImage flagge = CountryFlag(QStringLiteral("250"));
        // The flag is expected centred in the height of 20; one of height 12 would start at 4.
        const int y = (20 - flagge.height()) / 2;
        // The flag starts 2 pixels from the left edge, so its pixel 2 is found at 4, and with a
        // width of 18 its pixel 15 at 17. Comparing a point near each side of the middle row
        // notices a flag that is shifted, scaled or not painted.
        flaggeGemalt =
            bild.pixel(2 + 2, y + flagge.height() / 2) == flagge.pixel(2, flagge.height() / 2) &&
            bild.pixel(2 + flagge.width() - 3, y + flagge.height() / 2) ==
                flagge.pixel(flagge.width() - 3, flagge.height() / 2);

        // Fills the grid first, so that three drivers are there to export.
        control<QPushButton>(w, QStringLiteral("bbAuswahl"))->click();
        TestKit::ModalAnswer<TfoAbsDatenExport> exportFenster([&](TfoAbsDatenExport *e) {
            exportGekommen = true;
            exportZeilen = w->Grid()->RowCount() - 1;
            e->reject();
        });
        w->pmDatenexportClick();
    });
    EXPECT_TRUE(flaggeImEintrag);
    EXPECT_TRUE(flaggeGemalt) << "the flag's left and right fields at the left of the entry";
    EXPECT_TRUE(exportGekommen);
    EXPECT_EQ(exportZeilen, 3);
}

TEST_P(AttestationWindow, BadRangeRefusesTheDataSheetAndEmptyResultKeepsPrintingOff)
{
    fenster([&](TfoBescheinigungFahrer *w) {
        control<QCheckBox>(w, QStringLiteral("cbName"))->setChecked(true);
        // The last name as lower end and the first as upper end make a range that runs backwards.
        control<QComboBox>(w, QStringLiteral("cbNameVon"))
            ->setCurrentIndex(control<QComboBox>(w, QStringLiteral("cbNameVon"))->count() - 1);
        control<QComboBox>(w, QStringLiteral("cbNameBis"))->setCurrentIndex(0);
        // Going to the data page by its tab checks the criteria too, and a refusal leads back to
        // page 0.
        control<QTabWidget>(w, QStringLiteral("rcDaten"))->setCurrentIndex(1);
        EXPECT_EQ(control<QTabWidget>(w, QStringLiteral("rcDaten"))->currentIndex(), 0);
        ASSERT_FALSE(w->Fehlertexte().isEmpty());
        // Only the number at the start is compared, so the wording may change.
        EXPECT_TRUE(w->Fehlertexte().front().startsWith(QStringLiteral("(082)")))
            << w->Fehlertexte().front().toStdString();
        EXPECT_EQ(w->AnzahlZeilen, 0);

        // No card of the tenant lacks the archiving control: the other selection is empty.
        control<QCheckBox>(w, QStringLiteral("cbName"))->setChecked(false);
        // Removes the mark from all cards. With the name range switched off, the archiving filter
        // alone empties the result.
        ASSERT_TRUE(Exec(QStringLiteral("update KARTEN set ArchivKarte = 0")));
        control<QPushButton>(w, QStringLiteral("bbAuswahl"))->click();
        EXPECT_EQ(w->AnzahlZeilen, 0);
        EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbDruck"))->isEnabled());
        ASSERT_FALSE(w->Fehlertexte().isEmpty());
        // New messages are appended: the range error is still at the front and this one is at the
        // back.
        EXPECT_TRUE(w->Fehlertexte().back().startsWith(QStringLiteral("(111)")))
            << w->Fehlertexte().back().toStdString();
        // An empty result still leaves a heading and one blank row. The row count therefore cannot
        // tell none from one; AnzahlZeilen, 0 here, can.
        EXPECT_EQ(w->Grid()->RowCount(), 2);
    });
}

// Runs on SQLite alone, like the print tests.
INSTANTIATE_TEST_SUITE_P(Engines, AttestationWindow, ::testing::Values(TEngine::SQLite),
                         PrintEngine);

} // namespace
