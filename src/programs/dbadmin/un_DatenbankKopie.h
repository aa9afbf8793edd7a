#pragma once

// The copy of a database into one of another kind: every schema table of the source dropped
// and re-created in the target with the schema's own statement and filled row by row, each
// table in one transaction, with progress, an estimate, a protocol and a cancel.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class TBulkLoad;
class THvbConnection;
class THvbQuery;

/** Where a copy stands. */
struct TKopieStand
{
    int Tabelle = 0;          ///< tables done
    int Tabellen = 0;         ///< tables of the source
    int Zeilen = 0;           ///< rows copied of the current table
    int Anzahl = 0;           ///< rows of the current table
    std::int64_t Kopiert = 0; ///< rows copied of all tables
    std::int64_t Gesamt = 0;  ///< rows of all schema tables of the source
    QString Dauer;            ///< the estimate of the whole run, "hh:mm:ss"
};

/**
 * The copy of every table of the schema list from the source into the target. The source is
 * marked as being copied ("Create") for the whole run when a marker file is named, so that no
 * program of the suite changes it meanwhile. Values go over as the engine gives them: texts
 * uncut and untrimmed, numbers, 64-bit integers, time stamps, pictures and empty blobs.
 */
class DatabaseCopy
{
public:
    enum TErgebnis { Erfolg, Fehler, Abgebrochen };

    DatabaseCopy(THvbConnection *quelle, THvbConnection *ziel);

    /** The database file beside which the marker lies; empty: no marker. */
    QString MarkerDatenbank;
    std::function<void(const QString &zeile)> OnProtokoll;
    std::function<void(const TKopieStand &stand)> OnFortschritt;
    /** The run's status text of the table at work. */
    std::function<void(const QString &text)> OnStatus;
    /** Asked between rows; true cancels the run. */
    std::function<bool()> OnAbbruch;

    TErgebnis KopiereTabellen();
    /** The protocol of the last run. */
    const QStringList &Protokoll() const { return m_protokoll; }
    /** Writes the protocol to the file (replacing it); false when it cannot be written. */
    bool SchreibeProtokoll(const QString &datei) const;

    static bool IstSchemaTabelle(const QString &tabelle);
    /** The rows of the schema tables among the names, counted on the connection. */
    static std::int64_t ZaehleDatensaetze(THvbConnection *verbindung, const QStringList &namen);
    /** The estimate of the whole run from the time taken so far ("hh:mm:ss"). */
    static QString Schaetzung(double sekunden, std::int64_t kopiert, std::int64_t gesamt);

private:
    bool copyTable(const QString &name, bool vorhanden);
    void Zeile(const QString &text);
    void status(const QString &text);

    THvbConnection *m_quelle;
    THvbConnection *m_ziel;
    QStringList m_protokoll;
    TKopieStand m_stand;
    bool m_abbruch = false;
    TBulkLoad *m_bulk = nullptr; ///< the target's bulk load while a run lasts
    double m_start = 0;
};
