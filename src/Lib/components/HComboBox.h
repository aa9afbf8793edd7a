#pragma once

// The combo box whose value the base form can keep per user.

#include "savedvalues.h"

#include <QComboBox>

/** A combo box with the switch that lets the base form store and restore its value. */
class THComboBox final : public QComboBox, public SavedValueControl
{
    Q_OBJECT
    Q_PROPERTY(bool SaveProperty READ SaveProperty WRITE SetSaveProperty)
public:
    explicit THComboBox(QWidget *parent = nullptr) : QComboBox(parent) {}
    bool SaveProperty() const override { return m_saveProperty; }
    void SetSaveProperty(bool value) override { m_saveProperty = value; }
    /** Text into VString and item index into VInteger. */
    SavedControlValue SavedValue() const override;
    /**
     * An editable box takes the text, any other the item index; the change handler runs once,
     * with or without a stored row.
     */
    void RestoreSavedValue(const SavedControlValue *stored) override;

private:
    bool m_saveProperty = false;
};
