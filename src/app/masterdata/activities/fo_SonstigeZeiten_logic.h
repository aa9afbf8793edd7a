#pragma once

// The other-times windows without a window: the checks of one entry against the day's list, the
// card's chart discs and its tachograph days, the building of the entry's record, and the copy
// of a stored day to a range of other days.

#include "tu_KartenZusatz.h" // TRecSonstigeZeiten

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

class THvbConnection;
class TObjSonstigeZeiten;

/** The entry as the edit dialog holds it: times of day as entered, the chosen group. */
struct SonstigeZeitEingabe
{
    TDateTime Tag = 0;    ///< the day (date part used)
    TDateTime Beginn = 0; ///< time of day
    TDateTime Ende = 0;   ///< time of day; 00:00 stands for the end of the day
    int Zeitgruppe = -1;  ///< -1 when no group is chosen
    QString Bemerkung1;
    QString Bemerkung2;
};

/** One finding of the checks: the numbered message's text and the control to focus. */
struct SonstigeZeitMeldung
{
    int Nummer = 0;
    QString Text;
    QString Feld;
};

/** The begin's time of day cut to the minute. */
TDateTime SonstigeZeitBeginn(TDateTime beginn);
/** The end rule: 00:00 becomes 23:59:59.999; then cut to the minute (so 23:59). */
TDateTime SonstigeZeitEnde(TDateTime ende);
/** The entry's duration as the dialog shows it: end minus begin cut to the minute; -1 when the
 * end lies before the begin. */
TDateTime SonstigeZeitDauer(TDateTime beginn, TDateTime ende);

/**
 * Whether a chart disc of the tenant's card shares time with the period vonUtc..bisUtc (UTC):
 * the disc begins before the period ends and ends after it begins.
 */
bool SonstigeZeitUeberSchaublatt(THvbConnection *connection, int mandant, int karte,
                                 TDateTime vonUtc, TDateTime bisUtc);
/** The same for the card's tachograph days (every record kind but 400). */
bool SonstigeZeitUeberTage(THvbConnection *connection, int mandant, int karte, TDateTime vonUtc,
                           TDateTime bisUtc);

/**
 * The checks of the edit dialog in modes 0 to 2, in their order: (084) begin after end, else
 * (157) an overlap with another entry of the list, a chart disc or a tachograph day (the local
 * entry compared in UTC); then (156) without a group. Empty when the entry passes.
 */
std::vector<SonstigeZeitMeldung> checkOtherTime(THvbConnection *connection,
                                                const TObjSonstigeZeiten &liste, int index,
                                                int mandant, int karte,
                                                const SonstigeZeitEingabe &eingabe);

/** The record the dialog stores: the base record (tenant, card, day) with the entry's values. */
TRecSonstigeZeiten makeOtherTime(const TRecSonstigeZeiten &basis,
                                 const SonstigeZeitEingabe &eingabe, const QString &benutzer);

/** Whether the card has any Tage row on the day (any record kind and tenant). */
bool HatTageseintrag(THvbConnection *connection, int karte, QDate tag, bool *fehler = nullptr);

struct SonstigeZeitenKopie
{
    int Geschrieben = 0;   ///< days saved
    int Uebersprungen = 0; ///< qualifying days that had a Tage row already
    int Fehlgeschlagen = 0;
    QString Fehler; ///< the text of the first failure
};

/**
 * Copies the list held by the object to every qualifying day from von to bis: Monday to
 * Friday, Saturdays and Sundays only when asked for, never a day with any Tage row of the card.
 * The object's day is set back to originalTag afterwards.
 */
SonstigeZeitenKopie copyOtherTimes(THvbConnection *connection, TObjSonstigeZeiten &liste, QDate von,
                                   QDate bis, bool mitSamstag, bool mitSonntag,
                                   TDateTime originalTag);
