#include "fo_Datensicherung.h"

#include "C1060C.h"
#include "CompInfo.h"
#include "HvbMain.h"
#include "VersionInfo.h"
#include "backup_zip.h"
#include "db_params.h"
#include "fo_AbsDMBasis.h"
#include "fo_Datensicherung_logic.h"
#include "run_protocol.h"
#include "settings_file.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Tx(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

} // namespace

TfoDatensicherung::TfoDatensicherung(const WindowSession &session, TfoAbsDMBasis &dm,
                                     QWidget *parent)
    : TfoVANCustomSub(session, parent), m_run(std::make_unique<BackupRun>(dm)), m_dm(dm)
{
    setObjectName(QStringLiteral("foDatensicherung"));
    setWindowTitle(Tx("DRO|VANA Datensicherung [01030]"));
    setMinimumSize(640, 480);
    auto *layout = new QVBoxLayout(paDaten);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    edBackupverzeichnis = new THVerzeichnisEdit(paDaten);
    edBackupverzeichnis->setObjectName(QStringLiteral("edBackupverzeichnis"));
    edBackupverzeichnis->setProperty("SaveProperty", true);
    form->addRow(Tx("Verzeichnis"), edBackupverzeichnis);
    edZusBackupVerzeichnis = new THVerzeichnisEdit(paDaten);
    edZusBackupVerzeichnis->setObjectName(QStringLiteral("edZusBackupVerzeichnis"));
    edZusBackupVerzeichnis->setProperty("SaveProperty", true);
    form->addRow(Tx("Zus. Verzeichnis"), edZusBackupVerzeichnis);
    cbOptionRepair =
        new QCheckBox(Tx("Datenbank vor Datensicherung reparieren/komprimieren"), paDaten);
    cbOptionRepair->setObjectName(QStringLiteral("cbOptionRepair"));
    cbOptionRepair->setChecked(true);
    layout->addWidget(cbOptionRepair);
    cbOptionWebBackup = new QCheckBox(Tx("Archivdaten-Sicherung ins Internet"), paDaten);
    cbOptionWebBackup->setObjectName(QStringLiteral("cbOptionWebBackup"));
    cbOptionWebBackup->setVisible(false);
    layout->addWidget(cbOptionWebBackup);
    edProtokoll = NewRunProtocol(paDaten);
    layout->addWidget(edProtokoll, 1);
    paStatus = new QLabel(paDaten);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    paStatus->setAlignment(Qt::AlignCenter);
    layout->addWidget(paStatus);
    pbFortschritt = new QProgressBar(paDaten);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    pbFortschritt->setRange(0, 100);
    pbFortschritt->setFormat(QStringLiteral("%p %"));
    layout->addWidget(pbFortschritt);
    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    bbStart = new QPushButton(Tx("Sicherung starten"), paDaten);
    bbStart->setObjectName(QStringLiteral("bbStart"));
    bbStart->setEnabled(false);
    buttons->addWidget(bbStart);
    bbEmailVersand = new QPushButton(Tx("Datensicherung versenden"), paDaten);
    bbEmailVersand->setObjectName(QStringLiteral("bbEmailVersand"));
    bbEmailVersand->setEnabled(false);
    buttons->addWidget(bbEmailVersand);
    buttons->addStretch(1);
    connect(bbStart, &QPushButton::clicked, this, [this] { Start(); });
    connect(bbEmailVersand, &QPushButton::clicked, this, [this] { SendMail(); });

    m_run->Caption = windowTitle();
    m_run->OnLine = [this](const QString &line) { edProtokoll->appendPlainText(line); };
    m_run->OnStatus = [this](int kind, const QString &text) { SetStatus(kind, text); };
    m_run->OnProgress = [this](int percent) {
        pbFortschritt->setValue(percent);
        QCoreApplication::processEvents();
    };
    SetStatus(BackupRun::StatusNeutral, QString());
}

TfoDatensicherung::~TfoDatensicherung() = default;

void TfoDatensicherung::SetDirectories(const QString &backup, const QString &additional)
{
    m_directoriesGiven = true;
    edBackupverzeichnis->SetVerzeichnisName(backup);
    edZusBackupVerzeichnis->SetVerzeichnisName(additional);
}

void TfoDatensicherung::AfterPropertiesLoaded()
{
    TfoVANCustomSub::AfterPropertiesLoaded();
    if (!m_directoriesGiven && edBackupverzeichnis->VerzeichnisName().trimmed().isEmpty())
        edBackupverzeichnis->SetVerzeichnisName(GetBackupDir());
}

