#include "fo_AbsBasis.h"

#include "HvbDBSvc.h"
#include "HvbMain.h"
#include "combineicons.h"
#include "propertiesdatei.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

bool WaitFor(const std::function<bool()> &condition, int ms = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return condition();
}

QIcon RedIcon()
{
    QPixmap red(32, 32);
    red.fill(Qt::red);
    return QIcon(red);
}

} // namespace

TEST(CombineIcons, TheOverlayCoversTheBaseWhereItIsOpaque)
{
    const QImage combined = CombineIcons(SupervisorLockIcon(), RedIcon()).pixmap(32, 32).toImage();
    EXPECT_EQ(combined.pixelColor(2, 2), QColor(Qt::red)) << "the base shows where the lock is not";
    EXPECT_NE(combined.pixelColor(20, 28), QColor(Qt::red)) << "the lock's body";
    EXPECT_FALSE(CombineIcons(SupervisorLockIcon(), QIcon()).isNull());
}

TEST(TfoAbsBasisSupervisor, LockIconWhileHeldAndTheUserOnRequest)
{
    QApplication::setWindowIcon(RedIcon());
    const qint64 original = QApplication::windowIcon().cacheKey();
    WindowSession formSession;
    formSession.RecBenutzer.Benutzer = QStringLiteral("MEIER");
    TfoAbsCustom form(formSession);
    form.EnableSupervisor();
    ASSERT_TRUE(THvbQuery::SupervisorEnabled());
    const QString address = QStringLiteral("127.0.0.1:%1").arg(THvbQuery::SupervisorPort());
    const QString shown = form.GetSupervisorAddress();
    EXPECT_TRUE(shown.isEmpty() ||
                QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+:\\d+$"))
                    .match(shown)
                    .hasMatch())
        << shown.toStdString();

    TRecSupervisor record;
    ASSERT_TRUE(SupervisorRequest(HvbDBSvc::CmdGetStatus, address, record, 3000));
    EXPECT_EQ(record.Text(TRecSupervisor::OffStatus), QStringLiteral("MEIER"));

    ASSERT_TRUE(SupervisorRequest(HvbDBSvc::CmdRequestSuspend, address, record, 3000));
    ASSERT_TRUE(WaitFor([&] { return QApplication::windowIcon().cacheKey() != original; }));
    const QImage locked = QApplication::windowIcon().pixmap(32, 32).toImage();
    EXPECT_NE(locked.pixelColor(20, 28), QColor(Qt::red));

    // The release arrives on the connection's thread; the icon comes back in the window thread.
    TRecSupervisor release;
    ASSERT_TRUE(SupervisorRequest(HvbDBSvc::CmdReleaseSuspend, address, release, 3000));
    EXPECT_TRUE(WaitFor([&] { return QApplication::windowIcon().cacheKey() == original; }));

    form.DisableSupervisor();
    EXPECT_FALSE(THvbQuery::SupervisorEnabled());
    QApplication::setWindowIcon(QIcon());
}

TEST(TfoAbsBasisSupervisor, TheStationIsWhereTheSupervisorAnswers)
{
    WindowSession formSession;
    formSession.RecBenutzer.Benutzer = QStringLiteral("MEIER");
    TfoAbsCustom form(formSession);
    EXPECT_EQ(form.GetSupervisorAddress(), QString()) << "no supervisor: no station";
    form.EnableSupervisor();
    ASSERT_TRUE(THvbQuery::SupervisorEnabled());
    // It listens on loopback unless the settings name another address.
    const QString station = form.GetSupervisorAddress();
    EXPECT_EQ(station, QStringLiteral("127.0.0.1:%1").arg(THvbQuery::SupervisorPort()));
    TRecSupervisor record;
    ASSERT_TRUE(SupervisorRequest(HvbDBSvc::CmdGetStatus, station, record, 3000));
    EXPECT_EQ(record.Text(TRecSupervisor::OffStatus), QStringLiteral("MEIER"));
    form.DisableSupervisor();
    EXPECT_EQ(form.GetSupervisorAddress(), QString());
}

TEST(TfoAbsBasis, ReducedEditionsKeepThePlacementInTheirOwnFile)
{
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("drovana_VPN.exe"));
    {
        TfoAbsCustom form;
        form.setObjectName(QStringLiteral("foAuswahl"));
        form.ExecutablePath = exe;
        form.show();
        form.move(30, 40);
        form.resize(700, 350);
        QApplication::processEvents();
        form.close();
    }
    QSettings ini(dir.filePath(QStringLiteral("drovana_VPNFP.INI")), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("foAuswahl/Left")).toInt(), 30);
    EXPECT_EQ(ini.value(QStringLiteral("foAuswahl/Width")).toInt(), 700);
    {
        WindowSession formSession;
        formSession.RecBenutzer.Benutzer = QStringLiteral("MEIER");
        formSession.RecSystemEinstellungen.SerialNo = QStringLiteral("SN-1");
        TfoAbsCustom form(formSession);
        form.setObjectName(QStringLiteral("foAuswahl"));
        form.ExecutablePath = exe;
        form.LoadFormState(true); // never a FORMSTATE row in these editions
        form.show();
        EXPECT_EQ(form.pos(), QPoint(30, 40));
        EXPECT_EQ(form.size(), QSize(700, 350));
        EXPECT_EQ(form.GetPropertiesDatei()->WrittenRows(), 0);
        form.close();
    }
}
