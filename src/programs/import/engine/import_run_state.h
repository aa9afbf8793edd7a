#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>

/** The counter groups of an import run, in the order of the protocol. */
enum class ImportGroup {
    Mandanten,
    Fahrer,
    FSDetaildaten,
    FahrerInfo,
    Fahrzeuge,
    SBTage,
    SBBitmaps,
    SBEvents,
    SonstigeZeiten,
    ArchivFahrer,
    CDateien,
    ArchivFahrzeuge,
    MDateien,
    Tage,
    EditDigitaleDaten,
    Duplikate,
    Count
};

/** The figures of one group: rows written (or to write), present, failed. */
struct ImportCounter
{
    int Neu = 0;
    int Vorhanden = 0;
    int Fehler = 0;
    int Gesamt() const { return Neu + Vorhanden; }
};

/**
 * What a check or import run keeps besides the database: the counters of the current file, the
 * error and warning lists, the ID map and the handled files. The outcome of a run rests on the
 * errors of all its files, not only of the last.
 */
class ImportRunState
{
public:
    /** Clears everything: the start of a run. */
    void StartRun();
    /** Clears the counters for the next file (the lists stay). */
    void StartFile();
    /**
     * Closes a file: its error total joins the run's, and the ID map is cleared. Its counters
     * stay readable until the next file or run starts.
     */
    void EndFile();

    ImportCounter &operator[](ImportGroup g) { return m_counters[std::size_t(g)]; }
    const ImportCounter &operator[](ImportGroup g) const { return m_counters[std::size_t(g)]; }

    /** Sums over the thirteen groups of the grid (not licence details, driver information,
     * duplicates). */
    int GesamtNeu() const;
    int GesamtUpd() const;
    int GesamtErr() const;
    int Gesamt() const { return GesamtNeu() + GesamtUpd(); }
    /** Gesamt of the file ended last (the grand total a check run decides on). */
    int LetztesGesamt() const { return m_letztesGesamt; }
    /**
     * The error totals of the files ended so far plus the current file's, and the files that
     * could not be read to their end.
     */
    int FehlerLauf() const { return m_fehlerLauf + (m_dateiOffen ? GesamtErr() : 0) + m_unlesbar; }
    /** A file of the run could not be read to its end: the run fails. */
    void AddUnlesbareDatei() { ++m_unlesbar; }

    /** Adds a text unless the list has it already. */
    void AddImportFehler(const QString &text);
    void AddImportWarnung(const QString &text);
    const QStringList &Fehler() const { return m_fehler; }
    const QStringList &Warnungen() const { return m_warnungen; }

    /** Maps a source row ID of a record type to a row of this database (the first entry wins). */
    void AddIDZuordnung(const QString &satzart, int quellId, int neueId, int mandant);
    /** The mapped ID; the source ID itself when it is 0 or less or has no entry. */
    int GetIDZuordnung(const QString &satzart, int quellId) const;
    /** The tenant of a mapped ID; -1 without an entry. */
    int GetIDMandant(const QString &satzart, int quellId) const;

    void AddImportierteDatei(const QString &pfad);
    const QStringList &ImportierteDateien() const { return m_dateien; }

    /** The summary of the current file's counters, line by line. */
    QStringList ProtokolliereStatistik() const;
    QStringList ProtokolliereWarnungen() const;
    QStringList ProtokolliereFehler() const;

private:
    std::array<ImportCounter, std::size_t(ImportGroup::Count)> m_counters;
    int m_fehlerLauf = 0;
    int m_letztesGesamt = 0;
    int m_unlesbar = 0;
    bool m_dateiOffen = false;
    QStringList m_fehler;
    QStringList m_warnungen;
    QStringList m_dateien;
    QHash<std::pair<QString, int>, std::pair<int, int>> m_ids;
};