void TfoDatensicherung::SetStatus(int kind, const QString &text)
{
    const char *style = "QLabel { background: palette(button); color: black; }";
    if (kind == BackupRun::StatusWorking)
        style = "QLabel { background: aqua; color: blue; }";
    else if (kind == BackupRun::StatusFailed)
        style = "QLabel { background: red; color: yellow; }";
    paStatus->setStyleSheet(QString::fromLatin1(style));
    paStatus->setText(text);
    paStatus->repaint();
}

void TfoDatensicherung::OfferWebBackup(bool allowed)
{
    const bool offered = allowed && m_webBackup && Mandant && Mandant->IstWebBackupAktiv();
    cbOptionWebBackup->setVisible(offered);
    cbOptionWebBackup->setEnabled(offered);
    cbOptionWebBackup->setChecked(offered);
}

void TfoDatensicherung::Prepare()
{
    const bool embedded = m_dm.Connection()->dialect().has(SqlDialect::Capability::Embedded);
    // The repair option means something, and is kept, only for the embedded database.
    cbOptionRepair->setEnabled(embedded);
    cbOptionRepair->setProperty("SaveProperty", embedded);
    if (!embedded)
        cbOptionRepair->setChecked(false);
    m_run->ProgramVersion = BuildVersionText();
    m_run->DatabaseVersion = RecSystemEinstellungen.DBVersion;
    // The files of the installation: the protocol and update logs beside the settings file,
    // the archive members named below the database directory, where the restore puts them.
    m_run->DataDirectory = ProgramDataDir();
    m_run->ArchiveBase = QDir::cleanPath(ExpandArchivPfad(QString()));
    m_run->OwnBackupDirectory = GetBackupDir();
    m_run->SettingsFile = GetIniFileName();
    m_run->Administrator = RecBenutzer.Stufe >= 9000;
    m_run->Tenant = Mandant ? Mandant->Rec.Mandant : 0;
    m_run->User = RecBenutzer.Benutzer;
    const TDBAccountDefaults accounts = GetDBAccountDefaults();
    m_run->EngineAdminUser = accounts.AdminUser;
    m_run->EngineAdminPassword = accounts.AdminPassword;
    m_run->ArchiveDirectories = TenantArchiveDirectories(m_dm.Connection());
    // Where the tenant keeps its archive files: only in the database (1) packs no directory.
    tuEinstellungen settings(m_dm.Connection());
    const TRecEinstellungenAllgemein general =
        settings.GetEinstellungenAllgemein(m_run->Tenant, RecBenutzer.Benutzer);
    m_run->ArchivePlace = general.Gefunden ? general.Archivierungsziel : 0;
    m_run->WebBackup = m_webBackup;
    m_run->WebBackupCaption = cbOptionWebBackup->text();
    edProtokoll->clear();
    const bool started = m_run->Init();
    bbStart->setEnabled(started);
    OfferWebBackup(started);
}

void TfoDatensicherung::TakeInputs()
{
    m_run->BackupDirectory = edBackupverzeichnis->VerzeichnisName().trimmed();
    m_run->AdditionalDirectory = edZusBackupVerzeichnis->VerzeichnisName().trimmed();
    m_run->Repair = cbOptionRepair->isChecked();
    m_run->WebBackupOffered = !cbOptionWebBackup->isHidden();
    m_run->WebBackupChosen = m_run->WebBackupOffered && cbOptionWebBackup->isChecked();
}

int TfoDatensicherung::Execute()
{
    Prepare();
    return TfoVANCustomSub::Execute();
}

int TfoDatensicherung::ExecuteAutomatisch(bool webBackupAllowed)
{
    Prepare();
    if (!bbStart->isEnabled()) {
        TfoVANCustomSub::Execute(); // the user sees why
        // No backup was made: whoever relies on one must not go on.
        return -1;
    }
    OfferWebBackup(webBackupAllowed);
    m_run->Cleanup();
    show();
    QCoreApplication::processEvents();
    TakeInputs();
    const int result = m_run->RunUnattended();
    close();
    return result;
}

bool TfoDatensicherung::Start()
{
    TakeInputs();
    ClearFehler();
    const auto errors = m_run->CheckInputs();
    for (const auto &error : errors)
        AddFehler(error.Text,
                  error.Control.isEmpty() ? nullptr : paDaten->findChild<QWidget *>(error.Control));
    if (!errors.isEmpty() || !m_run->CanStart())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bbStart->setEnabled(false);
    bbEmailVersand->setEnabled(false);
    if (bbClose)
        bbClose->setEnabled(false);
    m_run->Run();
    if (bbClose)
        bbClose->setEnabled(true);
    bbStart->setEnabled(m_run->Administrator);
    bbEmailVersand->setEnabled(m_mailSender && !m_run->LastZip().isEmpty());
    QApplication::restoreOverrideCursor();
    return true;
}

