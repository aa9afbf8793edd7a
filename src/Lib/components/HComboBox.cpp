#include "HComboBox.h"

void THComboBox::RestoreSavedValue(const QString &value)
{
    const int index = findText(value);
    if (index >= 0)
        setCurrentIndex(index);
    else if (isEditable())
        setEditText(value);
}
