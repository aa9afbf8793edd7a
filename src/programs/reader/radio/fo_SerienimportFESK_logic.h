#pragma once

// What the reduced reader's radio series download keeps without a database: the vehicle list
// "DROVANA_VPN_FUNK.TXT" with the day each vehicle was last read.

#include "tu_hlibTy.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

/** One line of the vehicle list. */
struct FunkFahrzeugSK
{
    QString VIN;
    QString Kennzeichen;
    /** The day of the last download; 0 when the line's date is no valid date. */
    TDateTime LetzterAbruf = 0;
};

/**
 * A value of a line: "\" written as "\\", ";" as "\~"; a line break (which would cut the
 * line) becomes a blank.
 */
QString FunkFeldSK(const QString &wert);
/** The value of a written field. */
QString FunkFeldWertSK(const QString &feld);
/** "VIN;plate;yyyymmdd;" with each value escaped. */
QString FunkZeileSK(const FunkFahrzeugSK &fahrzeug);
/**
 * The first three fields of a line; false when it has fewer. In the date "yyyymmdd" a year that
 * is no number counts as 1899, a month as 12, a day as 31; an invalid date gives 0.
 */
bool readRadioLine(const QString &zeile, FunkFahrzeugSK &fahrzeug);

/** The vehicle list of the radio series download. */
class FunkListeSK
{
public:
    /** Name of the list in the radio folder. */
    static QString Dateiname();

    /** `mitKennzeichen`: a vehicle is its VIN and plate together, else its VIN alone. */
    FunkListeSK(const QString &funkVerzeichnis, bool mitKennzeichen);

    QString Datei() const { return m_datei; }
    /** The non-blank lines in sorted order, as last read or written. */
    const QStringList &Zeilen() const { return m_zeilen; }

    /** Reads the list (a file that ends early keeps the lines read); false when unreadable. */
    bool Lies();
    /** The non-blank lines of a list's text (Latin-1), sorted. */
    static QStringList Zeilen(QIODevice &text);
    /**
     * The day of the last download of the vehicle (the last matching line in sorted order), or
     * `vorgabe` when the list names it nowhere.
     */
    TDateTime LetzterAbruf(const QString &vin, const QString &kennzeichen, TDateTime vorgabe);
    /**
     * Records the vehicle's download day: every matching line replaced, or a new line added;
     * the old file kept under a numbered backup name until the new one is written whole, and
     * put back when writing fails. False when the list could not be written.
     */
    bool MerkeAbruf(const QString &vin, const QString &kennzeichen, TDateTime tag);

    /** Writes the bytes to the file; replaceable so that a failing disk can be played. */
    std::function<bool(const QString &datei, const QByteArray &inhalt)> Schreiben;

private:
    bool passt(const FunkFahrzeugSK &f, const QString &vin, const QString &kennzeichen) const;

    QString m_datei;
    bool m_mitKennzeichen;
    QStringList m_zeilen;
};
