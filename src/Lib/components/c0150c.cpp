#include "c0150c.h"

#include "tu_hcomplib_text.h"

#include <QButtonGroup>
#include <QGridLayout>

THCheckBox::THCheckBox(QWidget *parent) : QCheckBox(parent)
{
    resize(97, 17);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QCheckBox::stateChanged, this, [this](int) {
        if (!m_silent)
            Q_EMIT Click();
    });
}

void THCheckBox::SetProgChecked(bool checked)
{
    m_silent = true;
    setChecked(checked);
    m_silent = false;
}

void THCheckBox::SetPropertyValue(int value)
{
    m_silent = true;
    setCheckState(value == 2 && isTristate() ? Qt::PartiallyChecked
                  : value != 0               ? Qt::Checked
                                             : Qt::Unchecked);
    m_silent = false;
}

THRadioGroup::THRadioGroup(QWidget *parent) : QGroupBox(parent)
{
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    m_layout = new QGridLayout(this);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int) { Q_EMIT Click(); });
}

void THRadioGroup::SetItems(const QStringList &items)
{
    m_items = items;
    Rebuild();
}

void THRadioGroup::SetColumns(int columns)
{
    m_columns = std::max(columns, 1);
    Rebuild();
}

void THRadioGroup::Rebuild()
{
    const int chosen = ItemIndex();
    for (QAbstractButton *b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    const int perColumn = (int(m_items.size()) + m_columns - 1) / m_columns;
    for (int i = 0; i < m_items.size(); ++i) {
        auto *button = new QRadioButton(TranslateText(m_items[i]), this);
        m_group->addButton(button, i);
        m_layout->addWidget(button, perColumn > 0 ? i % perColumn : 0,
                            perColumn > 0 ? i / perColumn : 0);
    }
    SetItemIndex(chosen);
}

int THRadioGroup::ItemIndex() const
{
    return m_group ? m_group->checkedId() : -1;
}

void THRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton *b = m_group->button(index)) {
        b->setChecked(true);
        return;
    }
    if (QAbstractButton *checked = m_group->checkedButton()) {
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

QRadioButton *THRadioGroup::Button(int index) const
{
    return qobject_cast<QRadioButton *>(m_group->button(index));
}

SavedControlValue THCheckBox::SavedValue() const
{
    SavedControlValue value;
    value.VBoolean = isChecked();
    value.VInteger = int(checkState());
    return value;
}

void THCheckBox::RestoreSavedValue(const SavedControlValue *stored)
{
    if (stored)
        SetPropertyValue(stored->VInteger >= 0 ? stored->VInteger : int(stored->VBoolean));
    // The window's click handler runs once more, with or without a stored value.
    Q_EMIT Click();
}

SavedControlValue THRadioButton::SavedValue() const
{
    SavedControlValue value;
    value.VBoolean = isChecked();
    value.VInteger = isChecked() ? 1 : 0;
    return value;
}

void THRadioButton::RestoreSavedValue(const SavedControlValue *stored)
{
    if (stored)
        setChecked(stored->VBoolean);
}

SavedControlValue THRadioGroup::SavedValue() const
{
    SavedControlValue value;
    value.VInteger = ItemIndex();
    return value;
}

void THRadioGroup::RestoreSavedValue(const SavedControlValue *stored)
{
    if (stored && stored->VInteger >= -1 && stored->VInteger < int(m_items.size()))
        SetItemIndex(stored->VInteger);
    Q_EMIT Click();
}
