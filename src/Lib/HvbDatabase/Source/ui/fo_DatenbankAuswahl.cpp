/*
 * Shows the database parameters in a dialog, proposes values for the chosen kind and stores what
 * the user saves. SetSystemEinstellungen and SetDatabaseFileName come before Execute, which loads
 * the fields from m_system and runs the dialog. cbDatenbankClick fits the controls to the kind.
 * The enabled state of bbSpeichern doubles as the mark for unsaved changes: edits switch it on, a
 * successful save switches it off, and closeEvent asks only while it is on. m_loading keeps the
 * change handlers quiet while code fills the fields.
 */
#include "fo_DatenbankAuswahl.h"

#include "HvbDBTy.h"
#include "HvbMain.h"
#include "db_admin.h"
#include "filedialogs.h"
#include "tu_hcomplib.h"
#include "tu_hlib.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The literals hold umlauts and "ß" as UTF-8, hence fromUtf8 before the lookup of the translation.
QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

// Only an explicit yes counts; closing the question in another way is a no.
bool AskYes(const QString &text)
{
    return ShowMessageDialog(text, mtConfirmation, {mbYes, mbNo}) == mrYes;
}

// Last resort for a proposal, used when neither the settings nor the caller name a file.
const QString EmbeddedFileName = QStringLiteral("drovana.sqlite");
const QString FirebirdFileName = QStringLiteral("drovana.fdb");

} // namespace

