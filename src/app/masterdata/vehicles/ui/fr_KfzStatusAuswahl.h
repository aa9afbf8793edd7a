#pragma once

#include "tu_Mandant.h" // TRecKfzStatusRef

#include <QGroupBox>

#include <functional>

class QComboBox;
class QRadioButton;
class QSpinBox;
class THvbConnection;

/**
 * The selection of one status input of a vehicle (or of a tenant's default): off, bound to a
 * status text, or fuel consumption with litres. The embedding form sets the caption and the
 * status number (the frame's tag).
 */
class TfrKfzStatusAuswahl final : public QGroupBox
{
    Q_OBJECT
public:
    explicit TfrKfzStatusAuswahl(QWidget *parent = nullptr, THvbConnection *connection = nullptr);

    /** The status number (1 or 2) GetStatus writes. */
    int Tag = 1;
    /** Called on every button click and every change of the text list. */
    std::function<void()> OnChange;

    /** Fills the list: "Keine Auswahl", then the active texts of the language. */
    void LeseStatusTexte();
    /** Keeps the record and shows it. */
    void SetStatus(const TRecKfzStatusRef &status);
    /** The record as the controls show it. */
    TRecKfzStatusRef GetStatus() const;
    /** Enables or disables the three buttons; the list and the litres follow. */
    void SetAktiv(bool aktiv);

private:
    void anwenden();
    void geaendert();

    THvbConnection *m_connection;
    TRecKfzStatusRef m_status;
    bool m_aktiv = true;
    bool m_laden = false;
    QRadioButton *rbAus = nullptr;
    QRadioButton *rbAls = nullptr;
    QRadioButton *rbKraftstoff = nullptr;
    QComboBox *cbKfzStatus = nullptr;
    QSpinBox *edLiter = nullptr;
};
