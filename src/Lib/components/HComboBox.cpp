#include "HComboBox.h"

SavedControlValue THComboBox::SavedValue() const
{
    SavedControlValue value;
    value.VString = currentText();
    value.VInteger = currentIndex();
    return value;
}

void THComboBox::RestoreSavedValue(const SavedControlValue *stored)
{
    if (stored) {
        if (isEditable())
            setEditText(stored->VString);
        else if (stored->VInteger >= -1 && stored->VInteger < count())
            setCurrentIndex(stored->VInteger);
    }
    Q_EMIT activated(currentIndex());
}