// Builds the widgets with neutral contents; the values come later from LoadParameters. The signals
// are connected at the end, so that the initial texts and the checked radio button set here call
// no handler.
TfoDatenbankAuswahl::TfoDatenbankAuswahl(QWidget *parent, int dialogMode)
    : QDialog(parent), m_dialogMode(dialogMode)
{
    setObjectName(QStringLiteral("foDatenbankAuswahl"));
    setWindowTitle(QStringLiteral("DROVANA %1 [01090]").arg(Tr("Datenbank")));
    auto *outer = new QVBoxLayout(this);
    auto *group = new QGroupBox(Tr("Parameter"), this);
    group->setObjectName(QStringLiteral("gbDatenbankEinstellungen"));
    outer->addWidget(group);
    auto *grid = new QGridLayout(group);

    auto addRow = [&](int row, QLabel *label, QWidget *field) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
    };
    // Kept as a member, unlike the other row labels, because LoadParameters renames it to
    // "Instanz" for Oracle.
    laDatenbank = new QLabel(Tr("Datenbank"), group);
    laDatenbank->setObjectName(QStringLiteral("laDatenbank"));
    cbDatenbank = new QComboBox(group);
    cbDatenbank->setObjectName(QStringLiteral("cbDatenbank"));
    addRow(0, new QLabel(Tr("Datenbank"), group), cbDatenbank);

    // This row holds both ways to name a database: a path with its browse button for file kinds,
    // and an editable list for server kinds. SetControlStates shows the one that fits, so a third
    // way would belong in this row too.
    auto *fileRow = new QWidget(group);
    auto *fileLayout = new QHBoxLayout(fileRow);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    edDatenbank = new QLineEdit(fileRow);
    edDatenbank->setObjectName(QStringLiteral("edDatenbank"));
    fileLayout->addWidget(edDatenbank, 1);
    m_browseButton = new QPushButton(QStringLiteral("..."), fileRow);
    fileLayout->addWidget(m_browseButton);
    cbServerDatenbank = new QComboBox(fileRow);
    cbServerDatenbank->setObjectName(QStringLiteral("cbServerDatenbank"));
    cbServerDatenbank->setEditable(true);
    cbServerDatenbank->setEditText(QStringLiteral("DROVANA"));
    cbServerDatenbank->hide();
    fileLayout->addWidget(cbServerDatenbank, 1);
    addRow(1, laDatenbank, fileRow);

    edBenutzer = new QLineEdit(group);
    edBenutzer->setObjectName(QStringLiteral("edBenutzer"));
    addRow(2, new QLabel(Tr("Benutzer"), group), edBenutzer);
    auto *passRow = new QWidget(group);
    auto *passLayout = new QHBoxLayout(passRow);
    passLayout->setContentsMargins(0, 0, 0, 0);
    edPasswort = new QLineEdit(passRow);
    edPasswort->setObjectName(QStringLiteral("edPasswort"));
    // QLineEdit cuts longer texts to this length, those set by code included.
    edPasswort->setMaxLength(15);
    edPasswort->setEchoMode(QLineEdit::Password);
    passLayout->addWidget(edPasswort, 1);
    cbPasswort = new QCheckBox(Tr("Anzeigen"), passRow);
    cbPasswort->setObjectName(QStringLiteral("cbPasswort"));
    passLayout->addWidget(cbPasswort);
    addRow(3, new QLabel(Tr("Passwort"), group), passRow);
    edServer = new QLineEdit(group);
    edServer->setObjectName(QStringLiteral("edServer"));
    addRow(4, new QLabel(Tr("Server"), group), edServer);
    edArchiv = new QLineEdit(group);
    edArchiv->setObjectName(QStringLiteral("edArchiv"));
    addRow(5, new QLabel(Tr("Archiv"), group), edArchiv);

    laLockTimeout = new QLabel(Tr("Lock Timeout"), group);
    laLockTimeout->setObjectName(QStringLiteral("laLockTimeout"));
    auto *lockRow = new QWidget(group);
    auto *lockLayout = new QHBoxLayout(lockRow);
    lockLayout->setContentsMargins(0, 0, 0, 0);
    edLockTimeout = new QSpinBox(lockRow);
    edLockTimeout->setObjectName(QStringLiteral("edLockTimeout"));
    // The spin box also clamps values set by code: a stored 120 is shown, and saved, as 99.
    edLockTimeout->setRange(0, 99);
    lockLayout->addWidget(edLockTimeout);
    laLockTimeoutSek = new QLabel(Tr("(in Sek.)"), lockRow);
    laLockTimeoutSek->setObjectName(QStringLiteral("laLockTimeoutSek"));
    lockLayout->addWidget(laLockTimeoutSek);
    lockLayout->addStretch();
    addRow(6, laLockTimeout, lockRow);

    // Radio buttons with the same parent exclude each other, so both have to stay children of the
    // group.
    rbStandardUser = new QRadioButton(Tr("Standard-Benutzer"), group);
    rbStandardUser->setObjectName(QStringLiteral("rbStandardUser"));
    rbStandardUser->setChecked(true);
    rbDROVANAUser = new QRadioButton(Tr("DROVANA-Benutzer"), group);
    rbDROVANAUser->setObjectName(QStringLiteral("rbDROVANAUser"));
    grid->addWidget(rbStandardUser, 7, 0);
    grid->addWidget(rbDROVANAUser, 7, 1);
    laHinweisFirebird = new QLabel(Tr("Hinweis: Falls Sie nicht wissen,") + QLatin1Char('\n') +
                                       Tr("welcher Benutzer im Firebird-") + QLatin1Char('\n') +
                                       Tr("Server angelegt ist, wählen Sie") + QLatin1Char('\n') +
                                       Tr("bitte den Standard-Benutzer !!"),
                                   group);
    laHinweisFirebird->setObjectName(QStringLiteral("laHinweisFirebird"));
    grid->addWidget(laHinweisFirebird, 8, 0, 1, 2);

    auto *buttons = new QHBoxLayout();
    outer->addLayout(buttons);
    bbCreateDatabase = new QPushButton(Tr("Datenbank erstellen"), this);
    bbCreateDatabase->setObjectName(QStringLiteral("bbCreateDatabase"));
    bbCreateUser = new QPushButton(Tr("Benutzer anlegen"), this);
    bbCreateUser->setObjectName(QStringLiteral("bbCreateUser"));
    bbOracleInstanzen = new QPushButton(Tr("Instanzen ermitteln"), this);
    bbOracleInstanzen->setObjectName(QStringLiteral("bbOracleInstanzen"));
    bbOracleInstanzen->setToolTip(Tr("ORACLE-Instanzen ermitteln"));
    bbSpeichern = new QPushButton(Tr("S&peichern"), this);
    bbSpeichern->setObjectName(QStringLiteral("bbSpeichern"));
    bbSpeichern->setToolTip(Tr("Speichern der Datenbank-Parameter"));
    // The close button of the sub-window base.
    bbClose = new QPushButton(Tr("&Schließen"), this);
    bbClose->setObjectName(QStringLiteral("bbClose"));
    bbClose->setToolTip(Tr("Formular schließen"));
    // Keeps Enter in a field from picking the close button as the default one.
    bbClose->setAutoDefault(false);
    for (QPushButton *b : {bbCreateDatabase, bbCreateUser, bbOracleInstanzen, bbSpeichern})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(bbClose);
    lbFehler = new QListWidget(this);
    lbFehler->setObjectName(QStringLiteral("lbFehler"));
    lbFehler->setMaximumHeight(60);
    outer->addWidget(lbFehler);

    connect(cbDatenbank, &QComboBox::currentIndexChanged, this,
            &TfoDatenbankAuswahl::cbDatenbankClick);
    connect(cbPasswort, &QCheckBox::toggled, this, &TfoDatenbankAuswahl::cbPasswortClick);
    // clicked is not emitted by setChecked, so only a user's choice, or a direct call of the
    // handler, replaces the user name and password.
    connect(rbStandardUser, &QRadioButton::clicked, this,
            &TfoDatenbankAuswahl::rbStandardUserClick);
    connect(rbDROVANAUser, &QRadioButton::clicked, this, &TfoDatenbankAuswahl::rbDROVANAUserClick);
    connect(bbCreateDatabase, &QPushButton::clicked, this,
            &TfoDatenbankAuswahl::bbCreateDatabaseClick);
    connect(bbCreateUser, &QPushButton::clicked, this, &TfoDatenbankAuswahl::bbCreateUserClick);
    connect(bbOracleInstanzen, &QPushButton::clicked, this,
            &TfoDatenbankAuswahl::bbOracleInstanzenClick);
    connect(bbSpeichern, &QPushButton::clicked, this, &TfoDatenbankAuswahl::bbSpeichernClick);
    // Goes through close() rather than reject(), so that closeEvent gets to ask about unsaved
    // changes.
    connect(bbClose, &QPushButton::clicked, this, &QDialog::close);
    // textChanged also fires when code sets a text; edBenutzerChange therefore looks at m_loading.
    for (QLineEdit *e : {edDatenbank, edBenutzer, edPasswort, edServer, edArchiv})
        connect(e, &QLineEdit::textChanged, this, &TfoDatenbankAuswahl::edBenutzerChange);
    // textEdited fires for typing only, so the setText here does not call this handler again, and
    // names set by code keep their case. Typing "a" leaves "A" in the field.
    connect(edBenutzer, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text != text.toUpper())
            edBenutzer->setText(text.toUpper());
    });
    connect(edLockTimeout, &QSpinBox::valueChanged, this, &TfoDatenbankAuswahl::edBenutzerChange);
    connect(cbServerDatenbank, &QComboBox::editTextChanged, this,
            &TfoDatenbankAuswahl::edBenutzerChange);
    // An empty result means that the user cancelled, and the old path stays. m_fileFilter is read
    // at the time of the click, when cbDatenbankClick has set it for the kind.
    connect(m_browseButton, &QPushButton::clicked, this, [this] {
        const QString file =
            ChooseOpenFileName(this, Tr("Datei auswählen ..."), edDatenbank->text(), m_fileFilter);
        if (!file.isEmpty())
            edDatenbank->setText(file);
    });
}

