#include "NMEAList.h"

#include "tu_hlib.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

constexpr double MsProTag = 86400000.0;

bool ChecksummeOK(const QByteArray &zeile, QByteArray &nutzdaten)
{
    // "$" payload "*" two hex digits (NMEA 0183: XOR of every byte between "$" and "*").
    const int stern = zeile.lastIndexOf('*');
    if (!zeile.startsWith('$') || stern < 1 || zeile.size() != stern + 3)
        return false;
    bool ok = false;
    const int erwartet = zeile.mid(stern + 1, 2).toInt(&ok, 16);
    if (!ok)
        return false;
    std::uint8_t x = 0;
    for (int i = 1; i < stern; ++i)
        x ^= std::uint8_t(zeile[i]);
    nutzdaten = zeile.mid(1, stern - 1);
    return x == erwartet;
}

bool Zahl(const QByteArray &t, double &wert)
{
    bool ok = false;
    wert = t.toDouble(&ok);
    return ok && std::isfinite(wert);
}

/** "hhmmss[.sss]" as a fraction of a day. */
bool Uhrzeit(const QByteArray &t, double &tag)
{
    if (t.size() < 6)
        return false;
    bool okH = false, okM = false;
    const int h = t.left(2).toInt(&okH);
    const int m = t.mid(2, 2).toInt(&okM);
    double s = 0;
    if (!okH || !okM || !Zahl(t.mid(4), s) || h > 23 || m > 59 || s < 0 || s >= 61)
        return false;
    tag = std::round((h * 3600.0 + m * 60.0 + s) * 1000.0) / MsProTag;
    return true;
}

/** "ddmm.mmmm" / "dddmm.mmmm" with hemisphere as signed degrees. */
bool Grad(const QByteArray &t, const QByteArray &seite, double grenze, double &grad)
{
    double v = 0;
    if (!Zahl(t, v) || v < 0)
        return false;
    const double g = std::floor(v / 100.0);
    const double min = v - g * 100.0;
    if (min >= 60.0)
        return false;
    grad = g + min / 60.0;
    if (grad > grenze)
        return false;
    if (seite == "S" || seite == "W")
        grad = -grad;
    else if (seite != "N" && seite != "E")
        return false;
    return true;
}

bool DatumDMY(const QByteArray &t, TDateTime &datum)
{
    if (t.size() != 6)
        return false;
    bool a = false, b = false, c = false;
    const int d = t.left(2).toInt(&a), mo = t.mid(2, 2).toInt(&b), y = t.mid(4, 2).toInt(&c);
    if (!a || !b || !c || d < 1 || d > 31 || mo < 1 || mo > 12)
        return false;
    bool ok = false;
    datum = EncodeDateTime(y < 80 ? 2000 + y : 1900 + y, mo, d, 0, 0, 0, 0, &ok);
    return ok && datum > 0;
}

bool DatumYMD(const QByteArray &t, TDateTime &datum)
{
    if (t.size() != 8)
        return false;
    bool a = false, b = false, c = false;
    const int y = t.left(4).toInt(&a), mo = t.mid(4, 2).toInt(&b), d = t.mid(6, 2).toInt(&c);
    if (!a || !b || !c || y < 1900 || y > 9999 || d < 1 || d > 31 || mo < 1 || mo > 12)
        return false;
    bool ok = false;
    datum = EncodeDateTime(y, mo, d, 0, 0, 0, 0, &ok);
    return ok && datum > 0;
}

QByteArray Fest(double v, int stellen)
{
    return QByteArray::number(v, 'f', stellen);
}

} // namespace

std::int64_t TNMEAList::ZeitSchluessel(TDateTime zeit)
{
    return std::llround(zeit * MsProTag);
}

