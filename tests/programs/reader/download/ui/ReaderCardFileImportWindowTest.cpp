// The reduced reader's card file import window offscreen: the card file stored as container in
// the local archive and copied into the server folder, and a file that is no card file.
#include "fo_ImportFKDateiSK.h"

#include "CardSampleFiles.h"
#include "message_answers.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "window_test_kit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using TestKit::MessageAnswers;

namespace {

// Each test writes a card file into a temporary folder, lets the import window read it and then
// checks the folders, the error list and the counters. Schreibe makes the file, Lies prepares the
// window and runs the read, and Archiv shows what the read left behind. The window works on the
// test's own daten object through a pointer, so the loaded state can be checked there as well.
// Preparation has to come before the read, and a copy is possible only after a successful read.
struct CardFileImport
{
    // Declared first and so destroyed last: the folder is removed only after the window and the
    // data are gone.
    QTemporaryDir ordner;
    TDTGDaten daten;
    TEinstellungen e;
    TRecBenutzer benutzer;
    // Declared last and so destroyed first, because the window holds a pointer to daten.
    std::unique_ptr<TfoImportFKDateiSK> w;

    CardFileImport()
    {
        QDir d(ordner.path());
        d.mkpath(QStringLiteral("VPN_ARCHIV"));
        d.mkpath(QStringLiteral("SERVER"));
        e.ArchivVerzeichnis = d.filePath(QStringLiteral("VPN_ARCHIV"));
        e.ServerVerzeichnis = d.filePath(QStringLiteral("SERVER"));
        e.ServerKopieren = 1;
        benutzer.Benutzer = QStringLiteral("0001");
        // With the signature check off, the outcome depends on the file's format alone.
        daten.Karte->SetSignaturPruefung(false);
        w = std::make_unique<TfoImportFKDateiSK>(&daten, nullptr);
        w->SetKopierenServerVisible(true);
    }
    ~CardFileImport()
    {
        // The window may ask before it closes with data not copied yet; the prepared answer keeps
        // the destructor from waiting for a user.
        MessageAnswers ja(mrYes);
        w->close();
    }
    QString Schreibe(const QString &name, const QByteArray &inhalt)
    {
        const QString pfad = ordner.filePath(name);
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        // Closing flushes the bytes, so the window finds the complete file under the returned
        // path.
        f.close();
        return pfad;
    }
    void Lies(const QString &datei)
    {
        w->Vorbereiten(e, benutzer);
        w->SetImportdatei(datei);
        w->show();
        w->bbEinlesenClick();
    }
    QStringList Archiv() const
    {
        // Sorting by name gives a fixed order, so tests can compare the whole list and notice an
        // extra file too.
        return QDir(e.ArchivVerzeichnis).entryList(QDir::Files, QDir::Name);
    }
};

} // namespace

TEST(TfoImportFKDateiSK, TheCardFileIsStoredCountedAndCopied)
{
    CardFileImport t;
    t.Lies(t.Schreibe(QStringLiteral("C_karte.DDD"), CardSampleFiles::SampleCardFile()));
    EXPECT_EQ(t.w->windowTitle(),
              QStringLiteral("DRO|VANA_VPN Daten Dateiimport Fahrerkarte [02020]"));
    EXPECT_EQ(TestKit::control<QPushButton>(t.w.get(), QStringLiteral("bbLeserpruefen"))
                  ->parentWidget()
                  ->objectName(),
              QStringLiteral("paKartenleser"));
    EXPECT_TRUE(t.w->Fehlertexte().isEmpty()) << t.w->Fehlertexte().join('\n').toStdString();
    EXPECT_TRUE(t.daten.StatusFK.Geladen);
    // The user's number goes in front and the extension changes: C_karte.DDD of user 0001 becomes
    // 0001_C_karte.hvc.
    EXPECT_EQ(t.Archiv(), QStringList(QStringLiteral("0001_C_karte.hvc")));
    EXPECT_EQ(t.w->Einstellungen().AnzahlGelesen, 1);
    auto *kopieren = TestKit::control<QPushButton>(t.w.get(), QStringLiteral("bbArchivierung"));
    // The handler is called directly below, which would work on a disabled button too, so the
    // enabled state is checked separately.
    ASSERT_TRUE(kopieren->isEnabled());
    MessageAnswers antworten(mrYes);
    t.w->bbArchivierungClick();
    EXPECT_EQ(QDir(t.e.ServerVerzeichnis).entryList(QDir::Files),
              QStringList(QStringLiteral("0001_C_karte.hvc")))
        << "the card window keeps the name's case";
    // After the copy the local container carries .AAA, while the one on the server keeps .hvc.
    EXPECT_EQ(t.Archiv(), QStringList(QStringLiteral("0001_C_karte.AAA")));
    EXPECT_EQ(t.w->Einstellungen().AnzahlKopiert, 1);
}

TEST(TfoImportFKDateiSK, AFileThatIsNoCardFileListsTheViewsErrorAndStoresNothing)
{
    CardFileImport t;
    t.Lies(t.Schreibe(QStringLiteral("C_fremd.DDD"), QByteArray(40, 'x')));
    ASSERT_EQ(t.w->Fehlertexte().size(), 1);
    EXPECT_EQ(t.w->FehlerControl(0)->objectName(), QStringLiteral("edImportDatei"));
    EXPECT_TRUE(t.Archiv().isEmpty());
    EXPECT_EQ(t.w->Einstellungen().AnzahlGelesen, 0);
}

// "&Einlesen" is the window's default button: Enter in the file field reads the file.
TEST(TfoImportFKDateiSK, EnterInTheFileFieldReadsTheFile)
{
    CardFileImport t;
    // Lies is not used here because it calls the read handler itself; the read has to come from
    // the key press.
    t.w->Vorbereiten(t.e, t.benutzer);
    t.w->SetImportdatei(
        t.Schreibe(QStringLiteral("C_karte.DDD"), CardSampleFiles::SampleCardFile()));
    t.w->show();
    auto *einlesen = TestKit::control<QPushButton>(t.w.get(), QStringLiteral("bbEinlesen"));
    EXPECT_TRUE(einlesen->isDefault());
    // Return must arrive while the file field has the focus, otherwise the test would not show
    // that the field passes it on to the default button.
    TestKit::control<QWidget>(t.w.get(), QStringLiteral("edImportDatei"))->setFocus();
    TestKit::pressKey(t.w.get(), Qt::Key_Return);
    EXPECT_TRUE(t.daten.StatusFK.Geladen);
    EXPECT_EQ(t.Archiv(), QStringList(QStringLiteral("0001_C_karte.hvc")));
}
