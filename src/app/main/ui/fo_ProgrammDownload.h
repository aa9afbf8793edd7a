#pragma once

// The program download window (the window of the release notes is the about box's).

#include "fo_AbsBasis.h"
#include "fo_UpdateInformationen.h"

#include <memory>

class ProgramDownloader;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

/**
 * Window "DRO|VANA Neue Programmversion herunterladen [06040]": checks the server for a newer
 * version, shows its release notes and downloads the set-up into the download folder. The set-up
 * is kept only with a valid signature and is never run by the program.
 */
class TfoProgrammDownload : public TfoAbsCustomSub
{
    Q_OBJECT

public:
    /** The window for the running program's version, revision and database version. */
    explicit TfoProgrammDownload(const WindowSession &session, const QString &version,
                                 const QString &revision, int dbVersion, QWidget *parent = nullptr);
    ~TfoProgrammDownload() override;

    /** The server's base address: the setting [System] DownloadAdresse, or the maker's. */
    static QString StandardBasisAdresse();

    QString BasisAdresse;

    /** The version check (runs when the window becomes active). */
    void Versionspruefung();
    void bbDownloadClick();
    void bbUpdateinformationenClick();
    void bbAbbruchClick();
    /** Clears the error list; the download folder must be given and exist (it is created). */
    bool CheckPlausibilitaet();
    /** The verified set-up after a download, for the user to install; empty otherwise. */
    QString SetupDatei() const { return m_setup; }

    /** Stores the download folder (row DOWNLOADVERZEICHNIS of tenant 0); false when that failed. */
    bool writeDownloadFolder();

protected:
    void showEvent(QShowEvent *event) override;
    /** Stores the download folder, then closes as every window does. */
    void FormClose() override;

private:
    void SetStatus(int stil, const QString &text);
    void Steuerelemente(bool frei);
    std::unique_ptr<ProgramDownloader> Downloader();

    const QString m_version;
    const QString m_revision;
    const int m_dbVersion;
    QString m_setup;
    bool m_abbruch = false;

    QLineEdit *edDownloadVerz = nullptr;
    QRadioButton *rbDownload = nullptr;
    QRadioButton *rbDownloadInstall = nullptr;
    QLabel *paAktuelleVersion = nullptr;
    QLabel *paDownloadVersion = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QLabel *paStatus = nullptr;
    QPushButton *bbDownload = nullptr;
    QPushButton *bbAbbruch = nullptr;
    QPushButton *bbUpdateinformationen = nullptr;
};
