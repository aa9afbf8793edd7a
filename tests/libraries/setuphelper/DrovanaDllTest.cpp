// The set-up helper module loaded by name: the ufw profile and the firewalld service of a
// program parse back with its name and the supervisor's ports; a folder that cannot be written
// gives -1. No firewall command is run.

#include "DrovanaDll.h"
#include "HvbDBSvc.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QSettings>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

using TOpenFirewall = int (*)(const char *);

/** A program file with the version block the programs carry. */
QString Programm(const QTemporaryDir &dir, const QByteArray &beschreibung)
{
    // The base name decides the names of the profiles, drovana_fs.ufw and
    // drovana_fs.firewalld.xml, which the tests look for in the same folder.
    const QString pfad = dir.filePath(QStringLiteral("drovana_fs"));
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The literals are split because a hex escape swallows all hex digits that follow: without the
    // break, the E of ELF or the D of DROVANA would become part of the escape.
    QByteArray block = QByteArrayLiteral("\x7f"
                                         "ELF....");
    block += "\x01"
             "DROVANA-VERSION"
             "\x01"
             "Kind=program"
             "\x01"
             "Translation=040704E4"
             "\x01"
             "FileDescription=" +
             beschreibung +
             "\x01"
             "FileVersion=1.0.0.0"
             "\x01"
             "\x02";
    // The file object closes on return and flushes the block, so the module can read the whole
    // file afterwards.
    f.write(block);
    return pfad;
}

/** The suite's settings file beside the program, with the lines of section [System]. */
void Einstellungen(const QTemporaryDir &dir, const QByteArray &system)
{
    // Opening for writing truncates, so a second call replaces the settings. The function returns
    // void because ASSERT_TRUE needs it; a failure leaves this helper but not the calling test.
    QFile f(dir.filePath(QStringLiteral("drovana.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[System]\n" + system);
}

// Loads the module afresh for each test and looks up its exported function by name. A failed
// assertion in SetUp keeps the test body from running, so the tests may call m_open without
// checking it.
class DrovanaDll : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_modul.setFileName(TestSupport::BinaryPath(QStringLiteral(DROVANADLL_DIR)) +
                            QStringLiteral("/libDROVANADLL.so"));
        ASSERT_TRUE(m_modul.load()) << m_modul.errorString().toStdString();
        // The cast is unchecked: TOpenFirewall must match the exported function's signature, or
        // the call is undefined.
        m_open = reinterpret_cast<TOpenFirewall>(m_modul.resolve("OpenFirewall"));
        ASSERT_NE(m_open, nullptr);
    }

    QLibrary m_modul;
    TOpenFirewall m_open = nullptr;
};

TEST_F(DrovanaDll, BothProfilesParseBackWithTheNameAndTheSupervisorPorts)
{
    QTemporaryDir dir;
    // A supervisor that listens on every address of the machine.
    Einstellungen(dir, "SupervisorAdresse=0.0.0.0\n");
    const QString programm = Programm(dir, "DRO|VANA Führerschein [Vorlagen]");
    ASSERT_EQ(m_open(QFile::encodeName(programm).constData()), 0);
    // The square brackets are gone because the ufw profile puts the name itself in brackets on its
    // first line; the bar and the umlaut must survive.
    const QString name = QStringLiteral("DRO|VANA Führerschein Vorlagen");

    QFile ufw(dir.filePath(QStringLiteral("drovana_fs.ufw")));
    ASSERT_TRUE(ufw.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = ufw.readAll().split('\n');
    ASSERT_GE(zeilen.size(), 4);
    EXPECT_EQ(QString::fromUtf8(zeilen.at(0)), QLatin1Char('[') + name + QLatin1Char(']'));
    EXPECT_EQ(QString::fromUtf8(zeilen.at(1)), QStringLiteral("title=") + name);
    EXPECT_TRUE(zeilen.at(2).startsWith("description="));
    // The same range is written in two ways, with a colon for ufw and with a hyphen for firewalld.
    EXPECT_EQ(QString::fromUtf8(zeilen.at(3)),
              QStringLiteral("ports=%1:%2/tcp").arg(HvbDBSvc::FirstPort).arg(HvbDBSvc::LastPort));

    QFile xml(dir.filePath(QStringLiteral("drovana_fs.firewalld.xml")));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    QXmlStreamReader r(&xml);
    QString kurz, protokoll, ports;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (r.name() == QLatin1String("short"))
            kurz = r.readElementText();
        else if (r.name() == QLatin1String("port")) {
            protokoll = r.attributes().value(QLatin1String("protocol")).toString();
            ports = r.attributes().value(QLatin1String("port")).toString();
        }
    }
    // The loop also ends when the XML is malformed, since atEnd is true after an error; this check
    // tells the two apart.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(kurz, name);
    EXPECT_EQ(protokoll, QStringLiteral("tcp"));
    EXPECT_EQ(ports, QStringLiteral("%1-%2").arg(HvbDBSvc::FirstPort).arg(HvbDBSvc::LastPort));

    // Twice: the same files again.
    EXPECT_EQ(m_open(QFile::encodeName(programm).constData()), 0);
}

