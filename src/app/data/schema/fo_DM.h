#pragma once

#include "fo_AbsDMBasis.h"

#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TuAbsFBasis;
struct TRecTabellen;

/**
 * The central data module of the main program: database file names by kind, the creation
 * script of a new database, the table check, the 34 schema update scripts and the default data
 * of a new database.
 */
class TfoDM : public TfoAbsDMBasis
{
    Q_OBJECT

public:
    /** The schema version this program writes. */
    static constexpr int DBVERSION = 39;

    using TTabellenklasse = std::function<std::unique_ptr<TuAbsFBasis>(THvbConnection *)>;
    /**
     * Registers a table class that the table check constructs (in registration order), so
     * that it creates its own table when missing; table classes register at start-up.
     */
    static void registerTableClass(const QString &name, TTabellenklasse factory);

    explicit TfoDM(QObject *parent = nullptr);

    QString GetDatenbankDateiname() override;
    QString GetDatenbankBezeichnung() override;
    QString GetScriptDBDefinitionen() override;
    bool CheckTabellen() override;
    int GetAnzahlUpdateScripts() override { return DBVERSION; }
    /** The once-only data updates (each guarded by its key in the settings table). */
    bool UpdateDatenbank() override;
    QString GetUpdateScript(int n) override;
    void InitDatenbank() override;
    void AfterCheckDatenbank() override;
    QString GetDateiliste() override;

    /** Creates every table of the schema list that the database lacks; logs each one. */
    void CheckFehlendeTabellen();
    /** Creates the indexes of an existing table of the schema list that the database lacks. */
    void CheckFehlendeIndizes(const TRecTabellen &entry,
                              const std::optional<QSet<QString>> &vorhanden);
    /** Brings the column types of a server database up to date and logs its text collation. */
    void CheckServerSchema();
    QString GetDatenbankartName() const;
    bool IstVerbunden() const;
    QString GetBackupDateiname() const;
    QString GetAlteDatenbankDatei() const;
    QString GetNeueDatenbankDatei() const;

    /** Default tenant and default users of a new database. */
    bool LegeStandardmandantAn();
    void createDefaultUser();
    /** The default regions of both region groups with holiday names and holidays. */
    bool LegeStandardRegionenAn();
    /** The ten default groups of other times of tenant 1 in the current language. */
    bool createDefaultTimeGroups();
    /** The current language number (0 = German). */
    int Sprachnummer() const;
    /** Renews the default texts of all languages (menu "Standardtexte aktualisieren"). */
    void UpdateStandardtexte();

private:
    static std::vector<std::pair<QString, TTabellenklasse>> &Tabellenklassen();
};
