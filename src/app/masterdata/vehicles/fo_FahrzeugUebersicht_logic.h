#pragma once

// The vehicle master data without a window: the overview's search columns and select, the
// edit dialog's checks of a new vehicle, the refusal to delete a vehicle with archived data,
// the marks of a manual change and the texts of the origin codes.

#include "master_record_common.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class AccessListFilter;
class tuStrukturBaum;
struct TRecEinstellungenSV;
class THvbConnection;
struct TRecFahrzeuge;

/** One search column of the vehicle overview. */
using FahrzeugSuchfeld = OverviewSearchColumn;

/** The four search columns: 0 VIN, 1 registration nation, 2 plate, 3 search field. */
const FahrzeugSuchfeld &GetFahrzeugSuchfeld(int index);
/** The search column of a grid column (0 to 3), -1 for none. */
int FahrzeugSuchfeldDerSpalte(int spalte);

/**
 * Chooses a search column: the current one again switches between ascending and descending,
 * another one starts ascending with its kind and column.
 */
void chooseVehicleSearchField(OverviewSearch &suche, int index);

/**
 * The overview's select of the tenant's vehicles with the search condition, the order of the
 * search column and the vehicles of the user's organisation units only (object type 3, right
 * 10 of group 110).
 */
QString FahrzeugUebersichtSQL(const QString &where, int suchfeld, bool absteigend,
                              const AccessListFilter &acl);

/** An input error: the message number and the field to focus. */
struct FeldFehler
{
    int Nummer = 0;
    QString Feld;
    bool operator==(const FeldFehler &) const = default;
};

/**
 * The checks of a new or copied vehicle: VIN missing (052) or taken in the tenant (053), plate
 * missing (054) or taken with the same nation, blanks around the plate not counting (055).
 */
QList<FeldFehler> checkNewVehicle(THvbConnection *connection, int mandant, const QString &vin,
                                  int regLand, const QString &regNr);

/** The refusal to delete a vehicle: 176 days, 210 chart discs, 211 both; 0 allowed. */
int FahrzeugLoeschSperre(bool hatTage, bool hatSchaublaetter);

/** A manual change: change time and user, origin 9 and every export marker back to 0. */
void markManualChange(TRecFahrzeuge &rec, const QString &benutzer, double jetzt);
/** A manual creation: creation and change time and user, origin 9. */
void markManualCreation(TRecFahrzeuge &rec, int mandant, const QString &benutzer, double jetzt);

/**
 * The translated text of an origin code (1 to 13); code 0 is empty for a creation and
 * "keine Änderung" for a change, code 10 and unknown codes empty.
 */
QString HerkunftText(int code, bool aenderung);

/**
 * The date "am" of the vehicle status: out of service (1) keeps a date or takes today, active
 * (0) has none.
 */
double KfzStatusDatumFuer(int kfzStatus, double datum, double heute);

/**
 * What the user may do with one vehicle, from the rights of the organisation units it belongs
 * to (method 110): 30 edit its data, 20 create, 40 delete, 200 show its archived data. Without
 * an active structure everything is allowed.
 */
struct FahrzeugRechte
{
    bool Bearbeiten = true;
    bool Neu = true;
    bool Loeschen = true;
    bool ArchivAnzeigen = true;
};
FahrzeugRechte readVehicleRights(tuStrukturBaum &baum, int benutzerId, int fahrzeugId);

/** One field of "Erweiterte Gruppierung" (Abteilung, Kostenstelle, Hauptgruppe, Untergruppe). */
struct GruppierungsFeld
{
    bool Sichtbar = true;
    QString Label;
    QString Text;
};
/**
 * The four fields for a vehicle on a structure path (unit names from the top unit down): field
 * n takes the name of level n as its label and the path's unit at level n as its text; a level
 * beyond the configured levels or the path stays hidden. An empty path keeps the labels and
 * the vehicle's own values.
 */
std::array<GruppierungsFeld, 4> StrukturGruppierung(const QStringList &pfad,
                                                    const TRecEinstellungenSV &sv,
                                                    const std::array<QString, 4> &labels,
                                                    const std::array<QString, 4> &eigene);
