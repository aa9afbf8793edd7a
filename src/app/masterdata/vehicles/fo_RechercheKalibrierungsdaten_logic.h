#pragma once

// The calibration search without a window: the decoding of the calibration records of a
// workshop card, the VIN and date filters, the texts of the result grid and of the display
// window, the query of the archived workshop-card files and the search over them.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class AccessListFilter;
class THvbConnection;
class TObjDTGKarte;
struct TObjKalibrierungsdaten;

/** The vehicle a calibration search starts with: VIN, registration nation and plate. */
struct TRecFahrzeugParameter
{
    QString VIN;
    int RegLand = 0;
    QString RegNr;
};

/** What the search looks for: a VIN (with "*" a part of one) and optionally a date range. */
struct KalibrierungsFilter
{
    QString VIN;
    bool MitDatum = false;
    double VonDatum = 0; ///< a day; the old time must be on or after it
    double BisDatum = 0; ///< a day; the old time must be no later than its end
};

/** The size of one WorkshopCardCalibrationRecord (Annex IB 2.174). */
constexpr int KalibrierungSatzLaenge = 105;

/** The short purpose text of the result list ("reserviert" ... "Nachprüfung"), translated. */
QString KalibrierungsgrundKurz(int zweck);
/** The long purpose text of the display window, translated. */
QString KalibrierungsgrundLang(int zweck);

/**
 * True when a record's VIN matches the searched one: both trimmed; without "*" they must be
 * equal, with "*" the term without its asterisks, trimmed, must occur in the VIN.
 */
bool KalibrierungVinPasst(const QString &suche, const QString &vin);
/** True when the filter has no range or the old time lies within it (its last day included). */
bool KalibrierungZeitPasst(const KalibrierungsFilter &filter, double zeitAlt);

/**
 * Decodes the calibration records of a workshop card (EF Calibration, Annex IB 2.179: a
 * two-byte total, a one-byte pointer, then records of 105 bytes) in their stored order, at
 * most 255, up to the first record whose purpose is above 4. Only whole records the image
 * holds are read. The holder's workshop name and address and names come from EF
 * Identification (Annex IB 2.181); a short image leaves them empty.
 */
std::vector<TObjKalibrierungsdaten> DecodeKalibrierungen(QByteArrayView identification,
                                                         QByteArrayView calibration,
                                                         const QString &kartennummer);

/** The calibrations of a loaded workshop card that match the filter; none for other cards. */
std::vector<TObjKalibrierungsdaten> ScanKalibrierungen(TObjDTGKarte &karte,
                                                       const KalibrierungsFilter &filter);

/** The ten cells of a result-grid row (column 9 the sort key "yyyymmddhhnnss"). */
QStringList KalibrierungZeile(const TObjKalibrierungsdaten &k);
/** Sorts by VIN (15 characters) and then by the old calibration time. */
void sortCalibrations(std::vector<std::unique_ptr<TObjKalibrierungsdaten>> &liste);

/** One row of the display window: caption (translated) and value. */
struct KalibrierungDetail
{
    QString Titel;
    QString Wert;
};
/** The 26 rows of the display window for one record. */
std::vector<KalibrierungDetail> KalibrierungDetails(const TObjKalibrierungsdaten &k);

/** The select of the tenant's archived workshop-card files, each file once. */
QString KalibrierungDateienSQL();

/**
 * The search over every archived workshop-card file of a tenant. A file that cannot be loaded
 * is skipped. `archivierung` is the tenant's archiving location (0 files, 1 or 2 the stored
 * content of the row).
 */
class KalibrierungSuche
{
public:
    explicit KalibrierungSuche(THvbConnection *connection);
    ~KalibrierungSuche();

    /** Asked between files; true stops the search before the next file. */
    std::function<bool()> Abbrechen;
    /** Called for every record found, in the order found. */
    std::function<void(std::unique_ptr<TObjKalibrierungsdaten>)> Gefunden;

    /**
     * Runs the search from the start (running numbers from 1); false (with the text in
     * Fehler()) when the file query failed.
     */
    bool Run(int mandant, int archivierung, const KalibrierungsFilter &filter,
             const AccessListFilter &acl);
    QString Fehler() const { return m_fehler; }
    int Anzahl() const { return m_anzahl; }

private:
    THvbConnection *m_connection;
    std::unique_ptr<TObjDTGKarte> m_karte;
    QString m_fehler;
    int m_anzahl = 0;
};
