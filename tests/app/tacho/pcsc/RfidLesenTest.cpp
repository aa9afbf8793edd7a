// The RFID number of a contactless card through pcscd, the virtual reader and an emulated card.

#include "PcscTestSupport.h"
#include "TCardEmulator.h"
#include "TVirtualReader.h"
#include "fo_RFIDLesen.h"
#include "fo_RFIDLesen_logic.h"
#include "un_CTApi.h"
#include "window_test_kit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// The three cases share one reader but each gets its own card and TCTApi, so both are released at
// the end of a pass, before the next card goes in. A number is expected only for a UID that is not
// empty and comes with 0x9000: seven bytes give 14 hex digits, while four bytes with 0x6282 give
// an empty string.
TEST(RfidLesen, TheCardUidComesInUpperCaseHexOnlyWithStatus9000)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    const struct
    {
        const char *why;
        QByteArray uid;
        std::uint16_t status;
        QString nummer;
    } faelle[] = {
        {"a seven-byte UID", QByteArray::fromHex("04a1b2c3d4e5f6"), 0x9000,
         QStringLiteral("04A1B2C3D4E5F6")},
        {"a warning status", QByteArray::fromHex("04a1b2c3"), 0x6282, QString()},
        {"no UID at all", QByteArray(), 0x9000, QString()},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        TCardEmulator card;
        card.SetAtr(QByteArray::fromHex("3B8F8001804F0CA000000306030001000000006A"));
        // The emulator's setters take no lock, so the answers are set before the card goes into
        // the reader.
        card.SetUid(f.uid, f.status);
        const QString eingelegt = reader.Insert(card);
        ASSERT_TRUE(eingelegt.isEmpty()) << eingelegt.toStdString();
        TCTApi api;
        api.SetActive(true);
        ASSERT_TRUE(api.Active()) << api.GetFehlerText().toStdString();
        // Ports count from 1. A reader missing from the list gives indexOf -1 and so port 0, which
        // the next check catches.
        const int port = int(api.ReaderList().indexOf(reader.ReaderName())) + 1;
        ASSERT_GT(port, 0);
        EXPECT_EQ(readRfidNumber(api, port), f.nummer);
        const auto apdus = card.Apdus();
        // back() on an empty vector is undefined, so this has to stop the test first.
        ASSERT_FALSE(apdus.empty());
        EXPECT_EQ(apdus.back(), QByteArray::fromHex("FFCA000000"));
        api.SetActive(false);
        reader.Remove();
    }
}

namespace {

/** Restores the PC/SC library name when a test changed it. */
struct TBibliothekWaechter
{
    // Keeps the name that SetLibraryName returns, so the destructor can put it back even when an
    // assertion leaves the test early.
    explicit TBibliothekWaechter(const QString &name) : Vorher(TCTApi::SetLibraryName(name)) {}
    ~TBibliothekWaechter() { TCTApi::SetLibraryName(Vorher); }
    QString Vorher;
};

bool Rot(QLineEdit *e)
{
    return e->palette().color(QPalette::Base) == QColor(Qt::red);
}

} // namespace

// The lambda stores what it sees in locals that are checked after Execute returns. They start with
// the opposite of the expected values (rot true, frei false, nummer empty), so the test also fails
// if the lambda never runs.
TEST(RfidLesen, TheWindowTakesTheNumberOfTheTagInTheChosenReader)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    TCardEmulator card;
    card.SetAtr(QByteArray::fromHex("3B8F8001804F0CA000000306030001000000006A"));
    card.SetUid(QByteArray::fromHex("0a0b0c0d"));
    const QString eingelegt = reader.Insert(card);
    ASSERT_TRUE(eingelegt.isEmpty()) << eingelegt.toStdString();
    TfoRFIDLesen w(WindowSession{});
    // A start value unlike the card's UID shows at the end that the window really replaced it.
    w.RFID = QStringLiteral("ALT");
    QString nummer;
    bool rot = true, frei = false;
    TestKit::ModalAnswer<TfoRFIDLesen> antwort([&](TfoRFIDLesen *f) {
        auto *leser = TestKit::control<QComboBox>(f, QStringLiteral("cbKartenleser"));
        // findText gives -1 for an unknown name, which would leave the box without a choice.
        leser->setCurrentIndex(leser->findText(reader.ReaderName()));
        f->Aktualisieren();
        auto *rfid = TestKit::control<QLineEdit>(f, QStringLiteral("edRFID"));
        nummer = rfid->text();
        rot = Rot(rfid);
        auto *knopf = TestKit::control<QPushButton>(f, QStringLiteral("bbUebernehmen"));
        frei = knopf->isEnabled();
        knopf->click();
    });
    EXPECT_EQ(w.Execute(), 1);
    EXPECT_EQ(nummer, QStringLiteral("0A0B0C0D"));
    EXPECT_FALSE(rot);
    EXPECT_TRUE(frei);
    EXPECT_EQ(w.RFID, QStringLiteral("0A0B0C0D"));
    reader.Remove();
}

TEST(RfidLesen, WithoutAReaderTheFieldsStayEmptyAndRedAndClosingKeepsTheNumber)
{
    // Declared before the window, so it is destroyed after it and the missing library name holds
    // for the window's whole life.
    const TBibliothekWaechter waechter(QStringLiteral("libpcsclite-missing.so.1"));
    TfoRFIDLesen w(WindowSession{});
    w.RFID = QStringLiteral("ALT");
    int leer = 0, rot = 0;
    bool frei = true;
    TestKit::ModalAnswer<TfoRFIDLesen> antwort([&](TfoRFIDLesen *f) {
        for (const char *name : {"edTyp", "edName", "edSeriennummer", "edRFID"}) {
            auto *e = TestKit::control<QLineEdit>(f, QString::fromLatin1(name));
            // Each bool adds 0 or 1, so the totals reach 4 only if all four fields are empty and
            // red.
            leer += e->text().isEmpty();
            rot += Rot(e);
        }
        frei = TestKit::control<QPushButton>(f, QStringLiteral("bbUebernehmen"))->isEnabled();
        f->reject();
    });
    EXPECT_NE(w.Execute(), 1);
    EXPECT_EQ(leer, 4);
    EXPECT_EQ(rot, 4);
    EXPECT_FALSE(frei);
    EXPECT_EQ(w.RFID, QStringLiteral("ALT"));
}
