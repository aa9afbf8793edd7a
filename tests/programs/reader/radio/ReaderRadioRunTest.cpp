// The reduced reader's radio series download on a scripted radio module and the emulated vehicle
// unit on a pty pair: a vehicle read once a day into an encrypted archive file, the vehicle list
// rewritten, the copy into the server folder, the period of the last days, and the stop.
#include "fo_SerienimportFESK_run.h"

#include "CardSampleFiles.h"
#include "Serial.h"
#include "TestSupport.h"
#include "VuSampleBlocks.h"
#include "VuSimulator.h"
#include "fo_SerienimportFESK_logic.h"
#include "modemline.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_DTGDaten.h"
#include "upAES.h"
#include "uprddtco.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/**
 * A radio module as a script: it reports a vehicle (DCD and DSR on) for each of `Fahrzeuge`
 * connections, drops the lines when told "4", and stops the run when no vehicle is left.
 */
class FunkmodulSkript final : public ModemLine
{
public:
    bool Open() override { return true; }
    void Close() override {}
    bool SetDtr(bool) override { return true; }
    bool Write(const QByteArray &bytes) override
    {
        if (bytes == "4")
            m_abbau = true;
        return true;
    }
    bool ModemStatus(std::uint32_t &status) override
    {
        status = 0;
        if (m_abbau) {
            m_abbau = false;
            ++m_bedient;
        } else if (m_bedient >= Fahrzeuge) {
            Lauf->Stop();
        } else {
            status = ModemRlsdOn | ModemDsrOn;
        }
        return true;
    }

    int Fahrzeuge = 1;
    FunkSerienabrufSK *Lauf = nullptr;

private:
    bool m_abbau = false;
    int m_bedient = 0;
};

std::uint32_t LetzterTag(const QByteArray &sample)
{
    return std::uint32_t(VuSampleBlocks::U16(sample, 430)) << 16 |
           std::uint32_t(VuSampleBlocks::U16(sample, 432));
}

class RadioRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pty.Ok()) << "socat must be installed";
        m_sample = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
        m_vu = std::make_unique<VuSimulator>(m_pty.DeviceEnd());
        m_vu->SetDownload(m_sample);
        ASSERT_TRUE(m_vu->Start());
        m_daten.DTCO->SetSignaturPruefung(false);
        m_reader.SetDevicePath(m_pty.ProgramEnd());
        m_reader.ResponseTimeout = 50;
        QDir d(m_ordner.path());
        for (const char *o : {"VPN_ARCHIV", "VPN_FUNK", "SERVER"})
            d.mkpath(QString::fromLatin1(o));
        m_lauf = std::make_unique<FunkSerienabrufSK>(m_modul, m_reader, m_daten);
        m_modul.Lauf = m_lauf.get();
        m_lauf->Einstellungen.ArchivVerzeichnis = d.filePath(QStringLiteral("VPN_ARCHIV"));
        m_lauf->Einstellungen.FunkVerzeichnis = d.filePath(QStringLiteral("VPN_FUNK"));
        m_lauf->Einstellungen.ServerVerzeichnis = d.filePath(QStringLiteral("SERVER"));
        m_lauf->MandantText = QStringLiteral("0001");
        m_lauf->Arbeitsordner = m_ordner.path();
        m_lauf->OnAnzahlAktualisieren = [this] { ++m_aktualisiert; };
        // The day after the sample's last downloadable day.
        m_heute = std::floor(TimeRealToDateTime(LetzterTag(m_sample))) + 1;
        BatchDownloadRun &l = m_lauf->Lauf();
        l.Wait = [](int) {};
        l.Clock = [this] { return m_heute + 10.0 / 24; };
        l.OnStatus = [this](const QString &s) {
            if (!s.isEmpty())
                m_status << s;
        };
    }
    void TearDown() override
    {
        if (m_vu)
            m_vu->Stop();
    }
    QStringList Dateien(const char *ordner) const
    {
        return QDir(m_ordner.filePath(QString::fromLatin1(ordner)))
            .entryList(QDir::Files, QDir::Name);
    }
    QByteArray Liste() const
    {
        QFile f(QDir(m_lauf->Einstellungen.FunkVerzeichnis).filePath(FunkListeSK::Dateiname()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_ordner;
    PtyPair m_pty;
    QByteArray m_sample;
    std::unique_ptr<VuSimulator> m_vu;
    TDTGDaten m_daten;
    TDTCOReader m_reader;
    FunkmodulSkript m_modul;
    std::unique_ptr<FunkSerienabrufSK> m_lauf;
    TDateTime m_heute = 0;
    QStringList m_status;
    int m_aktualisiert = 0;
};

} // namespace

TEST_F(RadioRun, AVehicleIsReadOnceADayStoredEncryptedListedAndCopied)
{
    m_lauf->Einstellungen.ServerKopieren = 1;
    m_modul.Fahrzeuge = 2; // the same vehicle twice on one day
    m_lauf->Start();

    // An overview per connection, and the one download asks it once more.
    EXPECT_EQ(m_vu->CountRequests(0x36, 1), 3);
    EXPECT_EQ(m_vu->CountRequests(0x36, 3), 0) << "block 3 is not asked by default";
    EXPECT_TRUE(
        m_status.contains(QStringLiteral("Das angeschlossene Fahrzeug wurde bereits ausgelesen")));
    EXPECT_EQ(m_lauf->Einstellungen.AnzahlGelesen, 1);
    EXPECT_EQ(m_lauf->Einstellungen.AnzahlKopiert, 1);
    EXPECT_EQ(m_aktualisiert, 1);
    const QStringList server = Dateien("SERVER");
    ASSERT_EQ(server.size(), 1);
    EXPECT_TRUE(server.first().startsWith(QStringLiteral("_0001_M_")));
    EXPECT_TRUE(server.first().endsWith(QStringLiteral("_LZYTCTE60F1047099.ddd")));
    // Stored in the old encrypted format under the leading "_" and marked as copied.
    const QStringList archiv = Dateien("VPN_ARCHIV");
    ASSERT_EQ(archiv.size(), 1);
    EXPECT_EQ(archiv.first(),
              QString(server.first()).replace(QStringLiteral(".ddd"), QStringLiteral(".AAA")));
    QFile verschluesselt(m_ordner.filePath(QStringLiteral("SERVER/") + server.first()));
    ASSERT_TRUE(verschluesselt.open(QIODevice::ReadOnly));
    EXPECT_EQ(verschluesselt.size() % 1028, 0);
    EXPECT_NE(verschluesselt.readAll(), m_sample);
    EXPECT_FALSE(QFile::exists(m_ordner.filePath(QStringLiteral("M_Download.DDD"))))
        << "the raw download is deleted";
    // The vehicle list names the vehicle with the day of its last downloadable data.
    const QString tag =
        DateTimeToQDateTime(m_heute - 1).date().toString(QStringLiteral("yyyyMMdd"));
    EXPECT_TRUE(Liste().startsWith("LZYTCTE60F1047099;"));
    EXPECT_TRUE(Liste().endsWith(";" + tag.toLatin1() + ";\r\n")) << Liste().toStdString();
    EXPECT_EQ(Dateien("VPN_FUNK"), QStringList(FunkListeSK::Dateiname())) << "no backup left";
}

TEST_F(RadioRun, TheLastDaysModeAsksFromTodayMinusTheDays)
{
    m_lauf->Vorgaben.FEAbrufBlock2Modus = 3;
    m_lauf->Vorgaben.FEAbrufAnzTage = 14;
    m_lauf->Vorgaben.FEAbrufBlock3 = true;
    m_lauf->Vorgaben.FEAbrufBlock5 = true;
    QStringList anzeige;
    m_lauf->Lauf().OnPeriod = [&anzeige](const QString &umfang, const QString &zeitraum) {
        anzeige << umfang << zeitraum;
    };
    m_lauf->Start();
    // The scope and the days shown: today minus 14 days up to the last downloadable day.
    const auto tag = [](TDateTime t) {
        return DateTimeToQDateTime(t).date().toString(QStringLiteral("dd.MM.yyyy"));
    };
    EXPECT_EQ(anzeige, QStringList({QStringLiteral("Block: 1, 2, 3, 5"),
                                    tag(m_heute - 14) + QStringLiteral(" - ") + tag(m_heute - 1)}));
    // From today minus 14 days up to the last downloadable day, yesterday: 14 days.
    EXPECT_EQ(m_vu->CountRequests(0x36, 2), 14);
    EXPECT_EQ(m_lauf->Einstellungen.AnzahlGelesen, 1);
    EXPECT_EQ(m_lauf->Einstellungen.AnzahlKopiert, 0);
    EXPECT_EQ(m_aktualisiert, 0) << "without the server copy the counts are not refreshed";
}

TEST_F(RadioRun, TheListsDayIsWhereTheNextDownloadBegins)
{
    // The list knows the vehicle since five days before the last downloadable day.
    const TDateTime seit = m_heute - 6;
    {
        QFile f(QDir(m_lauf->Einstellungen.FunkVerzeichnis).filePath(FunkListeSK::Dateiname()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(FunkZeileSK({QStringLiteral("LZYTCTE60F1047099"), QString(), seit}).toLatin1() +
                "\r\n");
    }
    m_lauf->Start();
    EXPECT_EQ(m_vu->CountRequests(0x36, 2), 6);
    EXPECT_EQ(Liste().count('\n'), 1) << "the vehicle's line is replaced";
}

TEST_F(RadioRun, StopEndsTheLoopWhileWaitingForAModule)
{
    m_modul.Fahrzeuge = 0;
    m_lauf->Start();
    EXPECT_EQ(m_lauf->Lauf().Laufzustand, BatchDownloadRun::StopRequested);
    EXPECT_EQ(m_vu->CountRequests(0x36, 1), 0);
    EXPECT_TRUE(
        m_lauf->Lauf().ProtocolLines.last().endsWith(QStringLiteral("Serienabruf beendet")));
}

TEST_F(RadioRun, TheCardInTheVehicleUnitIsStoredOnceADayUnderItsHoldersName)
{
    // The vehicle unit reports a driver card in the driver slot and serves the sample card.
    QByteArray sample = m_sample;
    sample[434] = char(0x01); // CardSlotsStatus of the overview
    m_vu->Stop();
    m_vu = std::make_unique<VuSimulator>(m_pty.DeviceEnd());
    m_vu->SetDownload(sample);
    const QByteArray karte = CardSampleFiles::SampleCardFile(false, QByteArray());
    m_vu->SetCardData(karte);
    ASSERT_TRUE(m_vu->Start());
    m_lauf->Vorgaben.FKAbruf = true;
    m_lauf->Einstellungen.ServerKopieren = 1;
    m_modul.Fahrzeuge = 2; // the same vehicle with the same card twice on one day
    m_lauf->Start();

    EXPECT_EQ(m_vu->CountRequests(0x36, 6), 2) << "the card is asked on each pass";
    EXPECT_TRUE(
        m_status.contains(QStringLiteral("Die eingelegte Fahrerkarte wurde bereits ausgelesen")));
    EXPECT_EQ(m_lauf->Einstellungen.AnzahlGelesen, 2) << "the vehicle unit and the card, once";
    EXPECT_EQ(m_lauf->Einstellungen.AnzahlKopiert, 2);
    EXPECT_EQ(m_aktualisiert, 2);
    // "_" tenant "_C_" date of the download "_" initial "_" surname "_" card number.
    QStringList karten = Dateien("SERVER").filter(QStringLiteral("_0001_C_"));
    ASSERT_EQ(karten.size(), 1) << Dateien("SERVER").join(' ').toStdString();
    const QString name = karten.first();
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^_0001_C_\\d{8}_\\d{4}_T_TEST_SURNAME_DRIVER0000000100\\.ddd$"))
                    .match(name)
                    .hasMatch())
        << name.toStdString();
    // Stored encrypted: decrypted it is the card file as the vehicle unit sent it.
    const QString klar = m_ordner.filePath(QStringLiteral("klar.ddd"));
    ASSERT_TRUE(DecryptFileAES(klar, m_ordner.filePath(QStringLiteral("SERVER/") + name)));
    QFile f(klar);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), karte);
    EXPECT_TRUE(
        Dateien("VPN_ARCHIV")
            .contains(QString(name).replace(QStringLiteral(".ddd"), QStringLiteral(".AAA"))));
    EXPECT_TRUE(m_lauf->Lauf().ProtocolLines.join('\n').contains(
        QStringLiteral("Abruf Karte: Kartennummer \"DRIVER0000000100\"")));
    // The vehicle list knows the vehicle only: a card leaves it alone.
    EXPECT_EQ(Liste().count('\n'), 1);
}
