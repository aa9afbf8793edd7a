/*
 * Builds and reads the fixed-layout byte records exchanged with the station. Outgoing data takes
 * two forms: the whitelist entry is a text line assembled from fields of constant width, while the
 * time and parameter records are binary and are written at fixed offsets in little-endian order.
 * Incoming state and job records are checked for length before any byte is read, so a short reply
 * gives an empty or default result. The functions share no state; each works on its arguments
 * alone.
 */
#include "dsrecords.h"

#include "transtexts.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

// Brings text to exactly the given width: the rightmost characters survive and zeros fill the
// left. At width 3, "7" becomes "007" and "1234" becomes "234".
QString RechtsNull(const QString &text, int width)
{
    const QString t = text.size() > width ? text.right(width) : text;
    return t.rightJustified(width, u'0');
}

// Gives the day as eight digits, year first; the time of day is decoded but dropped.
QString Datum(TDateTime t)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDateTime(t, y, mo, d, h, mi, s, ms);
    return QStringLiteral("%1%2%3")
        .arg(y, 4, 10, QLatin1Char('0'))
        .arg(mo, 2, 10, QLatin1Char('0'))
        .arg(d, 2, 10, QLatin1Char('0'));
}

/** The last Sunday of the month at the hour, local time. */
TDateTime LetzterSonntag(int year, int month, int hour)
{
    // Month lengths are right for the two months asked for here, March and October; February is
    // not covered.
    const int lastDay = month == 3 || month == 10 ? 31 : 30;
    TDateTime day = EncodeDateTime(year, month, lastDay);
    // DayOfWeek counts from Sunday = 1, so at most six steps back from the month's last day reach
    // the Sunday.
    while (DayOfWeek(day) != 1) // Sunday
        day -= 1;
    return day + hour / 24.0;
}

// Cuts or NUL-pads the text to exactly width bytes, so the replacement never shifts the fields
// behind it. A text that fills the width has no closing NUL. The record must already reach offset
// + width.
void Text(QByteArray &satz, int offset, int width, const QString &text)
{
    QByteArray bytes = text.toLatin1().left(width);
    bytes.append(QByteArray(width - bytes.size(), '\0'));
    satz.replace(offset, width, bytes);
}

// Stores the low 16 bits without a bounds check; the caller provides a record that holds both
// bytes.
void U16(QByteArray &satz, int offset, int value)
{
    qToLittleEndian<quint16>(quint16(value), satz.data() + offset);
}

} // namespace

QString DsIdentitaet(const QString &identKennung)
{
    return identKennung.trimmed().leftJustified(13, u' ', true);
}

// The widths add up to the record length: 2 + 1 + 3 + 17 + 14 + 3 + 16 + 2 + 8 + 8 + 2 = 76. A
// change to one field must keep this sum, because later fields are found by position alone.
QByteArray Whitelistsatz(const TWhitelistKarte &k, TDateTime heute)
{
    const QString staat = RechtsNull(k.Mitgliedsstaat.trimmed(), 3);
    const TDateTime fe = k.LtzAusleseDatumFE > 0 ? std::floor(k.LtzAusleseDatumFE) : 0;
    const TDateTime fk = k.LtzAusleseDatumFK > 0 ? std::floor(k.LtzAusleseDatumFK) : 0;
    // The later of the two read dates counts; 0 means that the card was never read.
    const TDateTime letzte = std::max(fe, fk);
    // Both branches give 16 characters: blanks without an identity, otherwise 13 padded characters
    // plus "000".
    const QString ident = k.IdentKennung.trimmed().isEmpty()
                              ? QString(16, u' ')
                              : DsIdentitaet(k.IdentKennung) + QStringLiteral("000");
    // The safe number is written as two upper-case hex digits, so 10 becomes "0A". The last date
    // is the due date: 28 days after the last reading, or today for a card never read.
    QString satz =
        QStringLiteral("10") + RechtsNull(QString::number(k.Kartentyp), 1) + staat +
        k.Kartennummer.left(17).leftJustified(17, u' ') + QString(14, u' ') + staat + ident +
        RechtsNull(QStringLiteral("%1").arg(k.TresorDataSpeed, 2, 16, QLatin1Char('0')).toUpper(),
                   2) +
        (letzte > 0 ? Datum(letzte) : QStringLiteral("00000000")) +
        Datum(letzte > 0 ? letzte + 28 : std::floor(heute)) + QStringLiteral("\r\n");
    return satz.toLatin1();
}

