#pragma once

#include "ruleset_edit.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class THvbConnection;

/** Counts of an export: rule sets, positions and position records written. */
struct TAZKExportErgebnis
{
    bool Ok = false;
    QList<TAZKMeldung> Fehler;
    int Vorschriften = 0; // or infringement texts
    int Parameter = 0;
    int Gesamt = 0;
    QString Datei; // the file written (the encrypted one when encrypted)
};

/** Counts of an import per row ("Neu", "Update") and column (rule sets or texts, parameters). */
struct TAZKImportErgebnis
{
    bool Importiert = false; // the whole file was read
    QList<TAZKMeldung> Fehler;
    std::array<int, 2> Neu{};
    std::array<int, 2> Update{};
    QStringList Logbuch; // lines for the logbook area of the import
    int NeuGesamt() const { return Neu[0] + Neu[1]; }
    int UpdateGesamt() const { return Update[0] + Update[1]; }
};

/**
 * Writes the stored positions of all rule sets (or of the chosen numbers) and the parameter
 * catalogue into "DROVANA_02044.xml" in the folder; with encryption into "_DROVANA_02044.xml"
 * and the plain file removed.
 */
TAZKExportErgebnis ExportRuleSets(THvbConnection *connection, const QString &ordner,
                                  const QStringList &auswahl, bool verschluesseln);

/**
 * Reads a rule-set file into the database. Scope 0 inserts what is missing, 1 updates what
 * exists, 2 replaces every rule set, position and catalogue row. The file is checked whole
 * before anything is written, and the run is one transaction: a file that is no rule-set file
 * changes nothing. A name beginning with "_" is decrypted first; the working copies go into
 * the work folder and are removed afterwards.
 */
TAZKImportErgebnis ImportRuleSets(THvbConnection *connection, const QString &datei, int umfang,
                                  const QString &arbeitsordner);

/** Writes every text of the language (infringement texts and parameter names). */
TAZKExportErgebnis ExportTexts(THvbConnection *connection, const QString &ordner, int sprachcode,
                               bool verschluesseln);

/** Reads a text file: infringement texts and/or parameter names, checked whole first. */
TAZKImportErgebnis ImportTexts(THvbConnection *connection, const QString &datei, bool verstosstexte,
                               bool parametertexte, int sprachcode, const QString &arbeitsordner);

/** One record of a rule-set file; -1 and empty texts mean "keep the stored value". */
struct TVorschriftSatz
{
    int Satzart = 0;
    QString UA;
    QString UABez;
    int UATyp = -1;
    int KennNr = -1;
    double UAWert = -1;
    double UAToleranz = -1;
    int UAPruefung = -1;
    int UATolTyp = -1;
    int UAAktiv = -1;
};

/** One record of a text file. */
struct TTextSatz
{
    QString Programm;
    int SA = 0;
    int UATyp = -1;
    int Sprachcode = -1; // -1: the field is missing
    int KennNr = -1;
    QString Text, Bez, Rechtsnorm, EUCode, LaenderCode, Artikel, Baustein;
    int StatistikKz = -1, BussgeldKz = -1, VerstossKz = -1;
    int KZTyp = -1, TypToleranz = -1, TypPruefung = -1;
};

/**
 * Reads and checks a rule-set file completely: false with the message (343) or (344) when it
 * cannot be read, a record is no rule-set record or a field is missing or unreadable.
 */
bool ReadRuleSetFile(const QString &datei, QList<TVorschriftSatz> &saetze, TAZKMeldung &fehler);
/** Reads and checks a text file completely, as ReadRuleSetFile. */
bool ReadTextFile(const QString &datei, QList<TTextSatz> &saetze, TAZKMeldung &fehler);
