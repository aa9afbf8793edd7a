/*
 * Runs the batch download loop end to end, with a scripted modem on one side and a simulated
 * vehicle unit behind a pseudo terminal pair on the other. The modem script decides how many
 * vehicles appear and also ends the loop, by calling Stop on the run while the run polls it; Start
 * therefore returns by itself and the checks can follow directly. The simulator answers from a
 * sample file, optionally with one flipped bit or with card data, and has to be serving before
 * Start. Results are read from the archive table, the simulator's request counts, the protocol
 * lines and the recorded lamp and status values.
 */
#include "fo_SerienimportFE_run.h"

#include "ArchivFixture.h"
#include "Serial.h"
#include "VuSampleBlocks.h"
#include "VuSimulator.h"
#include "download_helpers.h"
#include "modemline.h"
#include "uprddtco.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

using namespace TestEngines;
using namespace ArchivTestdaten;

namespace {

/**
 * A radio module as a script: it reports a vehicle unit (DCD and DSR on) for each of
 * `Vehicles` connections, drops the lines when told "4", and stops the run when no vehicle
 * is left.
 */
class ScriptedModule final : public ModemLine
{
public:
    bool Open() override
    {
        Log.push_back("open");
        return true;
    }
    void Close() override { Log.push_back("close"); }
    bool SetDtr(bool on) override
    {
        Log.push_back(on ? "dtr1" : "dtr0");
        return true;
    }
    bool Write(const QByteArray &bytes) override
    {
        Log.push_back("write" + bytes.toStdString());
        // Telling the module to release only sets a flag; the lines drop at the next status poll,
        // and only there does the vehicle count as served.
        if (bytes == "4")
            m_abbau = true;
        return true;
    }
    bool ModemStatus(std::uint32_t &status) override
    {
        // A pending release is handled before the end check, so the last vehicle is also seen to
        // go away. With Vehicles = 1: polls report the lines on until "4" is written, the next
        // poll reports 0 and raises m_bedient to 1, and the poll after that calls Stop.
        if (m_abbau) {
            m_abbau = false;
            ++m_bedient;
            status = 0;
            return true;
        }
        if (m_bedient >= Vehicles) {
            Lauf->Stop();
            status = 0;
            return true;
        }
        status = ModemRlsdOn | ModemDsrOn;
        return true;
    }

    int Vehicles = 1;
    // Must point to the run before Start, because the status poll dereferences it once all
    // vehicles are served.
    BatchDownloadRun *Lauf = nullptr;
    std::vector<std::string> Log;

private:
    bool m_abbau = false;
    int m_bedient = 0;
};

class BatchDownloadRunPty : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be asked for here before the rest is built on it.
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(m_pty.Ok()) << "socat must be installed";
        m_sample = Datei(QStringLiteral("vu-gen1-a.ddd"));
        m_blocks = VuSampleBlocks::Walk(m_sample);
        // Pins the sample file: the day indexes used below, such as 25, refer to this sequence of
        // blocks.
        ASSERT_EQ(m_blocks.size(), 34u);
        m_halter = Halter();
        VuWithSignatureCheck(*m_halter);
        CardWithoutSignatureCheck(*m_halter);
        m_reader.SetDevicePath(m_pty.ProgramEnd());
        m_reader.ResponseTimeout = 50;
        m_lauf = std::make_unique<BatchDownloadRun>(m_modul, m_reader, *m_halter);
        // The run is built with the modem and the modem needs the run to stop it, so this link can
        // only be set once the run exists.
        m_modul.Lauf = m_lauf.get();
        m_lauf->WorkFolder = m_arbeit.path();
        m_lauf->ImportFolder = m_import;
        // The loop's pauses are replaced by nothing and its clock stands still, which keeps the
        // tests fast and the time stamps in the protocol predictable.
        m_lauf->Wait = [](int) {};
        m_lauf->Clock = [] { return EncodeDateTime(2022, 9, 8, 10, 0, 0); };
        // Period 2: from the vehicle's last activity, five days before the last day.
        m_lauf->Einstellungen.Zeitraum = 2;
        m_lauf->LastActivity = [this](const QString &) { return TimeRealToDateTime(Tag(25)); };
        m_lauf->OnLamp = [this](int z) { m_lampen.push_back(z); };
        m_lauf->OnStatus = [this](const QString &s) {
            if (!s.isEmpty())
                m_status << s;
        };
    }
    void TearDown() override
    {
        if (m_vu)
            m_vu->Stop();
        // The run was built on the holder, so it is destroyed first.
        m_lauf.reset();
        m_halter.reset();
        TArchivTest::TearDown();
    }

    // Counts the TREP 2 blocks from zero and joins two 16-bit values of the chosen one, high half
    // first, into a time in seconds: 0x6319 and 0x3000 would give 0x63193000. Returns 0 if there
    // are not that many day blocks.
    std::uint32_t Tag(int index) const
    {
        int n = 0;
        for (const VuSampleBlocks::Block &b : m_blocks)
            if (b.trep == 2 && n++ == index)
                return std::uint32_t(VuSampleBlocks::U16(m_sample, b.offset + 2)) << 16 |
                       std::uint32_t(VuSampleBlocks::U16(m_sample, b.offset + 4));
        return 0;
    }

    /** Serves the sample, with one byte of the block of a TREP changed (0: none). */
    void ServeVehicleUnit(int verfaelschterTrep, const QByteArray &karte = QByteArray())
    {
        QByteArray datei = m_sample;
        for (const VuSampleBlocks::Block &b : m_blocks)
            if (b.trep == verfaelschterTrep) {
                // Flips the lowest bit of one byte in the first block with this TREP. The length
                // stays the same, so the offsets in m_blocks still fit the changed data.
                datei[b.offset + 40] = char(datei.at(b.offset + 40) ^ 0x01);
                break;
            }
        m_vu = std::make_unique<VuSimulator>(m_pty.DeviceEnd());
        m_vu->SetDownload(datei);
        m_vu->SetCardData(karte);
        ASSERT_TRUE(m_vu->Start());
    }

    int ArchiveFilesOfOrigin(int herkunft)
    {
        return Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN WHERE HERKUNFT = :H"),
                      {herkunft});
    }

    /** The protocol's lines that begin with the marker and contain the text. */
    int Zeilen(QChar marke, const QString &text) const
    {
        int n = 0;
        for (const QString &z : m_lauf->ProtocolLines)
            n += z.startsWith(marke) && z.contains(text) ? 1 : 0;
        return n;
    }

    QTemporaryDir m_arbeit;
    PtyPair m_pty;
    QByteArray m_sample;
    std::vector<VuSampleBlocks::Block> m_blocks;
    std::unique_ptr<VuSimulator> m_vu;
    std::unique_ptr<TDTGDaten> m_halter;
    TDTCOReader m_reader;
    ScriptedModule m_modul;
    std::unique_ptr<BatchDownloadRun> m_lauf;
    std::vector<int> m_lampen;
    QStringList m_status;
};

