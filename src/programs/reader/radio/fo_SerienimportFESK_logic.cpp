/*
 * Keeps a text file with the day of the last radio download per vehicle, one line each in the form
 * VIN;plate;yyyyMMdd;. FunkZeileSK and readRadioLine convert between record and line and escape
 * the fields so that the separator stays unique. LetzterAbruf and MerkeAbruf read the file anew on
 * each call, and MerkeAbruf rewrites it whole, with the old file set aside under a numbered name
 * meanwhile.
 */
#include "fo_SerienimportFESK_logic.h"

#include "tu_hlib.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>

namespace {

/** A number field of the date; `ersatz` when it is no number. */
int Teil(const QString &text, int von, int laenge, int ersatz)
{
    bool ok = false;
    const int wert = text.mid(von, laenge).toInt(&ok);
    return ok ? wert : ersatz;
}

bool writeFile(const QString &datei, const QByteArray &inhalt)
{
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool ok = f.write(inhalt) == inhalt.size();
    // Writes are buffered, so a full count alone does not show that the data went out; flush runs
    // in any case and reports a late error.
    return f.flush() && ok;
}

} // namespace

QString FunkFeldSK(const QString &wert)
{
    QString feld = wert;
    feld.replace(QLatin1Char('\r'), QLatin1Char(' '));
    feld.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Backslashes are doubled before the semicolon is replaced, otherwise the one in \~ would be
    // doubled too. A;B\C becomes A\~B\\C, and line breaks turn into spaces because each vehicle
    // has one line.
    feld.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    feld.replace(QLatin1Char(';'), QStringLiteral("\\~"));
    return feld;
}

QString FunkFeldWertSK(const QString &feld)
{
    QString wert;
    wert.reserve(feld.size());
    for (qsizetype i = 0; i < feld.size(); ++i) {
        const QChar c = feld.at(i);
        if (c == QLatin1Char('\\') && i + 1 < feld.size()) {
            const QChar n = feld.at(i + 1);
            if (n == QLatin1Char('\\') || n == QLatin1Char('~')) {
                wert += n == QLatin1Char('~') ? QLatin1Char(';') : QLatin1Char('\\');
                ++i;
                continue;
            }
        }
        wert += c;
    }
    return wert;
}

QString FunkZeileSK(const FunkFahrzeugSK &fahrzeug)
{
    // The time of day is dropped: 42381.75 counts as day 42381.
    const QString tag = DateTimeToQDateTime(std::floor(fahrzeug.LetzterAbruf))
                            .date()
                            .toString(QStringLiteral("yyyyMMdd"));
    return FunkFeldSK(fahrzeug.VIN) + QLatin1Char(';') + FunkFeldSK(fahrzeug.Kennzeichen) +
           QLatin1Char(';') + tag + QLatin1Char(';');
}

bool readRadioLine(const QString &zeile, FunkFahrzeugSK &fahrzeug)
{
    const QStringList felder = zeile.split(QLatin1Char(';'));
    // The closing semicolon yields a fourth, empty field; three are enough.
    if (felder.size() < 3)
        return false;
    fahrzeug.VIN = FunkFeldWertSK(felder.at(0));
    fahrzeug.Kennzeichen = FunkFeldWertSK(felder.at(1));
    const QString datum = felder.at(2).trimmed();
    // Missing parts get a default, so "2016" is read as 31 December 2016. An impossible day such
    // as 20160230 gives 0, and the line still counts as read.
    const int jahr = Teil(datum, 0, 4, 1899);
    const int monat = Teil(datum, 4, 2, 12);
    const int tag = Teil(datum, 6, 2, 31);
    fahrzeug.LetzterAbruf = jahr >= 1 && jahr <= 9999 && QDate::isValid(jahr, monat, tag)
                                ? EncodeDateTime(jahr, monat, tag)
                                : 0;
    return true;
}

QString FunkListeSK::Dateiname()
{
    return QStringLiteral("DROVANA_VPN_FUNK.TXT");
}

