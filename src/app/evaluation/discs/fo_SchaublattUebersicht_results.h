#pragma once

// The check results of the disposition overview without widgets: the rule-set parameters a
// check needs, the infringement texts, the 16 cells of a result row and the activity row a
// result points to.

#include "tu_AZK.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class THvbConnection;

/**
 * Reads the parameter rows of the daily and the weekly rule set with their rule-set type and
 * working-time flag. False with the statement's error text when the rows cannot be read; an
 * empty list is no failure of the read, but the caller reports it (no silent empty check).
 */
bool LeseUAParameter(THvbConnection *connection, const QString &uanrTag, const QString &uanrWoche,
                     std::vector<TObjUW> &liste, QString *error = nullptr);

/** An active rule set as the rule-set choices offer it. */
struct Regelwerk
{
    QString UANr;
    QString Bez;
    int UATyp = 0;
    int KZAZG = 0;
};

/** The active rule sets in number order; false with the error text when they cannot be read. */
bool readRuleSets(THvbConnection *connection, std::vector<Regelwerk> &liste,
                  QString *error = nullptr);

/** One line of the infringement texts (record kind 10) of one language. */
struct VerstossText
{
    int Satzart = 0;
    int TextNr = 0;
    int UATyp = 0;
    QString Text, Text2, Rechtsnorm, EUCode, LaenderCode, Artikel;
};

/** Reads the infringement texts of a language; false with the error text on failure. */
bool LeseTexte(THvbConnection *connection, int sprachcode, std::vector<VerstossText> &texte,
               QString *error = nullptr);

/** The first text, "~" and the second when the second is not empty and differs. */
QString VerbindeTexte(const QString &erster, const QString &zweiter);

/** The rule-set type of a rule set; 2 when it is unknown. */
using UATypLookup = std::function<int(const QString &uanr)>;

/**
 * The 16 cells of the result row of a check result (surname~first name, week, weekday, begin,
 * weekday, end, target, value, deviation, team, "x", note, legal reference, EU code~article,
 * rule set, registration); none for a result that is no infringement.
 */
std::optional<QStringList> VerstossZeile(const TObjUniEreignis &ergebnis,
                                         const std::vector<VerstossText> &texte,
                                         const UATypLookup &uaTyp);

/** An activity row as the result's double click compares it. */
struct AktivitaetsZeile
{
    QString Nachname;
    QString Vorname;
    QString Datum; // dd.MM.yy
    QString Von;   // HH:mm
};

/**
 * The activity row of a result: the rows of the driver's day are visited in time order (from
 * the last grid row up in descending display order); every match is taken, and the walk ends at
 * the first match that begins at or after the result. -1 when none matches.
 */
int findActivity(const std::vector<AktivitaetsZeile> &zeilen, bool absteigend,
                 const QString &nachname, const QString &vorname, TDateTime beginn);
