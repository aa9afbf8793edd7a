// The inspection window on the virtual reader: tags laid on it and taken away again, in every
// acceptance mode, each writing its row and the card's dates.

#include "FSFensterFixture.h"
#include "Main.h"
#include "PcscTestSupport.h"
#include "ReaderLock.h"
#include "TCardEmulator.h"
#include "TVirtualReader.h"
#include "message_answers.h"
#include "window_test_kit.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

using TestKit::control;

namespace {

// Stored as raw bytes, since SetAtr takes a QByteArray; the same answer to reset serves all cases,
// which differ in the UID.
const QByteArray ContactlessAtr = QByteArray::fromHex("3B8F8001804F0CA000000306030001000000006A");

class InspectionReader : public FSFensterTest
{
protected:
    /** Waits up to 10 s for the condition, letting the window's events run. */
    static bool Bis(const std::function<bool()> &bedingung)
    {
        QElapsedTimer t;
        t.start();
        // The condition is tested before the clock, so one that holds at the first look returns
        // without waiting. qWait runs the event loop between looks; a plain sleep would keep
        // queued signals and the countdown's timer events from arriving.
        while (!bedingung()) {
            if (t.elapsed() > 10000)
                return false;
            QTest::qWait(20);
        }
        return true;
    }

    int Zeilen()
    {
        return Wert(QStringLiteral("SELECT COUNT(*) FROM EDITFSSICHTKONTROLLE")).toInt();
    }
};

} // namespace

TEST_F(InspectionReader, EachModeAndDecisionThroughTheReaderWritesItsRow)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    // Declared outside the loop, so the lock outlasts the window and tag of each case and is
    // released when the test returns.
    TReaderLock halten;
    struct TFall
    {
        const char *Name;
        const char *Uid;
        int Modus;
        int Entscheidung; // 0 accept, 2 reject, 3 countdown, -1 none needed
        // Expected Vorgang/KZ_Akzeptiert/ID_Karte/Bemerkung. "3/0/9001/..." is thus Vorgang 3, not
        // accepted, card 9001; a tag without a driver has -1 in place of the card.
        const char *Zeile;
        bool KarteGeaendert;
    };
    // The modes part at the timeout: without a click mode 0 writes a rejection (3/0), mode 1 the
    // same row as an acceptance (0/1). The card gets its date in the accepted cases alone.
    const TFall faelle[] = {
        {"tag without driver", "CAFE0001", 0, -1,
         "1/0/-1/RFID-Zuordnung fehlt|Fahrer konnte nicht zugewiesen werden!|", false},
        {"mode 0 accepted", "04A1B2C3", 0, 0, "0/1/9001/akzeptiert|", true},
        {"mode 0 rejected", "04A1B2C3", 0, 2, "2/0/9001/Manuell abgelehnt|", false},
        {"mode 0 timed out", "04A1B2C3", 0, 3, "3/0/9001/Autom. (nach TimeOut) abgelehnt|", false},
        {"mode 1 accepted", "04A1B2C3", 1, 0, "0/1/9001/Automatisch akzeptiert|", true},
        {"mode 1 rejected", "04A1B2C3", 1, 2, "2/0/9001/Manuell abgelehnt|", false},
        {"mode 1 timed out", "04A1B2C3", 1, 3, "0/1/9001/Automatisch akzeptiert|", true},
        {"mode 2 at once", "04A1B2C3", 2, -1, "0/1/9001/Automatisch akzeptiert|", true},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Name);
        // The table is emptied so that a count of 1 further down can come from this case alone.
        // The settings row has to go as well, because closing the window at the end of the
        // previous case saved one.
        Exec(QStringLiteral("DELETE FROM EDITFSSICHTKONTROLLE"));
        Exec(QStringLiteral("DELETE FROM EINSTELLUNGEN WHERE Schluessel = 'FS_VORLAGE'"));
        Exec(QStringLiteral("UPDATE KARTEN SET FSSKDatum = NULL, FSSKLtzDatum = NULL"));
        // The first field holds the seconds, the ninth the mode: "mode 1 rejected" stores
        // "10;0;0;;0;;;0;1;", while "mode 1 timed out" stores 1 second so that the countdown ends
        // soon.
        Exec(QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, Mandant, Schluessel, Wert_Char) "
                            "VALUES (9100, 1, 'FS_VORLAGE', '%1;0;0;;0;;;0;%2;')")
                 .arg(f.Entscheidung == 0 || f.Entscheidung == 2 ? 10 : 1) // room to decide
                 .arg(f.Modus));
        DM->CloseDatabase();
        WindowSession session;
        session.RecSystemEinstellungen.Unbeaufsichtigt = true;
        Tfo_Main w(session, DM.get(), reader.ReaderName());
        ASSERT_TRUE(w.FormCreate());
        // Hidden first, so that the window becoming visible further down shows that the tag was
        // noticed.
        w.hide();
        // The tag is laid on once the box shows the reader; by then the window has received a
        // reader list that contains it.
        ASSERT_TRUE(Bis([&] {
            return control<QComboBox>(&w, QStringLiteral("cbLeser"))->currentText() ==
                   reader.ReaderName();
        }));

        TCardEmulator tag;
        tag.SetAtr(ContactlessAtr);
        tag.SetUid(QByteArray::fromHex(f.Uid));
        ASSERT_TRUE(halten.Lege(tag));
        ASSERT_TRUE(Bis([&] { return w.isVisible(); }));
        if (f.Entscheidung == 0)
            control<QPushButton>(&w, QStringLiteral("bbAkzeptieren"))->click();
        else if (f.Entscheidung == 2)
            control<QPushButton>(&w, QStringLiteral("bbAblehnen"))->click();
        EXPECT_TRUE(Bis([&] { return Zeilen() == 1; }));
        // Every check ends with the window hidden: by the decision or by the countdown.
        EXPECT_TRUE(Bis([&] { return !w.isVisible(); }));
        DM->CloseDatabase();
        tag.Stop();
        QTest::qWait(800); // the reader sees the tag gone
        // Counted again after the tag has gone: taking it away must not add a second row.
        EXPECT_EQ(Zeilen(), 1);
        EXPECT_EQ(Wert(QStringLiteral("SELECT Vorgang || '/' || KZ_Akzeptiert || '/' || "
                                      "ID_Karte || '/' || Bemerkung FROM EDITFSSICHTKONTROLLE")),
                  QLatin1String(f.Zeile));
        EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM KARTEN WHERE ID = 9001 AND "
                                      "FSSKDatum IS NOT NULL")),
                  f.KarteGeaendert ? QStringLiteral("1") : QStringLiteral("0"));
        DM->CloseDatabase();
        // Answers the question asked on closing with Yes, so the window ends its work before the
        // next case builds a new one.
        TestKit::MessageAnswers ja(mrYes);
        w.acProgCloseExecute();
    }
}