QByteArray Zeitsatz(TDateTime utc, TDateTime lokal)
{
    QByteArray satz(ZeitsatzLaenge, '\0');
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDateTime(utc, y, mo, d, h, mi, s, ms);
    const int werte[] = {y, mo, DayOfWeek(utc) - 1, d, h, mi, s, ms};
    for (int i = 0; i < 8; ++i)
        U16(satz, 2 * i, werte[i]);
    // The second decode reuses the variables of the first, so the UTC values must already be in
    // the record.
    int ly = 0;
    DecodeDateTime(lokal, ly, mo, d, h, mi, s, ms);
    // Summer time includes its start and excludes its end. In 2024 it runs from 31 March 02:00 to
    // before 27 October 03:00, so the hour that occurs twice in October counts as summer.
    const bool sommer = lokal >= LetzterSonntag(ly, 3, 2) && lokal < LetzterSonntag(ly, 10, 3);
    satz[16] = char(sommer ? 2 : 1);
    return satz;
}

void setParameterRecord(QByteArray &satz, const TRecTerminal &t)
{
    // A short or empty record is filled up with 0xFF, so the fixed offsets below exist. Bytes not
    // written here keep the values they came with.
    if (satz.size() < ParametersatzLaenge)
        satz.append(QByteArray(ParametersatzLaenge - satz.size(), char(0xFF)));
    satz[0] = 1;
    U16(satz, 1, t.TALandID);
    U16(satz, 3, t.TAGruppenID);
    U16(satz, 5, t.TATerminalID);
    U16(satz, 7, t.TASpracheISOID);
    satz[29] = 1;
    qToLittleEndian<qint16>(qint16(t.ZeitzoneBias), satz.data() + 30);
    qToLittleEndian<qint16>(qint16(t.ZeitzoneSommerzeit), satz.data() + 32);
    satz[34] = t.TrennerDezimal.isEmpty() ? '\0' : t.TrennerDezimal.toLatin1().at(0);
    satz[35] = t.TrennerTausender.isEmpty() ? '\0' : t.TrennerTausender.toLatin1().at(0);
    satz[50] = char(t.TAFLAGS & 0xFF);
    satz[51] = char(t.TuerAktivierZeit & 0xFF);
    // Byte 70 packs several settings, and its two top bits are preserved. Bit 0 is set unless
    // LogAutoLoeschen is 1, bits 1 to 4 hold the number clamped to 0..15, and bit 5 is set unless
    // LogExport is 1. From 0xFF with 1, 5 and 1 the result is 0xC0 | 0x0A = 0xCA.
    quint8 log = quint8(satz[70]) & 0xC0;
    log |= t.LogAutoLoeschen == 1 ? 0 : 0x01;
    log |= quint8(std::clamp(t.LogAnzBehalten, 0, 15) << 1);
    log |= t.LogExport == 1 ? 0 : 0x20;
    satz[70] = char(log);
    satz[91] = char(t.AdressAusricht);
    Text(satz, 92, 33, t.AdressText1);
    Text(satz, 125, 33, t.AdressText2);
    Text(satz, 158, 33, t.AdressText3);
    Text(satz, 191, 33, t.AdressText4);
}

QStringList DsZustandsHinweise(const QByteArray &zustand)
{
    static const struct
    {
        int Byte;
        quint8 Bit;
        const char *Text;
    } Bits[] = {
        {2, 0x01, "[ErrDISKSPACE] Terminal-Plattenplatz erreicht minimum"},
        {2, 0x02, "[ErrDATABASE] Probleme mit Terminal-Datenbank aufgetreten"},
        {3, 0x08, "[ErrDATEANDTIME] merkwürdige Datum/Zeit-Info"},
        {3, 0x10, "[Startup] Terminal hochfahren"},
        {3, 0x20, "[Shutdown] Terminal herunterfahren"},
        {3, 0x40, "[Commanded] von außen befohlen"},
        {4, 0x01, "[WarnDISKSPACE] Warnung: Terminal-Plattenplatz erreicht minimum"},
        {8, 0x01, "[ErrDATABASETABLE] Fehlerhafte oder fehlende Tabelle: %s"},
    };
    QStringList hinweise;
    // Bits beyond the end of a short record are skipped. The table name is passed for each hint,
    // but only the last text has a placeholder for it.
    for (const auto &b : Bits)
        if (b.Byte < zustand.size() && (quint8(zustand[b.Byte]) & b.Bit) != 0)
            hinweise << FillPlaceholders(TranslateText(b.Text),
                                         {QStringLiteral("DSBasicParameterTable.dbj")});
    return hinweise;
}

bool DsWeitereBenutzer(const QByteArray &zustand)
{
    if (zustand.size() < 128)
        return false;
    // The casts keep byte values above 127 from counting as negative where char is signed.
    return int(quint8(zustand[125])) + int(quint8(zustand[127])) > 1;
}

TDsJobStatus DsJobStatus(const QByteArray &satz)
{
    TDsJobStatus s;
    // One state byte and a four-byte code are needed; anything shorter returns state 0, which is
    // none of the job states. FF 05 00 00 00 reads as state 255 with code 5.
    if (satz.size() < 5)
        return s;
    s.Zustand = quint8(satz[0]);
    s.Fehler = qFromLittleEndian<qint32>(satz.constData() + 1);
    return s;
}
