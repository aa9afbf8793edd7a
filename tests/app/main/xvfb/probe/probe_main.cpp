// Starts the main program's window as the program does, on the display it is given, and plays
// the user: the database of the first start goes into the installation's folder, the
// administrator logs in with the one-time password the program showed and chooses his own. When the
// main window shows, prints "TITLE <caption>", one "MENU" line per top menu, takes a screenshot of
// the whole screen into the file named by the second argument and prints "READY", then waits for a
// line on standard input before it ends.
#include "databasewindows_ui.h"
#include "fo_AenderungPasswort.h"
#include "fo_DM.h"
#include "fo_DROVANAMain.h"
#include "fo_Datenbank.h"
#include "fo_DatenbankAuswahl.h"
#include "fo_Login.h"
#include "login_bridge.h"
#include "program_windows.h"
#include "settings_file.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib.h"
#include "up_DROVANAMain.h"
#include "window_registry.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

// Pressed from the event loop, not from inside the timer that looks at the screen: a window
// the press opens runs its own loop, in which that timer must go on.
void Klicke(QPushButton *knopf)
{
    QMetaObject::invokeMethod(knopf, &QAbstractButton::click, Qt::QueuedConnection);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InstallMessageDialog();
    InstallDatabaseWindows();
    InstallStartupDatabaseChoice();
    // The user puts the new database into the installation's folder and saves, notes the
    // administrator's one-time password, logs in with it and chooses his own.
    const QString ordner =
        ReadIniString(QStringLiteral("System"), QStringLiteral("DBPfad"), QString());
    QTimer benutzer;
    QString einmal;
    const QString eigenes = QStringLiteral("Tachograf#26");
    QSet<QWidget *> erledigt; // each window is answered once, as a user would
    bool geaendert = false;   // the own password is chosen: log in with it
    QObject::connect(&benutzer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *l = qobject_cast<TfoLogin *>(modal); l && geaendert) {
            geaendert = false;
            l->findChild<QLineEdit *>(QStringLiteral("edPasswort"))->setText(eigenes);
            Klicke(l->findChild<QPushButton *>(QStringLiteral("btOK")));
            return;
        }
        if (erledigt.contains(modal))
            return;
        erledigt.insert(modal);
        QObject::connect(modal, &QObject::destroyed,
                         [&erledigt, modal] { erledigt.remove(modal); });
        if (auto *d = qobject_cast<TfoDatenbankAuswahl *>(modal)) {
            d->findChild<QLineEdit *>(QStringLiteral("edDatenbank"))
                ->setText(ordner + QStringLiteral("/drovana.sqlite"));
            d->findChild<QLineEdit *>(QStringLiteral("edArchiv"))->setText(ordner);
            if (d->findChild<QPushButton *>(QStringLiteral("bbSpeichern"))->isEnabled())
                Klicke(d->findChild<QPushButton *>(QStringLiteral("bbSpeichern")));
            QMetaObject::invokeMethod(d, &QWidget::close, Qt::QueuedConnection);
        } else if (auto *m = qobject_cast<THMessageForm *>(modal)) {
            const QRegularExpressionMatch treffer =
                QRegularExpression(QStringLiteral("Einmal-Kennwort (\\S+) an"))
                    .match(m->MessageLabel()->text());
            if (treffer.hasMatch())
                einmal = treffer.captured(1);
            std::fprintf(stderr, "MESSAGE %s\n", qPrintable(m->MessageLabel()->text()));
            QMetaObject::invokeMethod(m, &QDialog::accept, Qt::QueuedConnection);
        } else if (auto *l = qobject_cast<TfoLogin *>(modal)) {
            l->findChild<QLineEdit *>(QStringLiteral("edBenutzer"))
                ->setText(QStringLiteral("ADMIN"));
            l->findChild<QLineEdit *>(QStringLiteral("edPasswort"))->setText(einmal);
            Klicke(l->findChild<QPushButton *>(QStringLiteral("btOK")));
        } else if (auto *p = qobject_cast<TfoAenderungPasswort *>(modal)) {
            if (p->findChild<QLineEdit *>(QStringLiteral("edPasswortAlt"))->isEnabled() &&
                p->findChild<QLineEdit *>(QStringLiteral("edPasswortAlt"))->text().isEmpty())
                p->findChild<QLineEdit *>(QStringLiteral("edPasswortAlt"))->setText(einmal);
            p->findChild<QLineEdit *>(QStringLiteral("edPasswortNeu"))->setText(eigenes);
            p->findChild<QLineEdit *>(QStringLiteral("edWiederholung"))->setText(eigenes);
            geaendert = true;
            Klicke(p->findChild<QPushButton *>(QStringLiteral("btOK")));
        } else {
            std::fprintf(stderr, "MODAL %s\n", modal->metaObject()->className());
        }
    });
    benutzer.start(200);

    TfoDM dm;
    InstallLoginDialog(&dm);
    WindowRegistry windows;
    RegisterProgramWindows(windows);
    TfoDROVANAMain fenster(WindowSession(), &dm, windows);
    const int code = fenster.FormCreate();
    if (code >= 0) {
        std::printf("END %d\n", code);
        return code;
    }
    benutzer.stop();
    fenster.show();
    QTimer::singleShot(1500, [&] {
        std::printf("TITLE %s\n", qPrintable(fenster.windowTitle()));
        for (QAction *a : fenster.findChild<QMenuBar *>(QStringLiteral("mmHauptmenu"))->actions())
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
