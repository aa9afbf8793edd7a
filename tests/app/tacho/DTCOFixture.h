#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>

/**
 * Builds vehicle-unit download bytes field by field (Annex IB Appendix 7 layouts) for small
 * per-block fixtures. Signatures are 128 zero bytes.
 */
class TDTCOBytes
{
public:
    TDTCOBytes &U8(int v)
    {
        m_b.append(char(v & 0xFF));
        return *this;
    }
    TDTCOBytes &U16(int v) { return U8(v >> 8).U8(v); }
    TDTCOBytes &U24(std::uint32_t v) { return U8(int(v >> 16)).U8(int(v >> 8)).U8(int(v)); }
    TDTCOBytes &U32(std::uint32_t v) { return U16(int(v >> 16)).U16(int(v)); }
    /** TimeReal of a UTC date and time. */
    TDTCOBytes &Zeit(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
    {
        return U32(
            std::uint32_t(QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toSecsSinceEpoch()));
    }
    /** Text(n): the bytes, filled with blanks (or the given filler) to n. */
    TDTCOBytes &Text(const QByteArray &t, int n, char filler = ' ')
    {
        m_b.append(t.left(n).leftJustified(n, filler));
        return *this;
    }
    TDTCOBytes &Name(int codepage, const QByteArray &t) { return U8(codepage).Text(t, 35); }
    TDTCOBytes &Fuellung(int n, char c)
    {
        m_b.append(QByteArray(n, c));
        return *this;
    }
    /** FullCardNumber of a driver card: type 1, nation, 14 characters, replacement, renewal. */
    TDTCOBytes &Fahrerkarte(int nation, const QByteArray &nummer)
    {
        return U8(1).U8(nation).Text(nummer, 14).Text("0", 1).Text("1", 1);
    }
    TDTCOBytes &Registrierung(int nation, const QByteArray &nummer)
    {
        return U8(nation).U8(1).Text(nummer, 13);
    }
    TDTCOBytes &Signatur() { return Fuellung(128, '\0'); }
    TDTCOBytes &Bytes(const QByteArray &b)
    {
        m_b.append(b);
        return *this;
    }

    const QByteArray &Data() const { return m_b; }
    operator QByteArray() const { return m_b; }

private:
    QByteArray m_b;
};

/** Fields of a card insertion record (VuCardIWRecord) for a fixture. */
struct TIWRecord
{
    QByteArray Nachname = "MUSTER";
    int NachnameCodepage = 1;
    QByteArray Vorname = "MAX";
    int VornameCodepage = 1;
    QByteArray Karte; // 18 bytes; empty: a driver card of Germany, DF000000000001
    QDateTime Einstecken;
    std::uint32_t KmEin = 1000;
    int Slot = 0;
    QDateTime Entnahme;
    std::uint32_t KmAus = 1100;
};

inline QByteArray IWRecord(const TIWRecord &r)
{
    TDTCOBytes b;
    b.Name(r.NachnameCodepage, r.Nachname).Name(r.VornameCodepage, r.Vorname);
    if (r.Karte.isEmpty())
        b.Fahrerkarte(13, "DF000000000001");
    else
        b.Bytes(r.Karte);
    b.Zeit(2030, 1, 1);
    b.U32(std::uint32_t(r.Einstecken.toSecsSinceEpoch()));
    b.U24(r.KmEin).U8(r.Slot);
    b.U32(std::uint32_t(r.Entnahme.toSecsSinceEpoch()));
    b.U24(r.KmAus).Registrierung(13, "B-XX 1").Zeit(2020, 1, 1).U8(0);
    return b;
}

inline QDateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

/** Activity change word: slot, crew, card not inserted, activity, minute (Annex IB 2.1). */
inline int Wechsel(int slot, int activity, int minute, bool nichtGesteckt = false,
                   bool team = false)
{
    return (slot << 15) | (int(team) << 14) | (int(nichtGesteckt) << 13) | (activity << 11) |
           minute;
}

/** An activity block (TREP 02) of one day with the given records, changes, places, conditions. */
inline QByteArray Tagesblock(const QDate &tag, const QList<TIWRecord> &karten,
                             const QList<int> &wechsel, const QByteArray &orte = {},
                             int anzahlOrte = 0, const QByteArray &bedingungen = {},
                             int anzahlBedingungen = 0, std::uint32_t kmMitternacht = 5000)
{
    TDTCOBytes b;
    b.U8(0x76).U8(0x02).Zeit(tag.year(), tag.month(), tag.day(), 23, 59, 59).U24(kmMitternacht);
    b.U16(int(karten.size()));
    for (const TIWRecord &k : karten)
        b.Bytes(IWRecord(k));
    b.U16(int(wechsel.size()));
    for (const int w : wechsel)
        b.U16(w);
    b.U8(anzahlOrte).Bytes(orte);
    b.U16(anzahlBedingungen).Bytes(bedingungen);
    b.Signatur();
    return b;
}

/** An overview block (TREP 01) with the given download period and current time. */
inline QByteArray Ueberblicksblock(const QDateTime &downloadBis, const QDateTime &aktuell,
                                   const QByteArray &kontrollen = {}, int anzahlKontrollen = 0)
{
    TDTCOBytes b;
    b.U8(0x76).U8(0x01).Fuellung(194, 'M').Fuellung(194, 'V');
    b.Text("WDB12345678901234", 17).Registrierung(13, "B-DV 100");
    b.U32(std::uint32_t(aktuell.toSecsSinceEpoch()));
    b.Zeit(2020, 1, 1).U32(std::uint32_t(downloadBis.toSecsSinceEpoch()));
    b.U8(0).Zeit(2020, 1, 1).Fahrerkarte(13, "DF000000000009").Name(1, "FIRMA");
    b.U8(0); // no company locks
    b.U8(anzahlKontrollen).Bytes(kontrollen);
    b.Signatur();
    return b;
}
