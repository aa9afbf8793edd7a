#pragma once

// The status inputs of a tenant's vehicles without a window: the list's select and rows, and the
// serial change of the inputs with its protocol.

#include "tu_Mandant.h" // TRecKfzStatusRef

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class AccessListFilter;
class THvbConnection;

/** The vehicle columns the list filters by, in the order of the window's check boxes. */
QStringList KfzStatusEditGruppenFelder();

/** What the status-input list shows: the tenant, the sort order and the ticked group values. */
struct KfzStatusEditAuswahl
{
    int Mandant = 0;
    /** 0 by plate, 1 by VIN, 2 by match code. */
    int Sortierung = 0;
    /** A value for each ticked box, in the order of KfzStatusEditGruppenFelder. */
    std::array<std::optional<QString>, 7> Gruppen;
};

/** The select of the listed vehicles, the access list filled in for the user. */
QString KfzStatusEditSQL(const KfzStatusEditAuswahl &auswahl, const AccessListFilter &acl);

/** Reads the status-input list: one row of 16 cells per vehicle. */
class KfzStatusEditListe
{
public:
    explicit KfzStatusEditListe(THvbConnection *connection);

    /** Asked before each row; true stops the reading. */
    std::function<bool()> Abbrechen;
    /** Told the number of selected vehicles, then the share done in percent. */
    std::function<void(int anzahl)> Anzahl;
    std::function<void(int prozent)> Fortschritt;

    /** False when the select failed (Fehler says why). */
    bool Run(const KfzStatusEditAuswahl &auswahl, const AccessListFilter &acl);
    /** The three cells of one status input of a vehicle (Satzart 1). */
    QStringList StatusZellen(int idFahrzeug, int statusNr);

    std::vector<QStringList> Zeilen;
    bool Abgebrochen = false;
    QString Fehler;

private:
    THvbConnection *m_connection;
};

/** Deletes both status inputs of the tenant's vehicle with this VIN; false when that failed. */
bool deleteVehicleStatusConfiguration(THvbConnection *connection, int mandant, const QString &vin);

/** The serial change of status inputs: one vehicle at a time, each written to the protocol. */
class KfzStatusSerienUpdate
{
public:
    explicit KfzStatusSerienUpdate(THvbConnection *connection);

    /**
     * Sets the two status inputs of the tenant's vehicle with this VIN and writes the old and
     * the changed inputs to the protocol. True when the vehicle counts as updated: it was found
     * and its second input was saved.
     */
    bool updateVehicle(int mandant, const QString &vin, const TRecKfzStatusRef &status1,
                       const TRecKfzStatusRef &status2, QStringList &protokoll);

private:
    /** The protocol lines of one status input: heading, active, and its binding. */
    QStringList statusZeilen(const TRecKfzStatusRef &ref);

    THvbConnection *m_connection;
};
