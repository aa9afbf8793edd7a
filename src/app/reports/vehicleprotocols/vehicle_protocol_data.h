#pragma once

#include "archived_download.h"
#include "fo_TagesprotokollFahrer_logic.h"
#include "protocol_run.h"

#include <QString>

#include <vector>

class THvbConnection;

/**
 * What a vehicle protocol keeps of its run: the selection of type `Auswahl`, the run with its
 * abort flag, the filter of the user's rights, the download read last with its path, the count
 * of selected records and the jump entries of type `Sprung`.
 */
template <class Auswahl, class Sprung> class VehicleProtocolData
{
public:
    void SetSelection(const Auswahl &auswahl) { m_auswahl = auswahl; }
    const Auswahl &Selection() const { return m_auswahl; }
    /** Replaces "{FROMACL}" and "{WHEREACL}"; unset: both are removed. */
    ProtocolAccessList ReplaceACL;
    ProtocolRun &Run() { return m_run; }
    int RecordTotal() const { return m_recordTotal; }
    const std::vector<Sprung> &Sprungliste() const { return m_sprung; }

protected:
    /** Forgets the jump entries, the path and the record count of the last run. */
    void clearRun()
    {
        m_sprung.clear();
        m_pfad.clear();
        m_recordTotal = 0;
    }
    /**
     * Makes the download of archive row `archivID` at `pfad` the one read last, unless it is
     * already; false when it cannot be read: the run then names the file as missing (only once
     * per file when `einmalMelden`) and the next row of the file tries again.
     */
    bool loadDownload(THvbConnection *connection, int archivID, const QString &pfad,
                      bool einmalMelden = false)
    {
        if (pfad == m_pfad)
            return true;
        if (m_download.Load(connection, archivID, pfad, m_auswahl.Archivmodus)) {
            m_pfad = pfad;
            return true;
        }
        if (einmalMelden)
            m_run.AddMissingFileOnce(pfad);
        else
            m_run.AddMissingFile(pfad);
        m_pfad.clear();
        return false;
    }
    /** Starts the run's clock; false without a database to read. */
    bool startRead(const THvbConnection *connection)
    {
        m_run.Start();
        return connection != nullptr;
    }

    Auswahl m_auswahl;
    ProtocolRun m_run;
    ArchivedDownload m_download;
    QString m_pfad;
    int m_recordTotal = 0;
    std::vector<Sprung> m_sprung;
};