int TNMEAList::LoadFromStream(const QByteArray &text, TSaetze saetze, bool anhaengen)
{
    if (!anhaengen)
        m_eintraege.clear();
    const std::size_t vorher = m_eintraege.size();
    TDateTime letztesDatum = 0; // date of the last RMC: GGA sentences carry the time only
    const QList<QByteArray> zeilen = text.split('\n');
    const int n = int(zeilen.size());
    for (int z = 0; z < n; ++z) {
        if (OnProgress && n > 1000 && z % 1000 == 0)
            OnProgress(this, double(z) / n);
        QByteArray daten;
        if (!ChecksummeOK(zeilen[z].trimmed(), daten))
            continue;
        const QList<QByteArray> f = daten.split(',');
        const QByteArray &kopf = f[0];
        TNMEAEntry e;
        double uhr = 0;
        if (kopf == "PHVB") {
            TDateTime tag = 0;
            double lat = 0, lng = 0;
            bool okS = false, okT = false;
            if (f.size() != 10 || !DatumYMD(f[1], tag) || !Uhrzeit(f[2], uhr) || !Zahl(f[3], lat) ||
                !Zahl(f[4], lng) || std::fabs(lat) > 90 || std::fabs(lng) > 180 ||
                !Zahl(f[5], e.Alt) || !Zahl(f[6], e.Geschw) || !Zahl(f[7], e.Kurs))
                continue;
            e.Satelliten = f[8].toInt(&okS);
            e.Status = f[9].toInt(&okT);
            if (!okS || !okT)
                continue;
            e.Zeit = tag + uhr;
            e.Lat = lat;
            e.Lng = lng;
            e.Art = TNMEAEntry::PHVB;
        } else if (saetze == TSaetze::NurPHVB || kopf.size() != 5) {
            continue;
        } else if (kopf.endsWith("RMC")) {
            // RMC: time, status, lat, N/S, lng, E/W, speed (knots), course, date ddmmyy, ...
            TDateTime tag = 0;
            if (f.size() < 10 || f[2] != "A" || !Uhrzeit(f[1], uhr) ||
                !Grad(f[3], f[4], 90, e.Lat) || !Grad(f[5], f[6], 180, e.Lng) ||
                !DatumDMY(f[9], tag))
                continue;
            double knoten = 0;
            e.Geschw = Zahl(f[7], knoten) ? knoten * 1.852 : 0;
            if (!Zahl(f[8], e.Kurs))
                e.Kurs = 0;
            e.Status = 1;
            letztesDatum = tag;
            e.Zeit = tag + uhr;
            e.Art = TNMEAEntry::RMC;
        } else if (kopf.endsWith("GGA")) {
            // GGA: time, lat, N/S, lng, E/W, fix quality, satellites, HDOP, altitude, M, ...
            bool okQ = false;
            if (f.size() < 10 || letztesDatum <= 0 || !Uhrzeit(f[1], uhr) ||
                !Grad(f[2], f[3], 90, e.Lat) || !Grad(f[4], f[5], 180, e.Lng) ||
                f[6].toInt(&okQ) <= 0 || !okQ)
                continue;
            e.Satelliten = std::max(0, f[7].toInt());
            if (!Zahl(f[9], e.Alt))
                e.Alt = 0;
            e.Status = f[6].toInt();
            e.Zeit = letztesDatum + uhr;
            e.Art = TNMEAEntry::GGA;
        } else {
            continue;
        }
        m_eintraege.push_back(e);
    }
    if (OnProgress)
        OnProgress(this, 1.0);
    return int(m_eintraege.size() - vorher);
}

QByteArray TNMEAList::PHVBSatz(const TNMEAEntry &e)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    const std::int64_t schluessel = ZeitSchluessel(e.Zeit);
    DecodeDateTime(double(schluessel) / MsProTag, y, mo, d, h, mi, s, ms);
    const QByteArray daten =
        QByteArrayLiteral("PHVB,") + QByteArray::number(y).rightJustified(4, '0') +
        QByteArray::number(mo).rightJustified(2, '0') +
        QByteArray::number(d).rightJustified(2, '0') + ',' +
        QByteArray::number(h).rightJustified(2, '0') +
        QByteArray::number(mi).rightJustified(2, '0') +
        QByteArray::number(s).rightJustified(2, '0') + '.' +
        QByteArray::number(ms).rightJustified(3, '0') + ',' + Fest(e.Lat, 7) + ',' +
        Fest(e.Lng, 7) + ',' + Fest(e.Alt, 1) + ',' + Fest(e.Geschw, 2) + ',' + Fest(e.Kurs, 1) +
        ',' + QByteArray::number(e.Satelliten) + ',' + QByteArray::number(e.Status);
    std::uint8_t x = 0;
    for (const char c : daten)
        x ^= std::uint8_t(c);
    return '$' + daten + '*' + QByteArray::number(x, 16).toUpper().rightJustified(2, '0');
}

