#pragma once

// The list of recorded driving-licence visual checks without a window: its checks, select,
// the user rule and the acceptance of the listed checks.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class THvbConnection;

/**
 * What the selection sheet asks for; a filter is set when its check box is enabled and ticked.
 * The tenant and user check boxes are enabled only for administrators (level 9000 or more).
 */
struct SichtkontrolleAuswahl
{
    int Benutzerstufe = 0;
    QString Login;
    int AktuellerMandant = 0;

    std::optional<int> Mandant;
    std::optional<QStringList> Benutzer;
    /** 0 only open checks, 1 only accepted ones. */
    std::optional<int> Umfang;
    std::optional<std::pair<double, double>> Zeitraum;
    /** 0 time, 1 tenant, 2 recording user, 3 driver. */
    int Sortierung = 0;
};

/** One listed check with its driver's name. */
struct SichtkontrolleZeile
{
    int ID = 0;
    /** The moment of the check (MomentDerPruefung). */
    double Datum = 0;
    int Mandant = 0;
    QString ErfBenutzer;
    QString RFID;
    QString Fahrer;
    QString Ident_Station;
    QString Bemerkung;
    int KZ_Akzeptiert = 0;
};

/**
 * The moment of a check as the list shows it: `Datum`, or, when it holds the day alone (as the
 * inspection writes it), the moment it was recorded that day (`ErfDatum`).
 */
double MomentDerPruefung(double datum, double erfasst);

/** The plausibility check: (337) and (050). Empty when the selection passes. */
QStringList checkLicenceCheckSelection(const SichtkontrolleAuswahl &auswahl);
/** The select; checks without a card row are never listed. */
QString SichtkontrolleSQL(const SichtkontrolleAuswahl &auswahl);
/**
 * The rule applied to each row: an administrator sees what the filters let through; anybody
 * else only the checks recorded under the own login in the own tenant.
 */
bool SichtkontrolleZeilePasst(const SichtkontrolleAuswahl &auswahl, const SichtkontrolleZeile &z);

/** A read of the selection: its record count and the rows that passed the user rule. */
struct SichtkontrolleErgebnis
{
    bool Ok = false;
    bool Abgebrochen = false;
    /** The record count of the select (before the user rule). */
    int Anzahl = 0;
    std::vector<SichtkontrolleZeile> Zeilen;
    QString Fehler;
};

/**
 * Reads the selection. `gezaehlt` (may be empty) gets the record count once the select is
 * open; `weiter` (may be empty) is asked before each row with the rows read so far and the
 * record count, and stops the read (Abgebrochen) by answering false.
 */
SichtkontrolleErgebnis
readLicenceChecks(THvbConnection *connection, const SichtkontrolleAuswahl &auswahl,
                  const std::function<void(int anzahl)> &gezaehlt,
                  const std::function<bool(int gelesen, int gesamt)> &weiter);
/** Reads the selection; nothing on failure (the engine's text in `fehler`). */
std::optional<std::vector<SichtkontrolleZeile>>
readLicenceChecks(THvbConnection *connection, const SichtkontrolleAuswahl &auswahl,
                  QString *fehler = nullptr);
/**
 * Marks the checks accepted (9) by `login` at `jetzt`; their other columns keep their values.
 * A check that cannot be updated stays open and the others are still marked. Returns the
 * count marked.
 */
int AkzeptiereSichtkontrollen(THvbConnection *connection, const std::vector<int> &ids,
                              const QString &login, double jetzt);

/**
 * The period of the tenant's unaccepted driving-licence visual checks entered by the user;
 * false when there are none.
 */
bool FSSichtkontrolleZeitraum(THvbConnection *connection, int mandant, const QString &benutzer,
                              double &von, double &bis);
