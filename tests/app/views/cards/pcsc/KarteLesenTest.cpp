// The card reading window through pcscd: the emulated sample driver card is unknown, created,
// known, completed, and handed back in take-over mode. Expected values come from the card EFs'
// JSON of the independent decoder (tests/data/card-efs).
#include "fo_KarteLesen.h"
#include "fo_KarteLesen_logic.h"

#include "CardSampleFiles.h"
#include "PcscTestSupport.h"
#include "TCardEmulator.h"
#include "TTestCard.h"
#include "TVirtualReader.h"
#include "hKontrollgeraeteKarte.h"
#include "table_fixture.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace TestEngines;

using TestKit::control;

namespace {

// Drives the card reading window against an emulated driver card in a virtual reader, with the
// KARTEN table created afresh for the fixture. One window reads the card, stores it, reads it
// again and completes the stored row; a second window in take-over mode then reads the same card
// and returns its values to the caller. The steps build on each other: the status after the second
// read depends on the row written by the first button click. A separate test runs the reading
// logic alone, without window or table, on a reader name that cannot be opened.
class KarteLesen : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("KARTEN")}); }

    // Reader, connection, tenant, user and mode are assigned before Vorbereiten(), because the
    // start status, the button states and the take-over caption are checked straight after this
    // call.
    void Richte(TfoKarteLesen &w, const QString &leser, bool uebernahme)
    {
        w.Logik().Leser = leser;
        w.Logik().Verbindung = &m_connection;
        w.Logik().Mandant = 1;
        w.Logik().Benutzer = QStringLiteral("TEST");
        w.Uebernahmemodus = uebernahme;
        w.Vorbereiten();
    }
};

} // namespace

