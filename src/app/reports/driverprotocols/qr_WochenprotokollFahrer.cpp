#include "qr_WochenprotokollFahrer.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

using namespace Fahrerprotokoll;

namespace {

const std::vector<AuswahlZeile> &auswahlZeilen()
{
    static const std::vector<AuswahlZeile> zeilen = FahrerGruppenAuswahlZeilen({
        {"laCaptionWochenstunden", "laAuswahlWochenstunden", 24},
    });
    return zeilen;
}

/** The values a column prints, for the width it needs. */
enum class Werte {
    Datum,
    Wochentag,
    Uhrzeit,
    Woche,
    Tagesdauer, ///< a duration within a day, on day lines only
    Ruhe,       ///< a weekly rest, on day lines only
    Summe,      ///< a duration on day lines and in bold on the sum lines
};

struct Feld
{
    const char *name;
    int zelle;          ///< grid column of the day line
    double left, width; ///< the designed place, the least the column gets
    Werte werte;
    const char *kopf = nullptr; ///< caption over the column, or pictures:
    int bild = -1, bild2 = -1;  ///< activity pictures over the column, two joined by "+"
};

// Day block, week block and year block, left to right.
const Feld kFelder[] = {
    {"laDatum", 3, 2, 46, Werte::Datum, "Datum"},
    {"laTag", 4, 50, 18, Werte::Wochentag, "Tag"},
    {"laBeginn", 5, 70, 30, Werte::Uhrzeit, "von"},
    {"laEnde", 6, 102, 30, Werte::Uhrzeit, "bis"},
    {"laDauer", 7, 134, 32, Werte::Summe, "Dauer"},
    {"laLZ", 8, 168, 32, Werte::Summe, nullptr, 3},
    {"laSonstigeLZ", 9, 202, 32, Werte::Summe, nullptr, 3},
    {"laAZ", 10, 236, 32, Werte::Summe, nullptr, 2},
    {"laSZ", 11, 270, 32, Werte::Summe, nullptr, 5},
    {"laSumme", 12, 304, 34, Werte::Summe, nullptr, 2, 3},
    {"laTagRZ", 13, 340, 32, Werte::Tagesdauer, nullptr, 0},
    {"laTagBZ", 14, 374, 32, Werte::Summe, nullptr, 1},
    {"laWoche", 15, 414, 20, Werte::Woche, "Wo"},
    {"laWocheSZ", 16, 436, 34, Werte::Summe, nullptr, 2},
    {"laWocheRZ", 17, 472, 32, Werte::Ruhe, nullptr, 0},
    {"laWocheRZBeginn", 18, 506, 44, Werte::Uhrzeit, "von"},
    {"laWocheUrlaub", 19, 552, 32, Werte::Summe, "Url."},
    {"laWocheAZ", 20, 586, 34, Werte::Summe, nullptr, 2},
    {"laJahrUrlaub", 22, 632, 36, Werte::Summe, "Url."},
    {"laJahrAZ", 23, 670, 44, Werte::Summe, nullptr, 2},
};
constexpr std::size_t kFeldAnzahl = std::size(kFelder);
constexpr double kBildBreite = 16;

std::size_t feldIndex(const char *name)
{
    for (std::size_t i = 0; i < kFeldAnzahl; ++i)
        if (qstrcmp(kFelder[i].name, name) == 0)
            return i;
    Q_ASSERT(false);
    return 0;
}

/** Whether a column prints on the sum lines too, whose font is bold. */
bool fettInSummen(Werte werte)
{
    return werte == Werte::Summe;
}

/** The widest texts of a column. */
QStringList breitesteWerte(Werte werte)
{
    switch (werte) {
    case Werte::Datum:
        return {DatumToStr(EncodeDateTime(2088, 12, 28))};
    case Werte::Wochentag: {
        QStringList tage;
        for (int d = 0; d < 7; ++d) // 3 to 9 January 2000 are Monday to Sunday
            tage << TagKurz(EncodeDateTime(2000, 1, 3 + d));
        return tage;
    }
    case Werte::Uhrzeit:
        return {ZeitToStr(EncodeDateTime(2000, 1, 3, 23, 58))};
    case Werte::Woche:
        return {QStringLiteral("53")};
    case Werte::Tagesdauer:
        return {QStringLiteral("23:59")};
    case Werte::Ruhe:
    case Werte::Summe:
        break;
    }
    return {QStringLiteral("999:59")}; // sums of a week or a driver over many days
}

QString plusText()
{
    return QStringLiteral("+");
}

/** The group captions of the header's second line, each over a block of columns. */
struct Gruppe
{
    const char *name;
    const char *text;
    const char *von, *bis;
};
const Gruppe kGruppen[] = {
    {"laTagGruppe", "*------------------------ T a g -------------------------*", "laDatum",
     "laTagBZ"},
    {"laWocheGruppe", "*------------------ W o c h e ------------------* ", "laWoche", "laWocheAZ"},
    {"laJahrGruppe", "*----- J a h r -----* ", "laJahrUrlaub", "laJahrAZ"},
};

/**
 * The columns' places: each at least as wide as its design, its caption or pictures and its
 * widest value in the report fonts, the designed gaps between them, so that nothing is cut.
 * A sum line's caption ("Fahrersumme") spans date and weekday and its day count spans begin
 * and end; a group caption spans its block. When the page lacks room, the gaps give way.
 */
std::vector<QRectF> spaltenPlaetze(double printWidth)
{
    const QFontMetricsF wert(ReportFont(7), ReportMetricsDevice());
    const QFontMetricsF fett(ReportFont(7, true), ReportMetricsDevice());
    const QFontMetricsF gruppe(ReportFont(6), ReportMetricsDevice());
    const auto breite = [](const QFontMetricsF &m, const QString &t) {
        return std::ceil(m.horizontalAdvance(t)) + 2;
    };
    // What each column needs, and what it gets: at least its design.
    std::vector<double> needed;
    for (const Feld &f : kFelder) {
        double w = 0;
        for (const QString &t : breitesteWerte(f.werte))
            w = std::max(w, breite(fettInSummen(f.werte) ? fett : wert, t));
        if (f.kopf)
            w = std::max(w, breite(fett, TranslateText(f.kopf)));
        if (f.bild2 >= 0)
            w = std::max(w, 2 * kBildBreite + breite(fett, plusText()));
        else if (f.bild >= 0)
            w = std::max(w, kBildBreite);
        needed.push_back(w);
    }
    // Texts that span a stretch of columns widen its last column when they need more room.
    const auto spanne = [&](const char *von, const char *bis, double text) {
        const std::size_t a = feldIndex(von), b = feldIndex(bis);
        double w = 0;
        for (std::size_t i = a; i <= b; ++i)
            w += needed[i];
        if (w < text)
            needed[b] += text - w;
    };
    for (const QString &summe : {TranslateText("KW") + QStringLiteral(" 53"),
                                 TranslateText("Fahrersumme"), TranslateText("Gesamtsumme")})
        spanne("laDatum", "laTag", breite(fett, summe));
    spanne("laBeginn", "laEnde",
           breite(fett, QStringLiteral("%1 %2").arg(999).arg(TranslateText("Tage"))));
    for (const Gruppe &g : kGruppen)
        spanne(g.von, g.bis, breite(gruppe, QString::fromLatin1(g.text)));

    const auto gap = [](std::size_t i) {
        return i == 0 ? kFelder[0].left
                      : kFelder[i].left - (kFelder[i - 1].left + kFelder[i - 1].width);
    };
    std::vector<double> widths;
    double total = 0, gaps = 0, slack = 0;
    for (std::size_t i = 0; i < kFeldAnzahl; ++i) {
        widths.push_back(std::max(kFelder[i].width, needed[i]));
        total += gap(i) + widths[i];
        gaps += gap(i);
        slack += widths[i] - needed[i];
    }
    // When the page lacks room, the gaps give way first, then what the design gives beyond the
    // needs.
    const double over = std::max(0.0, total - printWidth);
    const double gapScale = gaps > 0 ? std::max(0.0, 1 - over / gaps) : 1.0;
    const double rest = std::max(0.0, over - gaps);
    const double slackScale = slack > 0 ? std::max(0.0, 1 - rest / slack) : 1.0;
    std::vector<QRectF> places;
    double x = 0;
    for (std::size_t i = 0; i < kFeldAnzahl; ++i) {
        const double w = needed[i] + (widths[i] - needed[i]) * slackScale;
        x += gap(i) * gapScale;
        places.emplace_back(x, 0, w, 0);
        x += w;
    }
    return places;
}

TDateTime plus(TDateTime a, TDateTime b)
{
    return AddTimes(a, b);
}

} // namespace

