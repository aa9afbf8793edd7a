#pragma once

// The check of a driving licence at the reader, without the window: the driver of a tag, the
// recorded check with the card's dates in one transaction, and the flow of one check from the
// tag to the decision (by the staff, by the mode, or at the end of the countdown).

#include "FS_Vorlage_ty.h"

#include <QStringList>

#include <functional>

/**
 * The driver cards of the card overview (the tenant's and the public ones): the condition, the
 * order of the search column (0 member state, 1 card number, 2 name, 3 RFID tag; others as 0).
 */
QString FSKartenUebersichtSQL(const QString &where, int suchfeld, bool absteigend);

class THvbConnection;
struct TRecEditFSSichtkontrolle;

/** The twelve rows of the driver grid: column names (empty for the blank row). */
TArFelder FahrerFeldtabelle();
/** The caption of a driver grid row (untranslated); empty for the blank row. */
QString FahrerFeldCaption(const QString &spalte);

/** Outcome of looking up the driver of a tag. */
enum class TFahrerSuche { KeinFahrer, Gefunden, Mehrdeutig, Fehler };

/**
 * Looks the tag up among the tenant's own and the public cards and fills the field table's
 * values from the card row (dates as "dd.mm.yyyy", empty when not set). A tag on several cards
 * names no driver.
 */
TFahrerSuche findDriver(THvbConnection *connection, int mandant, const QString &uid,
                        TArFelder &felder, QString &fehler);

/** What went wrong when a check was written. */
enum class TSchreibFehler { Keiner, Vorgang, Fahrer };

/**
 * Writes the check row (its ID from the record counter) and, when fahrer is set, the card's
 * check dates (AktualisiereFahrer) in one transaction: both or nothing. A lock conflict with
 * another station is retried a few times.
 */
TSchreibFehler writeCheck(THvbConnection *connection, const TRecEditFSSichtkontrolle &rec,
                          bool fahrer, const QString &benutzer, QString &fehler);

/**
 * The card's last check now by the user, the next one due FSSKTage days later, and with a UID
 * the card's tag. False with the error text.
 */
bool AktualisiereFahrer(THvbConnection *connection, int idKarte, const QString &benutzer,
                        double jetzt, const QString *uid, QString &fehler);

/**
 * One station's flow of checks. The window hands it the tag read at the reader, the staff's
 * decisions, the remark edits and the countdown's ticks, and shows what it holds afterwards;
 * the flow writes the rows and tells the window through its callbacks.
 */
class InspectionFlow
{
public:
    /** What the window should do with itself after an event. */
    enum TSicht { Bleibt, Zeigen, Verbergen };

    InspectionFlow();

    THvbConnection *Connection = nullptr;
    int Mandant = 0;
    QString Benutzer;
    QString Station;
    TEinstellRec Einstellungen;
    /** Opens and closes the connection around every access (may be empty). */
    std::function<void()> OnOeffnen;
    std::function<void()> OnSchliessen;
    /** An error dialog (the text already translated); empty: ShowUserMessage. */
    std::function<void(const QString &text)> OnFehlerDialog;
    /** A line for the window's error list. */
    std::function<void(const QString &text)> OnFehlerListe;
    /** The clock (tests set it). */
    std::function<double()> OnJetzt;

    // The refresh step after the tag was read, the decisions and the countdown.
    /** A tag (or empty: none) at the reader; nothing happens while a check is pending. */
    TSicht LeserAktualisieren(const QString &uid, bool fensterSichtbar);
    TSicht Akzeptieren();
    TSicht Ablehnen();
    /**
     * The staff typed into the memo: the countdown starts again. What follows the code's lines
     * is the remark, kept beside whatever code is set later.
     */
    void BemerkungGeaendert(const QString &text);
    /** One second of the countdown. */
    TSicht Tick();
    /** The window was hidden: the countdown stops, both decisions are off. */
    void Verborgen();

    // What the window shows.
    const TArFelder &Felder() const { return m_felder; }
    QString UID() const { return m_uid; }
    /** The memo: the code's lines first, then the staff's remark. */
    QString Bemerkung() const { return (m_vorgangZeilen + m_anmerkung).join(QLatin1Char('\n')); }
    /**
     * The longest remark the staff may type: the stored text holds the code's text of any
     * decision and the whole remark.
     */
    int BemerkungMax() const;
    bool AkzeptierenAktiv() const { return m_akzeptieren; }
    bool AblehnenAktiv() const { return m_ablehnen; }
    bool Erfasst() const { return m_erfasst; }
    bool FahrerGefunden() const { return m_fahrerGefunden; }
    int Vorgang() const { return m_vorgang; }
    int Restzeit() const { return m_rest; }
    bool CountdownLaeuft() const { return m_countdown; }
    /** "Restzeit: %d Sekunden" while the countdown runs, else empty. */
    QString RestzeitText() const;

    /** The current code; its text replaces the previous code's lines, the remark stays. */
    void SetVorgang(int code);
    void StarteRestzeit(int sekunden);

private:
    bool ZeigeFahrer(const QString &uid);
    /** Code 1 with the line that no driver was found. */
    void SetVorgangOhneFahrer();
    void LoescheFeldwerte();
    bool SchreibeVorgang();
    double Jetzt() const;
    void Fehler(const QString &text) const;

    TArFelder m_felder;
    QString m_uid;
    QStringList m_vorgangZeilen; // the code's text (and for a tag without driver the reason)
    QStringList m_anmerkung;     // the staff's remark
    int m_vorgang = 0;
    bool m_erfasst = true;
    bool m_fahrerGefunden = false;
    bool m_akzeptieren = false;
    bool m_ablehnen = false;
    int m_rest = 0;
    bool m_countdown = false;
};