TEST_P(KarteLesen, UnknownCardIsCreatedThenCompletedOrHandedBack)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    TCardEmulator emulator;
    ASSERT_TRUE(TTestCard::Load(emulator));
    // Insert() returns an error text; an empty one means that the card is in the reader.
    const QString eingesteckt = reader.Insert(emulator);
    ASSERT_TRUE(eingesteckt.isEmpty()) << eingesteckt.toStdString();

    const QJsonObject id = CardSampleFiles::Expected(QStringLiteral("identification"));
    const QString nachname = id[QStringLiteral("driverCardHolder")]
                               [QStringLiteral("cardHolderSurname")][QStringLiteral("value")]
                                   .toString();
    const QString nummer = id[QStringLiteral("card")][QStringLiteral("driverIdentification")]
                             [QStringLiteral("driverIdentificationNumber")][QStringLiteral("value")]
                                 .toString();

    TfoKarteLesen w(WindowSession{});
    Richte(w, reader.ReaderName(), false);
    EXPECT_EQ(control<QLabel>(&w, QStringLiteral("laStatus"))->text(),
              QStringLiteral("Bitte Karte in Leser einstecken"));
    EXPECT_TRUE(control<QPushButton>(&w, QStringLiteral("bbAuslesen"))->isEnabled());
    EXPECT_FALSE(control<QPushButton>(&w, QStringLiteral("bbUebernahme"))->isEnabled());
    EXPECT_FALSE(control<QPushButton>(&w, QStringLiteral("bbLeserpruefen"))->isEnabled());

    w.bbAuslesenClick();
    EXPECT_EQ(control<QLabel>(&w, QStringLiteral("laStatus"))->text(),
              QStringLiteral("(031) Karte bisher nicht bekannt"));
    EXPECT_TRUE(control<QPushButton>(&w, QStringLiteral("bbUebernahme"))->isEnabled());
    EXPECT_EQ(control<TKontrollgeraeteKarte>(&w, QStringLiteral("paKarte"))->laKarteTitel->text(),
              QStringLiteral("Fahrerkarte"));
    EXPECT_EQ(control<TKontrollgeraeteKarte>(&w, QStringLiteral("paKarte"))
                  ->edNr[TKontrollgeraeteKarte::Nr1]
                  ->text(),
              nachname);
    EXPECT_EQ(control<TKontrollgeraeteKarte>(&w, QStringLiteral("paKarte"))
                  ->edNr[TKontrollgeraeteKarte::Nr3]
                  ->text(),
              QStringLiteral("01.01.2000"));
    // Only the start is compared: the field may continue after the driver identification number,
    // which is all that the decoded value holds.
    EXPECT_TRUE(control<TKontrollgeraeteKarte>(&w, QStringLiteral("paKarte"))
                    ->edNr[TKontrollgeraeteKarte::Nr5b]
                    ->text()
                    .startsWith(nummer));

    w.bbUebernahmeClick();
    EXPECT_EQ(control<QLabel>(&w, QStringLiteral("laStatus"))->text(),
              QStringLiteral("(033) Karte angelegt"));
    // The button is off again after storing, so the card has to be read once more before the row
    // can be completed.
    EXPECT_FALSE(control<QPushButton>(&w, QStringLiteral("bbUebernahme"))->isEnabled());
    EXPECT_TRUE(w.Uebernommen());
    // The row is fetched through a table object of its own, so the checks below see what was
    // stored and not the window's record.
    tuKarten karten(&m_connection);
    const TRecKarten &k = w.Logik().Karte();
    // 0 means found. The assertion ends the test otherwise, since the following checks would read
    // a record that was not loaded.
    ASSERT_EQ(karten.FindKartennummer(1, k.Kartentyp, k.Mitgliedsstaat, k.Kartennummer), 0);
    // The window's record is const, so a copy gets tenant 1 and serves as the search key.
    karten.FindKarte([&] {
        TRecKarten r = k;
        r.Mandant = 1;
        return r;
    }());
    EXPECT_EQ(karten.Rec.Nachname.trimmed(), nachname);
    EXPECT_EQ(karten.Rec.ErfGrund, 3);
    EXPECT_EQ(karten.Rec.ErfBenutzer, QStringLiteral("TEST"));

    // Read again: known, and the button completes the stored row.
    w.bbAuslesenClick();
    EXPECT_EQ(control<QLabel>(&w, QStringLiteral("laStatus"))->text(),
              QStringLiteral("(032) Karte bereits vorhanden"));
    w.bbUebernahmeClick();
    EXPECT_EQ(control<QLabel>(&w, QStringLiteral("laStatus"))->text(),
              QStringLiteral("(034) Kartendaten ergänzt"));

    // Take-over mode: the button hands number, names and birth date back and writes nothing.
    TfoKarteLesen u(WindowSession{});
    // The first window has already stored this card, so here the hand-back is tried with a known
    // card.
    Richte(u, reader.ReaderName(), true);
    EXPECT_EQ(control<QPushButton>(&u, QStringLiteral("bbUebernahme"))->text(),
              QStringLiteral("&Übernehmen"));
    EXPECT_EQ(control<QPushButton>(&u, QStringLiteral("bbUebernahme"))->toolTip(),
              QStringLiteral("Kartennummer übernehmen"));
    u.bbAuslesenClick();
    u.bbUebernahmeClick();
    EXPECT_TRUE(u.Uebernommen());
    EXPECT_EQ(u.result(), int(QDialog::Accepted));
    EXPECT_TRUE(u.GetKartennummer().startsWith(nummer));
    EXPECT_EQ(u.GetNachname(), nachname);
    EXPECT_EQ(u.GetVorname(), id[QStringLiteral("driverCardHolder")]
                                [QStringLiteral("cardHolderFirstNames")][QStringLiteral("value")]
                                    .toString());
    EXPECT_DOUBLE_EQ(u.GetGeburtsdatum(), EncodeDateTime(2000, 1, 1));
    // The emulator is declared after the reader and therefore destroyed before it, so the card is
    // taken out while both still exist.
    reader.Remove();
}

TEST(KarteLesenOhneLeser, AReaderThatCannotBeOpenedEndsTheReadSilently)
{
    CardReading l;
    l.Leser = QStringLiteral("No Such Reader 99");
    l.Auslesen();
    EXPECT_FALSE(l.UebernahmeAktiv);
    EXPECT_TRUE(l.Fehler.isEmpty());
    // The waiting text stays in place: the failed opening shows neither in Status nor in Fehler.
    EXPECT_EQ(l.Status, QStringLiteral("Karte wird gelesen! Bitte warten ..."));
}

INSTANTIATE_TEST_SUITE_P(SQLite, KarteLesen, ::testing::Values(TEngine::SQLite), PrintEngine);
