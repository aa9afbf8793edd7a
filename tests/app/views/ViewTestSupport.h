#pragma once

#include "CardSampleFiles.h"
#include "tu_hlib.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QString>

#include <cstdint>
#include <vector>

/** Card files with an activity EF of chosen days (Annex IB 2.1 CardDriverActivity). */
namespace ViewTestSupport {

/** One activity change: minute of the day, activity, card status, driving status, slot. */
struct Wechsel
{
    int Minute = 0;
    int Aktivitaet = 0;
    int Karte = 0;
    int Fahrstatus = 0;
    int Slot = 0;
};

struct Tag
{
    QDate Datum;
    std::vector<ViewTestSupport::Wechsel> Aenderungen;
};

inline void U16(QByteArray &b, int v)
{
    b.append(char((v >> 8) & 0xFF)).append(char(v & 0xFF));
}

/** EF Driver_Activity_Data of the days in the sample card's structure length (13,776). */
inline QByteArray AktivitaetsEF(const std::vector<Tag> &tage)
{
    constexpr int laenge = 13776;
    QByteArray bereich;
    int vorher = 0;
    int neuester = 0;
    for (const Tag &t : tage) {
        const int satz = 12 + 2 * int(t.Aenderungen.size());
        neuester = int(bereich.size());
        U16(bereich, vorher);
        U16(bereich, satz);
        const auto zeit =
            std::uint32_t(QDateTime(t.Datum, QTime(0, 0), Qt::UTC).toSecsSinceEpoch());
        U16(bereich, int(zeit >> 16));
        U16(bereich, int(zeit & 0xFFFF));
        U16(bereich, 0x0001); // presence counter (BCD)
        U16(bereich, 100);    // km
        for (const Wechsel &w : t.Aenderungen)
            U16(bereich, (w.Slot << 15) | (w.Fahrstatus << 14) | (w.Karte << 13) |
                             (w.Aktivitaet << 11) | w.Minute);
        vorher = satz;
    }
    bereich.resize(laenge, '\0');
    QByteArray ef;
    U16(ef, 0);
    U16(ef, neuester);
    return ef + bereich;
}

/** The sample card with other EFs in place of the named ones. */
inline QByteArray KartenDatei(const QMap<QString, QByteArray> &ersatz)
{
    return CardSampleFiles::BuildCardFile(
        [&ersatz](const QString &name) {
            return ersatz.contains(name) ? ersatz.value(name) : CardSampleFiles::SampleEF(name);
        },
        false, {});
}

inline bool writeOut(const QString &pfad, const QByteArray &daten)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(daten) == daten.size();
}

inline TDateTime Dt(int y, int mo, int d, int h = 0, int mi = 0)
{
    return EncodeDateTime(y, mo, d, h, mi);
}

} // namespace ViewTestSupport