QByteArray TNMEAList::SaveToStream() const
{
    QByteArray out;
    out.reserve(qsizetype(m_eintraege.size()) * 80);
    for (const TNMEAEntry &e : m_eintraege)
        out += PHVBSatz(e) + "\r\n";
    return out;
}

QByteArray TNMEAList::SaveCompactToStream() const
{
    std::vector<TNMEAEntry> sortiert = m_eintraege;
    std::stable_sort(sortiert.begin(), sortiert.end(),
                     [](const TNMEAEntry &a, const TNMEAEntry &b) {
                         return ZeitSchluessel(a.Zeit) < ZeitSchluessel(b.Zeit);
                     });
    QByteArray out;
    std::size_t i = 0;
    while (i < sortiert.size()) {
        TNMEAEntry e = sortiert[i];
        const std::int64_t sekunde = ZeitSchluessel(e.Zeit) / 1000;
        std::size_t j = i + 1;
        for (; j < sortiert.size() && ZeitSchluessel(sortiert[j].Zeit) / 1000 == sekunde; ++j) {
            // Join what each sentence kind alone carries: speed and course from RMC, altitude
            // and satellites from GGA; the position of the first sentence stays.
            const TNMEAEntry &w = sortiert[j];
            if (w.Art == TNMEAEntry::RMC) {
                e.Geschw = w.Geschw;
                e.Kurs = w.Kurs;
            } else if (w.Art == TNMEAEntry::GGA) {
                e.Alt = w.Alt;
                e.Satelliten = w.Satelliten;
            }
        }
        if (e.Art == TNMEAEntry::RMC || e.Art == TNMEAEntry::GGA)
            e.Zeit = double(sekunde * 1000) / MsProTag;
        out += PHVBSatz(e) + "\r\n";
        i = j;
    }
    return out;
}

void TNMEAList::SortByTime()
{
    std::stable_sort(m_eintraege.begin(), m_eintraege.end(),
                     [](const TNMEAEntry &a, const TNMEAEntry &b) {
                         return ZeitSchluessel(a.Zeit) < ZeitSchluessel(b.Zeit);
                     });
}

int TNMEAList::ExtractDay(TNMEAList &ziel, TDateTime zeit)
{
    // The day is taken from the millisecond key, as every comparison below, so the entry that
    // names the day is always inside it.
    constexpr std::int64_t msTag = 86400000;
    const std::int64_t k0 = ZeitSchluessel(zeit);
    const std::int64_t tagAnfang = (k0 >= 0 ? k0 / msTag : (k0 - msTag + 1) / msTag) * msTag;
    const std::int64_t tagEnde = tagAnfang + msTag;
    std::unordered_set<std::int64_t> vorhanden;
    for (const TNMEAEntry &e : ziel.m_eintraege)
        vorhanden.insert(ZeitSchluessel(e.Zeit));
    int bewegt = 0;
    std::vector<TNMEAEntry> rest;
    rest.reserve(m_eintraege.size());
    for (const TNMEAEntry &e : m_eintraege) {
        const std::int64_t k = ZeitSchluessel(e.Zeit);
        if (k < tagAnfang || k >= tagEnde) {
            rest.push_back(e);
        } else if (vorhanden.insert(k).second) {
            ziel.m_eintraege.push_back(e);
            ++bewegt;
        }
    }
    m_eintraege.swap(rest);
    ziel.SortByTime();
    return bewegt;
}

void TNMEAList::DeleteEntry(int index)
{
    if (index >= 0 && index < Count())
        m_eintraege.erase(m_eintraege.begin() + index);
}