bool TfoDatensicherung::SendMail()
{
    if (!m_mailSender || m_run->LastZip().isEmpty())
        return false;
    const QString company = ciCompileInfo ? ciCompileInfo->CompanyName() : QString();
    m_mailSender(this, m_run->LastZip(), BackupRun::MailSubject(), m_run->MailBody(company));
    return true;
}

void TfoDatensicherung::closeEvent(QCloseEvent *event)
{
    m_run->Cleanup();
    TfoVANCustomSub::closeEvent(event);
}

// ---------------------------------------------------------------------------------------------

TfoAnzeigeSicherungsdatei::TfoAnzeigeSicherungsdatei(const WindowSession &session, QWidget *parent)
    : TfoVANCustomSub(session, parent)
{
    setObjectName(QStringLiteral("foAnzeigeSicherungsdatei"));
    setWindowTitle(Tx("DRO|VANA Anzeige Inhalt Sicherungsdatei [01041]"));
    setMinimumSize(640, 420);
    auto *layout = new QVBoxLayout(paDaten);
    edBackupdatei = new QLineEdit(paDaten);
    edBackupdatei->setObjectName(QStringLiteral("edBackupdatei"));
    edBackupdatei->setReadOnly(true);
    layout->addWidget(edBackupdatei);
    lvZipFile = new QTreeWidget(paDaten);
    lvZipFile->setObjectName(QStringLiteral("lvZipFile"));
    lvZipFile->setRootIsDecorated(false);
    lvZipFile->setHeaderLabels({Tx("Dateiname"), Tx("Verzeichnis"), Tx("Bemerkung")});
    layout->addWidget(lvZipFile, 1);
}

bool TfoAnzeigeSicherungsdatei::ZeigeInhalt(const QString &zipFile)
{
    edBackupdatei->setText(zipFile);
    lvZipFile->clear();
    QStringList members;
    QString error;
    if (!QFileInfo::exists(zipFile) || !ListBackupZip(zipFile, members, error)) {
        SetStatusText(error, 1);
        return false;
    }
    const QString settings = QFileInfo(GetIniFileName()).fileName().toUpper();
    for (const QString &member : members) {
        const QFileInfo info(member);
        const QString path = member.contains(QLatin1Char('/')) ? info.path() : QString();
        const QString remark = !settings.isEmpty() && member.toUpper().contains(settings)
                                   ? Tx("wird nicht zurückgesichert")
                                   : QString();
        new QTreeWidgetItem(lvZipFile, {info.fileName(), path, remark});
    }
    // Every column as wide as its texts; the window widens for them as far as the screen
    // allows, so that the remark beside long archive names is seen whole.
    int bedarf = 2 * lvZipFile->frameWidth() +
                 lvZipFile->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lvZipFile);
    for (int column = 0; column < lvZipFile->columnCount(); ++column) {
        lvZipFile->resizeColumnToContents(column);
        // The last column stretches: what its texts need, not what it was given.
        const QAbstractItemView *ansicht = lvZipFile;
        bedarf += std::max(ansicht->sizeHintForColumn(column),
                           lvZipFile->header()->sectionSizeHint(column));
    }
    if (bedarf > lvZipFile->width()) {
        const QScreen *bildschirm = screen() ? screen() : QGuiApplication::primaryScreen();
        const QRect frei = bildschirm ? bildschirm->availableGeometry() : geometry();
        const int breite =
            std::max(width(), std::min(frei.width() - 20, width() + bedarf - lvZipFile->width()));
        // Widened about its centre, inside the screen.
        const int links = std::clamp(x() - (breite - width()) / 2, frei.left(),
                                     std::max(frei.left(), frei.right() - breite));
        setGeometry(links, y(), breite, height());
    }
    SetStatusText(
        Tx("Anzahl Dateien: %d").replace(QStringLiteral("%d"), QString::number(members.size())), 1);
    return true;
}

QStringList TfoAnzeigeSicherungsdatei::Rows() const
{
    QStringList rows;
    for (int i = 0; i < lvZipFile->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvZipFile->topLevelItem(i);
        rows << item->text(0) + QLatin1Char('|') + item->text(1) + QLatin1Char('|') + item->text(2);
    }
    return rows;
}