// The name is mainly remembered as a proposal for LoadParameters and ProposedDatabaseFile. The
// text set here is provisional for the file kinds, whose field is filled again when Execute runs.
void TfoDatenbankAuswahl::SetDatabaseFileName(const QString &name)
{
    m_databaseFileName = name;
    edDatenbank->setText(name);
}

// The fields are loaded anew on every call, so a second run starts from m_system and not from what
// was typed before. The result is the dialog's code; whether something was stored is told by
// Saved.
int TfoDatenbankAuswahl::Execute()
{
    LoadParameters();
    BeforeShow();
    return exec();
}

// Reads the kind from the item's data, because the position differs from it: the list is filled in
// the order 1, 2, 4, 3, 5, so index 2 is kind 4. An empty list yields 0, which cbDatenbankClick
// treats like the embedded kind.
int TfoDatenbankAuswahl::SelectedKind() const
{
    return cbDatenbank->currentData().toInt();
}

// Works in three stages: fill the fields from m_system with the handlers quiet, let
// cbDatenbankClick apply the rules of the kind, then set what depends on the dialog mode and the
// language. The last stage has to follow the second, which changes the visibility of some of the
// same controls.
void TfoDatenbankAuswahl::LoadParameters()
{
    // Clearing and filling the list changes its current index, which would otherwise run
    // cbDatenbankClick on half-loaded fields.
    m_loading = true;
    const TRecDBParam &p = m_system.DBParam;
    cbDatenbank->clear();
    for (const int kind : {1, 2, 4, 3, 5})
        cbDatenbank->addItem(HvbDBTy::DatabaseKindNames[kind], kind);
    // findData returns -1 for a kind that is not in the list. Kind 1 then stands in, and qMax
    // keeps the index valid even if that is not found either.
    int index = cbDatenbank->findData(int(p.DB));
    if (index < 0)
        index = cbDatenbank->findData(1);
    cbDatenbank->setCurrentIndex(qMax(0, index));
    // The kind is chosen at installation; here it is only shown.
    cbDatenbank->setEnabled(false);
    laDatenbank->setText(p.DB == HvbDBTy::DBKindOracle ? Tr("Instanz") : Tr("Datenbank"));
    edBenutzer->setText(p.Benutzer);
    edPasswort->setText(p.Passwort);
    // Relies on the order of the kind numbers: those up to DBKindFirebird name a file in
    // edDatenbank, those above it a database in cbServerDatenbank. A new file kind with a higher
    // number would land in the wrong field.
    if (p.DB <= HvbDBTy::DBKindFirebird) {
        edServer->setText(p.Server);
        QString database = p.Datenbank;
        // Without a stored database the file the caller proposes (in the configured database
        // folder) comes first; only without one is a name in the archive folder made up.
        if (database.isEmpty())
            database =
                !m_databaseFileName.isEmpty()
                    ? m_databaseFileName
                    : AddBackslash(p.Pfad) +
                          (p.DB == HvbDBTy::DBKindFirebird ? FirebirdFileName : EmbeddedFileName);
        edDatenbank->setText(database);
    } else {
        edServer->setText(p.DB == HvbDBTy::DBKindMSSQL || p.DB == HvbDBTy::DBKindMySQL ? p.Server
                                                                                       : QString());
        cbServerDatenbank->setEditText(p.Datenbank);
    }
    edArchiv->setText(p.Pfad);
    edLockTimeout->setValue(p.LockTimeout);
    // Released for this one call, because cbDatenbankClick returns at once while m_loading is set.
    // The call may replace fields filled above with the defaults of the kind, so it has to come
    // after them.
    m_loading = false;
    cbDatenbankClick();
    m_loading = true;
    // Creating is offered in mode 2 for the two file kinds. For kind 1 the button is visible but
    // stays disabled, since SetControlStates ties it to the server field.
    const bool createVisible = m_dialogMode == 2 && (SelectedKind() == 1 || SelectedKind() == 2);
    bbCreateDatabase->setVisible(createVisible);
    rbDROVANAUser->setVisible(SelectedKind() == 2);
    rbStandardUser->setVisible(SelectedKind() == 2);
    laHinweisFirebird->setVisible(SelectedKind() == 2);
    cbPasswort->setChecked(false);
    // No language entry in the settings means German.
    const bool german =
        ReadIniString(QStringLiteral("System"), QStringLiteral("Language"), QString()).isEmpty();
    // Hides the lock timeout even where cbDatenbankClick has just shown it, and so has to run
    // after that call. The window is lower in this case.
    if (!german) {
        laLockTimeout->hide();
        edLockTimeout->hide();
        laLockTimeoutSek->hide();
    }
    resize(width(), german ? 360 : 335);
    m_loading = false;
}

