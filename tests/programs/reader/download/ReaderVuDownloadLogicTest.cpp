// The names, texts and the server copy of the reduced reader's vehicle-unit download.
#include "fo_ImportFESK_logic.h"

#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(vuArchiveFileName, PlateAndVinCannotLeaveTheArchiveFolder)
{
    const TDateTime jetzt = EncodeDateTime(2024, 3, 5, 14, 7, 9);
    const struct
    {
        const char *why;
        QString kennzeichen, vin, erwartet;
    } cases[] = {
        {"plain", QStringLiteral(" 5104JNL "), QStringLiteral("LZYTCTE60F1047099"),
         QStringLiteral("_0001_M_20240305_1407_5104JNL_LZYTCTE60F1047099.ddd")},
        {"a slash in the plate", QStringLiteral("B/XY 12"), QStringLiteral("VIN"),
         QStringLiteral("_0001_M_20240305_1407_B_XY_12_VIN.ddd")},
        {"dots and a backslash", QStringLiteral(".."), QStringLiteral("..\\..\\x"),
         QStringLiteral("_0001_M_20240305_1407____.._.._x.ddd")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString name = vuArchiveFileName(QStringLiteral("0001"), jetzt, c.kennzeichen, c.vin);
        EXPECT_EQ(name, c.erwartet);
        EXPECT_FALSE(name.contains(QLatin1Char('/')));
    }
    EXPECT_EQ(vuDownloadFileName(QStringLiteral("/a/VPN_ARCHIV"), QStringLiteral("0001"), jetzt),
              QStringLiteral("/a/VPN_ARCHIV/0001_M_20240305_140709.DDD"));
}

TEST(LesefehlerTextSK, TheReasonOnlyForTheCodesOneToSeven)
{
    EXPECT_EQ(LesefehlerTextSK(7, QStringLiteral("Schritt")),
              QStringLiteral("(037) Fehler 7 beim Auslesen der Fahrzeugeinheit\nSchritt\nDie "
                             "eingestellte Schnittstelle kann nicht geöffnet werden"));
    EXPECT_EQ(LesefehlerTextSK(8, QStringLiteral("Schritt")),
              QStringLiteral("(037) Fehler 8 beim Auslesen der Fahrzeugeinheit\nSchritt"));
    EXPECT_EQ(
        DauerTextSK(EncodeDateTime(2024, 3, 5, 13, 0, 0), EncodeDateTime(2024, 3, 5, 14, 2, 5)),
        QStringLiteral("Dauer: 02:05"))
        << "hours are not shown";
}

TEST(copyToServerFolder, NothingIsLeftUnderTheFinalNameWhenTheCopyFails)
{
    QTemporaryDir dir;
    const QString server = dir.filePath(QStringLiteral("server"));
    QDir().mkpath(server);
    const QString datei = dir.filePath(QStringLiteral("0001_M_x.hvc"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("inhalt");
    f.close();
    TEinstellungen e;
    e.ServerVerzeichnis = server;
    EXPECT_EQ(copyToServerFolder(e, datei), ServerKopieSK::Aus);
    e.ServerKopieren = 1;
    EXPECT_EQ(copyToServerFolder(e, dir.filePath(QStringLiteral("fehlt.hvc"))),
              ServerKopieSK::Fehlgeschlagen);
    EXPECT_TRUE(QDir(server).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(copyToServerFolder(e, datei), ServerKopieSK::Kopiert);
    EXPECT_EQ(QDir(server).entryList(QDir::Files), QStringList(QStringLiteral("0001_M_x.hvc")));
    e.ServerVerzeichnis = dir.filePath(QStringLiteral("nichtda"));
    EXPECT_EQ(copyToServerFolder(e, datei), ServerKopieSK::KeinVerzeichnis);
}
