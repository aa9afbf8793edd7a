#pragma once

// A vehicle-unit download of the archive read again by a vehicle protocol: from its file in
// the archive folder, or from the archive row's blob where the archive keeps the files there.

#include <QString>

#include <memory>

class THvbConnection;
class TObjDTCO;

/** The download last read, kept until the next one is read. */
class ArchivedDownload
{
public:
    ArchivedDownload();
    ~ArchivedDownload();
    ArchivedDownload(const ArchivedDownload &) = delete;
    ArchivedDownload &operator=(const ArchivedDownload &) = delete;

    /**
     * Reads the download of archive row `archivID`: in archive mode 1 and 2 its blob, else the
     * file `pfad`; signatures are not checked and the lists are built. False when it could not
     * be read (the download is then empty).
     */
    bool Load(THvbConnection *connection, int archivID, const QString &pfad, int archivmodus);
    /** The download of the last Load. */
    TObjDTCO &Dtco();

private:
    std::unique_ptr<TObjDTCO> m_dtco;
};