TEST_F(DrovanaDll, AFileWithoutVersionTakesItsFileNameAndAnUnwritableFolderFails)
{
    QTemporaryDir dir;
    const QString ohne = dir.filePath(QStringLiteral("Helfer Programm"));
    QFile f(ohne);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no version");
    // Closed by hand because the file is read while f is still in scope; otherwise the text could
    // still sit in the buffer.
    f.close();
    Einstellungen(dir, "SupervisorAdresse=0.0.0.0\n");
    SetupHelper::TFirewallProfil p;
    // Called directly and not through the loaded module, as the exported function returns just a
    // number and the test needs the fields of the profile.
    ASSERT_TRUE(SetupHelper::writeFirewallProfile(ohne, p));
    EXPECT_EQ(p.Name, QStringLiteral("Helfer Programm"));
    EXPECT_EQ(p.Dienst, QStringLiteral("helferprogramm"));
    // The name contains a space, so it must be quoted to reach ufw as one argument.
    EXPECT_EQ(p.Befehle.at(1), QStringLiteral("ufw allow 'Helfer Programm'"));

    // No file can be created under /proc/self, not even by root, so the case holds whichever user
    // runs the tests.
    EXPECT_EQ(m_open("/proc/self/drovana"), -1);
    EXPECT_EQ(m_open(nullptr), -1);
    EXPECT_EQ(m_open(""), -1);
    // Here the folder itself does not exist.
    EXPECT_EQ(m_open(QFile::encodeName(dir.filePath(QStringLiteral("fehlt/drovana"))).constData()),
              -1);
}

TEST_F(DrovanaDll, OpensWhatTheSettingsMakeTheSupervisorListenOn)
{
    // Each row gives the [System] lines and the ports expected from them. Loopback or an unusable
    // address such as "Rechner" opens nothing, while an unusable port such as "neun" falls back to
    // the full range 9090 to 9999.
    const struct
    {
        const char *why;
        const char *system;   // nullptr: no settings file
        const char *ufwPorts; // nullptr: nothing opened, no profile
        const char *firewalldPorts;
    } faelle[] = {
        {"no settings: loopback", nullptr, nullptr, nullptr},
        {"no address: loopback", "DB=1\n", nullptr, nullptr},
        {"the loopback address", "SupervisorAdresse=127.0.0.1\n", nullptr, nullptr},
        {"the IPv6 loopback", "SupervisorAdresse=::1\n", nullptr, nullptr},
        {"no address at all", "SupervisorAdresse=Rechner\n", nullptr, nullptr},
        {"a network address", "SupervisorAdresse=192.0.2.10\n", "ports=9090:9999/tcp", "9090-9999"},
        {"a fixed port", "SupervisorAdresse=192.0.2.10\nSupervisorPort=9123\n", "ports=9123/tcp",
         "9123"},
        {"a port that is none", "SupervisorAdresse=0.0.0.0\nSupervisorPort=neun\n",
         "ports=9090:9999/tcp", "9090-9999"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        QTemporaryDir dir;
        const QString programm = Programm(dir, "DRO|VANA Führerschein");
        const QString ufw = dir.filePath(QStringLiteral("drovana_fs.ufw"));
        const QString xml = dir.filePath(QStringLiteral("drovana_fs.firewalld.xml"));
        // A profile of an earlier setting that opened the whole range.
        Einstellungen(dir, "SupervisorAdresse=0.0.0.0\n");
        ASSERT_EQ(m_open(QFile::encodeName(programm).constData()), 0);
        // Without this check the later test for absence could pass although no profile had ever
        // been written.
        ASSERT_TRUE(QFile::exists(ufw));
        // Removed so that the rows without settings really run without the file.
        QFile::remove(dir.filePath(QStringLiteral("drovana.ini")));
        if (f.system)
            Einstellungen(dir, f.system);
        // Having nothing to open counts as success, so the result is 0 here too and the profiles
        // from the first call must be deleted.
        EXPECT_EQ(m_open(QFile::encodeName(programm).constData()), 0);
        if (!f.ufwPorts) {
            EXPECT_FALSE(QFile::exists(ufw));
            EXPECT_FALSE(QFile::exists(xml));
            continue;
        }
        QFile u(ufw);
        ASSERT_TRUE(u.open(QIODevice::ReadOnly));
        // Unlike at(3), value(3) yields an empty array when the file has fewer lines, so a short
        // profile fails the comparison and stays within bounds.
        EXPECT_EQ(u.readAll().split('\n').value(3), QByteArray(f.ufwPorts));
        QFile x(xml);
        ASSERT_TRUE(x.open(QIODevice::ReadOnly));
        QXmlStreamReader r(&x);
        QString ports;
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("port"))
                ports = r.attributes().value(QLatin1String("port")).toString();
        // If no port element was found the string is still empty and the comparison fails.
        EXPECT_EQ(ports, QLatin1String(f.firewalldPorts));
    }
}

} // namespace