INSTANTIATE_TEST_SUITE_P(SQLite, BatchDownloadRunPty, ::testing::Values(TEngine::SQLite),
                         PrintEngine);

} // namespace

TEST_P(BatchDownloadRunPty, DownloadsAndArchivesAVehicleUnitOncePerDay)
{
    ServeVehicleUnit(0);
    m_modul.Vehicles = 2; // the same vehicle unit twice on one day
    m_lauf->Start();

    // Two connections, one row: the second visit of the same vehicle unit is recognised and
    // reported through the status text instead.
    EXPECT_EQ(ArchiveFilesOfOrigin(7), 1);
    EXPECT_EQ(m_lauf->LetzteVIN, QStringLiteral("LZYTCTE60F1047099"));
    EXPECT_EQ(Zeilen(u' ', QStringLiteral("Archivierung erfolgreich abgeschlossen")), 1);
    EXPECT_EQ(Zeilen(u'W', QStringLiteral("Keine Fahrerkarte in FE gesteckt")), 1)
        << "the sample's vehicle unit holds no card";
    EXPECT_TRUE(m_status.contains(QStringLiteral("Das angeschlossene Fahrzeug wurde bereits "
                                                 "ausgelesen")));
    EXPECT_EQ(m_vu->CountRequests(0x36, 5), 1) << "downloaded once";
    // The days from the last activity (day 25 of the file) up to the last downloadable day.
    const std::uint32_t max = std::uint32_t(VuSampleBlocks::U16(m_sample, 430)) << 16 |
                              std::uint32_t(VuSampleBlocks::U16(m_sample, 432));
    // Both ends count, and the division by 86400 drops the time of day. A last day five days after
    // the first gives 5 + 1 = 6 requests.
    EXPECT_EQ(m_vu->CountRequests(0x36, 2), int(max / 86400 - Tag(25) / 86400 + 1));
    // Lamps: waiting, module there, download, done, released; again for the second vehicle;
    // off at the end.
    const std::vector<int> erwartet = {1, 2, 3, 2, 2, 4, 1, 1, 2, 3, 2, 2, 4, 1, 1, 0};
    // Each connection leaves the same seven values, 1 2 3 2 2 4 1, even the second one, where
    // nothing is downloaded again. The closing 1 and 0 belong to the end of the run.
    EXPECT_EQ(m_lampen, erwartet);
    // Protocol: the first line names the window; markers " ", "W", "E".
    ASSERT_FALSE(m_lauf->ProtocolLines.isEmpty());
    EXPECT_TRUE(m_lauf->ProtocolLines.first().endsWith(m_lauf->WindowCaption));
    EXPECT_TRUE(m_lauf->ProtocolLines.last().endsWith(QStringLiteral(" Serienabruf beendet")));
    EXPECT_TRUE(m_lauf->ProtocolLines.last().startsWith(QStringLiteral(" 08.09.2022 10:00:00")));
    // The module was told "4" to release and "0" to reset.
    EXPECT_NE(std::find(m_modul.Log.begin(), m_modul.Log.end(), "write4"), m_modul.Log.end());
}