// Sets the controls that depend on the kind in one place, so that each branch of cbDatenbankClick
// states a full set and nothing is left over from the kind before. serverOn also governs the
// buttons that create a database or a user, as both work through a server. File and server
// database share a row, so the callers switch on exactly one of them.
void TfoDatenbankAuswahl::SetControlStates(bool userOn, bool serverOn, bool fileVisible,
                                           bool serverDatabaseVisible, bool instancesOn,
                                           bool radiosVisible)
{
    edBenutzer->setEnabled(userOn);
    edPasswort->setEnabled(userOn);
    cbPasswort->setEnabled(userOn);
    edServer->setEnabled(serverOn);
    bbCreateDatabase->setEnabled(serverOn);
    bbCreateUser->setEnabled(serverOn);
    edDatenbank->setVisible(fileVisible);
    m_browseButton->setVisible(fileVisible);
    cbServerDatenbank->setVisible(serverDatabaseVisible);
    bbOracleInstanzen->setEnabled(instancesOn);
    rbDROVANAUser->setVisible(radiosVisible);
    rbStandardUser->setVisible(radiosVisible);
    laHinweisFirebird->setVisible(radiosVisible);
}

// Applies the rules of the selected kind: which controls are usable, the file filter and, during a
// set-up, the proposed file and folder. It ends with the save button enabled, as the fields may
// have changed. LoadParameters calls it directly; later it runs on a change of the list.
void TfoDatenbankAuswahl::cbDatenbankClick()
{
    if (m_loading)
        return;
    const TDBAccountDefaults accounts = GetDBAccountDefaults();
    const int kind = SelectedKind();
    switch (kind) {
    case HvbDBTy::DBKindFirebird:
        SetControlStates(true, true, true, false, false, true);
        m_fileFilter = QStringLiteral("Firebird (*.fdb);;Interbase (*.gdb *.ib)");
        if (SetsUp()) {
            // The path has to be set first, for the server is derived from it: "/data/drovana.fdb"
            // gives "localhost", while a text without a leading slash leaves the server empty.
            edDatenbank->setText(ProposedDatabaseFile(FirebirdFileName));
            edArchiv->setText(ProposedFolder());
            // A database on this computer is reached through the local server.
            edServer->setText(edDatenbank->text().startsWith(QLatin1Char('/'))
                                  ? QStringLiteral("localhost")
                                  : QString());
            // Runs the handler of the chosen button by hand, since no click has taken place, to
            // fill user name and password to match.
            if (rbStandardUser->isChecked())
                rbStandardUserClick();
            else
                rbDROVANAUserClick();
        }
        break;
    // Oracle differs from the other two in having no server field; its instance is picked from the
    // list that bbOracleInstanzenClick fills.
    case HvbDBTy::DBKindMSSQL:
    case HvbDBTy::DBKindMySQL:
    case HvbDBTy::DBKindOracle:
        SetControlStates(true, kind != HvbDBTy::DBKindOracle, false, true,
                         kind == HvbDBTy::DBKindOracle, false);
        edBenutzer->setText(accounts.OwnUser);
        edPasswort->setText(accounts.OwnPassword);
        // A server database keeps the archive files in a folder of this computer.
        if (SetsUp() && edArchiv->text().trimmed().isEmpty())
            edArchiv->setText(ProposedFolder());
        break;
    // The embedded kind needs neither server nor account, so those fields are emptied as well as
    // disabled, and no old entry gets saved with it.
    default:
        SetControlStates(false, false, true, false, false, false);
        edBenutzer->clear();
        edPasswort->clear();
        edServer->clear();
        m_fileFilter = QStringLiteral("SQLite (*.sqlite)");
        if (SetsUp()) {
            edDatenbank->setText(ProposedDatabaseFile(EmbeddedFileName));
            edArchiv->setText(ProposedFolder());
        }
        break;
    }
    // Only this kind shows a lock timeout; LoadParameters may hide it again for other languages.
    const bool lockVisible = kind == HvbDBTy::DBKindMSSQL;
    laLockTimeout->setVisible(lockVisible);
    edLockTimeout->setVisible(lockVisible);
    laLockTimeoutSek->setVisible(lockVisible);
    bbSpeichern->setEnabled(true);
}

