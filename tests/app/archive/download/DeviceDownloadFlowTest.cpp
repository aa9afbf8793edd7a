/*
 * Tests the two download flows for a single device, one for the vehicle unit's own data and one
 * for a card read through it, against a simulated vehicle unit on a pseudo terminal pair. Both
 * flows share one reader and one holder: a download fills the holder, and archiving then takes the
 * data from there into a SQLite database. For the vehicle unit the overview normally comes first,
 * then the choice of blocks and period, then the data. Errors end up either in a dialog callback
 * or in the flow's error list, and the tests check which. The choice of period and blocks is
 * tested without a device or database.
 */
#include "fo_ImportFE_logic.h"

#include "ArchivFixture.h"
#include "VuSampleBlocks.h"
#include "VuSimulator.h"
#include "devicedownload.h"
#include "download_helpers.h"
#include "uprddtco.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace TestEngines;
using namespace ArchivTestdaten;

namespace {

using Rule = VuSimulator::Rule;

class DeviceDownloadFlowPty : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        // The base class may have failed or skipped the test, which does not by itself stop this
        // function.
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(m_pty.Ok()) << "socat must be installed";
        m_sample = Datei(QStringLiteral("vu-gen1-a.ddd"));
        m_blocks = VuSampleBlocks::Walk(m_sample);
        // Fixes the sample's layout, on which the day index 29 used below depends.
        ASSERT_EQ(m_blocks.size(), 34u);
        m_halter = Halter();
        VuWithSignatureCheck(*m_halter);
        CardWithoutSignatureCheck(*m_halter);
        m_reader.SetDevicePath(m_pty.ProgramEnd());
        m_reader.ResponseTimeout = 50;
        m_fe = std::make_unique<VuDownloadFlow>(m_reader, *m_halter);
        m_fe->Arbeitsdatei = m_arbeit.filePath(QStringLiteral("M_Download.DDD"));
        // Dialog texts are collected instead of shown, so that a test can count them and never
        // waits for a user.
        m_fe->OnErrorDialog = [this](const QString &t) { m_dialoge << t; };
        m_karte = std::make_unique<CardViaVuFlow>(m_reader, *m_halter);
        m_karte->Arbeitsdatei = m_arbeit.filePath(QStringLiteral("C_Download.DDD"));
    }
    void TearDown() override
    {
        if (m_vu)
            m_vu->Stop();
        // Both flows were built on the holder, so they go before it.
        m_fe.reset();
        m_karte.reset();
        m_halter.reset();
        TArchivTest::TearDown();
    }

    /** Serves the sample, one byte of the block of a TREP changed (0: none). */
    void Serve(int verfaelschterTrep = 0, const QByteArray &karte = QByteArray())
    {
        QByteArray datei = m_sample;
        for (const VuSampleBlocks::Block &b : m_blocks)
            if (b.trep == verfaelschterTrep) {
                datei[b.offset + 40] = char(datei.at(b.offset + 40) ^ 0x01);
                break;
            }
        // A test may serve several variants in turn. The running simulator has to let go of the
        // device end before the next one is started on it.
        if (m_vu)
            m_vu->Stop();
        m_vu = std::make_unique<VuSimulator>(m_pty.DeviceEnd());
        m_vu->SetDownload(datei);
        m_vu->SetCardData(karte);
        ASSERT_TRUE(m_vu->Start());
    }
    // Picks the TREP 2 block with this zero-based index and joins its two 16-bit halves into a
    // time in seconds; 0 if the file has no such day.
    std::uint32_t Day(int index) const
    {
        int n = 0;
        for (const VuSampleBlocks::Block &b : m_blocks)
            if (b.trep == 2 && n++ == index)
                return std::uint32_t(VuSampleBlocks::U16(m_sample, b.offset + 2)) << 16 |
                       std::uint32_t(VuSampleBlocks::U16(m_sample, b.offset + 4));
        return 0;
    }
    int ArchiveFilesOfOrigin(int herkunft)
    {
        return Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN WHERE HERKUNFT = :H"),
                      {herkunft});
    }

    QTemporaryDir m_arbeit;
    PtyPair m_pty;
    QByteArray m_sample;
    std::vector<VuSampleBlocks::Block> m_blocks;
    std::unique_ptr<VuSimulator> m_vu;
    std::unique_ptr<TDTGDaten> m_halter;
    TDTCOReader m_reader;
    std::unique_ptr<VuDownloadFlow> m_fe;
    std::unique_ptr<CardViaVuFlow> m_karte;
    QStringList m_dialoge;
};

INSTANTIATE_TEST_SUITE_P(SQLite, DeviceDownloadFlowPty, ::testing::Values(TEngine::SQLite),
                         PrintEngine);

} // namespace

