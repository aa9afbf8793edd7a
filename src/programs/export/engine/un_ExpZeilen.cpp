/*
 * Turns events into grid rows and supplies the duration, wrapping and midnight helpers that the
 * day rows use as well. buildEventRows chooses the cells by variant, wraps the remark and reports
 * the number of pieces as the row height. The event itself becomes the row object, so the events
 * must live as long as the grid rows. Times are day fractions, which is why minutes are derived by
 * multiplying by 1440.
 */
#include "un_ExpZeilen.h"

#include "c1030c.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ExpEreignisse.h"
#include "un_ExpProtokoll.h"
#include "un_UniEreignis.h"
#include "uplang.h"

#include <QStringList>

#include <cmath>

namespace DrovanaExp {

namespace {

constexpr int StueckLaenge = 45;
constexpr int KleinsterSchnitt = 26;
constexpr int NotSchnitt = 25;

/** The short origin text of a row: "SB", "DTG", "Man", ... */
QString HerkunftKurztext(int herkunft)
{
    switch (herkunft) {
    case 0:
        return TranslateText(QStringLiteral("n/a"));
    case 1:
    case 2:
        return TranslateText(QStringLiteral("SB"));
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        return TranslateText(QStringLiteral("DTG"));
    case 9:
        return TranslateText(QStringLiteral("Man"));
    case 10:
        return TranslateText(QStringLiteral("VS"));
    case 11:
        return TranslateText(QStringLiteral("24h"));
    default:
        return {};
    }
}

std::int64_t Minuten(TDateTime dauer)
{
    // Durations are kept as day fractions; a whole minute must not fall to the one below.
    return std::int64_t(std::floor(dauer * 1440.0 + 1e-6));
}

} // namespace

// The sign is put in front of the padded hours, so minus 90 minutes reads "- 1:30". The absolute
// value is taken first, because rounding down a negative number would add a minute.
QString DauerText(TDateTime dauer)
{
    const std::int64_t m = Minuten(std::fabs(dauer));
    return QStringLiteral("%1%2:%3")
        .arg(dauer < 0 ? QStringLiteral("-") : QString())
        .arg(m / 60, 2)
        .arg(m % 60, 2, 10, QLatin1Char('0'));
}

// Cuts piece after piece off the front until nothing but blanks is left. Each cut takes at least
// 25 characters, so the loop ends.
Umbruch UmbrecheText(const QString &text, int limit)
{
    // The limit only decides whether to wrap at all; the piece length is fixed. With a limit of
    // 30, a text of 40 characters goes through the loop and still comes out as one piece.
    if (text.size() <= limit)
        return {text, 1};
    QStringList stuecke;
    QString rest = text;
    int schnitt = StueckLaenge;
    while (!rest.trimmed().isEmpty()) {
        if (rest.size() <= StueckLaenge) {
            stuecke << rest.trimmed();
            break;
        }
        int pos = schnitt; // counted from 1: the piece is rest[0 .. pos-1]
        if (pos > rest.size())
            pos = int(rest.size());
        if (rest.at(pos - 1) != QLatin1Char(' ')) {
            int blank = 0;
            // Searches backwards from one character past the cut. A blank found exactly there
            // means that the word ends at the cut, so the cut stays. If the only blank is at 40,
            // the cut moves there and the trimmed piece has 39 characters.
            for (int i = std::min<int>(pos + 1, int(rest.size())); i >= KleinsterSchnitt; --i)
                if (rest.at(i - 1) == QLatin1Char(' ')) {
                    blank = i;
                    break;
                }
            if (blank == 0)
                pos = NotSchnitt;
            else if (blank != pos + 1)
                pos = blank;
        }
        stuecke << rest.left(pos).trimmed();
        rest = rest.mid(pos);
        // The next piece starts its search at this cut and not at 45 again, so after a cut at 40
        // it is at most 40 long.
        schnitt = pos;
    }
    // A text of nothing but blanks yields no piece, yet still counts as one so that the row keeps
    // its height.
    return {stuecke.join(QLatin1Char('~')), std::max<int>(1, int(stuecke.size()))};
}

int BemerkungBreite(int variante)
{
    return variante >= 1 && variante <= 4 ? 30 : 0;
}

std::vector<std::pair<TDateTime, TDateTime>> splitByDays(TDateTime beginn, TDateTime ende)
{
    std::vector<std::pair<TDateTime, TDateTime>> teile;
    TDateTime von = beginn;
    while (von < ende) {
        // Midnight always lies after the start, even when the start is itself midnight, so each
        // round moves on. From 45000.75 to 45001.25 gives 45000.75-45001.0 and 45001.0-45001.25.
        // An end at or before the begin gives no part.
        const TDateTime mitternacht = std::floor(von) + 1.0;
        const TDateTime bis = std::min(ende, mitternacht);
        teile.emplace_back(von, bis);
        von = bis;
    }
    return teile;
}

int buildEventRows(const EreignisZeilenOptionen &o,
                   const std::vector<TObjUniEreignis *> &ereignisse, THStringGrid &grid,
                   std::vector<int> *hoehen)
{
    const std::vector<TRecGridColumn> spalten = GridSpalten(o.variante);
    const int breite = BemerkungBreite(o.variante);
    int zeilen = 0;
    if (hoehen)
        hoehen->clear();
    for (TObjUniEreignis *e : ereignisse) {
        if (o.abbruch && o.abbruch())
            break;
        // Runs before the filters below, so progress also counts events that get no row.
        if (o.schritt)
            o.schritt();
        // The bounds are compared as whole days, so both the first and the last day are included
        // whatever their time of day.
        if ((o.variante == 3 || o.variante == 6) && o.lokaleZeit && o.datumFilter &&
            (std::floor(e->Datum) < std::floor(o.datumVon) ||
             std::floor(e->Datum) > std::floor(o.datumBis)))
            continue;
        // Skipping happens before the row counter is raised; the rows stay without holes and in
        // step with the heights.
        if (o.variante == 4 && Minuten(e->Dauer) == 0)
            continue;
        QStringList z;
        const QString tag = ShortDayName(e->Datum);
        const QString typ = GetTypTextEreignis(*e);
        Umbruch bemerkung;
        if (o.variante == 4)
            bemerkung =
                e->Bearbeitet != 0 ? UmbrecheText(GetBemerkungEreignis(*e), breite) : Umbruch{};
        else
            bemerkung = UmbrecheText(GetBemerkungEreignis(*e), breite);
        if (o.variante == 3) {
            z << e->Nachname << e->Vorname << e->Kartennummer << tag << DatumToStr(e->Datum) << typ
              << ZeitToStr(e->Beginn) << ZeitToStr(e->Ende) << DauerText(e->Dauer)
              << KennzeichenText(*e) << bemerkung.text;
        } else if (o.variante == 4) {
            z << QString::number(e->Mandant) << e->PersonalNr << e->Nachname << e->Vorname
              << e->Kartennummer << tag << DatumToStr(e->Datum) << typ << ZeitToStr(e->Beginn)
              << ZeitToStr(e->Ende) << DauerText(e->Dauer) << bemerkung.text;
        } else {
            // Counters of the record kinds 200, 300 and 210 shown as 200/210/300.
            const auto &n = e->Zaehler;
            // The second and third counters swap places: 1, 2, 3 is shown as "1/3/2". With all
            // three at zero the cell stays empty.
            const QString cmcr = n[0] || n[1] || n[2]
                                     ? QStringLiteral("%1/%2/%3").arg(n[0]).arg(n[2]).arg(n[1])
                                     : QString();
            z << QString::number(e->Mandant) << e->Nachname << e->Vorname << e->Kartennummer << tag
              << DatumToStr(e->Datum) << typ << QString::number(e->LfdNr) << ZeitToStr(e->Beginn)
              << ZeitToStr(e->Ende) << DauerText(e->Dauer)
              << TranslateText(e->Team ? QStringLiteral("Ja") : QStringLiteral("Nein"))
              << KennzeichenText(*e) << cmcr << HerkunftKurztext(e->Herkunft) << e->Gruppe1
              << e->Gruppe2 << e->Gruppe3 << e->PersonalNr << bemerkung.text;
        }
        ++zeilen;
        if (grid.RowCount() < zeilen + 1)
            grid.SetRowCount(zeilen + 1);
        for (int c = 0; c < int(spalten.size()) && c < int(z.size()); ++c) {
            THColumnInfo *zelle = grid.GetCell(c, zeilen);
            zelle->Text = z.at(c);
            zelle->Alignment = spalten[c].Ausrichtung;
            zelle->Kind = spalten[c].Wertart;
            zelle->Color = Qt::white;
        }
        grid.SetRowObject(zeilen, e);
        if (hoehen)
            hoehen->push_back(bemerkung.teile);
    }
    return zeilen;
}

} // namespace DrovanaExp
