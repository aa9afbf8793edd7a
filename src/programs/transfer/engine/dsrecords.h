#pragma once

// The records the DataSpeed station recall sends: the whitelist record of an archive card, the
// station's time record and the station's basic parameter record.

#include "tu_Terminal.h"
#include "tu_hlibTy.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

/** An archive card as the whitelist lists it, with its tenant's identity and safe number. */
struct TWhitelistKarte
{
    int Kartentyp = 0; ///< 1 driver card, 2 workshop card
    QString Mitgliedsstaat;
    QString Kartennummer;
    TDateTime LtzAusleseDatumFE = 0;
    TDateTime LtzAusleseDatumFK = 0;
    QString IdentKennung;
    int TresorDataSpeed = 0;
};

inline constexpr int WhitelistsatzLaenge = 76;
inline constexpr int ZeitsatzLaenge = 17;
inline constexpr int ParametersatzLaenge = 1025;

/** The tenant's identity code as the station knows it: trimmed, blank-padded or cut to 13. */
QString DsIdentitaet(const QString &identKennung);
/** One 76-byte whitelist record; heute gives the due date of a card never read. */
QByteArray Whitelistsatz(const TWhitelistKarte &karte, TDateTime heute);
/**
 * The 17-byte time record: the UTC time as eight little-endian 16-bit values (year, month,
 * weekday with Sunday 0, day, hour, minute, second, millisecond), then 1 while standard time
 * is in force (the next change is to summer time) and 2 during summer time, by the local time.
 */
QByteArray Zeitsatz(TDateTime utc, TDateTime lokal);
/** The hints of the set state bits of the station's 128-byte state record, in table order. */
QStringList DsZustandsHinweise(const QByteArray &zustand);
/** Further users are connected to the station (bytes 125 and 127 add up to more than 1). */
bool DsWeitereBenutzer(const QByteArray &zustand);

/** A station job's status record: 1 running, 2 finished, 255 failed with the station's code. */
struct TDsJobStatus
{
    int Zustand = 0;
    qint32 Fehler = 0;
};
TDsJobStatus DsJobStatus(const QByteArray &satz);

/** Writes the terminal row's basic parameters into the station's 1025-byte record as read. */
void setParameterRecord(QByteArray &satz, const TRecTerminal &t);
