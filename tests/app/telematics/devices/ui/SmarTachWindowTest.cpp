// The D-Box takeover window offscreen: a box on the far end of a pty, the files handed to the
// batch import and archived on every engine; the questions before a fetch; the port button.

#include "ArchivFixture.h"

#include "devices_windows.h"
#include "window_registry.h"

#include "DBoxSampleMemory.h"
#include "DBoxSimulator.h"
#include "fo_AuswahlComport.h"
#include "fo_SmarTachDatenuebernahme.h"
#include "fo_SmarTachDatenuebernahme_logic.h"
#include "serienimport_windows.h"
#include "upComDetect.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace TestEngines;
using namespace ArchivTestdaten;

namespace {

// The test plays both sides of a serial line: the simulated box sits on the device end of the pty,
// the window opens the program end by its path. The engine parameter and the database come from
// the base fixture.
class SmarTachWindow : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        // A fatal failure or a skip in the base SetUp only leaves that function, so without this
        // check the setup below would go on with a half-built fixture.
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(m_pty.Ok());
        m_box = std::make_unique<DBoxSimulator>(m_pty.DeviceEnd());
        m_vu = Datei(QStringLiteral("vu-gen1-a.ddd"));
        m_card = Kartendatei();
        // The vehicle unit's elements come before the card, and the first test relies on that
        // order: its file 0 starts with M_, its file 1 with C_.
        m_box->SetMemory(DBoxSampleMemory::Memory({DBoxSampleMemory::VuElements(m_vu),
                                                   DBoxSampleMemory::Tlv(0xA7, m_card)}),
                         4000);
        ASSERT_TRUE(m_box->Start());
    }
    void TearDown() override
    {
        // The box ends while the pty it was built on still exists, and before the base class
        // clears up.
        m_box.reset();
        TArchivTest::TearDown();
    }
    // Builds a window on the fixture's connection, tenant and pty. The import callback captures
    // this fixture, so a window must not outlive the test that asked for it.
    std::unique_ptr<TfoSmarTachDatenuebernahme> Window()
    {
        // The taken-over files go to the archive's batch import, as in the program.
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("TESTER");
        session.Mandant = m_mandantObj.get();
        auto w = std::make_unique<TfoSmarTachDatenuebernahme>(
            session, &m_connection,
            [this](TfoAbsBasis &window, const QString &folder, const QString &files) {
                RunBatchImportOfFiles(window, &m_connection, folder, files);
            });
        w->SetDevicePath(m_pty.ProgramEnd());
        // Set before any fetch, so that the files land in the fixture's import folder.
        w->findChild<QLineEdit *>(QStringLiteral("edZielverzeichnis"))->setText(m_import);
        return w;
    }

    // Declared before m_box and therefore destroyed after it.
    PtyPair m_pty;
    std::unique_ptr<DBoxSimulator> m_box;
    QByteArray m_vu, m_card;
};

INSTANTIATE_TEST_SUITE_P(Engines, SmarTachWindow, AllEngines, PrintEngine);

} // namespace

TEST_P(SmarTachWindow, FetchedFilesAreArchivedByTheBatchImport)
{
    // archive now: yes; the batch import's own questions (print the protocol): no
    TestKit::MessageAnswers answers([](const QString &text, int, const TMsgDlgButtons &) {
        // The answer is picked by the wording: a question containing "archiviert" gets yes,
        // anything else no.
        return text.contains(QStringLiteral("archiviert")) ? int(mrYes) : int(mrNo);
    });
    const auto w = Window();
    // Must exist before DatenHolen, since modal windows opened in there would otherwise wait for a
    // user. It also keeps their titles for the check below.
    TestKit::ModalCloser closer(w.get());
    w->DatenHolen();
    // Fatal, because at(0) and at(1) below need both files.
    ASSERT_EQ(w->Dateien().size(), 2) << w->Protokoll().toStdString();
    EXPECT_TRUE(QFileInfo(w->Dateien().at(0)).fileName().startsWith(QStringLiteral("M_")));
    EXPECT_TRUE(QFileInfo(w->Dateien().at(1)).fileName().startsWith(QStringLiteral("C_")));
    // Shows that the user was asked, not merely that the import ran.
    EXPECT_TRUE(answers.texts().join(QLatin1Char('|')).contains(QStringLiteral("archiviert")));
    EXPECT_TRUE(closer.titles().join(QLatin1Char('|')).contains(QStringLiteral("[02070]")))
        << closer.titles().join(QLatin1Char('|')).toStdString();
    // the batch import ran on exactly these files
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 2)
        << Zeilen().toStdString();
    // Two files are archived but only one of them is a card, hence one row.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM KARTEN")), 1);
    // The last command tells what became of the data: 0x84 after a fetch that keeps the files,
    // 0x83 after a confirmed deletion, as the cases of the next test show.
    EXPECT_EQ(m_box->Commands().back(), QByteArray(1, char(0x84))); // kept on the box
}

