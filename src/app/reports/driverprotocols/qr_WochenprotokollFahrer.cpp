#include "qr_WochenprotokollFahrer.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

using namespace Fahrerprotokoll;

namespace {

const std::vector<AuswahlZeile> &auswahlZeilen()
{
    static const std::vector<AuswahlZeile> zeilen = FahrerGruppenAuswahlZeilen({
        {"laCaptionWochenstunden", "laAuswahlWochenstunden", 24},
    });
    return zeilen;
}

struct Feld
{
    const char *name;
    int zelle; ///< grid column of the day line
    double left, width;
};

// Day block, week block and year block, left to right.
const Feld kFelder[] = {
    {"laDatum", 3, 2, 46},          {"laTag", 4, 50, 18},
    {"laBeginn", 5, 70, 30},        {"laEnde", 6, 102, 30},
    {"laDauer", 7, 134, 32},        {"laLZ", 8, 168, 32},
    {"laSonstigeLZ", 9, 202, 32},   {"laAZ", 10, 236, 32},
    {"laSZ", 11, 270, 32},          {"laSumme", 12, 304, 34},
    {"laTagRZ", 13, 340, 32},       {"laTagBZ", 14, 374, 32},
    {"laWoche", 15, 414, 20},       {"laWocheSZ", 16, 436, 34},
    {"laWocheRZ", 17, 472, 32},     {"laWocheRZBeginn", 18, 506, 44},
    {"laWocheUrlaub", 19, 552, 32}, {"laWocheAZ", 20, 586, 34},
    {"laJahrUrlaub", 22, 632, 36},  {"laJahrAZ", 23, 670, 44},
};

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
    BaueAuswahlBand(*qbTitle, auswahlZeilen());
    qbTitle->Item(QStringLiteral("laAuswahlWochenstunden"))->text = QStringLiteral("46:00 / 46:00");

    qbColHeader = Engine().AddBand(QStringLiteral("qbColHeader"), ReportBand::ColumnHeader, 56);
    qbColHeader->FrameBottom = true;
    qbColHeader->AddItem(QStringLiteral("laCaptionName"), QRectF(2, 2, 50, 16),
                         TranslateText("Name"), ReportFont(8));
    qbColHeader->AddItem(QStringLiteral("laName"), QRectF(54, 2, 300, 16), {}, ReportFont(8, true));
    qbColHeader->AddItem(QStringLiteral("laCaptionKartennummer"), QRectF(420, 2, 80, 16),
                         TranslateText("Kartennummer"), ReportFont(8));
    qbColHeader->AddItem(QStringLiteral("laKartennummer"), QRectF(502, 2, 200, 16), {},
                         ReportFont(8, true));
    qbColHeader
        ->AddItem(QStringLiteral("laTagGruppe"), QRectF(2, 20, 404, 16),
                  QStringLiteral("*------------------------ T a g -------------------------*"),
                  ReportFont(6))
        .alignment = Qt::AlignCenter;
    qbColHeader
        ->AddItem(QStringLiteral("laWocheGruppe"), QRectF(412, 20, 210, 16),
                  QStringLiteral("*------------------ W o c h e ------------------* "),
                  ReportFont(6))
        .alignment = Qt::AlignCenter;
    qbColHeader
        ->AddItem(QStringLiteral("laJahrGruppe"), QRectF(630, 20, 86, 16),
                  QStringLiteral("*----- J a h r -----* "), ReportFont(6))
        .alignment = Qt::AlignCenter;
    struct Kopf
    {
        const char *text;
        double left, width;
    };
    static const Kopf koepfe[] = {{"Datum", 2, 46}, {"Tag", 50, 18},    {"von", 70, 30},
                                  {"bis", 102, 30}, {"Dauer", 134, 32}, {"Wo", 414, 20},
                                  {"von", 506, 44}, {"Url.", 552, 32},  {"Url.", 632, 36}};
    int n = 0;
    for (const Kopf &k : koepfe)
        qbColHeader->AddItem(QStringLiteral("laKopf%1").arg(n++), QRectF(k.left, 38, k.width, 16),
                             TranslateText(k.text), ReportFont(7, true));
    struct Bild
    {
        int bild;
        double left;
    };
    static const Bild bilder[] = {{3, 184}, {3, 218}, {2, 252}, {5, 286}, {0, 390},
                                  {1, 390}, {2, 454}, {0, 490}, {2, 604}, {2, 698}};
    for (const Bild &b : bilder)
        qbColHeader
            ->AddItem(QStringLiteral("laKopf%1").arg(n++), QRectF(b.left, 38, 16, 16), {},
                      ReportFont(7))
            .image = TaetigkeitsBild(b.bild);

