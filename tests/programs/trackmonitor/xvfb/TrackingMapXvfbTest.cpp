// The tracking monitor's info windows on its web map on an X server of the test's own, through
// the probe program: the popup's HTML as the page holds it, for a vehicle and for a driver.
#include "TestSupport.h"
#include "XServer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Runs the probe program on a private X server and checks what it reports about the map page.
// Probe() starts the server and the program, waits for it and turns the "FACT key value" lines of
// its report into a map from which the test takes its checks. The popups arrive in that map as
// JSON texts, and Texts() turns their arrays into string lists. When no display comes up the map
// is empty, so the test stops at its first question, the fact "done". The end of the program's
// output serves only as text for failed checks.
QMap<QString, QString> Probe(QString *output)
{
    QMap<QString, QString> facts;
    XServer x;
    if (x.Display.isEmpty())
        return facts;
    // Holds the report and serves as the probe's home folder. Locals go in reverse order, so the
    // process is gone before its folder and the display are.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.txt"));
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.Display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The browser's sandbox refuses to run as root; the program itself never sets this.
    if (::geteuid() == 0)
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), dir.path());
    probe.setProcessEnvironment(env);
    // One channel for both outputs, so that readAll() below also gets what went to standard error.
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(TRACKMONITOR_MAP_PROBE), QStringList{file});
    // The result is not looked at: a probe that did not reach its end has written no "done", and
    // the test asks for that first.
    probe.waitForFinished(180000);
    if (output)
        *output = QString::fromLocal8Bit(probe.readAll()).right(3000);
    QFile f(file);
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &raw : f.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw);
            if (!line.startsWith(QLatin1String("FACT ")))
                continue;
            // The search starts behind "FACT ", so it finds the blank after the key: "FACT code 0"
            // gives blank 9, key "code" and value "0". Later blanks stay part of the value, which
            // the JSON texts need.
            const int blank = line.indexOf(QLatin1Char(' '), 5);
            facts.insert(line.mid(5, blank - 5), blank < 0 ? QString() : line.mid(blank + 1));
        }
    return facts;
}

// An entry that is null in the JSON becomes an empty string instead of being left out, so labels,
// values and backgrounds keep the same index for the same row. A missing array gives an empty
// list.
QStringList Texts(const QJsonValue &array)
{
    QStringList l;
    for (const QJsonValue &v : array.toArray())
        l << v.toString();
    return l;
}

} // namespace

