#pragma once

// The structure settings of a tenant: whether the structure administration is active, the
// number of tree levels below the top unit and the ten level names.

#include "fo_AbsBasis.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QGroupBox;

class TfoEditSVEinstellungen final : public TfoAbsCustomSub
{
    Q_OBJECT

public:
    /**
     * For the tenant; aendern: the user holds the change right of the general settings;
     * strukturTabelle: the database has the structure table (else the activation stays off).
     */
    explicit TfoEditSVEinstellungen(const WindowSession &session, int mandant, bool aendern,
                                    bool strukturTabelle, QWidget *parent = nullptr);

    /** Reads the settings and shows the dialog modally. */
    int Execute() override;
    /** The state of the check box as the dialog leaves it. */
    bool IstAktiv() const;

    void bbSpeichernClick();
    void done(int result) override;

private:
    void LeseEinstellungen();
    void ZeigeEbenen();
    void Geaendert();

    int m_mandant;
    bool m_aendern;
    bool m_strukturTabelle;
    bool m_laden = false;
    QGroupBox *paEinstellungen = nullptr;
    QCheckBox *cbSVAktiv = nullptr;
    QSpinBox *edAnzahlEbenen = nullptr;
    std::array<QLabel *, 10> laBezEbene{};
    std::array<QLineEdit *, 10> edBezEbene{};
    QPushButton *bbSpeichern = nullptr;
};