    qbDetail = Engine().AddBand(QStringLiteral("qbDetail"), ReportBand::Detail, 17);
    for (const Feld &f : kFelder)
        qbDetail
            ->AddItem(QString::fromLatin1(f.name), QRectF(f.left, 1, f.width, 15), {},
                      ReportFont(7))
            .alignment = (f.zelle <= 4 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    qbDetail->AddItem(QStringLiteral("shTrenner1"), QRectF(409, 0, 1, 17), QStringLiteral(":"),
                      ReportFont(7));
    qbDetail->AddItem(QStringLiteral("shTrenner2"), QRectF(626, 0, 1, 17), QStringLiteral(":"),
                      ReportFont(7));
    qbDetail->AddItem(QStringLiteral("laUeberstundenARV"), QRectF(414, 18, 90, 15), {},
                      ReportFont(7, true));
    qbDetail
        ->AddItem(QStringLiteral("edUeberstundenARV"), QRectF(506, 18, 44, 15), {},
                  ReportFont(7, true))
        .alignment = Qt::AlignRight | Qt::AlignVCenter;
    qbDetail->AddItem(QStringLiteral("laSaldoARV"), QRectF(560, 18, 60, 15), {},
                      ReportFont(7, true));
    qbDetail
        ->AddItem(QStringLiteral("edSaldoARV"), QRectF(626, 18, 44, 15), {}, ReportFont(7, true))
        .alignment = Qt::AlignRight | Qt::AlignVCenter;
    m_lineHeight = 17;
    Engine().BeforeReport = [this] { reset(); };
    Engine().NeedData = [this] { return needData(); };
    qbDetail->BeforePrint = [this](ReportBand &band, bool &print) { beforePrint(band, print); };
    reset();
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

void TqrWochenprotokollFahrer::SetGrid(THStringGrid *grid)
{
    m_grid = grid;
    reset();
}

void TqrWochenprotokollFahrer::SetAuswahl(const TRecAuswahl &auswahl)
{
    m_auswahl = auswahl;
    FuelleAuswahlBand(*qbTitle, auswahlZeilen(), auswahl);
}

void TqrWochenprotokollFahrer::SetZeitdarstellung(int modus)
{
    m_zeit = modus;
    qbTitle->Item(QStringLiteral("laZeitdarstellung"))->text = ZeitdarstellungText(modus);
}

void TqrWochenprotokollFahrer::reset()
{
    m_row = 0;
    m_wert = nullptr;
    m_lastSummed = -1;
    m_card.clear();
    m_week = 0;
    m_saldo = 0;
    m_woche = m_fahrer = m_gesamt = TSumme();
    m_art = 0;
    m_printed = false;
    m_fahrerwechsel = false;
    m_seitenwechsel = false;
    m_bands = 0;
    m_tageszeile = false;
}

bool TqrWochenprotokollFahrer::needData()
{
    const int rows = m_grid ? m_grid->RowCount() : 0;
    switch (m_art) {
    case 0:
        ++m_row;
        if (m_row < rows) {
            m_wert = m_grid->RowObject<TObjFahrerTageswert>(m_row);
            if (m_wert) {
                qbColHeader->Item(QStringLiteral("laName"))->text = m_wert->Rec.Name;
                qbColHeader->Item(QStringLiteral("laKartennummer"))->text =
                    m_wert->Rec.Kartennummer;
            }
            return true;
        }
        m_wert = nullptr;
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
        if (m_printed) {
            if (m_row < rows) {
                m_art = 0;
            } else {
                m_art = 3;
                m_printed = false;
            }
        }
        return true;
    default:
        return !m_printed;
    }
}

void TqrWochenprotokollFahrer::beforePrint(ReportBand &band, bool &print)
{
    for (ReportItem &item : band.Items()) {
        item.text.clear();
        item.font.setBold(false);
        item.visible = !item.name.startsWith(QLatin1String("shTrenner"));
    }
    band.FrameTop = band.FrameBottom = false;
    band.ForceNewPage = false;
    ++m_bands;
    band.Color = m_bands % 2 ? QColor(Qt::white) : GetGrauFarbe();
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
    if (m_card.isEmpty())
        m_card = w.Kartennummer;
    if (m_week == 0)
        m_week = week;
    if (w.Kartennummer != m_card) {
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
    qbColHeader->Item(QStringLiteral("laName"))->text = w.Name;
    qbColHeader->Item(QStringLiteral("laKartennummer"))->text = w.Kartennummer;
    for (const Feld &f : kFelder)
        qbDetail->Item(QString::fromLatin1(f.name))->text = m_grid->Cells(f.zelle, m_row);
    if (m_row > m_lastSummed) {
        AddTageswert(m_woche, w);
        AddTageswert(m_fahrer, w);
        AddTageswert(m_gesamt, w);
        m_lastSummed = m_row;
    }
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
    ReportItem &beginn = *qbDetail->Item(QStringLiteral("laBeginn"));
    beginn.text = QStringLiteral("%1 %2").arg(s.Anzahl).arg(TranslateText("Tage"));
    beginn.rect.setWidth(60);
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
