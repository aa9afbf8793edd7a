/*
 * Drives the database settings window by its display mode: mode 2 sets up a database at start-up
 * without a data module, modes 3 and 4 offer to change the database kind through a separate
 * program. The constructor adds the change button to the inherited form, and ZeigeModus shows,
 * hides and locks the controls. New settings reach the database through UebernehmeParameter, which
 * reads them from the window, so they must be stored there with SetSystemEinstellungen first.
 * InstallStartupDatabaseChoice registers the mode 2 window as the start-up's way to select a
 * database.
 */
#include "fo_Datenbank.h"

#include "HvbMain.h"
#include "databasewindows.h"
#include "db_params.h"
#include "fo_AbsDMBasis.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The literals contain umlauts in UTF-8, so they are decoded as such; any other decoding would
// hand the translation a different key.
QString DatabaseWindowTx(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

} // namespace

TfoDatenbank::TfoDatenbank(TfoAbsDMBasis *dm, int displayMode, QWidget *parent)
    : TfoDatenbankAuswahl(parent, 2), m_dm(dm), m_displayMode(displayMode)
{
    Program = GetProgramDir() + QStringLiteral("drovana_db");
    bbChangeDatabase = new QPushButton(DatabaseWindowTx("Datenbank wechseln..."), this);
    bbChangeDatabase->setObjectName(QStringLiteral("bbChangeDatabase"));
    bbChangeDatabase->setToolTip(DatabaseWindowTx("Datenbank wechseln"));
    // Into the button row, before the save button.
    if (auto *save = findChild<QPushButton *>(QStringLiteral("bbSpeichern")))
        for (QBoxLayout *row : findChildren<QBoxLayout *>())
            if (const int at = row->indexOf(save); at >= 0) {
                // indexOf gives -1 for a layout that does not hold the save button directly, so
                // only its own row matches. Inserting at its index moves the save button one place
                // on.
                row->insertWidget(at, bbChangeDatabase);
                break;
            }
    connect(bbChangeDatabase, &QPushButton::clicked, this, &TfoDatenbank::bbChangeDatabaseClick);
    if (m_dm)
        SetSystemEinstellungen(m_dm->GetSystemEinstellungen());
}

void TfoDatenbank::BeforeShow()
{
    ZeigeModus();
    // At start-up the proposal is not stored yet: saving it unchanged is the way on.
    if (auto *save = findChild<QPushButton *>(QStringLiteral("bbSpeichern")))
        save->setEnabled(m_displayMode == 2);
}

// Outside mode 2 the result is that of reopening the database, so false means it could not be
// opened with the new settings.
bool TfoDatenbank::AcceptParameters()
{
    // At start-up the database is opened (or created) by the start-up check that follows.
    return m_displayMode == 2 || UebernehmeParameter();
}

// Runs before the window is shown and again after a change of database, because the visibility of
// bbCreateUser depends on the selected kind. The inherited controls are found by object name; one
// that is not found is passed over.
void TfoDatenbank::ZeigeModus()
{
    auto *save = findChild<QPushButton *>(QStringLiteral("bbSpeichern"));
    auto *kind = findChild<QComboBox *>(QStringLiteral("cbDatenbank"));
    auto *panel = findChild<QGroupBox *>(QStringLiteral("gbDatenbankEinstellungen"));
    if (m_displayMode == 1 || m_displayMode == 2) {
        bbChangeDatabase->hide();
        if (save)
            save->setText(m_displayMode == 1 ? DatabaseWindowTx("&Übernehmen")
                                             : DatabaseWindowTx("Speichern"));
        // The kind and the parameters stay editable.
        if (kind)
            kind->setEnabled(true);
        // The start-up check creates the chosen database itself.
        if (m_displayMode == 2)
            if (auto *create = findChild<QPushButton *>(QStringLiteral("bbCreateDatabase")))
                create->hide();
    } else {
        bbChangeDatabase->setVisible(m_displayMode == 3 || m_displayMode == 4);
        if (auto *user = findChild<QPushButton *>(QStringLiteral("bbCreateUser")))
            user->setVisible(kind && kind->currentIndex() == 2);
        if (save)
            save->setText(DatabaseWindowTx("Speichern"));
        if (kind)
            kind->setEnabled(false);
        if (panel)
            for (QWidget *w : panel->findChildren<QWidget *>())
                if (w != kind && w->objectName() != QLatin1String("cbDatenbank"))
                    w->setEnabled(false);
    }
    // Has to come last, since it overrides both branches: with ServiceTyp 1 the button is hidden
    // even in modes 3 and 4.
    if (GetSystemEinstellungen().ServiceTyp == 1)
        bbChangeDatabase->hide();
}

