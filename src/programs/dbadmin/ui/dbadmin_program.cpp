#include "dbadmin_program.h"

#include "VersionInfo.h"
#include "fo_DM.h"
#include "fo_DROVANA_DB_Main.h"
#include "program_display.h"
#include "tu_hcomplib.h"

#include <QApplication>

#include <exception>

namespace {

/** The application object: an error no event handler caught reaches the window's dialog. */
class TDBAdminApplication final : public QApplication
{
public:
    using QApplication::QApplication;

    TfoDROVANA_DB_Main *Fenster = nullptr;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &e) {
            if (Fenster)
                Fenster->AnwendungsFehler(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            if (Fenster)
                Fenster->AnwendungsFehler(QStringLiteral("unknown error"));
        }
        return false;
    }
};

} // namespace

int DBAdminMain(int argc, char **argv)
{
    if (!DisplayOrReason(
            argc, argv, "drovana_db",
            "the database administration program needs a graphical display (DISPLAY is not set)."))
        return 1;
    TDBAdminApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("drovana_db"));
    SetApplicationTitle(QStringLiteral("DRO|VANA Datenbankverwaltung"));
    InstallMessageDialog();
    {
        TfoDM dm;
        DBAdminWindowOptions options;
        options.arguments = QCoreApplication::arguments();
        options.version = BuildVersionText();
        TfoDROVANA_DB_Main fenster(options);
        app.Fenster = &fenster;
        if (fenster.FormCreate()) {
            QObject::connect(&fenster, &QDialog::finished, &app, &QCoreApplication::quit);
            fenster.show();
            app.exec();
        }
        app.Fenster = nullptr;
    }
    // The outcome reaches the main program through the settings file only.
    return 0;
}