TEST(VuDownloadFlow, PeriodAndBlockChoice)
{
    TDTCOReader reader;
    TDTGDaten halter;
    VuDownloadFlow f(reader, halter);
    // The time of day is there on purpose: the expected limits are whole days. Seven days up to 20
    // May include both ends, so the period starts on 14 May (20 - 7 + 1).
    f.EndDatum = EncodeDateTime(2024, 5, 20, 17, 30, 0);
    f.VonDatumFE = EncodeDateTime(2024, 4, 1);
    f.BisDatumFE = EncodeDateTime(2024, 4, 30);
    f.VonDatumStamm = EncodeDateTime(2024, 3, 1);
    f.BisDatumStamm = EncodeDateTime(2024, 3, 31);
    f.AnzTage = 7;
    const struct
    {
        const char *why;
        VuDownloadFlow::Period zeitraum;
        double von, bis;
    } cases[] = {
        {"the last 7 days up to 20.05.", VuDownloadFlow::Period::LastDays,
         EncodeDateTime(2024, 5, 14), EncodeDateTime(2024, 5, 20)},
        {"from the last download of the vehicle unit", VuDownloadFlow::Period::FromVu,
         EncodeDateTime(2024, 4, 1), EncodeDateTime(2024, 4, 30)},
        {"from the master data", VuDownloadFlow::Period::FromMasterData, EncodeDateTime(2024, 3, 1),
         EncodeDateTime(2024, 3, 31)},
        {"no option: the master data", VuDownloadFlow::Period::None, EncodeDateTime(2024, 3, 1),
         EncodeDateTime(2024, 3, 31)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        f.Zeitraum = c.zeitraum;
        EXPECT_EQ(f.GetVonDatum(), c.von);
        EXPECT_EQ(f.GetBisDatum(), c.bis);
    }

    f.Block2 = true;
    f.Zeitraum = VuDownloadFlow::Period::None;
    // Block 2 without a period does not count as a choice, so the check fails although a block is
    // ticked.
    EXPECT_FALSE(f.PruefeBloecke());
    EXPECT_EQ(f.Fehlerliste,
              QStringList{QStringLiteral("(171) Mindestens einer der Blöcke 2 bis 5 muß "
                                         "ausgewählt sein")});
    f.Block3 = true;
    EXPECT_TRUE(f.PruefeBloecke());
    // A passing check also has to clear the message left by the failed one before it.
    EXPECT_TRUE(f.Fehlerliste.isEmpty());
}

TEST_P(DeviceDownloadFlowPty, OverviewThenDataArchivedAsOrigin7)
{
    Serve();
    ASSERT_TRUE(m_fe->LeseUebersicht());
    EXPECT_EQ(m_fe->Stufe, VuDownloadFlow::ChooseBlocks);
    EXPECT_EQ(m_fe->FahrzeugIdentNo, QStringLiteral("LZYTCTE60F1047099"));
    // A VIN without a vehicle row proposes the whole downloadable period for the master data.
    EXPECT_EQ(DateTimeToTimeReal(m_fe->VonDatumStamm),
              VuSampleBlocks::U16(m_sample, 426) << 16 | VuSampleBlocks::U16(m_sample, 428));
    EXPECT_EQ(m_fe->BisDatumStamm, m_fe->EndDatum);

    // The last three days up to the file's last day, and the events.
    m_fe->Block2 = true;
    m_fe->Block3 = true;
    m_fe->Zeitraum = VuDownloadFlow::Period::LastDays;
    m_fe->AnzTage = 3;
    // Moves the end back to a day the file really holds, so that each of the three requested days
    // can be answered.
    m_fe->EndDatum = TimeRealToDateTime(Day(29));
    ASSERT_TRUE(m_fe->LeseDaten()) << m_fe->Fehlerliste.join(QLatin1Char('\n')).toStdString();
    // Three days mean three requests, one for each day.
    EXPECT_EQ(m_vu->CountRequests(0x36, 2), 3);
    EXPECT_EQ(m_halter->StatusFE.Herkunft, DeviceDownload::OriginVu);
    // Archiving is allowed only between a successful download and the archiving itself, which is
    // why the same question is asked again at the end.
    EXPECT_TRUE(m_fe->ArchivierungErlaubt());
    EXPECT_EQ(m_halter->Archiviere(), ArchiveResult::Archived);
    EXPECT_EQ(ArchiveFilesOfOrigin(7), 1);
    EXPECT_FALSE(m_fe->ArchivierungErlaubt()) << "archived";
}

TEST_P(DeviceDownloadFlowPty, FailedOverviewShowsOneDialog)
{
    Serve();
    // Silence on this request stops the flow before it gets to the overview.
    m_vu->AddRule({Rule::Silence, 0x81, -1, -1, 0, -1});
    EXPECT_FALSE(m_fe->LeseUebersicht());
    EXPECT_EQ(m_fe->Stufe, VuDownloadFlow::ReadyForOverview);
    ASSERT_EQ(m_dialoge.size(), 1);
    EXPECT_EQ(m_dialoge.first(),
              QStringLiteral("(037) Fehler 1 beim Auslesen der Fahrzeugeinheit\nAuslesen "
                             "Fahrzeugeinheit - Übersicht\nFahrzeugeinheit antwortet nicht"));
    // A failed overview reports through the dialog alone, whereas a failed data download fills
    // this list.
    EXPECT_TRUE(m_fe->Fehlerliste.isEmpty());
    EXPECT_EQ(m_vu->CountRequests(0x81), 3) << "three attempts";
}

TEST_P(DeviceDownloadFlowPty, CancelDuringTheDataDownload)
{
    Serve();
    ASSERT_TRUE(m_fe->LeseUebersicht());
    m_fe->Block3 = m_fe->Block4 = m_fe->Block5 = true;
    // Cancels from inside the first progress report, while LeseDaten is still running.
    m_fe->OnProgress = [this](int, const QString &, int, int) { m_fe->Abbrechen(); };
    EXPECT_FALSE(m_fe->LeseDaten());
    EXPECT_EQ(m_fe->Fehlerliste,
              QStringList{QStringLiteral("(067) Vorgang durch Benutzer abgebrochen!")});
    // A cancelled download falls back to the first stage, so the overview has to be read again,
    // and the partly written working file is gone.
    EXPECT_EQ(m_fe->Stufe, VuDownloadFlow::ReadyForOverview);
    EXPECT_FALSE(QFileInfo::exists(m_fe->Arbeitsdatei));
}

// Which block fails decides the outcome: an error confined to the speed block still permits
// archiving, one in the technical data forbids it. LeseDaten returns true in both cases, so a
// caller has to ask ArchivierungErlaubt as well.
TEST_P(DeviceDownloadFlowPty, SignatureRuleOfTheDownloadedFile)
{
    const struct
    {
        const char *why;
        int trep;
        bool erlaubt;
        const char *meldung;
    } cases[] = {
        {"speed block", 4, true,
         "(441) Signaturfehler in Geschwindigkeitsaufzeichnung. Archivierung möglich !"},
        {"technical data", 5, false, "(374) Signaturfehler. Keine Archivierung möglich !"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        Serve(c.trep);
        // Without block 2 no period is needed, and the overview step can be left out here.
        m_fe->Block2 = false;
        m_fe->Block3 = m_fe->Block4 = m_fe->Block5 = true;
        ASSERT_TRUE(m_fe->LeseDaten());
        // The same flow object serves both cases, so each download has to start with an empty list
        // for this to hold.
        EXPECT_EQ(m_fe->Fehlerliste, QStringList{QString::fromUtf8(c.meldung)});
        EXPECT_EQ(m_fe->ArchivierungErlaubt(), c.erlaubt);
    }
}

TEST_P(DeviceDownloadFlowPty, CardReadThroughTheVehicleUnit)
{
    Serve(0, Kartendatei());
    // The argument says whether to archive within the same call. With false the card is only held,
    // so archiving is open and disposition is not; with true the two swap.
    ASSERT_TRUE(m_karte->LeseKarte(false));
    EXPECT_EQ(m_halter->StatusFK.Herkunft, DeviceDownload::OriginCardFromVu);
    EXPECT_TRUE(m_karte->ArchivierungErlaubt());
    EXPECT_FALSE(m_karte->DispositionErlaubt());
    EXPECT_EQ(ArchiveFilesOfOrigin(5), 0);

    // "Karte auslesen und archivieren": archived at once.
    ASSERT_TRUE(m_karte->LeseKarte(true));
    EXPECT_EQ(ArchiveFilesOfOrigin(5), 1);
    EXPECT_FALSE(m_karte->ArchivierungErlaubt());
    EXPECT_TRUE(m_karte->DispositionErlaubt());

    // A refused card download: (037) with the reader's text, one attempt only.
    m_vu->Stop();
    m_vu->AddRule({Rule::Negative, 0x36, 6, -1, 0, -1, 0x22});
    ASSERT_TRUE(m_vu->Start());
    EXPECT_FALSE(m_karte->LeseKarte(false));
    // The number carries the refusal code in its low byte: 0xFF00 + 0x22 = 65280 + 34 = 65314.
    EXPECT_EQ(m_karte->Fehlerliste,
              QStringList{QStringLiteral("(037) Fehler 65314 beim Auslesen der "
                                         "Fahrzeugeinheit\n(VU_ERR_22) Fehlermeldung von FE: "
                                         "Bedingungen nicht erfüllt oder "
                                         "Anforderungssequenzfehler")});
    // The count covers the whole test and survives the restart: two successful reads plus the
    // refused one. A second attempt after the refusal would make it 4.
    EXPECT_EQ(m_vu->CountRequests(0x36, 6), 3);
}
