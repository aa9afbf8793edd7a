#pragma once

// What the record editor of a stored chart disc reads, checks and writes, without a window: the
// selection lists, the driven kilometres, the remark split over two columns, the overlap check
// of driver and vehicle, the save of the header with the move of its activities in one
// transaction, and the lines of the change log.

#include "tu_SBKopf.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class THvbConnection;

namespace SBEdit {

/** One entry of a selection list: the row's ID, its tenant and the text columns by name. */
struct ListEntry
{
    int ID = 0;
    int Mandant = 0;
    QString Nachname, Vorname, Kartennummer; ///< cards
    QString RegNr, RegLand, VIN;             ///< vehicles (RegLand as its nation text)
    QString Name;                            ///< tenants
};

/** Fills the access-list placeholders of a card or vehicle select; unset: both are removed. */
using AccessListFilter = std::function<QString(const QString &sql)>;

/** The tenants by number. */
std::vector<ListEntry> readTenants(THvbConnection *connection);
/** The tenant's cards and every public card, by name key (the cards' access rule applied). */
std::vector<ListEntry> readDrivers(THvbConnection *connection, int mandant,
                                   const AccessListFilter &acl = {});
/** The tenant's vehicles by registration (the vehicles' access rule applied). */
std::vector<ListEntry> LeseFahrzeuge(THvbConnection *connection, int mandant,
                                     const AccessListFilter &acl = {});

/** "Nachname, Vorname (Kartennummer)" of a driver entry. */
QString FahrerText(const ListEntry &fahrer);
/** "RegLand RegNr (VIN)" of a vehicle entry. */
QString FahrzeugText(const ListEntry &fahrzeug);

/** "gef. KM": 0 while the end reading is below 1, else end minus begin. */
int GefahreneKM(int kmBeginn, int kmEnde);
/** The remark as the two columns hold it: characters 1-256 and 257-512. */
void splitRemark(const QString &bemerkung, QString &bemerkung1, QString &bemerkung2);

/** The kinds of the overlap check. */
enum class Pruefart { Fahrer = 1, Fahrzeug = 2 };

/**
 * The stored data of the driver (discs and digital days other than discs) or of the vehicle
 * (discs) that overlap the period [beginn, ende) given in UTC: a row overlaps when it begins
 * before the period ends and ends after it begins, so an identical period counts and one that
 * only touches it does not. The edited disc itself is left out. Each hit as "kind;ID" (1 disc
 * of the driver, 2 digital day, 3 disc of the vehicle); false when a select failed.
 */
bool SammleUeberschneidungen(THvbConnection *connection, Pruefart art, int mandant, int id,
                             double beginn, double ende, int eigeneId, QStringList &treffer,
                             QString *fehler = nullptr);

/** What the editor writes: the header as the fields hold it. */
struct TSchaublattAenderung
{
    int Mandant = 0;
    int ID_Karte = -1;
    int ID_Fahrzeug = -1;
    double Datum = 0;
    double Beginn = 0; ///< as shown (local time when `Lokal`)
    double Ende = 0;
    int KMBeginn = 0, KMEnde = 0, GefKM = 0, AusgewKM = 0;
    bool Team = false;
    QString Bemerkung;
    bool Lokal = false;
    QString Benutzer;
};

/** The outcome of a save: 0 saved, else the message number (421, 420 or 422) and its text. */
struct TSpeicherErgebnis
{
    int Meldung = 0;
    QString Text;
    TRecSBKopf Gespeichert; ///< the header as written (times as given)
};

/**
 * Saves the header `id` in one transaction: every field from `neu`, the change stamp, the
 * export marks reset, the picture and creation stamp as stored; when `tage` is not 0 the disc's
 * activities move by that many whole days. Any failure rolls the whole save back.
 */
TSpeicherErgebnis saveDisc(THvbConnection *connection, int id, const TSchaublattAenderung &neu,
                           int tage);

/** The texts the change log names besides the record values. */
struct TAenderungsTexte
{
    QString AlterFahrerText, AlterFahrzeugText; ///< as loaded
    QString NeuerNachname, NeuerVorname;        ///< of the chosen driver
    ListEntry NeuesFahrzeug;                    ///< the chosen vehicle
    QString NeuesDatumText;                     ///< the date as the field shows it
};

/** The change-log lines ("ALLGEMEIN", level 10) of a save, in their order. */
QStringList Aenderungsprotokoll(const TRecSBKopf &alt, const TRecSBKopf &neu,
                                const TAenderungsTexte &texte);

} // namespace SBEdit
