#pragma once

#include "fo_AbsBasis.h"

#include <memory>

class CardReading;
class QLabel;
class QPushButton;
class TKontrollgeraeteKarte;

/**
 * The card reading window: reads the identification of a tachograph card from the configured
 * PC/SC reader, shows it on the card picture and creates or completes the card's row in table
 * Karten, or, in take-over mode, hands number, names and birth date back to its opener.
 */
class TfoKarteLesen : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoKarteLesen(const WindowSession &session, QWidget *parent = nullptr);
    ~TfoKarteLesen() override;

    /** Set by the opener before the window shows: the button hands the data back. */
    bool Uebernahmemodus = false;
    bool Uebernommen() const;

    /** Prepares the buttons and shows the window modally. */
    int Execute() override;
    /** Prepares the window as `Execute` does, without showing it (tests show it themselves). */
    void Vorbereiten();

    void bbAuslesenClick();
    void bbUebernahmeClick();
    /**
     * "Kartenleser einstellen": the settings of the host that runs the window on their card
     * reader page; afterwards reading is enabled only with a configured reader.
     */
    void bbLeserpruefenClick();

    QString GetKartennummer() const;
    QString GetNachname() const;
    QString GetVorname() const;
    double GetGeburtsdatum() const;

    CardReading &Logik() { return *m_logik; }

private:
    void Zeige();
    /** The name of the reader the settings configure; empty for none. */
    QString konfigurierterLeser() const;

    std::unique_ptr<CardReading> m_logik;

    QLabel *laStatus = nullptr;
    QPushButton *bbAuslesen = nullptr;
    QPushButton *bbLeserpruefen = nullptr;
    QPushButton *bbUebernahme = nullptr;
    TKontrollgeraeteKarte *paKarte = nullptr;
};
