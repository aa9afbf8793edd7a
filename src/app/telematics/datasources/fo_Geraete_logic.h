#pragma once

// The rules of the devices and assignments windows without the windows: their list selects,
// search columns, the calculated cells, the checks before saving and the rights of one row.

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

class AccessListFilter;
class OverviewSearch;
class THvbConnection;
class tuStrukturBaum;

/** An error of a check with the control it belongs to. */
struct GeraeteFehler
{
    int Nummer = 0;
    QString Feld;
    bool operator==(const GeraeteFehler &) const = default;
};

/** A search column of an overview. */
struct TelematikSuchfeld
{
    const char *Label;
    const char *Spalte;
    int Laenge;
    bool Zahl;
    const char *Order;
};

// Devices ------------------------------------------------------------------------------------

/** The search columns of the devices overview (0 Typ ... 3 Identifikation); others give 2. */
const TelematikSuchfeld &GetGeraeteSuchfeld(int index);
/** The search column of a grid column (0, 2, 3, 4); -1 for the calculated type and others. */
int GeraeteSuchfeldDerSpalte(int spalte);
/** Chooses the search column; the current one again toggles the order. */
void chooseSearchField(OverviewSearch &suche, int index, const TelematikSuchfeld &feld);
/** The devices list of the tenant, restricted by the access list while it is active. */
QString GeraeteUebersichtSQL(const QString &where, int suchfeld, bool absteigend,
                             const AccessListFilter &acl);
/**
 * The jobs list of one device: none without the right to read the device's jobs; ordered by
 * the search column (the job name when none is chosen).
 */
QString GeraeteJobUebersichtSQL(int geraetId, bool leserecht, const QString &where,
                                const QString &suchSpalte, bool absteigend);
/** The name of a device type number; empty when the number is not in the table. */
QString GeraeteTypName(std::int32_t typ);
/** The check of the device dialog: one error at most, (393) before (229). */
QList<GeraeteFehler> checkDevice(std::int32_t typ, const QString &identifikation,
                                 const QString &bezeichnung);
/** "&Aufträge" of the devices overview: types from 400 on. */
inline bool GeraetHatAuftraege(std::int32_t typ)
{
    return typ >= 400;
}
/** "Auftragsübersicht" of the device dialog: editing a device whose client type is 3. */
bool GeraetZeigtAuftragsuebersicht(std::uint8_t modus, std::int32_t typ);

// Rights -------------------------------------------------------------------------------------

/** Rights of a row on the popup: right 30 edit, 20 new, 40 delete. */
struct TelematikRechte
{
    bool Bearbeiten = true;
    bool Neu = true;
    bool Loeschen = true;
};
/** Method numbers of the rights: devices and their jobs, assignments. */
inline constexpr int RechteGeraete = 140;
inline constexpr int RechteZuweisungen = 150;
/** Object type of devices in the organisation structure. */
inline constexpr int ObjektTypGeraet = 8;
/**
 * The user's rights of the method on the device (object type 8 with the device's ID); all
 * granted while the structure administration is off.
 */
TelematikRechte readDeviceRights(tuStrukturBaum &baum, int benutzerId, int geraetId, int methode);

// Assignments --------------------------------------------------------------------------------

/** The search columns of the assignments overview (0 ... 5); others give 0. */
const TelematikSuchfeld &GetZuweisungSuchfeld(int index);
/**
 * The assignments list of the tenant. The embedded database reads the validity as date-times;
 * the access list restricts it through each row's device.
 */
QString ZuweisungsUebersichtSQL(bool embedded, const QString &where, int suchfeld, bool absteigend,
                                const AccessListFilter &acl);
/** "Fahrername": empty for a vehicle; "Nachname, Vorname" (trimmed) for a driver. */
QString ZuweisungNachVorname(int bereich, const QString &nachname, const QString &vorname);
/** A validity bound as the list shows it: "-" when it is the open bound. */
QString ZuweisungDatumText(double wert, double offen);
/** The name proposed for an assignment: "Zuweisung <device> - <registration or surname>". */
QString ZuweisungVorschlag(const QString &geraet, int bereich, const QString &regNr,
                           const QString &nachname);
/** The lists of the assignment dialog. */
enum class ZuweisungsListe { Fahrer, Fahrzeug, Geraet };
/** One entry of a list of the assignment dialog: the row and its two shown columns. */
struct ZuweisungsListenEintrag
{
    int ID = 0;
    QString A; ///< Nachname, RegNr or Bezeichnung
    QString B; ///< Vorname, RegLand or Identifikation
};
/**
 * The drivers (with the public cards), vehicles or devices of the tenant the assignment
 * dialog offers, restricted by the access list while it is active; none when they cannot be
 * read.
 */
std::vector<ZuweisungsListenEintrag> ZuweisungsListenEintraege(THvbConnection *connection,
                                                               ZuweisungsListe liste, int mandant,
                                                               const AccessListFilter &acl);
/** The check of the assignment dialog: one error at most, (390)/(391), (392), (229). */
QList<GeraeteFehler> checkAssignment(int bereich, bool stammsatzGewaehlt, bool geraetGewaehlt,
                                     const QString &bezeichnung);