void TfoDatenbank::bbChangeDatabaseClick()
{
    if (ShowUserMessage(DatabaseWindowTx("Datenbank wechseln ?"), mtConfirmation, {mbYes, mbNo}) !=
        mrYes)
        return;
    // Serves twice: as the number handed to the program and, after its run, to tell whether the
    // kind has really changed.
    const int before = GetSystemEinstellungen().DBParam.DB;
    // An argument list: nothing of the settings reaches a command line interpreter.
    const QStringList arguments{QStringLiteral("/NeueDB=%1").arg(before),
                                QStringLiteral("/Skin=%1").arg(Skin),
                                QStringLiteral("/Saturation=%1").arg(Saturation),
                                QStringLiteral("/HUEOffset=%1").arg(HueOffset)};
    QProcess program;
    program.start(Program, arguments);
    if (!program.waitForStarted(30000))
        return;
    while (!program.waitForFinished(200))
        QCoreApplication::processEvents();
    // A crash or an exit code other than 0 ends the change here, before the settings of this
    // window are touched.
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        return;
    // Works on a copy so that the settings outside DBParam are kept. The copy must be stored
    // before UebernehmeParameter is called, which takes the settings from the window and not from
    // this variable.
    TRecSystemEinstellungen settings = GetSystemEinstellungen();
    GetDBParam(settings.DBParam);
    SetSystemEinstellungen(settings);
    LoadParameters();
    ZeigeModus();
    // When the kind is the same as before, the database is neither closed nor reopened and no
    // message appears.
    if (settings.DBParam.DB == before || !UebernehmeParameter())
        return;
    const auto names = THvbConnection::GetProviderNames();
    // A number past the end of the provider list is shown as it is: with three names, kind 3
    // appears as "3".
    const QString name = settings.DBParam.DB < names.size() ? names[settings.DBParam.DB]
                                                            : QString::number(settings.DBParam.DB);
    ShowUserMessage(DatabaseWindowTx("Datenbank erfolgreich gewechselt: %s")
                        .replace(QStringLiteral("%s"), name),
                    mtInformation, {mbOK});
    // Reached only when the database has been opened with the new kind, so Changed() stays false
    // after a failed change.
    m_changed = true;
    for (const char *name :
         {"bbSpeichern", "bbCreateUser", "rbDROVANAUser", "rbStandardUser", "laHinweisFirebird"})
        if (auto *w = findChild<QWidget *>(QString::fromLatin1(name)))
            w->setEnabled(false);
}

// Closes the database, hands over the settings, configures and opens, in this order, so that the
// open connection never sees the new parameters. Without a data module there is nothing to reopen
// and the result is true.
bool TfoDatenbank::UebernehmeParameter()
{
    if (!m_dm)
        return true;
    m_dm->CloseDatabase();
    m_dm->SetSystemEinstellungen(GetSystemEinstellungen());
    m_dm->ConfigDatabase();
    if (!m_dm->OpenDatabase()) {
        if (auto *list = findChild<QListWidget *>(QStringLiteral("lbFehler")))
            list->addItem(DatabaseWindowTx("(350) Fehler beim Ändern der Datenbank-Parameter: %s")
                              .replace(QStringLiteral("%s"), m_dm->Connection()->LastErrorText()));
        return false;
    }
    return true;
}

void InstallStartupDatabaseChoice()
{
    // Takes the installed set, replaces one entry and writes the set back; filling a new one would
    // drop the other windows.
    DatabaseWindows windows = GetDatabaseWindows();
    windows.selectDatabase = [](const TRecSystemEinstellungen &system,
                                const QString &databaseFile) {
        // Widgets need a QApplication; under a plain QCoreApplication creating the dialog would
        // abort the program, so no choice is reported.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return false;
        TfoDatenbank dialog(nullptr, 2);
        dialog.SetSystemEinstellungen(system);
        dialog.SetDatabaseFileName(databaseFile);
        dialog.Execute();
        return dialog.Saved;
    };
    SetDatabaseWindows(std::move(windows));
}