TEST(TrackingMonitorOnX, InfoWindowsOfAVehicleAndADriverAsThePageShowsThem)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        // On a CI machine a missing X server counts as a failure, as a skipped test would go
        // unnoticed there.
        if (TestSupport::InCi())
            FAIL() << "Xvfb is not installed";
        GTEST_SKIP() << "Xvfb is not installed";
    }
    QString output;
    const auto f = Probe(&output);
    // "done" says that the probe's main() reached its end, "code" what its run() returned, such as
    // 4 when a row could not be inserted. The checks below make sense only after both.
    ASSERT_EQ(f.value(QStringLiteral("done")), QStringLiteral("1")) << output.toStdString();
    ASSERT_EQ(f.value(QStringLiteral("code")), QStringLiteral("0")) << output.toStdString();
    EXPECT_EQ(f.value(QStringLiteral("start")), QStringLiteral("-1"));
    ASSERT_EQ(f.value(QStringLiteral("map_ready")), QStringLiteral("true"));
    ASSERT_EQ(f.value(QStringLiteral("rows_ready")), QStringLiteral("true"))
        << output.toStdString();
    EXPECT_GT(f.value(QStringLiteral("tile_requests")).toInt(), 0);
    // Two objects stand at two different positions, so two lookups are enough; a higher count
    // would mean repeated requests.
    EXPECT_EQ(f.value(QStringLiteral("geocoder_requests")), QStringLiteral("2"));

    const QJsonObject fahrzeug =
        QJsonDocument::fromJson(f.value(QStringLiteral("vehicle_popup")).toUtf8()).object();
    // With any other number of popups the page script returns the count alone, and the fields read
    // below would be empty.
    ASSERT_EQ(fahrzeug.value(QStringLiteral("popups")).toInt(), 1)
        << f.value(QStringLiteral("vehicle_popup")).toStdString();
    // The nation of registration country 1 and two blanks before the registration.
    EXPECT_EQ(fahrzeug.value(QStringLiteral("caption")).toString().toStdString(), "A  F-TM 1");
    // The address of three parts on three lines.
    EXPECT_EQ(
        Texts(fahrzeug.value(QStringLiteral("addressLines"))),
        (QStringList{QStringLiteral("Römerberg 23"), QStringLiteral("60311 Frankfurt am Main"),
                     QStringLiteral("Deutschland")}));
    // The order matters as well: the values below are picked by the index of their label here.
    EXPECT_EQ(Texts(fahrzeug.value(QStringLiteral("labels"))),
              (QStringList{QStringLiteral("Fahrer"), QStringLiteral("Telefon"),
                           QStringLiteral("letzte bekannte Lokalisierung"),
                           QStringLiteral("Zeit seit letzter Lokalisierung"),
                           QStringLiteral("nahegelegenste Kundenadresse"),
                           QStringLiteral("Lenkzeitstatus"), QStringLiteral("Fahrzeugbewegung"),
                           QStringLiteral("Geschwindigkeit")}));
    const QStringList werte = Texts(fahrzeug.value(QStringLiteral("values")));
    // Must stop the test on a mismatch, because the entries are read with plain indexes from here
    // on.
    ASSERT_EQ(werte.size(), 8);
    // The name and the phone number of the card show as the text they are.
    EXPECT_EQ(werte[0], QStringLiteral("<b>&"));
    EXPECT_EQ(werte[1], QStringLiteral("0171 <i>&"));
    // A name taken as markup would leave a b element in its cell and raise this count.
    EXPECT_EQ(fahrzeug.value(QStringLiteral("boldInValues")).toInt(), 0);
    EXPECT_EQ(werte[4], QStringLiteral("unbekannt"));
    // The stored tachograph row carries driving-time status 2, which has to show as this text and
    // on a red ground.
    EXPECT_EQ(werte[5], QStringLiteral("Pause erforderlich"));
    EXPECT_EQ(Texts(fahrzeug.value(QStringLiteral("backgrounds"))).value(5),
              QStringLiteral("rgb(255, 0, 0)"));
    // The 55 comes from the tachograph row; the position rows carry speed 0. Runs of white space
    // in the cell are reduced to one blank before comparing.
    EXPECT_EQ(werte[7].simplified(), QStringLiteral("55.0 km/h"));

    // The driver's own info window (the vehicle's is closed by then): no driver lines, the
    // remaining driving time unknown.
    const QJsonObject fahrer =
        QJsonDocument::fromJson(f.value(QStringLiteral("driver_popup")).toUtf8()).object();
    ASSERT_EQ(fahrer.value(QStringLiteral("popups")).toInt(), 1)
        << f.value(QStringLiteral("driver_popup")).toStdString();
    EXPECT_EQ(fahrer.value(QStringLiteral("caption")).toString().trimmed(), QStringLiteral("<b>&"));
    // A name read as HTML would add a second element to the caption.
    EXPECT_EQ(fahrer.value(QStringLiteral("captionElements")).toInt(), 1) << "the font only";
    const QStringList labels = Texts(fahrer.value(QStringLiteral("labels")));
    EXPECT_FALSE(labels.contains(QStringLiteral("Fahrer")));
    EXPECT_FALSE(labels.contains(QStringLiteral("Telefon")));
    EXPECT_FALSE(labels.contains(QStringLiteral("Beifahrer")));
    // This window has other rows than the vehicle's, so the row is looked up by its label. A
    // missing label gives -1 and ends the test before the value is read.
    const int rest = int(labels.indexOf(QStringLiteral("verbleibende Lenkzeit")));
    ASSERT_GE(rest, 0) << labels.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Texts(fahrer.value(QStringLiteral("values"))).value(rest),
              QStringLiteral("unbekannt"));
}
