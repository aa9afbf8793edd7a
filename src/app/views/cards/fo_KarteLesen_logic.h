#pragma once

#include "fr_FKDateiLesen_logic.h"

#include <QString>
#include <QStringList>

#include <memory>

class THvbConnection;
struct TRecKarten;

/**
 * The card reading window without its window: reads the identification of any tachograph card
 * from a PC/SC reader (no activity data), fills the card picture, looks the card up in table
 * Karten and creates or completes its row, or hands number, names and birth date back.
 */
class CardReading
{
public:
    /** How the take-over button acts: nothing, create a row, complete the stored row. */
    enum class Marke { Keine, Neu, Ergaenzen };

    CardReading();
    ~CardReading();
    CardReading(const CardReading &) = delete;
    CardReading &operator=(const CardReading &) = delete;

    // Copied in by the opener.
    QString Leser; ///< the configured reader name
    THvbConnection *Verbindung = nullptr;
    int Mandant = 0;
    QString Benutzer;
    bool Uebernahmemodus = false;

    /** Reads the card in the reader; false when nothing could be read. */
    bool KarteLesen();
    /** The whole read of the read button: status, and for driver and workshop cards the look-up. */
    void Auslesen();
    /** Looks the read card up in Karten (driver and workshop cards). */
    void PruefeKarte();
    /** The take-over button; true when the window closes (take-over mode). */
    bool Uebernahme();

    QString Status;
    QStringList Fehler;
    bool UebernahmeAktiv = false;
    bool Uebernommen = false;
    Marke Markierung = Marke::Keine;
    int KartenbildArt = 0;
    KartenbildTexte Kartenbild;

    const TRecKarten &Karte() const { return *m_karte; }
    QString GetKartennummer() const;
    QString GetNachname() const;
    QString GetVorname() const;
    double GetGeburtsdatum() const;

private:
    std::unique_ptr<TRecKarten> m_karte;
};
