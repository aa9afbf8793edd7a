#include "fs_program.h"

#include "DebugOutput.h"
#include "Main.h"
#include "databasewindows_ui.h"
#include "fo_DM.h"
#include "login_bridge.h"
#include "private_files.h"
#include "program_display.h"
#include "side_program_start.h"
#include "single_instance.h"
#include "tu_hcomplib.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_FSLeserWacht.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>

#include <memory>

const char FSInstanzName[] = "{B5266E82-10ED-4A3C-BC09-21FE6D7F4732}";

namespace {

/** The guard of one instance per user, keyed on a file of the user's own folder. */
std::unique_ptr<TSingleInstance> Instanzwaechter()
{
    QString fehler;
    const QString ordner = PrivateUserFolder(QStringLiteral("drovana-instance"), &fehler);
    const QString kurz = QStringLiteral("fs-") +
                         QString::fromLatin1(QCryptographicHash::hash(QByteArray(FSInstanzName),
                                                                      QCryptographicHash::Sha256)
                                                 .toHex()
                                                 .left(16));
    const QString schluessel =
        ordner.isEmpty() ? QString() : QDir(ordner).filePath(kurz + QStringLiteral(".name"));
    return std::make_unique<TSingleInstance>(kurz, schluessel);
}

} // namespace

std::unique_ptr<QDialog> SchonAktivHinweis()
{
    std::unique_ptr<QDialog> hinweis(hCreateMessageDialog(
        QStringLiteral("Programm ist schon aktiv!"), mtInformation, {mbOK}, false, mbOK, false));
    hinweis->setWindowTitle(TranslateText(QStringLiteral("Hinweis")));
    hinweis->adjustSize();
    return hinweis;
}

int FSProgramMain(int argc, char **argv)
{
    if (!DisplayOrReason(argc, argv, "drovana_fs", "the program needs a graphical display."))
        return 1;
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("drovana_fs"));
    SetApplicationTitle(QStringLiteral("DRO|VANA Führerschein Vorlagen"));
    QApplication::setQuitOnLastWindowClosed(false);
    InstallMessageDialog();
    InstallDatabaseWindows();
    if (!CheckSideProgramInstallation(GetProgramDir()))
        return ExitOutsideInstallation;

    std::unique_ptr<TSingleInstance> instanz = Instanzwaechter();
    if (!instanz->Erwerben() && instanz->ErrorText().isEmpty()) {
        instanz->requestShowMain();
        if (UnattendedMode())
            ShowMessageDialog(QStringLiteral("Programm ist schon aktiv!"), mtInformation, {mbOK});
        else
            SchonAktivHinweis()->exec();
        return 4;
    }
    int code = 3;
    {
        TfoDM dm;
        InstallLoginDialog(&dm);
        Tfo_Main fenster(WindowSession(), &dm, FSLeserEinstellung());
        const bool lauscht = instanz->Lauschen([&fenster](TSingleInstance::TAnfrage anfrage) {
            if (anfrage == TSingleInstance::ShowMain)
                fenster.bringToFront();
        });
        if (!lauscht)
            WriteDebug(QStringLiteral("A second start cannot reach this one: its socket "
                                      "cannot listen in ") +
                           instanz->LockDateien().value(0),
                       3);
        if (fenster.FormCreate()) {
            QObject::connect(&fenster, &Tfo_Main::ProgrammEnde, &app, &QCoreApplication::quit,
                             Qt::QueuedConnection);
            code = app.exec();
        }
    }
    instanz->Freigeben();
    return code;
}
