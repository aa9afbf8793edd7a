// Makes the settings file and the embedded database of a measured start in the folder given:
//   main_start_database <folder>
// The settings name the database of the folder and turn the splash off; the database is made
// and checked once, as the first start does, so that a measured start opens an existing one.
#include "databasewindows.h"
#include "db_params.h"
#include "fo_DM.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "%s: the folder cannot be made\n", qPrintable(folder));
        return 1;
    }
    SetUnattendedMode(true);
    const QString ini = QDir(folder).filePath(QStringLiteral("drovana.ini"));
    {
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(ini), qPrintable(f.errorString()));
            return 1;
        }
        f.write(QStringLiteral("[System]\nDB=1\nDBPfad=%1\nShowIntro=0\n").arg(folder).toUtf8());
    }
    SetIniFileName(ini);
    DatabaseWindows windows;
    windows.selectDatabase = [](const TRecSystemEinstellungen &, const QString &) { return true; };
    SetDatabaseWindows(std::move(windows));
    TfoDM dm;
    TRecSystemEinstellungen s;
    s.DBPfad = folder;
    GetDBParam(s.DBParam);
    dm.SetSystemEinstellungen(s);
    if (!dm.CheckDatenbank(true, true)) {
        std::fprintf(stderr, "%s: the database cannot be made\n", qPrintable(folder));
        return 1;
    }
    std::printf("%s\n", qPrintable(ini));
    return 0;
}
