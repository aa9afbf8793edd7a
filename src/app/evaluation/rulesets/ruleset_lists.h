#pragma once

#include <QList>
#include <QString>

class THvbConnection;

/** A rule set as the choice lists show it. */
struct RuleSetEntry
{
    QString UANr;
    QString Bez;
    int UATyp = 0;
};

/** Every rule set, by number (number and stored name). */
QList<RuleSetEntry> AllRuleSets(THvbConnection *connection);

/**
 * The active rule sets by number. Outside the default language the name is the one of the
 * language (its number), where the rule set has one, else the stored name.
 */
QList<RuleSetEntry> ActiveRuleSets(THvbConnection *connection, bool defaultLanguage,
                                   int languageNumber);

/**
 * The statement of the rule-set overview: ID, UANr, KZAktiv, Bez and Kommentar, with the names
 * of the language (parameter :Sprachcode) outside the default language, `where` appended, and
 * ordered by the search column (0 number, 1 name, 2 comment), optionally descending.
 */
QString RuleSetOverviewSql(bool defaultLanguage, int searchColumn, bool descending,
                           const QString &where);

/** The column a search in the overview compares (0 number, 1 name, 2 comment). */
QString RuleSetSearchColumn(bool defaultLanguage, int searchColumn);
