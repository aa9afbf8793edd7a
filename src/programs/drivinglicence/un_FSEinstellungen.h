#pragma once

// The settings of the inspection program: the stored text of TEinstellRec and the settings
// object TObjEinstellungen over one row of table Einstellungen.

#include "FS_Vorlage_ty.h"

#include <functional>
#include <memory>

class THvbConnection;
class tuEinstellungen;

/**
 * The defaults of the settings: 60 seconds, no extra data, no filters, the user's name, from
 * yesterday 00:00 to now, code 0, manual acceptance.
 */
TEinstellRec StandardEinstellungen(const QString &benutzer, TDateTime jetzt);

/**
 * Reads the stored text: the nine values one after another up to each ";". A missing or
 * unreadable value takes its default, so does a mode or code outside its table; an empty user
 * name gives the user's name.
 */
TEinstellRec EinstellungenAusText(const QString &text, const QString &benutzer, TDateTime jetzt);

/** The stored text: the nine values, each followed by ";", the dates as "yyyymmddhhnnss". */
QString EinstellungenAlsText(const TEinstellRec &rec);

/**
 * One row of the settings table, keyed by tenant and key. The row's columns are held as a
 * field table; a save writes through the table class, which numbers a new row from the record
 * counter inside the insert's transaction.
 */
class TObjEinstellungen
{
public:
    explicit TObjEinstellungen(THvbConnection *connection);
    ~TObjEinstellungen();

    /** Called before and after every database access (the window opens and closes there). */
    std::function<void()> OnVorZugriff;
    std::function<void()> OnNachZugriff;

    /**
     * Reads the row; without one the field table holds the empty values with the tenant and
     * the key. True when the field table has entries (false when the read failed).
     */
    bool Lade(int mandant, const QString &schluessel);
    /** The value text of a column (any case); `wert` stays unchanged without such a column. */
    bool GetWert(const QString &spalte, QString &wert) const;
    QString GetWert(const QString &spalte) const;
    /** Writes the row with the given values replacing the loaded ones; false with Fehlertext. */
    bool Speichere(const TArOpenString &werte);

    /** The row's ID; -1 when it does not exist yet. */
    int ID() const { return m_id; }
    const TArFelder &Felder() const { return m_felder; }
    QString Fehlertext() const { return m_fehlertext; }

private:
    void Vor() const;
    void Nach() const;

    std::unique_ptr<tuEinstellungen> m_tabelle;
    TArFelder m_felder;
    int m_id = -1;
    QString m_fehlertext;
};