QString TfoDatenbankAuswahl::ProposedDatabaseFile(const QString &fileName) const
{
    // A first set-up proposes the database the settings file names (as the start script writes
    // it), then the file the caller proposes in the configured folder; only without either a
    // file in the program's folder. Both name a database of the configured kind: another kind
    // gets its own file name in that folder.
    const TRecDBParam &p = m_system.DBParam;
    const bool configuredKind = SelectedKind() == p.DB;
    if (configuredKind && !p.Datenbank.isEmpty())
        return p.Datenbank;
    if (configuredKind && !m_databaseFileName.isEmpty())
        return m_databaseFileName;
    // For example, with Firebird selected while the settings hold the embedded kind and the folder
    // "/data", the proposal is drovana.fdb in /data, whatever file the settings name.
    return AddBackslash(ProposedFolder()) + fileName;
}

// The archive folder of the settings comes first, then the folder of the file the caller proposed,
// then the program's own. absolutePath resolves a relative proposal against the current working
// directory.
QString TfoDatenbankAuswahl::ProposedFolder() const
{
    const TRecDBParam &p = m_system.DBParam;
    if (!p.Pfad.isEmpty())
        return p.Pfad;
    if (!m_databaseFileName.isEmpty())
        return QFileInfo(m_databaseFileName).absolutePath();
    return GetProgramDir();
}

