#pragma once

// Card download files of control and company cards (Annex IB, generation 1), built from the
// layouts of the regulation: EF ICC and EF IC of the real sample card, the application
// identification with the card type and the record count, an identification and the activity
// file (EF Controller_Activity_Data 050C or EF Company_Activity_Data 050D).

#include "CardSampleFiles.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdint>
#include <vector>

namespace ControlCardFile {

/** Seconds since 1970 (TimeReal) of a UTC date and time. */
inline std::uint32_t TimeReal(int y, int mo, int d, int h, int mi, int s = 0)
{
    return std::uint32_t(QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toSecsSinceEpoch());
}

inline void U32(QByteArray &b, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        b.append(char((v >> shift) & 0xFF));
}

/** FullCardNumber: card type, issuing state, 16 characters of number and indices. */
inline QByteArray FullCardNumber(int typ, int nation, const QByteArray &nummer)
{
    return QByteArray(1, char(typ)) + char(nation) + nummer.leftJustified(16, ' ', true);
}

/** VehicleRegistrationIdentification: nation, code page 1, 13 characters. */
inline QByteArray Vehicle(int nation, const QByteArray &nummer)
{
    return QByteArray(1, char(nation)) + char(1) + nummer.leftJustified(13, ' ', true);
}

/** One 46-byte activity record. */
inline QByteArray Record(int typ, std::uint32_t zeit, const QByteArray &karte,
                         const QByteArray &fahrzeug, std::uint32_t von, std::uint32_t bis)
{
    QByteArray r(1, char(typ));
    U32(r, zeit);
    r += karte + fahrzeug;
    U32(r, von);
    U32(r, bis);
    return r;
}

/** The activity EF: the newest-record pointer, the records, then empty records up to `anzahl`. */
inline QByteArray ActivityEF(const std::vector<QByteArray> &saetze, int anzahl)
{
    const int neuester = saetze.empty() ? 0 : int(saetze.size()) - 1;
    QByteArray ef(1, char(neuester >> 8));
    ef.append(char(neuester & 0xFF));
    for (const QByteArray &s : saetze)
        ef += s;
    for (int i = int(saetze.size()); i < anzahl; ++i)
        ef += QByteArray(46, '\0');
    return ef;
}

/** EF Application_Identification of a control (3) or company (4) card with `anzahl` records. */
inline QByteArray ApplicationIdentification(int kartentyp, int anzahl)
{
    QByteArray app(1, char(kartentyp));
    app.append(char(0)).append(char(0)).append(char(anzahl >> 8)).append(char(anzahl & 0xFF));
    return app;
}

/** A card download file of a control (3) or company (4) card with the activity EF `ef`. */
inline QByteArray File(int kartentyp, const QByteArray &ef, int anzahl)
{
    return CardSampleFiles::Record(0x0002, 0, CardSampleFiles::SampleEF(QStringLiteral("icc"))) +
           CardSampleFiles::Record(0x0005, 0, CardSampleFiles::SampleEF(QStringLiteral("ic"))) +
           CardSampleFiles::Record(0x0501, 0, ApplicationIdentification(kartentyp, anzahl)) +
           CardSampleFiles::Record(0x0520, 0, QByteArray(211, ' ')) +
           CardSampleFiles::Record(kartentyp == 3 ? 0x050C : 0x050D, 0, ef);
}

} // namespace ControlCardFile
