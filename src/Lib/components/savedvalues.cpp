/*
 * Moves the state of input widgets into a SavedControlValue and back. Both directions ask the
 * SavedValueControl interface first and then test the same standard Qt types, so each type must be
 * written to and read from the same field. IsSavePropertyMarked tells whether a widget is marked
 * for saving; the other two functions do not check that mark themselves.
 */
#include "savedvalues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVariant>
#include <QWidget>

bool IsSavePropertyMarked(const QWidget *widget)
{
    if (!widget)
        return false;
    if (const auto *control = dynamic_cast<const SavedValueControl *>(widget))
        return control->SaveProperty();
    // A widget without this property yields an invalid QVariant, which converts to false, so
    // saving has to be switched on explicitly.
    return widget->property("SaveProperty").toBool();
}

std::optional<SavedControlValue> SaveControlValue(const QWidget *widget)
{
    if (!widget)
        return std::nullopt;
    // Must precede the Qt types: a control derived from, say, QLineEdit would otherwise lose its
    // own way of saving.
    if (const auto *control = dynamic_cast<const SavedValueControl *>(widget))
        return control->SavedValue();
    SavedControlValue value;
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        value.VString = edit->text();
    } else if (const auto *box = qobject_cast<const QCheckBox *>(widget)) {
        value.VBoolean = box->isChecked();
    } else if (const auto *radio = qobject_cast<const QRadioButton *>(widget)) {
        value.VBoolean = radio->isChecked();
    } else if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
        // Both are kept because the restore prefers the text and needs the index as a fallback.
        value.VString = combo->currentText();
        value.VInteger = combo->currentIndex();
    } else if (const auto *spin = qobject_cast<const QSpinBox *>(widget)) {
        value.VInteger = spin->value();
    } else if (const auto *dspin = qobject_cast<const QDoubleSpinBox *>(widget)) {
        value.VDouble = dspin->value();
    } else if (const auto *zeit = qobject_cast<const QDateTimeEdit *>(widget)) {
        // Date, time and date-time edits: the value as ISO 8601 text.
        value.VString = zeit->dateTime().toString(Qt::ISODateWithMs);
    } else {
        // Tells an unsupported widget apart from one with an empty value.
        return std::nullopt;
    }
    return value;
}

// A null stored value means there is nothing to restore: the standard widgets keep their state,
// while a SavedValueControl gets the null and decides itself. The result says whether the type is
// supported, not whether a value was applied.
bool RestoreControlValue(QWidget *widget, const SavedControlValue *stored)
{
    if (!widget)
        return false;
    if (auto *control = dynamic_cast<SavedValueControl *>(widget)) {
        control->RestoreSavedValue(stored);
        return true;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        if (stored)
            edit->setText(stored->VString);
    } else if (auto *box = qobject_cast<QCheckBox *>(widget)) {
        if (stored)
            box->setChecked(stored->VBoolean);
        // The window's click handler sees the restored state once, row or not.
        Q_EMIT box->clicked(box->isChecked());
    } else if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
        if (stored)
            radio->setChecked(stored->VBoolean);
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        // Stored text B with index 1 in a list that is now A, X, B selects index 2; if B is gone,
        // index 1 is taken, thus X. Index -1 restores an empty selection.
        if (stored) {
            // A list filled from data can have changed since the value was stored: the entry
            // with the stored text is taken, the stored index only when no entry has that text.
            const int byText = stored->VString.isEmpty() ? -1 : combo->findText(stored->VString);
            if (combo->isEditable())
                combo->setEditText(stored->VString);
            else if (byText >= 0)
                combo->setCurrentIndex(byText);
            else if (stored->VInteger >= -1 && stored->VInteger < combo->count())
                combo->setCurrentIndex(stored->VInteger);
        }
        // Setting the index or text in code does not emit activated, so it is sent here, also
        // without a stored value.
        Q_EMIT combo->activated(combo->currentIndex());
    } else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
        if (stored)
            spin->setValue(stored->VInteger);
    } else if (auto *dspin = qobject_cast<QDoubleSpinBox *>(widget)) {
        if (stored)
            dspin->setValue(stored->VDouble);
    } else if (auto *zeit = qobject_cast<QDateTimeEdit *>(widget)) {
        // The format must match the one used for saving. Text that does not parse gives an invalid
        // date, and the widget keeps its value.
        const QDateTime wert =
            stored ? QDateTime::fromString(stored->VString, Qt::ISODateWithMs) : QDateTime();
        if (wert.isValid())
            zeit->setDateTime(wert);
    } else {
        return false;
    }
    return true;
}
