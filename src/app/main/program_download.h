#pragma once

// The program download from the maker's download server: the version file with the newest
// version, the release notes and the set-up program. A set-up is kept only when its detached
// signature verifies against the maker's key, and nothing downloaded is ever run by the program:
// the user installs it himself from the download folder.

#include <QString>

#include <functional>
#include <memory>

class QUrl;

/** What the version file offers: version and revision text and the database version. */
struct TDownloadVersion
{
    QString Version;
    QString Revision;
    int DBVersion = 0;
};

/**
 * Reads the first line of a version file: version, revision and database version, each
 * followed by ";". Missing fields stay empty; a database version that is no number counts as 0.
 * Never fails: whatever the bytes, the defaults fill what cannot be read.
 */
TDownloadVersion readVersionFile(const QByteArray &inhalt);

/** How the offered version relates to the running one. */
enum class TVersionsvergleich { Neuer, Aelter, Gleich };

/**
 * Compares the offered version with the running one: the version texts made comparable part by
 * part (so that 4.10 is newer than 4.9), the database versions as numbers; a newer database
 * version makes the offer newer whatever its text.
 */
TVersionsvergleich compareVersion(const TDownloadVersion &angeboten, const QString &laufendeVersion,
                                  int laufendeDBVersion);

/**
 * Whether the program may fetch from the address: HTTPS anywhere, plain HTTP only from this
 * machine (a local mirror).
 */
bool DownloadAdresseErlaubt(const QUrl &adresse);

/** The status panel of the download window: style (0, 1 working, 2 up to date, 9 failure). */
struct TDownloadStatus
{
    int Stil = 0;
    QString Text;
};

/**
 * Fetches the files of the download folder of the server into a local folder. The base address
 * is a setting of the installation; below it lies "downloads/drovanasetupv32/".
 */
class ProgramDownloader final
{
public:
    ProgramDownloader(const QString &basisAdresse, const QString &zielVerzeichnis);
    ~ProgramDownloader();

    /** Receives bytes received and total (-1 unknown). */
    std::function<void(qint64, qint64)> Fortschritt;
    /** Receives the (445) text of a failed download for the error list. */
    std::function<void(const QString &)> Fehlermeldung;
    /** Asked between progress reports: true stops the download. */
    std::function<bool()> Abbrechen;

    /** The address of a file of the download folder. */
    QUrl Adresse(const QString &datei) const;

    /**
     * Fetches one file into the folder under its name (a partial file never stays). On failure
     * reports (445) with "Internet-Verbindung konnte nicht hergestellt werden!" and the status
     * becomes style 9 with that text.
     */
    bool Download(const QString &datei);
    /** True when the last download stopped because Abbrechen said so. */
    bool Abgebrochen() const { return m_abgebrochen; }

    /**
     * The version check: fetches "DrovanaVersion.txt", reads and deletes it and compares. The
     * status tells the outcome; angeboten receives the offer.
     */
    TVersionsvergleich Versionspruefung(const QString &laufendeVersion, int laufendeDBVersion,
                                        TDownloadVersion &angeboten, bool &gelesen);

    /**
     * Fetches the set-up "UpdateDROVANA.exe" and its signature "UpdateDROVANA.exe.sig" and keeps
     * them only when the signature verifies against the key; the path of the verified set-up,
     * or empty (the status then says why).
     */
    QString loadSetup(const QByteArray &publicKey);

    const TDownloadStatus &Status() const { return m_status; }

private:
    void SetStatus(int stil, const QString &text);

    QString m_basis;
    QString m_verzeichnis;
    TDownloadStatus m_status;
    bool m_abgebrochen = false;
};
