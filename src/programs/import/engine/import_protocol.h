#pragma once

#include "un_ImpEinstellungen.h"

#include <QString>
#include <QStringList>

/** The longest protocol line shown or saved, in characters; a longer one is cut. */
inline constexpr qsizetype ProtokollZeileMax = 1000;
/** The longest protocol file the window reads back, in bytes. */
inline constexpr qint64 ProtokollDateiMax = qint64(16) << 20;

/**
 * The lines as the protocol shows and saves them: each cut to ProtokollZeileMax characters,
 * a cut line ending in " ... (n Zeichen)" with its whole length.
 */
QStringList BegrenzteProtokollzeilen(const QStringList &zeilen);

/** The texts of the settings' choices, translated (an unknown value gives an empty text). */
QString MandantAusText(int mandant);
QString VarianteText(int variante);
QString ModusText(int modus);
QString DateiStatusText(int status);

/** A protocol line: the label padded with "." to 35 characters, ": " and the value. */
QString ProtokollLabel(const QString &label, const QString &wert);

/** What the head of a check run's protocol tells besides the settings. */
struct ProtokollKopfDaten
{
    QString Fenstertitel;
    TDateTime Jetzt = 0;
    QString Benutzer;
    QString Nachname;
    QString Vorname;
    /** The database as the data module names it (folder and file, or server and name). */
    QString Datenbank;
    QString Programmversion;
    int DBVersion = -1;
    TRecImpEinstellungen Einstellungen;
    /** The caption of the tenant box and the tenant chosen there. */
    QString MandantLabel;
    int MandantNummer = 0;
    QString MandantName;
};

/** The head of the protocol that a check run starts with. */
QStringList ProtokolliereKopf(const ProtokollKopfDaten &daten);

/**
 * The import folder: the folder of folder mode, else the folder of the current variant's
 * file; with a trailing "/".
 */
QString GetImportVerzeichnis(const TRecImpEinstellungen &einstellungen);

/** The files of a run: every "*.txt" of the folder, or the variant's one file. */
QStringList GetImportDateien(const TRecImpEinstellungen &einstellungen);

/**
 * Saves the protocol (when it holds lines) as "DROVANA_IMP_<moment>.LOG" into the import
 * folder, or into the program folder when that fails; an existing file is never replaced.
 * The saved path, or empty.
 */
QString SpeichereProtokoll(const QStringList &protokoll, const TRecImpEinstellungen &einstellungen,
                           const QString &programmOrdner, TDateTime jetzt);
