#pragma once

// The statistics grid of the import windows: rows "Neu", "Update", "Gesamt" by two columns of
// counts and their sum.

#include <array>

class QGroupBox;
class QLineEdit;
class QString;
class QWidget;
struct TAZKImportErgebnis;

using ImportStatistikFelder = std::array<std::array<QLineEdit *, 3>, 3>;

/** Builds the disabled group "Statistik" with the nine count edits. */
QGroupBox *buildImportStatistics(QWidget *parent, const QString &spalte0, const QString &spalte1,
                                 ImportStatistikFelder &felder);
/** Writes the counts of a run (zero for a null result). */
void showImportStatistics(ImportStatistikFelder &felder, const TAZKImportErgebnis *ergebnis);
