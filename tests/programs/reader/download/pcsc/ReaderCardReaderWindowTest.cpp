// The reduced reader's card-reader window through pcscd: the emulated sample driver card stored
// as container and copied, a control card refused, and the first attached reader taken when
// none is named.
#include "fo_ImportFKVonKartenleserSK.h"

#include "PcscTestSupport.h"
#include "TCardEmulator.h"
#include "TTestCard.h"
#include "TVirtualReader.h"
#include "message_answers.h"
#include "tu_hlib.h"
#include "un_CTCard.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "window_test_kit.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using TestKit::MessageAnswers;

namespace {

const TDateTime Lesezeit = EncodeDateTime(2024, 3, 5, 14, 7, 9);

struct CardReaderWindow
{
    QTemporaryDir ordner;
    TDTGDaten daten;
    TEinstellungen e;
    TRecBenutzer benutzer;
    std::unique_ptr<TfoImportFKVonKartenleserSK> w;

    explicit CardReaderWindow(bool signaturPruefung)
    {
        QDir d(ordner.path());
        d.mkpath(QStringLiteral("VPN_ARCHIV"));
        d.mkpath(QStringLiteral("SERVER"));
        e.ArchivVerzeichnis = d.filePath(QStringLiteral("VPN_ARCHIV"));
        e.ServerVerzeichnis = d.filePath(QStringLiteral("SERVER"));
        e.ServerKopieren = 1;
        benutzer.Benutzer = QStringLiteral("0001");
        daten.Karte->SetSignaturPruefung(signaturPruefung);
        w = std::make_unique<TfoImportFKVonKartenleserSK>(&daten, nullptr, [] { return Lesezeit; });
        w->SetKopierenServerVisible(true);
    }
    ~CardReaderWindow()
    {
        MessageAnswers ja(mrYes);
        w->close();
    }
    QStringList Archiv() const
    {
        return QDir(e.ArchivVerzeichnis).entryList(QDir::Files, QDir::Name);
    }
    QPushButton *Knopf(const char *name)
    {
        return TestKit::control<QPushButton>(w.get(), QString::fromLatin1(name));
    }
};

} // namespace

TEST(TfoImportFKVonKartenleserSK, TheDriverCardIsStoredCountedAndCopied)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    TCardEmulator emulator;
    ASSERT_TRUE(TTestCard::Load(emulator));
    const QString eingesteckt = reader.Insert(emulator);
    ASSERT_TRUE(eingesteckt.isEmpty()) << eingesteckt.toStdString();

    CardReaderWindow t(false);
    t.e.KartenleserTyp = reader.ReaderName();
    ASSERT_TRUE(t.w->Vorbereiten(t.e, t.benutzer));
    EXPECT_EQ(t.w->windowTitle(),
              QStringLiteral("DRO|VANA_VPN Auslesen Kontrollgerätekarte über Kartenleser [02010]"));
    t.w->show();
    auto *lesen = t.Knopf("bbKarteAuslesen");
    ASSERT_TRUE(lesen->isEnabled()) << t.w->Fehlertexte().join('\n').toStdString();
    t.w->bbKarteAuslesenClick();
    reader.Remove();
    EXPECT_TRUE(t.w->Fehlertexte().isEmpty()) << t.w->Fehlertexte().join('\n').toStdString();
    const QString container =
        QStringLiteral("0001_C_20240305_140709_T_TEST_SURNAME_DRIVER0000000100.hvc");
    EXPECT_EQ(t.Archiv(), QStringList(container)) << "the raw card file is deleted";
    EXPECT_TRUE(t.daten.StatusFK.Geladen);
    EXPECT_EQ(t.w->Einstellungen().AnzahlGelesen, 1);
    EXPECT_FALSE(
        TestKit::control<QWidget>(t.w.get(), QStringLiteral("paGesamtStatus"))->isVisible());

    ASSERT_TRUE(t.Knopf("bbArchivierung")->isEnabled());
    MessageAnswers ja(mrYes);
    t.w->bbArchivierungClick();
    EXPECT_EQ(QDir(t.e.ServerVerzeichnis).entryList(QDir::Files), QStringList(container));
    EXPECT_EQ(t.w->Einstellungen().AnzahlKopiert, 1);
}

TEST(TfoImportFKVonKartenleserSK, ACardWithFailedSignaturesIsStoredAndCountedButNotCopyable)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    TCardEmulator emulator;
    // The card signs with a key of its own that no certificate of it vouches for.
    ASSERT_TRUE(TTestCard::Load(emulator));
    const QString eingesteckt = reader.Insert(emulator);
    ASSERT_TRUE(eingesteckt.isEmpty()) << eingesteckt.toStdString();

    CardReaderWindow t(true);
    t.e.KartenleserTyp = reader.ReaderName();
    ASSERT_TRUE(t.w->Vorbereiten(t.e, t.benutzer));
    t.w->show();
    t.w->bbKarteAuslesenClick();
    reader.Remove();
    EXPECT_EQ(t.w->Fehlertexte(),
              QStringList(QStringLiteral("Signaturfehler ! Keine Archivierung möglich.")));
    EXPECT_EQ(t.Archiv().size(), 1);
    EXPECT_EQ(t.w->Einstellungen().AnzahlGelesen, 1);
    EXPECT_FALSE(t.Knopf("bbArchivierung")->isEnabled());
}

TEST(TfoImportFKVonKartenleserSK, AControlCardIsRefusedAndNothingIsStored)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    TCardEmulator emulator;
    ASSERT_TRUE(TTestCard::Load(emulator));
    emulator.AddTachographFile(0x0501, QByteArray::fromHex("0300000005"));
    const QString eingesteckt = reader.Insert(emulator);
    ASSERT_TRUE(eingesteckt.isEmpty()) << eingesteckt.toStdString();

    CardReaderWindow t(false);
    t.e.KartenleserTyp = reader.ReaderName();
    ASSERT_TRUE(t.w->Vorbereiten(t.e, t.benutzer));
    t.w->show();
    t.w->bbKarteAuslesenClick();
    reader.Remove();
    // The error list shows the message's line breaks as blanks.
    EXPECT_EQ(t.w->Fehlertexte(),
              QStringList(QStringLiteral("(060) ACHTUNG: Archivierung von Kontroll- und "
                                         "Unternehmenskarten wird nicht unterstützt!  Auslesen "
                                         "wird abgebrochen !")));
    EXPECT_TRUE(t.Archiv().isEmpty());
    EXPECT_FALSE(t.daten.HatDaten());
    EXPECT_EQ(t.w->Einstellungen().AnzahlGelesen, 0);
    EXPECT_FALSE(t.Knopf("bbArchivierung")->isEnabled());
    EXPECT_TRUE(t.Knopf("bbKarteAuslesen")->isEnabled());
}

TEST(TfoImportFKVonKartenleserSK, WithoutANameTheFirstAttachedReaderIsTaken)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    TCTCard card;
    card.SetActive(true);
    const QStringList leser = card.ReaderList();
    card.SetActive(false);
    ASSERT_FALSE(leser.isEmpty());

    CardReaderWindow t(false);
    t.e.KartenleserTyp = QStringLiteral("  ");
    ASSERT_TRUE(t.w->Vorbereiten(t.e, t.benutzer));
    EXPECT_EQ(t.w->Kartenleser(), leser.first());
    EXPECT_TRUE(t.w->Fehlertexte().isEmpty());
    EXPECT_TRUE(t.Knopf("bbKarteAuslesen")->isEnabled());
}