TEST_P(SmarTachWindow, QuestionsBeforeTheFetch)
{
    struct Case
    {
        const char *name;
        int deletionAnswer;
        bool fetched;
        // Last command expected at the box. The 0 of the cancelled case is not compared, because
        // there the box must not receive any command.
        char closing;
    } cases[] = {
        {"deletion confirmed", mrYes, true, char(0x83)},
        {"deletion declined keeps the files", mrNo, true, char(0x84)},
        {"cancelled", mrCancel, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestKit::MessageAnswers answers([&c](const QString &text, int, const TMsgDlgButtons &) {
            if (text.contains(QStringLiteral("gelöscht")))
                return c.deletionAnswer;
            return int(mrNo); // not archived now
        });
        // A new box per case starts with an empty command list, so back() and empty() speak of
        // this case alone. The assignment destroys the previous box before the new one is started.
        m_box = std::make_unique<DBoxSimulator>(m_pty.DeviceEnd());
        // The card alone is enough here, as only the questions and the closing command matter.
        m_box->SetMemory(DBoxSampleMemory::Memory({DBoxSampleMemory::Tlv(0xA7, m_card)}), 4000);
        ASSERT_TRUE(m_box->Start());
        const auto w = Window();
        w->findChild<QCheckBox *>(QStringLiteral("cbSmarTachDatenLoeschen"))->setChecked(true);
        w->DatenHolen();
        // Stopped first, so that the command list no longer changes while it is checked.
        m_box->Stop();
        EXPECT_EQ(!w->Dateien().isEmpty(), c.fetched) << w->Protokoll().toStdString();
        if (c.fetched)
            EXPECT_EQ(m_box->Commands().back(), QByteArray(1, c.closing));
        else
            EXPECT_TRUE(m_box->Commands().empty());
        // Leaves no fetched file behind for the next case.
        for (const QString &f : w->Dateien())
            QFile::remove(f);
    }
    // The archive question was answered with no in all cases, so the fetched files never reached
    // the archive.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 0);
}

// The port button offers the serial ports, the pseudo terminal the settings map among them;
// the chosen one becomes the port.
TEST_P(SmarTachWindow, PortButtonTakesTheChosenPort)
{
    // Has to be written before the button is clicked, because the port list is built from this
    // mapping.
    ASSERT_TRUE(
        WriteIniString(QStringLiteral("COMPorts"), QStringLiteral("COM42"), m_pty.ProgramEnd()));
    const auto w = Window();
    // Set up before the click on bbPort, which returns only after the modal choice has closed.
    TestKit::ModalAnswer<TfoAuswahlComport> auswahl([](TfoAuswahlComport *a) {
        auto *grid = a->findChild<QTableWidget *>(QStringLiteral("sgComPorts"));
        // The row is searched by its number, since the machine's own ports may be listed as well
        // and shift the position.
        for (int z = 0; z < grid->rowCount(); ++z)
            if (grid->item(z, 0)->text() == QStringLiteral("42"))
                grid->selectRow(z);
        TestKit::control<QPushButton>(a, QStringLiteral("bbUebernehmen"))->click();
    });
    TestKit::control<QPushButton>(w.get(), QStringLiteral("bbPort"))->click();
    EXPECT_TRUE(auswahl.came());
    EXPECT_EQ(TestKit::control<QSpinBox>(w.get(), QStringLiteral("edPort"))->value(), 42);
}

TEST(SmarTachLogic, LanguagesAndPortSearch)
{
    EXPECT_EQ(SmarTachLanguages().size(), 15);
    EXPECT_EQ(SmarTachLanguages().first(), QStringLiteral("Deutsch"));
    EXPECT_EQ(SmarTachLanguages().last(), QStringLiteral("Polnisch"));
    // The code is not the position in the list: Deutsch comes first but has code 3. Französisch
    // has code 0 and an empty name gives 1, so 0 must not be read as "no language".
    EXPECT_EQ(SmarTachLanguageCode(QStringLiteral("Deutsch")), 3);
    EXPECT_EQ(SmarTachLanguageCode(QStringLiteral("Französisch")), 0);
    EXPECT_EQ(SmarTachLanguageCode(QString()), 1);
    // Without a program language the choice is Deutsch, whereas 616 ends at Englisch although
    // Polnisch is in the list.
    EXPECT_EQ(SmarTachLanguageForProgram(QString()), QStringLiteral("Deutsch"));
    EXPECT_EQ(SmarTachLanguageForProgram(QStringLiteral("203")), QStringLiteral("Tschechisch"));
    EXPECT_EQ(SmarTachLanguageForProgram(QStringLiteral("616")), QStringLiteral("Englisch"));
}

TEST(SmarTachLogic, TheMenuEntryOpensTheWindow)
{
    // Checks the registration only, by menu name and class name; no window is created.
    WindowRegistry registry;
    RegisterDevicesWindows(registry);
    const WindowEntry *entry = registry.Find(QStringLiteral("mmDatenuebernahmeSmarTach"));
    // Fatal, since the entry is dereferenced next.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->WindowClass, QStringLiteral("TfoSmarTachDatenuebernahme"));
    const WindowEntry *pda = registry.Find(QStringLiteral("acDatenPDAImport"));
    ASSERT_NE(pda, nullptr);
    EXPECT_EQ(pda->WindowClass, QStringLiteral("TfoPDADatenuebernahme"));
}
