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
    const QString pfad = dir.filePath(QStringLiteral("drovana_fs"));
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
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
    f.write(block);
    return pfad;
}

class DrovanaDll : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_modul.setFileName(TestSupport::BinaryPath(QStringLiteral(DROVANADLL_DIR)) +
                            QStringLiteral("/libDROVANADLL.so"));
        ASSERT_TRUE(m_modul.load()) << m_modul.errorString().toStdString();
        m_open = reinterpret_cast<TOpenFirewall>(m_modul.resolve("OpenFirewall"));
        ASSERT_NE(m_open, nullptr);
    }

    QLibrary m_modul;
    TOpenFirewall m_open = nullptr;
};

TEST_F(DrovanaDll, BothProfilesParseBackWithTheNameAndTheSupervisorPorts)
{
    QTemporaryDir dir;
    const QString programm = Programm(dir, "DRO|VANA Führerschein [Vorlagen]");
    ASSERT_EQ(m_open(QFile::encodeName(programm).constData()), 0);
    const QString name = QStringLiteral("DRO|VANA Führerschein Vorlagen");

    QFile ufw(dir.filePath(QStringLiteral("drovana_fs.ufw")));
    ASSERT_TRUE(ufw.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = ufw.readAll().split('\n');
    ASSERT_GE(zeilen.size(), 4);
    EXPECT_EQ(QString::fromUtf8(zeilen.at(0)), QLatin1Char('[') + name + QLatin1Char(']'));
    EXPECT_EQ(QString::fromUtf8(zeilen.at(1)), QStringLiteral("title=") + name);
    EXPECT_TRUE(zeilen.at(2).startsWith("description="));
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
    f.close();
    SetupHelper::TFirewallProfil p;
    ASSERT_TRUE(SetupHelper::writeFirewallProfile(ohne, p));
    EXPECT_EQ(p.Name, QStringLiteral("Helfer Programm"));
    EXPECT_EQ(p.Dienst, QStringLiteral("helferprogramm"));
    EXPECT_EQ(p.Befehle.at(1), QStringLiteral("ufw allow 'Helfer Programm'"));

    EXPECT_EQ(m_open("/proc/self/drovana"), -1);
    EXPECT_EQ(m_open(nullptr), -1);
    EXPECT_EQ(m_open(""), -1);
    EXPECT_EQ(m_open(QFile::encodeName(dir.filePath(QStringLiteral("fehlt/drovana"))).constData()),
              -1);
}

} // namespace