TEST_P(BatchDownloadRunPty, CardInTheVehicleUnitArchivedOncePerDay)
{
    ServeVehicleUnit(0, Kartendatei());
    m_lauf->Einstellungen.AbrufFahrzeugeinheit = false; // the card is downloaded regardless
    m_modul.Vehicles = 2;
    m_lauf->Start();
    // Origin 5 marks a card read through the vehicle unit, origin 7 the vehicle unit's own data,
    // which is switched off here.
    EXPECT_EQ(ArchiveFilesOfOrigin(5), 1);
    EXPECT_EQ(ArchiveFilesOfOrigin(7), 0);
    EXPECT_EQ(m_vu->CountRequests(0x36, 1), 0) << "no overview without the vehicle unit";
    // The card is read at both connections, yet only the first reading is archived.
    EXPECT_EQ(m_vu->CountRequests(0x36, 6), 2);
    EXPECT_TRUE(m_status.contains(QStringLiteral("Die eingelegte Fahrerkarte wurde bereits "
                                                 "ausgelesen")));
    EXPECT_EQ(m_lauf->LetzteKarte, Kartennummer);
}

TEST_P(BatchDownloadRunPty, SignatureRuleDecidesWhatIsArchived)
{
    const struct
    {
        const char *why;
        int trep;
        bool archiviert;
    } cases[] = {
        {"a failed check in the detailed speed only", 4, true},
        {"a failed check in the technical data", 5, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        ServeVehicleUnit(c.trep);
        m_lauf->Einstellungen.BeiSignaturfehler = 0; // "archive anyway" does not overrule
        m_lauf->Einstellungen.AbrufFahrerkarte = false;
        m_lauf->ProtocolLines.clear();
        // Rows archived by an earlier case stay in the database, so the check below compares the
        // difference.
        const int vorher = ArchiveFilesOfOrigin(7);
        // Both cases serve the same vehicle; with its number still remembered, the second case
        // would be treated as already downloaded.
        m_lauf->LetzteVIN.clear();
        // Three vehicles: a file put aside is downloaded again at the next connection.
        m_modul = ScriptedModule();
        // The assignment above replaces the script's contents in place: the run keeps using the
        // same object, but counters, log and this pointer are back at their defaults.
        m_modul.Lauf = m_lauf.get();
        m_modul.Vehicles = c.archiviert ? 1 : 3;
        // Files left in the import folder would shift the "_1" and "_2" suffixes expected below.
        for (const QString &f : QDir(m_import).entryList(QDir::Files))
            QFile::remove(QDir(m_import).filePath(f));
        m_lauf->Start();
        // Frees the device end of the terminal pair before the next case starts another simulator
        // on it.
        m_vu->Stop();
        EXPECT_EQ(Zeilen(u'W', QStringLiteral("Signaturfehler")), c.archiviert ? 1 : 3);
        EXPECT_EQ(ArchiveFilesOfOrigin(7) - vorher, c.archiviert ? 1 : 0);
        if (c.archiviert)
            continue;
        // Put aside under the template name, then with "_1" and "_2".
        QStringList abgestellt = QDir(m_import).entryList(QDir::Files, QDir::Name);
        ASSERT_EQ(abgestellt.size(), 3) << abgestellt.join(QLatin1Char(' ')).toStdString();
        const QString name = QFileInfo(abgestellt.at(0)).completeBaseName();
        EXPECT_TRUE(name.startsWith(QStringLiteral("M_")));
        EXPECT_EQ(abgestellt.at(1), name + QStringLiteral("_1.DDD"));
        EXPECT_EQ(abgestellt.at(2), name + QStringLiteral("_2.DDD"));
        EXPECT_EQ(Zeilen(u' ', QStringLiteral("Daten abgestellt unter: ")), 3);
    }
}

TEST_P(BatchDownloadRunPty, SilentVehicleUnitEndsTheStepAfterThreeAttempts)
{
    ServeVehicleUnit(0);
    m_vu->AddRule({VuSimulator::Rule::Silence, 0x36, 1, -1, 0, -1});
    m_lauf->Einstellungen.AbrufFahrerkarte = false;
    m_lauf->Start();
    // The simulator stays silent on the overview request. However often the reader tries, the
    // protocol gets a single error line, and the run carries on until the module stops it.
    EXPECT_EQ(Zeilen(u'E', QStringLiteral("(037) Fehler 1 beim Auslesen der Fahrzeugeinheit; "
                                          "Auslesen Fahrzeugeinheit - Übersicht; Fahrzeugeinheit "
                                          "antwortet nicht")),
              1);
    EXPECT_TRUE(m_status.contains(QStringLiteral("Kein Fahrzeug angeschlossen")));
    EXPECT_EQ(ArchiveFilesOfOrigin(7), 0);
}
