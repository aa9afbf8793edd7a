#include "fo_Datenruecksicherung.h"

#include "C1060C.h"
#include "HvbMain.h"
#include "db_params.h"
#include "fo_AbsDMBasis.h"
#include "fo_DM.h"
#include "fo_Datenruecksicherung_logic.h"
#include "fo_Datensicherung.h"
#include "fo_Datensicherung_logic.h"
#include "run_protocol.h"
#include "settings_file.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Tx(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

} // namespace

TfoDatenruecksicherung::TfoDatenruecksicherung(const WindowSession &session, TfoAbsDMBasis &dm,
                                               QWidget *parent)
    : TfoVANCustomSub(session, parent), m_run(std::make_unique<RestoreRun>(dm)), m_dm(dm)
{
    setObjectName(QStringLiteral("foDatenruecksicherung"));
    setWindowTitle(Tx("DRO|VANA Datenrücksicherung [01040]"));
    setMinimumSize(640, 480);
    auto *layout = new QVBoxLayout(paDaten);
    auto *notice = new QLabel(Tx("Achtung!") + QLatin1Char('\n') +
                                  Tx("Rücksicherung bitte nur bei Standardinstallation "
                                     "automatisch") +
                                  QLatin1Char('\n') + Tx("vom Programm ausführen lassen."),
                              paDaten);
    layout->addWidget(notice);
    edBackupDatei = new THDateiEdit(paDaten);
    edBackupDatei->setObjectName(QStringLiteral("edBackupDatei"));
    edBackupDatei->setProperty("SaveProperty", true);
    edBackupDatei->Filter = Tx("DROVANA-Sicherungsdateien|DROVANA*.zip|Alle Dateien (*.*)|*.*");
    edBackupDatei->DialogTitle = Tx("Datei auswählen ...");
    edBackupDatei->InitialDir = GetBackupDir();
    layout->addWidget(edBackupDatei);
    bbZIPFileInhalt = new QPushButton(Tx("Inhalt anzeigen"), paDaten);
    bbZIPFileInhalt->setObjectName(QStringLiteral("bbZIPFileInhalt"));
    layout->addWidget(bbZIPFileInhalt);
    bbStart = new QPushButton(Tx("Rücksicherung starten"), paDaten);
    bbStart->setObjectName(QStringLiteral("bbStart"));
    bbStart->setEnabled(false);
    layout->addWidget(bbStart);
    edProtokoll = NewRunProtocol(paDaten);
    layout->addWidget(edProtokoll, 1);
    connect(bbStart, &QPushButton::clicked, this, [this] { Start(); });
    connect(bbZIPFileInhalt, &QPushButton::clicked, this, [this] { ShowContent(); });
    m_run->Caption = windowTitle();
    m_run->OnLine = [this](const QString &line) { edProtokoll->appendPlainText(line); };
}

TfoDatenruecksicherung::~TfoDatenruecksicherung() = default;

void TfoDatenruecksicherung::SetBackupFile(const QString &zipFile)
{
    m_fileGiven = true;
    edBackupDatei->SetText(zipFile);
}

void TfoDatenruecksicherung::AfterPropertiesLoaded()
{
    TfoVANCustomSub::AfterPropertiesLoaded();
    if (!m_fileGiven && edBackupDatei->FileName().trimmed().isEmpty())
        edBackupDatei->SetText(GetBackupDir());
}

int TfoDatenruecksicherung::Execute()
{
    // The files go where the database finds them: relative archive directories are taken from
    // the database directory, the protocol goes beside the settings file.
    m_run->DataDirectory = ProgramDataDir();
    m_run->ArchiveBase = QDir::cleanPath(ExpandArchivPfad(QString()));
    m_run->ArchiveDirectory = QDir::cleanPath(ExpandArchivPfad(QStringLiteral("archiv")));
    m_run->TenantArchiveDirectories = TenantArchiveDirectories(m_dm.Connection());
    auto *dm = qobject_cast<TfoDM *>(&m_dm);
    // A server schema is moved aside under a schema name of the run's own choice.
    if (dm && m_dm.Connection()->dialect().has(SqlDialect::Capability::FileDatabase))
        m_run->OldDatabase = QDir(QFileInfo(m_dm.Connection()->Database()).path())
                                 .filePath(dm->GetAlteDatenbankDatei());
    m_run->Tenant = Mandant ? Mandant->Rec.Mandant : 0;
    m_run->User = RecBenutzer.Benutzer;
    const TDBAccountDefaults accounts = GetDBAccountDefaults();
    m_run->EngineAdminUser = accounts.AdminUser;
    m_run->EngineAdminPassword = accounts.AdminPassword;
    edProtokoll->clear();
    bbStart->setEnabled(m_run->Init());
    return TfoVANCustomSub::Execute();
}

void TfoDatenruecksicherung::ShowContent()
{
    ClearFehler();
    const QString file = edBackupDatei->FileName().trimmed();
    if (!QFileInfo(file).isFile()) {
        AddFehler(Tx("(102) Sicherungsdatei nicht vorhanden"), edBackupDatei);
        return;
    }
    TfoAnzeigeSicherungsdatei content(session(), this);
    content.ZeigeInhalt(file);
    content.TfoVANCustomSub::Execute();
}

bool TfoDatenruecksicherung::Start()
{
    ClearFehler();
    m_run->ZipFile = edBackupDatei->FileName().trimmed();
    const QStringList errors = m_run->CheckInputs();
    for (const QString &error : errors)
        AddFehler(error, edBackupDatei);
    if (!errors.isEmpty() || !m_run->CanStart())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bbStart->setEnabled(false); // one restore per opening
    bbZIPFileInhalt->setEnabled(false);
    m_run->Run();
    // A "no" to the question restored nothing: the start stays offered.
    bbStart->setEnabled(m_run->CanStart());
    bbZIPFileInhalt->setEnabled(true);
    QApplication::restoreOverrideCursor();
    return true;
}

void TfoDatenruecksicherung::closeEvent(QCloseEvent *event)
{
    m_run->Cleanup();
    TfoVANCustomSub::closeEvent(event);
}
