#pragma once

// Where the edits read their date, time and decimal layout: the settings file of the
// components and its section SYSTEM.

#include "C1050C_textengine.h"

#include <QString>

/**
 * The settings file of the edits: "drovana.ini" in the program folder when the program's path
 * holds "DROVANA" (in any case), otherwise the family settings file "VELMORA32.INI". A name set
 * with SetComponentIniName (tests, a program started with another file) comes first.
 */
QString GetComponentIniName();
/** Replaces the settings file of the edits; empty goes back to the rule above. */
void SetComponentIniName(const QString &fileName);

/**
 * The keys DatumFormat, TrennerDatum, TrennerZeit, TrennerDatumZeit and TrennerDezimal of the
 * section SYSTEM (section and keys compared ignoring case); missing keys stay empty.
 */
EditFormatSettings ReadEditFormatSettings(const QString &fileName);

/** A source that reads the settings file of the edits each time it is asked. */
EditFormatSource ComponentFormatSource();
