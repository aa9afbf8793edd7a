#pragma once

// Where the edits read their date, time and decimal layout: the settings file of the
// components and its section SYSTEM.

#include "C1050C_textengine.h"

#include <QString>

/**
 * The settings file of the edits: the suite's settings file ("drovana.ini" beside the program,
 * or the file named by /INI=; GetIniFileName of the base library).
 */
QString GetComponentIniName();
/** Replaces the settings file (of the whole process); empty goes back to the default. */
void SetComponentIniName(const QString &fileName);

/**
 * The keys DatumFormat, TrennerDatum, TrennerZeit, TrennerDatumZeit and TrennerDezimal of the
 * section SYSTEM (section and keys compared ignoring case); missing keys stay empty.
 */
EditFormatSettings ReadEditFormatSettings(const QString &fileName);

/** A source that reads the settings file of the edits each time it is asked. */
EditFormatSource ComponentFormatSource();
