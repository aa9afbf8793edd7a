/*
 * Checks whether the server offers a newer program version and, if so, lets the user fetch its
 * release notes or the set-up into a folder. Showing the window starts Versionspruefung, which
 * frees the buttons only for a newer version. Each operation takes a new ProgramDownloader from
 * Downloader(), whose callbacks feed the progress bar and the error list and read the cancel flag
 * m_abbruch. Events are processed while a download call is still running, so Steuerelemente(false)
 * has to lock the controls before it and Steuerelemente(true) frees them afterwards.
 */
#include "fo_ProgrammDownload.h"

#include "program_download.h"
#include "program_update.h"
#include "settings_file.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

QString VersionText(const QString &version, const QString &revision, int db)
{
    return FillMessage(Tr("Version: Programm: %s (Rev. %s)  -  Datenbank: %d"),
                       {version, revision, QString::number(db)});
}

} // namespace

TfoProgrammDownload::TfoProgrammDownload(const WindowSession &session, const QString &version,
                                         const QString &revision, int dbVersion, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_version(version), m_revision(revision),
      m_dbVersion(dbVersion)
{
    setObjectName(QStringLiteral("TfoProgrammDownload"));
    setWindowTitle(QStringLiteral("DRO|VANA Neue Programmversion herunterladen [06040]"));
    // Downloader() reads this member at each call, so a changed address counts from the next
    // operation on.
    BasisAdresse = StandardBasisAdresse();
    auto *form = new QFormLayout(paDaten);
    edDownloadVerz = new QLineEdit(paDaten);
    edDownloadVerz->setObjectName(QStringLiteral("edDownloadVerz"));
    edDownloadVerz->setMaxLength(128);
    form->addRow(Tr("Verzeichnis"), edDownloadVerz);
    rbDownload = new QRadioButton(Tr("Programm nur herunterladen"), paDaten);
    rbDownload->setObjectName(QStringLiteral("rbDownload"));
    rbDownload->setChecked(true);
    rbDownloadInstall = new QRadioButton(Tr("Programm herunterladen und installieren"), paDaten);
    rbDownloadInstall->setObjectName(QStringLiteral("rbDownloadInstall"));
    // The program never runs a downloaded set-up: the user installs it himself.
    rbDownloadInstall->setEnabled(false);
    form->addRow(Tr("Optionen"), rbDownload);
    form->addRow(QString(), rbDownloadInstall);
    paAktuelleVersion = new QLabel(paDaten);
    paAktuelleVersion->setObjectName(QStringLiteral("paAktuelleVersion"));
    form->addRow(Tr("Aktuelle Programmversion"), paAktuelleVersion);
    paDownloadVersion = new QLabel(paDaten);
    paDownloadVersion->setObjectName(QStringLiteral("paDownloadVersion"));
    form->addRow(Tr("Verfügbare Version zum Download"), paDownloadVersion);
    pbFortschritt = new QProgressBar(paDaten);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    form->addRow(pbFortschritt);
    paStatus = new QLabel(paDaten);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    paStatus->setAutoFillBackground(true);
    form->addRow(paStatus);
    bbDownload = new QPushButton(Tr("&Download starten"), SpeedPanel);
    bbDownload->setObjectName(QStringLiteral("bbDownload"));
    bbAbbruch = new QPushButton(Tr("&Abbrechen"), SpeedPanel);
    bbAbbruch->setObjectName(QStringLiteral("bbAbbruch"));
    bbAbbruch->setEnabled(false);
    bbUpdateinformationen = new QPushButton(Tr("Updateinformationen"), SpeedPanel);
    bbUpdateinformationen->setObjectName(QStringLiteral("bbUpdateinformationen"));
    bbUpdateinformationen->setToolTip(Tr("Änderungsinformationen anzeigen"));
    connect(bbDownload, &QPushButton::clicked, this, &TfoProgrammDownload::bbDownloadClick);
    connect(bbAbbruch, &QPushButton::clicked, this, &TfoProgrammDownload::bbAbbruchClick);
    connect(bbUpdateinformationen, &QPushButton::clicked, this,
            &TfoProgrammDownload::bbUpdateinformationenClick);

    tuEinstellungen einstellungen;
    QString verzeichnis;
    if (einstellungen.LeseSchluessel(0, QStringLiteral("DOWNLOADVERZEICHNIS")))
        verzeichnis = einstellungen.Rec.Wert_Char.trimmed();
    // Reached with no stored folder or a blank one. The default is appended without a separator,
    // so ProgramDataDir() has to end with one.
    if (verzeichnis.isEmpty())
        verzeichnis = ProgramDataDir() + QStringLiteral("Updates/Downloads");
    edDownloadVerz->setText(verzeichnis);
}

TfoProgrammDownload::~TfoProgrammDownload() = default;

QString TfoProgrammDownload::StandardBasisAdresse()
{
    const QString gesetzt =
        ReadIniString(QStringLiteral("System"), QStringLiteral("DownloadAdresse"), QString());
    return gesetzt.trimmed().isEmpty() ? QStringLiteral("https://download.drovana.de/")
                                       : gesetzt.trimmed();
}

bool TfoProgrammDownload::writeDownloadFolder()
{
    const QString verzeichnis = edDownloadVerz->text().trimmed();
    // An empty field is not written, so the folder stored earlier stays.
    if (verzeichnis.isEmpty())
        return false;
    tuEinstellungen einstellungen;
    return einstellungen.writeCharValue(0, QStringLiteral("DOWNLOADVERZEICHNIS"), verzeichnis);
}

void TfoProgrammDownload::FormClose()
{
    // The result is not looked at: the window closes even when the folder could not be stored.
    writeDownloadFolder();
    TfoAbsCustomSub::FormClose();
}

void TfoProgrammDownload::showEvent(QShowEvent *event)
{
    TfoAbsCustomSub::showEvent(event);
    paAktuelleVersion->setText(VersionText(m_version, m_revision, m_dbVersion));
    Versionspruefung();
}

std::unique_ptr<ProgramDownloader> TfoProgrammDownload::Downloader()
{
    // The folder is taken as the field stands now. The callbacks hold a pointer to this window, so
    // the downloader must not outlive it; the callers keep it in a local variable.
    auto d = std::make_unique<ProgramDownloader>(BasisAdresse, edDownloadVerz->text());
    d->Fortschritt = [this](qint64 empfangen, qint64 gesamt) {
        // The bar counts in int, so a total of 3,000,000,000 bytes is cut to 2,147,483,647. An
        // unknown total (0 or less) sets the maximum to 0, which with the minimum of 0 makes Qt
        // show a busy bar.
        pbFortschritt->setMaximum(gesamt > 0 ? int(std::min<qint64>(gesamt, INT_MAX)) : 0);
        pbFortschritt->setValue(int(std::min<qint64>(empfangen, INT_MAX)));
        // Lets a click on the cancel button be handled while the download call has not yet
        // returned.
        QCoreApplication::processEvents();
    };
    // The flag is read at each call, so it must be reset before a new download; otherwise an
    // earlier cancel would still count.
    d->Abbrechen = [this] { return m_abbruch; };
    d->Fehlermeldung = [this](const QString &m) { AddFehler(m); };
    return d;
}

void TfoProgrammDownload::SetStatus(int stil, const QString &text)
{
    QString farben;
    // Callers also pass the downloader's Status().Stil in unchanged, so both sides must use the
    // same numbers. In this class 1 announces a wait, 9 reports missing notes, and 0 takes the
    // neutral default.
    switch (stil) {
    case 1:
        farben = QStringLiteral("color: blue; background: aqua;");
        break;
    case 2:
        farben = QStringLiteral("color: white; background: green;");
        break;
    case 9:
        farben = QStringLiteral("color: yellow; background: red;");
        break;
    default:
        farben = QStringLiteral("color: black; background: silver;");
        break;
    }
    paStatus->setStyleSheet(farben);
    paStatus->setProperty("stil", stil);
    paStatus->setText(text);
    // Painted at once, because the caller may enter a long call before the event loop would get to
    // paint.
    paStatus->repaint();
}

void TfoProgrammDownload::Steuerelemente(bool frei)
{
    bbDownload->setEnabled(frei);
    bbUpdateinformationen->setEnabled(frei);
    rbDownload->setEnabled(frei);
    edDownloadVerz->setEnabled(frei);
    bbAbbruch->setEnabled(!frei);
}

void TfoProgrammDownload::Versionspruefung()
{
    ClearFehler();
    paDownloadVersion->clear();
    SetStatus(1, Tr("Download-Version wird ermittelt. Bitte warten..."));
    QDir().mkpath(edDownloadVerz->text());
    auto d = Downloader();
    TDownloadVersion angeboten;
    bool gelesen = false;
    const TVersionsvergleich v = d->Versionspruefung(m_version, m_dbVersion, angeboten, gelesen);
    if (!gelesen) {
        // Without a version read from the server there is nothing to compare, so download, notes
        // and folder stay locked until another check succeeds.
        Steuerelemente(false);
        bbAbbruch->setEnabled(false);
        paDownloadVersion->setStyleSheet(QStringLiteral("color: black;"));
        SetStatus(d->Status().Stil, d->Status().Text);
        return;
    }
    paDownloadVersion->setText(
        VersionText(angeboten.Version, angeboten.Revision, angeboten.DBVersion));
    // Only a newer version frees the controls; the same or an older one locks them. The colour
    // tells the cases apart: green for newer, red for older, black otherwise.
    const bool neu = v == TVersionsvergleich::Neuer;
    Steuerelemente(neu);
    // Steuerelemente(false) switches cancel on, but the check is over and nothing is left to
    // cancel.
    bbAbbruch->setEnabled(false);
    paDownloadVersion->setStyleSheet(neu ? QStringLiteral("color: green;")
                                     : v == TVersionsvergleich::Aelter
                                         ? QStringLiteral("color: red;")
                                         : QStringLiteral("color: black;"));
    SetStatus(d->Status().Stil, d->Status().Text);
}

bool TfoProgrammDownload::CheckPlausibilitaet()
{
    ClearFehler();
    const QString verzeichnis = edDownloadVerz->text().trimmed();
    // mkpath also returns true for a folder that already exists, so only an empty field or a
    // failed creation adds the error.
    if (verzeichnis.isEmpty() || !QDir().mkpath(verzeichnis))
        AddFehler(MessageText(443), edDownloadVerz);
    return Fehlertexte().isEmpty();
}

void TfoProgrammDownload::bbUpdateinformationenClick()
{
    if (!CheckPlausibilitaet())
        return;
    Steuerelemente(false);
    SetStatus(0, QString());
    m_abbruch = false;
    auto d = Downloader();
    const QString datei = QDir(edDownloadVerz->text()).filePath(QStringLiteral("DrovanaInfo.rtf"));
    d->Download(QStringLiteral("DrovanaInfo.rtf"));
    // Asked first, so that a cancel is not reported as missing notes.
    if (d->Abgebrochen()) {
        SetStatus(0, Tr("Download von Benutzer abgebrochen"));
    } else if (QFileInfo::exists(datei)) {
        TfoUpdateInformationen info(session(), datei, this);
        info.Execute();
        // Removed after the notes window returns, so that the exists test of a later call does not
        // find this copy.
        QFile::remove(datei);
    } else {
        SetStatus(9, Tr("Keine Programm-Informationen verfügbar !"));
    }
    // The button that leads here is enabled only after a newer version was found, so freeing the
    // controls keeps that rule.
    Steuerelemente(true);
}

void TfoProgrammDownload::bbDownloadClick()
{
    if (!CheckPlausibilitaet())
        return;
    Steuerelemente(false);
    pbFortschritt->setValue(0);
    m_abbruch = false;
    // Cleared before the download, so SetupDatei() gives no earlier path while it runs; an empty
    // result from loadSetup leaves it empty and skips the success message.
    m_setup.clear();
    auto d = Downloader();
    m_setup = d->loadSetup(ProgrammPublicKey());
    SetStatus(d->Status().Stil, d->Status().Text);
    Steuerelemente(true);
    if (!m_setup.isEmpty())
        ShowUserMessage(Tr("Setup erfolgreich heruntergeladen") + QStringLiteral(":\n") + m_setup,
                        mtInformation, {mbOK});
}

void TfoProgrammDownload::bbAbbruchClick()
{
    // Yes only sets the flag: the download ends when it next asks Abbrechen, and the method that
    // started it then frees the controls.
    if (ShowUserMessage(444, mtConfirmation, {mbYes, mbNo}) == mrYes)
        m_abbruch = true;
}
