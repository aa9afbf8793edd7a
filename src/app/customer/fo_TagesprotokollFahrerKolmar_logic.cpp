/*
 * Decides and computes what the driver data export shows: variants, period, grid rows and the
 * entries of the update list. Pieces reach KolmarProtocol one at a time and are gathered in
 * m_aktuell, which is written out when a piece starts another row, so they must arrive in row
 * order. The kilometre flag outlives a row and helps decide whether the next one starts with its
 * piece's kilometres.
 */
#include "fo_TagesprotokollFahrerKolmar_logic.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "customer_protocol.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <QColor>
#include <QDateTime>

#include <cmath>

namespace {

// AddZeile addresses the columns by fixed number, so the order here must match it: the first list
// is column 0, the 13 entries of the second are columns 9 to 21.
const std::vector<TRecGridColumn> kSpalten =
    TagesSpalten({{"Personalnummer", -1, 15, 0, 9}}, {{"RZ", 0, 5, 1, 8},
                                                      {"BE", 1, 5, 1, 8},
                                                      {"AR", 2, 5, 1, 8},
                                                      {"LZ", 3, 5, 1, 8},
                                                      {"??", 4, 5, 1, 8},
                                                      {"", 5, 5, 1, 8},
                                                      {"Schicht", -1, 6, 1, 8},
                                                      {"gef.KM", -1, 8, 1, 0},
                                                      {"Kennzeichen", -1, 15, 0, 9},
                                                      {"Fahrzeugnummer", -1, 15, 0, 9},
                                                      {"Gruppe 1", -1, 15, 0, 9},
                                                      {"Gruppe 2", -1, 15, 0, 9},
                                                      {"Gruppe 3", -1, 15, 0, 9}});

/** Total hours and minutes, "%2.1d:%2.2d". */
QString dauer(TDateTime d)
{
    // Rounding to whole seconds first keeps a fraction just short of a full minute from losing
    // that minute. The sign is dropped and hours run past 24: 1.5 days are 2160 minutes, shown as
    // 36:00.
    const std::int64_t minuten = std::llround(std::fabs(d) * 86400.0) / 60;
    return QString::asprintf("%2lld:%02lld", static_cast<long long>(minuten / 60),
                             static_cast<long long>(minuten % 60));
}

QString tagText(TDateTime t)
{
    return DateTimeToQDateTime(t).toString(QStringLiteral("dd.MM.yyyy"));
}

QString zeitText(TDateTime t)
{
    return DateTimeToQDateTime(t).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

} // namespace

const std::vector<TRecGridColumn> &KolmarSpalten()
{
    return kSpalten;
}

std::vector<KolmarVariantenEintrag> KolmarVarianten(int stufe)
{
    std::vector<KolmarVariantenEintrag> v;
    if (stufe >= 5000)
        v.push_back({KolmarVariante::Vorlaeufig, TranslateText("Vorläufiger Export")});
    v.push_back({KolmarVariante::Endgueltig, TranslateText("Endgültiger Export")});
    if (stufe >= 5000)
        v.push_back({KolmarVariante::Wiederholung, TranslateText("Wiederholung")});
    return v;
}

int KolmarExport6(KolmarVariante variante)
{
    return variante == KolmarVariante::Wiederholung ? 9 : 0;
}

void KolmarVorschlagZeitraum(QDate heute, QDate &von, QDate &bis)
{
    // Stepping back from the first of the month also works across the year: 15 January 2024 gives
    // 1 to 31 December 2023.
    von = QDate(heute.year(), heute.month(), 1).addMonths(-1);
    bis = von.addDays(von.daysInMonth() - 1);
}

KolmarUpdateEintrag KolmarUpdateFuerSatz(const THvbQuery &q, int satzart, int mandant)
{
    KolmarUpdateEintrag e;
    e.Mandant = mandant;
    e.Karte = q.FieldByName(QStringLiteral("ID_Karte")).AsInteger();
    e.Fahrzeug = q.FieldByName(QStringLiteral("ID_Fahrzeug")).AsInteger();
    e.Datum = q.FieldByName(QStringLiteral("Datum")).AsDateTime();
    e.Beginn = q.FieldByName(QStringLiteral("Beginn")).AsDateTime();
    e.Satzart = satzart;
    // Must follow the assignments from the query, because other times and chart discs overwrite a
    // field set there. Any kind not named here becomes type 1.
    if (satzart == 200 || satzart == 300) {
        e.Typ = 0;
    } else if (satzart == 400) {
        e.Typ = 2;
        e.Fahrzeug = -1;
    } else if (satzart == 1000) {
        e.Typ = 3;
        e.Satzart = 0;
    } else {
        e.Typ = 1;
    }
    return e;
}

QStringList KolmarUpdateProtokoll(const std::vector<KolmarUpdateEintrag> &eintraege)
{
    QStringList zeilen;
    const struct
    {
        int Typ;
        const char *Text;
    } arten[] = {{0, "- davon Kartenndaten...: %d"},
                 {1, "- davon FE-Daten.......: %d"},
                 {3, "- davon Schaublattdaten: %d"},
                 {2, "- davon Sonstige Zeiten: %d"}};
    // One pass per type groups the entries in the order 0, 1, 3, 2, each group followed by its
    // count, even when that is 0.
    for (const auto &art : arten) {
        int anzahl = 0;
        for (const KolmarUpdateEintrag &e : eintraege) {
            if (e.Typ != art.Typ)
                continue;
            ++anzahl;
            zeilen << QString::asprintf(
                          "  -> Typ %d Satzart %5.5d Mandant %5.5d Karte %5.5d Fahrzeug %5.5d ",
                          e.Typ, e.Satzart, e.Mandant, e.Karte, e.Fahrzeug) +
                          tagText(e.Datum) + QLatin1Char(' ') + zeitText(e.Beginn);
        }
        zeilen << TranslateText(art.Text).replace(QStringLiteral("%d"), QString::number(anzahl));
    }
    zeilen << TranslateText("- Gesamt...............: %d")
                  .replace(QStringLiteral("%d"), QString::number(eintraege.size()));
    return zeilen;
}

void KolmarProtocol::InitGrid(THStringGrid &grid)
{
    // The cells keep pointers into this vector, so it gets its full size before the first pointer
    // is taken; growing it later would leave them dangling.
    m_bilder.assign(kSpalten.size(), QImage());
    InitCustomerGrid(grid, kSpalten, [this](std::size_t c, THColumnInfo &cell) {
        const TRecGridColumn &s = kSpalten[c];
        if (s.Taetigkeit >= 0) {
            cell.Text = Fahrerprotokoll::TaetigkeitKurztext(s.Taetigkeit);
            m_bilder[c] = Fahrerprotokoll::TaetigkeitsBild(s.Taetigkeit);
            cell.Graphic = &m_bilder[c];
            cell.PictureAlignment = 0;
        } else {
            cell.Text = TranslateText(s.Caption);
        }
    });
}

void KolmarProtocol::Clear()
{
    CustomerDriverRows::Clear();
    m_kmFlag = false;
}

void KolmarProtocol::NewTageswert(const TRecUniEreignis &p)
{
    TRecFahrerTageswert &w = m_aktuell->Rec;
    StartDayRow(w, p);
    w.Zusatztext1 = p.Uebernahmetext;
    w.Zusatztext6 = p.Text1;
    w.Werte[0] = p.KMBeginn;
    w.Werte[1] = p.KMEnde;
    w.Zusatzwerte1[0] = p.AusgewKM;
    w.Quelle = p.Herkunft;
    const bool schaublatt = p.Herkunft == 2;
    // With SchaublattGefKM a piece of any source needs the flag for its kilometres to count,
    // otherwise only a chart disc does. A disc piece of 120 km without the flag starts the row at
    // 0.
    if (SchaublattGefKM)
        w.Werte[2] = m_kmFlag ? p.KM : 0;
    else
        w.Werte[2] = (!schaublatt || m_kmFlag) ? p.KM : 0;
}

void KolmarProtocol::AddTageswertTeil(const TRecUniEreignis &piece, THStringGrid *grid)
{
    if (!m_aktuell) {
        m_aktuell = std::make_unique<TObjFahrerTageswertKolmar>();
        NewTageswert(piece);
    } else if (IsNeueCustomerZeile(piece, m_aktuell->Rec.Datum, m_aktuell->Rec.Kartennummer,
                                   m_aktuell->Rec.Zusatztext1)) {
        AddZeile(grid);
        // Compared before NewTageswert overwrites the finished row's kilometres and reads the
        // flag. After a row of 120 km, a disc piece with 120 again clears the flag and starts at
        // 0, while one with 80 sets it and starts at 80.
        m_kmFlag = m_aktuell->Rec.Werte[2] != piece.KM;
        m_aktuell->Clear();
        NewTageswert(piece);
    } else if (SchaublattGefKM && m_kmFlag) {
        // Only pieces that continue a row come here, so the first one's kilometres are not added
        // twice. Disc pieces of 40 and 35 km give 75; a following piece of another source with 90
        // replaces that by 90.
        if (piece.Herkunft == 2)
            m_aktuell->Rec.Werte[2] += piece.KM;
        else
            m_aktuell->Rec.Werte[2] = piece.KM;
    }
    TRecFahrerTageswert &w = m_aktuell->Rec;
    w.Ende = piece.Ende;
    w.Spanne = TruncToMinute(false, w.Ende - w.Beginn);
    w.Werte[0] = piece.KMBeginn;
    w.Werte[1] = piece.KMEnde;
    // A piece without a registration leaves the known one, which the next piece is compared with
    // and the vehicle number is looked up by.
    if (!piece.Uebernahmetext.trimmed().isEmpty())
        w.Zusatztext1 = piece.Uebernahmetext;
    AddKolmarTageswertEreignis(w, piece);
}

// Needs m_aktuell to be set. The vehicle number is filled in on a copy, so m_aktuell stays as it
// was for the comparison AddTageswertTeil makes afterwards.
void KolmarProtocol::AddZeile(THStringGrid *grid)
{
    const TRecFahrerTageswert &w = m_aktuell->Rec;
    if (!zeileGilt(w))
        return;
    auto kopie = std::make_unique<TObjFahrerTageswertKolmar>();
    kopie->Rec = w;
    TRecFahrerTageswert &k = kopie->Rec;
    const QString kennzeichen = k.Zusatztext1.trimmed();
    if (k.Zusatztext6.isEmpty() && !kennzeichen.isEmpty() && FahrzeugNr)
        k.Zusatztext6 = FahrzeugNr(Mandant, kennzeichen);
    if (k.Zusatztext6.isEmpty() && !kennzeichen.isEmpty() && FahrzeugNr && k.Kennung != Mandant)
        k.Zusatztext6 = FahrzeugNr(k.Kennung, kennzeichen);
    // A row that runs to midnight shows 23:59 as its end (the span counts to midnight).
    const TDateTime ende = CustomerRowEnd(k.Ende, k.Datum);
    const RowChange change = beginRow(k, false);
    const int row = change.Row;
    if (grid) {
        GrowCustomerGrid(*grid, row);
        auto cell = [&](int c, const QString &text) {
            SetCustomerCell(*grid, kSpalten, c, row, text, true);
        };
        cell(0, k.PersonalNr);
        cell(1, k.Nachname);
        cell(2, k.Vorname);
        cell(3, k.Kartennummer);
        cell(4, DatumToStr(k.Datum));
        cell(5, Fahrerprotokoll::TagKurz(k.Datum));
        cell(6, ZeitToStr(k.Beginn));
        cell(7, ZeitToStr(ende));
        cell(8, dauer(k.Spanne));
        for (int slot = 0; slot <= 5; ++slot)
            cell(9 + slot, dauer(k.Summe[std::size_t(slot)].Dauer));
        cell(15, dauer(k.Summe[6].Dauer));
        cell(16, QString::number(k.Werte[2]));
        cell(17, k.Zusatztext1);
        cell(18, k.Zusatztext6);
        cell(19, k.Gruppe1);
        cell(20, k.Gruppe2);
        cell(21, k.Gruppe3);
    }
    endRow(grid, change, std::move(kopie));
}

// An empty result can mean no connection, no registration, a failed query or no match. The query
// sets no order, so among several vehicles with the same registration the database decides which
// comes first.
QString KolmarFahrzeugNr(THvbConnection *connection, int mandant, const QString &kennzeichen)
{
    if (!connection || kennzeichen.isEmpty())
        return {};
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral(
        "Select FahrzeugNr from Fahrzeuge Where Mandant = :Mandant and RegNr = :RegNr "));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    q.ParamByName(QStringLiteral("RegNr")).SetAsString(kennzeichen);
    if (!q.Open() || q.Eof())
        return {};
    return q.FieldByName(QStringLiteral("FahrzeugNr")).AsString();
}
