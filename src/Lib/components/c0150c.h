#pragma once

// The check box, radio button and radio group of the component library: the platform controls
// with the flag that asks the base form to save and restore their value per user and window,
// and a check box that can be set without raising its click.

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>

#include "savedvalues.h"

class QButtonGroup;
class QGridLayout;

/** Check box: `ProgChecked` sets the state silently; `Click` follows clicks and `SetChecked`. */
class THCheckBox : public QCheckBox, public SavedValueControl
{
    Q_OBJECT
public:
    explicit THCheckBox(QWidget *parent = nullptr);

    bool SaveProperty() const override { return m_save; }
    void SetSaveProperty(bool on) override { m_save = on; }
    SavedControlValue SavedValue() const override;
    void RestoreSavedValue(const SavedControlValue *stored) override;

    /** True when the state is on. */
    bool ProgChecked() const { return isChecked(); }
    /** Sets on or off without raising `Click`. */
    void SetProgChecked(bool checked);
    /** Sets on or off and raises `Click` when the state changes (the Checked property). */
    void SetChecked(bool checked) { setChecked(checked); }

    /** The saved value: the state as 0 off, 1 on, 2 grayed. */
    int PropertyValue() const { return int(checkState()); }
    void SetPropertyValue(int value);

Q_SIGNALS:
    /** The click event: the state changed by the user or through SetChecked. */
    void Click();

private:
    bool m_silent = false;
    bool m_save = false;
};

/** Radio button with the saved-value flag. */
class THRadioButton : public QRadioButton, public SavedValueControl
{
    Q_OBJECT
public:
    explicit THRadioButton(QWidget *parent = nullptr) : QRadioButton(parent) {}
    explicit THRadioButton(const QString &text, QWidget *parent = nullptr)
        : QRadioButton(text, parent)
    {
    }
    bool SaveProperty() const override { return m_save; }
    void SetSaveProperty(bool on) override { m_save = on; }
    SavedControlValue SavedValue() const override;
    void RestoreSavedValue(const SavedControlValue *stored) override;
    int PropertyValue() const { return isChecked() ? 1 : 0; }
    void SetPropertyValue(int value) { setChecked(value != 0); }

private:
    bool m_save = false;
};

/** Radio group: a framed group of radio buttons in columns, one item chosen (or none, -1). */
class THRadioGroup : public QGroupBox, public SavedValueControl
{
    Q_OBJECT
public:
    explicit THRadioGroup(QWidget *parent = nullptr);

    bool SaveProperty() const override { return m_save; }
    void SetSaveProperty(bool on) override { m_save = on; }
    SavedControlValue SavedValue() const override;
    void RestoreSavedValue(const SavedControlValue *stored) override;

    void SetItems(const QStringList &items);
    QStringList Items() const { return m_items; }
    void SetColumns(int columns);
    int Columns() const { return m_columns; }
    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton *Button(int index) const;

    int PropertyValue() const { return ItemIndex(); }
    void SetPropertyValue(int value) { SetItemIndex(value); }

Q_SIGNALS:
    /** An item was chosen by the user. */
    void Click();

private:
    void Rebuild();

    QStringList m_items;
    int m_columns = 1;
    bool m_save = false;
    QButtonGroup *m_group = nullptr;
    QGridLayout *m_layout = nullptr;
};