void TfoDatenbankAuswahl::cbPasswortClick()
{
    edPasswort->setEchoMode(cbPasswort->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

// Replaces user name and password with the administrator's defaults. The save button is enabled
// explicitly, because fields that already hold these texts emit no textChanged.
void TfoDatenbankAuswahl::rbStandardUserClick()
{
    const TDBAccountDefaults accounts = GetDBAccountDefaults();
    edBenutzer->setText(accounts.AdminUser);
    edPasswort->setText(accounts.AdminPassword);
    bbSpeichern->setEnabled(true);
}

// Counterpart of rbStandardUserClick with the program's own account. bbCreateUserClick creates the
// account that stands in the fields, so this choice comes before it when that account is missing
// on the server.
void TfoDatenbankAuswahl::rbDROVANAUserClick()
{
    const TDBAccountDefaults accounts = GetDBAccountDefaults();
    edBenutzer->setText(accounts.OwnUser);
    edPasswort->setText(accounts.OwnPassword);
    bbSpeichern->setEnabled(true);
}

// Shared by the text fields, the lock timeout and the server database list: a change makes the
// parameters worth saving, unless LoadParameters is just filling them.
void TfoDatenbankAuswahl::edBenutzerChange()
{
    if (!m_loading)
        bbSpeichern->setEnabled(true);
}

// Creates an empty Firebird database from the fields as they stand, saved or not. An existing file
// is removed only after a second yes; a no to either question leaves it untouched.
void TfoDatenbankAuswahl::bbCreateDatabaseClick()
{
    if (!AskYes(Tr("Datenbank neu erzeugen ?")))
        return;
    if (SelectedKind() != HvbDBTy::DBKindFirebird)
        return;
    const QString file = edDatenbank->text();
    if (QFileInfo::exists(file)) {
        if (!AskYes(Tr("Datenbank bereits vorhanden !! Überschreiben ?")))
            return;
        QFile::remove(file);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    THvbConnection connection;
    connection.SetDatabaseTyp(HvbDBTy::DBKindFirebird);
    connection.SetUsername(edBenutzer->text());
    connection.SetPassword(edPasswort->text());
    connection.SetServer(edServer->text());
    connection.SetDatabase(file);
    const bool ok = connection.CreateDatabase();
    // Restored before the messages, so that they do not appear under the wait cursor; that is why
    // the result is kept in ok.
    QApplication::restoreOverrideCursor();
    if (ok)
        ShowMessageDialog(Tr("Datenbank erfolgreich erstellt:") + QLatin1Char(' ') + file,
                          mtInformation, {mbOK});
    else
        ShowMessageDialog(Tr("Fehler beim Anlegen der Interbase/Firebird-Datenbank:") +
                              QLatin1Char(' ') + connection.LastErrorText(),
                          mtError, {mbOK});
}

// Two accounts take part: the connection logs in with the administrator's defaults, while the name
// and password in the fields describe the user to be created. The connection also uses the server
// and the database from the fields, so these have to be filled in first.
void TfoDatenbankAuswahl::bbCreateUserClick()
{
    if (!AskYes(Tr("Benutzername anlegen ?")))
        return;
    // Firebird 3 keeps its users in the security database and creates them by SQL, which an
    // administrator connection runs; no separate tool is needed.
    const TDBAccountDefaults accounts = GetDBAccountDefaults();
    THvbConnection connection;
    connection.SetDatabaseTyp(HvbDBTy::DBKindFirebird);
    connection.SetUsername(accounts.AdminUser);
    connection.SetPassword(accounts.AdminPassword);
    connection.SetServer(edServer->text());
    connection.SetDatabase(edDatenbank->text());
    if (!connection.Connect()) {
        ShowMessageDialog(Tr("Keine Konfigurationsdatei vorhanden !"), mtError, {mbOK});
        return;
    }
    QString error;
    if (CreateFirebirdUser(connection, edBenutzer->text(), edPasswort->text(), error))
        ShowMessageDialog(Tr("Benutzername konfiguriert !"), mtInformation, {mbOK});
    else
        ShowMessageDialog(
            Tr("Benutzername ist bereits vorhanden bzw. konnte nicht angelegt werden !") +
                QLatin1Char(' ') + error,
            mtError, {mbOK});
}

QStringList TfoDatenbankAuswahl::ReadTnsNames(const QString &text)
{
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::ReadTnsNames(text);
}

// Looks for tnsnames.ora first in the folder named by TNS_ADMIN, then below ORACLE_HOME. A
// variable that is not set adds no candidate.
void TfoDatenbankAuswahl::bbOracleInstanzenClick()
{
    if (!AskYes(Tr("ORACLE-Instanzen ermitteln ?")))
        return;
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QStringList candidates;
    if (env.contains(QStringLiteral("TNS_ADMIN")))
        candidates << QDir(env.value(QStringLiteral("TNS_ADMIN")))
                          .filePath(QStringLiteral("tnsnames.ora"));
    if (env.contains(QStringLiteral("ORACLE_HOME")))
        candidates << QDir(env.value(QStringLiteral("ORACLE_HOME")))
                          .filePath(QStringLiteral("network/admin/tnsnames.ora"));
    QStringList names;
    // The first file that opens ends the search, even if it yields no names; the second is read
    // only when the first cannot be opened.
    for (const QString &file : candidates) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) {
            names = ReadTnsNames(QString::fromLocal8Bit(f.readAll()));
            break;
        }
    }
    // Guarantees at least one entry, so that index 0 below exists.
    if (names.isEmpty())
        names << QStringLiteral("DROVANA");
    cbServerDatenbank->clear();
    cbServerDatenbank->addItems(names);
    cbServerDatenbank->setCurrentIndex(0);
}

// The error list is also the result: it is emptied, gets the label of each field that fails, and
// the input is valid if it stays empty. Only the file kinds are checked, for a path of more than
// blanks.
bool TfoDatenbankAuswahl::CheckInput()
{
    lbFehler->clear();
    if (SelectedKind() <= HvbDBTy::DBKindFirebird && edDatenbank->text().trimmed().isEmpty())
        lbFehler->addItem(Tr("Datenbank"));
    return lbFehler->count() == 0;
}

// Hands the fields to SaveDatabaseChoice together with the parameters in m_system. Mode 1 is done
// with that; in other modes AcceptParameters has to agree as well, and its refusal leaves Saved as
// it was. Saved is not reset here, so it stays true after one success even if a later attempt
// fails.
bool TfoDatenbankAuswahl::SaveParameters()
{
    if (!CheckInput())
        return false;
    DatabaseChoice choice;
    choice.kind = SelectedKind();
    choice.databaseFile = edDatenbank->text();
    choice.serverDatabase = cbServerDatenbank->currentText();
    choice.user = edBenutzer->text();
    choice.password = edPasswort->text();
    choice.server = edServer->text();
    choice.archive = edArchiv->text();
    choice.lockTimeout = edLockTimeout->value();
    SaveDatabaseChoice(choice, m_system.DBParam);
    if (m_dialogMode == 1 || AcceptParameters()) {
        Saved = true;
        return true;
    }
    return false;
}

// A failed save leaves the button enabled and the dialog open, so that the user can correct the
// input. After a success the button is disabled before accept(), so that closing finds nothing
// left to ask about.
void TfoDatenbankAuswahl::bbSpeichernClick()
{
    if (!SaveParameters())
        return;
    m_changed = true;
    bbSpeichern->setEnabled(false);
    // A set-up has nothing more to ask once the parameters are saved: its caller waits for the
    // dialog to end and goes on with the saved database.
    if (SetsUp())
        accept();
}

// The conditions run from left to right: the question appears only with unsaved changes, and
// saving is tried only after a yes. A no closes without saving; a yes with a failed save keeps the
// dialog open, with the faulty field listed in lbFehler if CheckInput refused it.
void TfoDatenbankAuswahl::closeEvent(QCloseEvent *event)
{
    if (bbSpeichern->isEnabled() && AskYes(Tr("Datenbankparameter speichern ?")) &&
        !SaveParameters()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
