/*
 * Builds a disabled group of four read-only boxes and fills them with the creation and last-change
 * stamps of a record. BuildHolidayStamps hands the boxes out through a HolidayStampEdits, and
 * ShowHolidayStamps writes through the same pointers, so the group must be built first and still
 * exist when stamps are shown.
 */
#include "holiday_window_parts.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

QLineEdit *HolidayReadOnlyEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    return edit;
}

// Zero and negative values count as no stamp and give an empty text, so such a record shows an
// empty box and no date.
QString HolidayStampText(double wert)
{
    return wert > 0 ? DateTimeToQDateTime(wert).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                    : QString();
}

QGroupBox *BuildHolidayStamps(QWidget *parent, HolidayStampEdits &edits)
{
    auto *stempel = new QGroupBox(parent);
    stempel->setObjectName(QStringLiteral("gbStempel"));
    stempel->setEnabled(false);
    auto *raster = new QGridLayout(stempel);
    raster->addWidget(new QLabel(TranslateText(QStringLiteral("am")), stempel), 0, 1);
    raster->addWidget(new QLabel(TranslateText(QStringLiteral("von Benutzer")), stempel), 0, 2);
    raster->addWidget(new QLabel(TranslateText(QStringLiteral("Neuanlage")), stempel), 1, 0);
    raster->addWidget(new QLabel(TranslateText(QStringLiteral("Ltz. Änderung")), stempel), 2, 0);
    // The group is the parent of the boxes, so Qt deletes them with it; the pointers in edits must
    // not be used after that.
    edits.ErfDatum = HolidayReadOnlyEdit(stempel, "edErfDatum");
    edits.ErfBenutzer = HolidayReadOnlyEdit(stempel, "edErfBenutzer");
    edits.UpdDatum = HolidayReadOnlyEdit(stempel, "edUpdDatum");
    edits.UpdBenutzer = HolidayReadOnlyEdit(stempel, "edUpdBenutzer");
    raster->addWidget(edits.ErfDatum, 1, 1);
    raster->addWidget(edits.ErfBenutzer, 1, 2);
    raster->addWidget(edits.UpdDatum, 2, 1);
    raster->addWidget(edits.UpdBenutzer, 2, 2);
    return stempel;
}

void ShowHolidayStamps(const HolidayStampEdits &edits, double erfDatum, const QString &erfBenutzer,
                       double updDatum, const QString &updBenutzer)
{
    edits.ErfDatum->setText(HolidayStampText(erfDatum));
    edits.ErfBenutzer->setText(erfBenutzer);
    edits.UpdDatum->setText(HolidayStampText(updDatum));
    edits.UpdBenutzer->setText(updBenutzer);
}
