#pragma once

// Manual corrections of downloaded activities without a window: the activity texts, the card
// and vehicle keys of an event, the storing, changing and deleting of a correction with its
// vehicle twin in one transaction, and the split pieces with their chronological check.

#include "tu_EditDigitaleDaten.h"
#include "un_UniEreignis.h"

#include <QString>
#include <QStringList>

#include <vector>

class THvbConnection;

/** "Ruhezeit" … "Lenkzeit", "unbekannte Tätigkeit" for 4 and any other code (translated). */
QString KorrekturTaetigkeitName(int typ);
/** "RZ" … "LZ", "??" for 4 and any other code (translated). */
QString KorrekturTaetigkeitKurz(int typ);

/** True when the activity was also read from a vehicle unit (one piece of origin 5-6 or 7-8). */
bool KommtAuchVonFahrzeugeinheit(const TRecUniEreignis &e);

/** The card row of the event: its own ID unless -1, else by tenant and card number; else -1. */
int KorrekturKartenID(THvbConnection *connection, const TRecUniEreignis &e);
/**
 * The vehicle row of a card activity: by tenant and the whole registration text, else by the
 * nation sign before the first blank and the number after it; -1 when none is found.
 */
int KorrekturFahrzeugID(THvbConnection *connection, const TRecUniEreignis &e);

/** One piece of a split activity, in the window's display time. */
struct TObjEvent
{
    int Typ = 0;
    TDateTime Beginn = 0;
    TDateTime Ende = 0;
    TDateTime TypBeginn = 0; ///< begin of the whole activity being split
    TDateTime TypEnde = 0;
};

/** Orders the pieces by begin, then end, to the second (fractions of a second are dropped). */
void SortiereAufteilung(std::vector<TObjEvent> &stuecke);

/** The result of the chronological check: the error flag and the protocol lines. */
struct AufteilungsPruefung
{
    bool Fehler = false;
    QStringList Protokoll;
};

/**
 * The chronological check of a split of the activity von..bis: sorted, the first piece must
 * begin at von, every further piece where the one before ends, the last must end at bis. With
 * autoFill begins are moved and a piece of the default activity is appended at the end;
 * without, the error flag is set (message 426).
 */
AufteilungsPruefung PruefeAufteilung(std::vector<TObjEvent> &stuecke, TDateTime von, TDateTime bis,
                                     int standardTyp, bool autoFill);

/** The row dialog's check of one piece: 0, or the message 435, 436 or 437. */
int checkSplitPiece(const TObjEvent &stueck, TDateTime von, TDateTime bis);

/**
 * Stores the corrections of one activity for a card (kind 1) or a vehicle (kind 2). Every
 * operation runs in one transaction: the card row and its vehicle twin are written together or
 * not at all. Times of the event are display times; with Lokal they are stored in UTC.
 */
class KorrekturSpeicher
{
public:
    KorrekturSpeicher(THvbConnection *connection, const TRecUniEreignis &ereignis, int satzart,
                      bool lokal, const QString &benutzer);

    /** The event as the window shows it; after a change it carries the new state. */
    TRecUniEreignis Ereignis;
    int Satzart = 1;

    /** The stored header row of the activity (LfdNr 0), false when there is none. */
    bool LeseKopf(TRecEditDigitaleDaten &kopf);
    /** The stored pieces of the split the event belongs to, in display time. */
    std::vector<TObjEvent> readSplit(TRecEditDigitaleDaten *erster = nullptr);

    /** Action 0 (new) or 1 (change) of the whole activity into typEdit; true when stored. */
    bool saveChange(int aktion, int typEdit, const QString &bemerkung);
    /** Action 0 or 1 of a split; false with message 427 when a row could not be written. */
    bool saveSplit(int aktion, const std::vector<TObjEvent> &stuecke, const QString &bemerkung);
    /** Deletes the correction: 1 a header correction, 2 a split; 0 when that failed. */
    int Loesche();

    /** The engine's text of the last failure; Meldung the numbered message when one applies. */
    QString Fehler;
    int Meldung = 0;
    /** The logbook texts the last successful operation wrote. */
    QStringList Logbuch;

private:
    TRecEditDigitaleDaten schluessel(int satzart) const;
    TDateTime utc(TDateTime t) const;
    TDateTime anzeige(TDateTime t) const;
    bool schreibeZwilling(tuEditDigitaleDaten &t, TRecEditDigitaleDaten zeile, bool nurKopf);
    void protokolliere(const QString &was, TDateTime von, TDateTime bis, bool zwilling);

    THvbConnection *m_connection;
    bool m_lokal;
    QString m_benutzer;
    int m_kartenID = -1;
    int m_fahrzeugID = -1;
};
