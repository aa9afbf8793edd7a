#pragma once

// What the holiday windows share: read-only boxes, the text of a record stamp and the group of
// the creation and last-change stamps.

#include <QString>

class QGroupBox;
class QLineEdit;
class QWidget;

/** A read-only line edit with its object name. */
QLineEdit *HolidayReadOnlyEdit(QWidget *parent, const char *name);
/** "dd.MM.yyyy hh:mm:ss" of a stamp, empty for none. */
QString HolidayStampText(double wert);

/** The boxes of a record's creation and last change (edErfDatum, edErfBenutzer, ...). */
struct HolidayStampEdits
{
    QLineEdit *ErfDatum = nullptr;
    QLineEdit *ErfBenutzer = nullptr;
    QLineEdit *UpdDatum = nullptr;
    QLineEdit *UpdBenutzer = nullptr;
};

/**
 * The disabled group "gbStempel": the columns "am" and "von Benutzer", the rows "Neuanlage" and
 * "Ltz. Änderung" with their read-only boxes.
 */
QGroupBox *BuildHolidayStamps(QWidget *parent, HolidayStampEdits &edits);
/** Shows a record's stamps in the boxes. */
void ShowHolidayStamps(const HolidayStampEdits &edits, double erfDatum, const QString &erfBenutzer,
                       double updDatum, const QString &updBenutzer);
