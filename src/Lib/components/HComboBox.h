#pragma once

// The combo box whose value the base form can keep per user.

#include <QComboBox>

/** A combo box with the switch that lets the base form store and restore its value. */
class THComboBox final : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool SaveProperty READ SaveProperty WRITE SetSaveProperty)
public:
    explicit THComboBox(QWidget *parent = nullptr) : QComboBox(parent) {}
    bool SaveProperty() const { return m_saveProperty; }
    void SetSaveProperty(bool value) { m_saveProperty = value; }
    /** The text of the saved value and its restore. */
    QString SavedValue() const { return currentText(); }
    void RestoreSavedValue(const QString &value);

private:
    bool m_saveProperty = false;
};