FunkListeSK::FunkListeSK(const QString &funkVerzeichnis, bool mitKennzeichen)
    : m_datei(QDir(funkVerzeichnis).filePath(Dateiname())), m_mitKennzeichen(mitKennzeichen)
{
    // MerkeAbruf writes through this function and takes a false result as the signal to roll back.
    Schreiben = writeFile;
}

bool FunkListeSK::Lies()
{
    m_zeilen.clear();
    QFile f(m_datei);
    // A missing file is an empty list and not an error.
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    m_zeilen = Zeilen(f);
    return true;
}

QStringList FunkListeSK::Zeilen(QIODevice &text)
{
    QStringList zeilen;
    QStringDecoder latin1(QStringDecoder::Latin1);
    while (!text.atEnd()) {
        const QByteArray roh = text.readLine();
        if (roh.isEmpty())
            break; // a read error keeps what was read
        QString zeile = latin1.decode(roh);
        while (zeile.endsWith(QLatin1Char('\n')) || zeile.endsWith(QLatin1Char('\r')))
            zeile.chop(1);
        if (!zeile.trimmed().isEmpty())
            zeilen << zeile;
    }
    zeilen.sort();
    return zeilen;
}

bool FunkListeSK::passt(const FunkFahrzeugSK &f, const QString &vin,
                        const QString &kennzeichen) const
{
    // Without m_mitKennzeichen the VIN alone decides, and a line with another plate matches as
    // well.
    return f.VIN == vin && (!m_mitKennzeichen || f.Kennzeichen == kennzeichen);
}

TDateTime FunkListeSK::LetzterAbruf(const QString &vin, const QString &kennzeichen,
                                    TDateTime vorgabe)
{
    TDateTime ergebnis = vorgabe;
    Lies();
    for (const QString &zeile : std::as_const(m_zeilen)) {
        FunkFahrzeugSK f;
        if (readRadioLine(zeile, f) && passt(f, vin, kennzeichen))
            ergebnis = f.LetzterAbruf;
    }
    return ergebnis;
}

bool FunkListeSK::MerkeAbruf(const QString &vin, const QString &kennzeichen, TDateTime tag)
{
    Lies();
    const QString neu = FunkZeileSK({vin, kennzeichen, tag});
    bool gefunden = false;
    for (QString &zeile : m_zeilen) {
        FunkFahrzeugSK f;
        if (readRadioLine(zeile, f) && passt(f, vin, kennzeichen)) {
            // Every matching line is replaced, so duplicates become equal lines.
            zeile = neu;
            gefunden = true;
        }
    }
    if (!gefunden)
        m_zeilen << neu;
    m_zeilen.sort();

    QString sicherung;
    if (QFileInfo::exists(m_datei)) {
        const QFileInfo info(m_datei);
        const QString stamm = QDir(info.path()).filePath(info.completeBaseName());
        // Takes the first free name from .000 to .999. If none is free or the renaming fails,
        // nothing is written.
        for (int n = 0; n <= 999 && sicherung.isEmpty(); ++n) {
            const QString name = stamm + QStringLiteral(".%1").arg(n, 3, 10, QLatin1Char('0'));
            if (!QFileInfo::exists(name))
                sicherung = name;
        }
        if (sicherung.isEmpty() || !QFile::rename(m_datei, sicherung))
            return false; // the list stays as it is
    }
    QByteArray inhalt;
    for (const QString &zeile : std::as_const(m_zeilen))
        inhalt += zeile.toLatin1() + "\r\n";
    const bool ok = Schreiben(m_datei, inhalt);
    if (!ok) {
        // Removes a partly written file first, because QFile::rename does not overwrite an
        // existing one.
        QFile::remove(m_datei);
        if (!sicherung.isEmpty())
            QFile::rename(sicherung, m_datei);
    }
    if (!sicherung.isEmpty())
        QFile::remove(sicherung);
    return ok;
}