void TqrWochenprotokollFahrer::InitReport()
{
    SetReportTitle(TranslateText("DRO|VANA Wochenprotokoll Fahrer [04043]"));
    qbPageHeader->Item(QStringLiteral("laTitel"))->text =
        TranslateText("DRO|VANA Wochenprotokoll Fahrer");
    qbTitle = Engine().AddBand(QStringLiteral("qbTitle"), ReportBand::Title, 20);
    buildSelectionBand(*qbTitle, auswahlZeilen());
    qbTitle->Item(QStringLiteral("laAuswahlWochenstunden"))->text = QStringLiteral("46:00 / 46:00");

    qbColHeader = Engine().AddBand(QStringLiteral("qbColHeader"), ReportBand::ColumnHeader, 56);
    qbColHeader->FrameBottom = true;
    // The first line: each caption as wide as its text, its value right after it.
    const QFontMetricsF kopf(ReportFont(8), ReportMetricsDevice());
    const auto beschriftung = [&](const char *caption, const char *value, const char *text,
                                  double left, double width, double valueWidth) {
        const QString t = TranslateText(text);
        width = std::max(width, std::ceil(kopf.horizontalAdvance(t)) + 2);
        qbColHeader->AddItem(QString::fromLatin1(caption), QRectF(left, 2, width, 16), t,
                             ReportFont(8));
        qbColHeader->AddItem(QString::fromLatin1(value),
                             QRectF(left + width + 2, 2, valueWidth, 16), {}, ReportFont(8, true));
    };
    beschriftung("laCaptionName", "laName", "Name", 2, 50, 300);
    beschriftung("laCaptionKartennummer", "laKartennummer", "Kartennummer", 420, 80, 200);
    m_plaetze = spaltenPlaetze(Engine().PrintWidth());
    const auto platz = [this](const char *name) { return m_plaetze[feldIndex(name)]; };
    for (const Gruppe &g : kGruppen) {
        const double left = platz(g.von).left();
        qbColHeader
            ->AddItem(QString::fromLatin1(g.name),
                      QRectF(left, 20, platz(g.bis).right() - left, 16),
                      QString::fromLatin1(g.text), ReportFont(6))
            .alignment = Qt::AlignCenter;
    }
    int n = 0;
    for (std::size_t i = 0; i < kFeldAnzahl; ++i) {
        const Feld &f = kFelder[i];
        const QRectF &p = m_plaetze[i];
        const bool rechts = f.zelle > 4;
        if (f.kopf) {
            qbColHeader
                ->AddItem(QStringLiteral("laKopf%1").arg(n++), QRectF(p.left(), 38, p.width(), 16),
                          TranslateText(f.kopf), ReportFont(7, true))
                .alignment = (rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            continue;
        }
        // Pictures stand right-aligned over the figures: one, or two joined by "+".
        double right = p.right();
        const auto bild = [&](int index) {
            right -= kBildBreite;
            qbColHeader
                ->AddItem(QStringLiteral("laKopf%1").arg(n++), QRectF(right, 38, kBildBreite, 16),
                          {}, ReportFont(7))
                .image = TaetigkeitsBild(index);
        };
        if (f.bild2 >= 0) {
            bild(f.bild2);
            const QFontMetricsF fett(ReportFont(7, true), ReportMetricsDevice());
            const double plus = std::ceil(fett.horizontalAdvance(plusText())) + 2;
            right -= plus;
            qbColHeader
                ->AddItem(QStringLiteral("laKopf%1").arg(n++), QRectF(right, 38, plus, 16),
                          plusText(), ReportFont(7, true))
                .alignment = Qt::AlignCenter;
        }
        if (f.bild >= 0)
            bild(f.bild);
    }

    qbDetail = Engine().AddBand(QStringLiteral("qbDetail"), ReportBand::Detail, 17);
    for (std::size_t i = 0; i < kFeldAnzahl; ++i) {
        const Feld &f = kFelder[i];
        qbDetail
            ->AddItem(QString::fromLatin1(f.name),
                      QRectF(m_plaetze[i].left(), 1, m_plaetze[i].width(), 15), {}, ReportFont(7))
            .alignment = (f.zelle <= 4 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    }
    // The dotted separators stand in the middle of the gaps before the week and the year block.
    const auto trenner = [&](const char *name, const char *vor, const char *nach) {
        const double x = (platz(vor).right() + platz(nach).left()) / 2;
        qbDetail->AddItem(QString::fromLatin1(name), QRectF(x, 0, 1, 17), QStringLiteral(":"),
                          ReportFont(7));
    };
    trenner("shTrenner1", "laTagBZ", "laWoche");
    trenner("shTrenner2", "laWocheAZ", "laJahrUrlaub");
    // The week sum's second line: overtime under the week block, the balance beside it.
    const QRectF woche = platz("laWoche"), rzBeginn = platz("laWocheRZBeginn");
    qbDetail->AddItem(QStringLiteral("laUeberstundenARV"),
                      QRectF(woche.left(), 18, rzBeginn.left() - woche.left(), 15), {},
                      ReportFont(7, true));
    qbDetail
        ->AddItem(QStringLiteral("edUeberstundenARV"),
                  QRectF(rzBeginn.left(), 18, rzBeginn.width(), 15), {}, ReportFont(7, true))
        .alignment = Qt::AlignRight | Qt::AlignVCenter;
    const QRectF urlaub = platz("laWocheUrlaub"), jahr = platz("laJahrUrlaub");
    qbDetail->AddItem(QStringLiteral("laSaldoARV"),
                      QRectF(urlaub.left() + 8, 18, jahr.left() - urlaub.left() - 8, 15), {},
                      ReportFont(7, true));
    qbDetail
        ->AddItem(QStringLiteral("edSaldoARV"), QRectF(jahr.left(), 18, jahr.width(), 15), {},
                  ReportFont(7, true))
        .alignment = Qt::AlignRight | Qt::AlignVCenter;
    connectWalk();
}

void TqrWochenprotokollFahrer::ArrangeHeader()
{
    TqrAbsBasis::ArrangeHeader();
    if (THvbConnection *db = THvbConnection::FindConnection(QStringLiteral("dbHVABS"))) {
        tuEinstellungen einstellungen(db);
        einstellungen.GetZeitGruppen(MandantObjekt() ? MandantObjekt()->Rec.Mandant : 0, 0,
                                     m_gruppen);
    }
}

const std::vector<AuswahlZeile> &TqrWochenprotokollFahrer::selectionLines() const
{
    return auswahlZeilen();
}

void TqrWochenprotokollFahrer::reset()
{
    resetWalk();
    m_card.clear();
    m_week = 0;
    m_saldo = 0;
    m_woche = m_fahrer = m_gesamt = TSumme();
    m_art = 0;
    m_printed = false;
    m_fahrerwechsel = false;
    m_seitenwechsel = false;
    m_tageszeile = false;
}

bool TqrWochenprotokollFahrer::needData()
{
    const int rows = this->rows();
    switch (m_art) {
    case 0:
        // The day line names its driver in the column header (tageszeile); a sum line before
        // it still belongs to the driver before.
        if (nextRow())
            return true;
        m_art = 2;
        m_printed = false;
        return true;
    case 2:
        if (m_printed) {
            if (m_fahrerwechsel || m_row >= rows) {
                m_art = 1;
                m_printed = false;
            } else {
                m_art = 0;
            }
        }
        return true;
    case 1:
        afterSum(m_art, m_printed, 3);
        return true;
    default:
        return !m_printed;
    }
}

void TqrWochenprotokollFahrer::beforePrint(ReportBand &band, bool &print)
{
    startBand(band);
    for (ReportItem &item : band.Items()) {
        item.font.setBold(false);
        item.visible = !item.name.startsWith(QLatin1String("shTrenner"));
    }
    // A sum line widened the date and the begin over their empty neighbours.
    for (const char *name : {"laDatum", "laBeginn"}) {
        const QRectF p = m_plaetze[feldIndex(name)];
        ReportItem &item = *qbDetail->Item(QString::fromLatin1(name));
        item.rect.setLeft(p.left());
        item.rect.setWidth(p.width());
    }
    band.ForceNewPage = false;
    m_tageszeile = false;
    switch (m_art) {
    case 1:
        summenzeile(1);
        m_printed = true;
        m_fahrerwechsel = false;
        m_saldo = 0; // the next driver's balance begins at 0:00
        return;
    case 2:
        summenzeile(2);
        m_printed = true;
        return;
    case 3:
        band.ForceNewPage = m_auswahl.Option != 0;
        summenzeile(3);
        m_printed = true;
        return;
    default:
        break;
    }
    if (!m_wert) {
        print = false;
        return;
    }
    const TRecFahrerTageswert &w = m_wert->Rec;
    const int week = WocheVon(w.Datum).Schluessel();
    const bool fahrerwechsel = otherDriver(m_card);
    if (m_week == 0)
        m_week = week;
    if (fahrerwechsel) {
        m_art = 2;
        m_fahrerwechsel = true;
        summenzeile(2);
        m_printed = true;
        m_card = w.Kartennummer;
        m_week = week;
        if (m_auswahl.Option != 0)
            m_seitenwechsel = true;
        return;
    }
    if (week != m_week) {
        m_art = 2;
        summenzeile(2);
        m_printed = true;
        m_week = week;
        return;
    }
    band.ForceNewPage = m_seitenwechsel;
    m_seitenwechsel = false;
    tageszeile();
}

int TqrWochenprotokollFahrer::gruppenArt(const TRecFahrerTageswert &w) const
{
    if (w.Zeitgruppe < 0 || w.Zeitgruppe > 9)
        return 0;
    const int art = m_gruppen.Gruppen[std::size_t(w.Zeitgruppe)].Art;
    return art == 1 || art == 3 || art == 4 ? art : 0;
}

void TqrWochenprotokollFahrer::tageszeile()
{
    const TRecFahrerTageswert &w = m_wert->Rec;
    m_tageszeile = true;
    qbDetail->Height = m_lineHeight;
    nameDriver(*qbColHeader, w);
    for (const Feld &f : kFelder)
        qbDetail->Item(QString::fromLatin1(f.name))->text = m_grid->Cells(f.zelle, m_row);
    sumRow(w, {&m_woche, &m_fahrer, &m_gesamt});
}

void TqrWochenprotokollFahrer::summenzeile(int art)
{
    TSumme &s = art == 2 ? m_woche : art == 1 ? m_fahrer : m_gesamt;
    for (ReportItem &item : qbDetail->Items()) {
        item.font.setBold(true);
        if (item.name.startsWith(QLatin1String("shTrenner")))
            item.visible = false;
    }
    qbDetail->Height = art == 2 ? 2 * m_lineHeight : m_lineHeight + 10;
    qbDetail->FrameTop = qbDetail->FrameBottom = true;
    if (s.Anzahl == 0)
        return;
    auto set = [this](const char *name, const QString &text) {
        qbDetail->Item(QString::fromLatin1(name))->text = text;
    };
    const IsoWoche woche = WocheVon(s.Wert.Datum);
    if (art == 2) {
        set("laDatum", QStringLiteral("%1 %2")
                           .arg(TranslateText("KW"))
                           .arg(woche.woche, 2, 10, QLatin1Char('0')));
    } else if (art == 1) {
        set("laDatum", TranslateText("Fahrersumme"));
    } else {
        qbDetail->Color = GetGrauFarbe();
        qbColHeader->Item(QStringLiteral("laName"))->text = TranslateText("Alle Fahrer");
        qbColHeader->Item(QStringLiteral("laKartennummer"))->text.clear();
        set("laDatum", TranslateText("Gesamtsumme"));
    }
    // The caption spans date and weekday, the day count begin and end (both empty here).
    const auto spanne = [this](const char *name, const char *bis) {
        ReportItem &item = *qbDetail->Item(QString::fromLatin1(name));
        item.rect.setRight(m_plaetze[feldIndex(bis)].right());
    };
    spanne("laDatum", "laTag");
    spanne("laBeginn", "laEnde");
    qbDetail->Item(QStringLiteral("laBeginn"))->text =
        QStringLiteral("%1 %2").arg(s.Anzahl).arg(TranslateText("Tage"));
    set("laDauer", DauerText(s.Wert.Spanne));
    set("laLZ", DauerText(s.Wert.Summe[3].Dauer));
    set("laAZ", DauerText(s.Wert.Summe[2].Dauer));
    set("laTagBZ", DauerText(s.Wert.Summe[1].Dauer));
    // The computed columns over the rows of the line: a week sum takes the driver's rows of
    // the same ISO week (week and the year it belongs to), so a week over New Year is one.
    TDateTime sonstigeLZ = 0, sz = 0, summe = 0, arbeit = 0, urlaub = 0;
    if (m_grid) {
        for (int r = 1; r < m_grid->RowCount(); ++r) {
            const auto *o = m_grid->RowObject<TObjFahrerTageswert>(r);
            if (!o)
                continue;
            const TRecFahrerTageswert &w = o->Rec;
            if (art != 3 && w.Kartennummer != s.Wert.Kartennummer)
                continue;
            if (art == 2 && WocheVon(w.Datum).Schluessel() != woche.Schluessel())
                continue;
            const TDateTime O = w.Summe[5].Dauer, W = w.Summe[2].Dauer, L = w.Summe[3].Dauer;
            const int g = gruppenArt(w);
            if (g == 4 && O > 0)
                sonstigeLZ = plus(sonstigeLZ, O);
            if (g == 3 && O > 0)
                sz = plus(sz, O);
            const TDateTime tag = W + L + (g == 3 ? O : 0);
            if (tag > 0)
                summe = plus(summe, tag);
            arbeit = plus(arbeit, W + (g == 3 ? O : 0));
            if (g == 1)
                urlaub = plus(urlaub, O);
        }
    }
    set("laSonstigeLZ", DauerText(sonstigeLZ));
    set("laSZ", DauerText(sz));
    set("laSumme", DauerText(summe));
    set("laWocheSZ", DauerText(arbeit));
    set("laWocheAZ", DauerText(arbeit));
    set("laJahrAZ", DauerText(arbeit));
    set("laWocheUrlaub", DauerText(urlaub));
    set("laJahrUrlaub", DauerText(urlaub));
    if (art == 2) {
        set("laUeberstundenARV", TranslateText("Überstunden ARV"));
        const std::int32_t s_ = DateTimeToMinutes(summe);
        const std::int32_t m = m_auswahl.Detail;
        const TDateTime ueber = m < s_ ? MinutesToDateTime(s_ - m) : 0;
        set("edUeberstundenARV", DauerText(ueber));
        set("laSaldoARV", TranslateText("Saldo ARV"));
        m_saldo = plus(m_saldo, ueber);
        set("edSaldoARV", DauerText(m_saldo));
    }
    s = TSumme();
}

void TqrWochenprotokollFahrer::DoOutput()
{
    if (m_tageszeile && m_wert)
        tageszeile();
}
