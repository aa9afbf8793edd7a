#pragma once

// Saved control values: the interface through which a control marked with SaveProperty gives
// the value the base form stores per user and window, and takes it back when the window opens
// again. The controls of the component library implement it; plain Qt controls marked with the
// dynamic property "SaveProperty" are served by the functions below as well.

#include <QString>

#include <optional>

class QWidget;

/** The value of one control as it is kept in a row of table Properties. */
struct SavedControlValue
{
    QString VString;
    int VInteger = -1;
    double VDouble = 0;
    bool VBoolean = false;
};

/**
 * Implemented by every control whose value the base form may save: text, number, date and
 * time edits, check boxes, radio controls and combo boxes. The form asks only marked controls
 * (SaveProperty true) and calls RestoreSavedValue once before it is first shown.
 */
class SavedValueControl
{
public:
    virtual ~SavedValueControl() = default;

    /** Whether the window stores this control's value (the published flag SaveProperty). */
    virtual bool SaveProperty() const = 0;
    virtual void SetSaveProperty(bool on) = 0;

    /** The control's current value; fields the control does not use keep their defaults. */
    virtual SavedControlValue SavedValue() const = 0;

    /**
     * Takes a stored value back; stored is null when no row exists, and the control then keeps
     * its designed value. Whatever the control does afterwards with or without a row (a check
     * box calls its click handler once more, a combo box its change handler) happens here too.
     */
    virtual void RestoreSavedValue(const SavedControlValue *stored) = 0;
};

/**
 * Whether the widget's value is to be saved: a SavedValueControl by its SaveProperty(), any
 * other widget by its dynamic property "SaveProperty".
 */
bool IsSavePropertyMarked(const QWidget *widget);

/**
 * The value to store of a marked widget: a SavedValueControl by its own rule; a line edit its
 * text, a check box or radio button its state, an editable combo box text and index, any other
 * combo box its index (and text), a spin box its value, a date or time edit its value as
 * ISO 8601 text. Nothing for widgets of other kinds.
 */
std::optional<SavedControlValue> SaveControlValue(const QWidget *widget);

/**
 * Gives a stored value (or none) back to a widget by the same rules (a non-editable combo box
 * takes the entry with the stored text, the stored index only when no entry has that text);
 * false when the widget is of no known kind. A check box restored this way reports clicked once
 * afterwards, a combo box activated, with or without a row, as the window's handlers expect.
 */
bool RestoreControlValue(QWidget *widget, const SavedControlValue *stored);
