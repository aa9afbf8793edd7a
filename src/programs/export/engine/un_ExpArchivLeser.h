#pragma once

// The archived card files of the export's reading runs: the file of a day row, loaded once for
// consecutive rows of one file (from the archive folder or the row's blob), and the activities
// of the row's day taken as driver events into the run's event list.

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QIODevice;
class THvbQuery;
class TObjDTCO;
class TObjDTGKarte;

namespace DrovanaExp {

class ExportEventList;

class ExportArchivLeser
{
public:
    ExportArchivLeser();
    ~ExportArchivLeser();
    ExportArchivLeser(const ExportArchivLeser &) = delete;
    ExportArchivLeser &operator=(const ExportArchivLeser &) = delete;

    /** 1 and 2: the file comes from the row's blob, else from the archive folder. */
    int ArchivSpeicherart = 0;
    /**
     * The tenant's archive folder (absolute, resolved): a stored path that leads outside it is
     * refused like a missing file. Empty: no folder to keep to.
     */
    QString ArchivVerzeichnis;
    /** Activities without card and of unknown activity are taken (as kind 4). */
    bool MitUnbekanntenZeiten = false;
    /** Receives "(133) ..." for a file that cannot be loaded. */
    std::function<void(const QString &)> AddFehler;
    /** The export key list of the run ("kind;ID", each once). */
    QStringList *ExportSchluessel = nullptr;

    /** The full path of a day row's archive file (the archive root before a relative path). */
    static QString ArchivDateiPfad(const THvbQuery &query);
    /** Whether the path lies inside the archive folder (always without a folder). */
    bool ImArchiv(const QString &pfad) const;

    /**
     * Makes the row's card file the loaded one; true when it is loaded. A failure reports
     * (133) with the path and forgets the path, so that the next row tries again.
     */
    bool LadeKartendatei(const THvbQuery &query);
    /** Loads the row's file and puts the activities of its day into the list. */
    void takeCardDay(const THvbQuery &query, ExportEventList &liste);

    /**
     * Makes the row's vehicle-unit file the loaded one; true when it is loaded (same rules and
     * message as the card file).
     */
    bool LadeFEDatei(const THvbQuery &query);
    /**
     * A day row taken from a vehicle-unit download (record kind 210): the activities of the
     * row's card and day from the loaded file's driver list become driver events.
     */
    void takeVehicleUnitDay(const THvbQuery &query, ExportEventList &liste);
    /** The loaded vehicle-unit file (null before the first load). */
    const TObjDTCO *DTCO() const { return m_dtco.get(); }
    /** The path of the loaded vehicle-unit file; empty after a failure. */
    const QString &FEDateiPfad() const { return m_feDatei; }

    /** The loaded card file (null before the first load). */
    TObjDTGKarte *Karte() const { return m_karte.get(); }
    /** The path of the loaded card file; empty after a failure. */
    const QString &FKDateiPfad() const { return m_datei; }
    /** How often a file was loaded. */
    int Ladevorgaenge() const { return m_ladungen; }

    /** Adds the key "kind;ID" unless it is there. */
    void MerkeExportSatz(int art, int id);

private:
    bool loadArchiveFile(const THvbQuery &query, QString &geladen,
                         const std::function<bool(QIODevice &)> &ausStrom,
                         const std::function<bool(const QString &)> &ausDatei);

    std::unique_ptr<TObjDTGKarte> m_karte;
    std::unique_ptr<TObjDTCO> m_dtco;
    QString m_feDatei;
    QString m_datei;
    int m_ladungen = 0;
    QSet<QString> m_gemerkt;
    const QStringList *m_gemerktListe = nullptr;
};

} // namespace DrovanaExp
