// Starts the main program's window as the program does, on the display it is given, and plays
// the user: the database selection of the first start is saved as proposed, the login is the
// default administrator's. When the main window shows, prints "TITLE <caption>", one "MENU"
// line per top menu, takes a screenshot of the whole screen into the file named by the second
// argument and prints "READY", then waits for a line on standard input before it ends.
#include "databasewindows_ui.h"
#include "fo_DM.h"
#include "fo_DROVANAMain.h"
#include "fo_DatenbankAuswahl.h"
#include "settings_file.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib.h"
#include "up_DROVANAMain.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InstallMessageDialog();
    InstallDatabaseWindows();
    SetLoginDialog(
        [](tuBenutzer &b, tuMandant &m, const TRecSystemEinstellungen &, bool, std::uint8_t) {
            b.FindSatz({QStringLiteral("Benutzer")}, {QStringLiteral("ADMIN")});
            if (b.GetFehlercode() != 0)
                return -3;
            b.Anmelden(1, QStringLiteral("127.0.0.1:9090"));
            m.LeseMandant(1);
            return 0;
        });
    // The user puts the new database into the installation's folder and saves.
    const QString ordner =
        ReadIniString(QStringLiteral("System"), QStringLiteral("DBPfad"), QString());
    QTimer benutzer;
    QObject::connect(&benutzer, &QTimer::timeout, [ordner] {
        if (auto *d = qobject_cast<TfoDatenbankAuswahl *>(QApplication::activeModalWidget()))
            if (d->isVisible() && d->bbSpeichern) {
                d->edDatenbank->setText(ordner + QStringLiteral("/drovana.sqlite"));
                d->edArchiv->setText(ordner);
                if (d->bbSpeichern->isEnabled())
                    d->bbSpeichern->click();
                d->close();
            }
    });
    benutzer.start(200);

    TfoDM dm;
    TfoDROVANAMain fenster(&dm);
    const int code = fenster.FormCreate();
    if (code >= 0) {
        std::printf("END %d\n", code);
        return code;
    }
    benutzer.stop();
    fenster.show();
    QTimer::singleShot(1500, [&] {
        std::printf("TITLE %s\n", qPrintable(fenster.windowTitle()));
        for (QAction *a : fenster.mmHauptmenu->actions())
            std::printf("MENU %s\n", qPrintable(a->text()));
        if (QScreen *screen = QGuiApplication::primaryScreen(); screen && argc > 2)
            screen->grabWindow(0).save(QString::fromLocal8Bit(argv[2]));
        std::printf("READY\n");
        std::fflush(stdout);
    });
    QSocketNotifier eingabe(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&eingabe, &QSocketNotifier::activated, [&] { fenster.close(); });
    QObject::connect(&fenster, &QDialog::finished, &app, &QCoreApplication::quit);
    QTimer::singleShot(60000, &app, &QCoreApplication::quit); // never outlives its test
    return app.exec();
}
