/*
 * Prints day lines per driver card and closes each calendar month with a framed overview.
 * Gestalten lays out the bands; while printing, naechsteDaten and detail work as a two-phase walk,
 * in which phase 0 steps to the next grid row and phase 1 stands for an overview. detail notices a
 * change of card or month, prints the overview in place of the row and lets the same row come
 * again afterwards. tageszeile collects the sums in m_summe, which uebersicht consumes.
 */
#include "qr_ExportprotokollKolmar.h"

#include "c1030c.h"
#include "customreport_p.h"

using namespace customreport;

namespace {

QString hm(TDateTime value)
{
    return FormatDurationHM(QStringLiteral("%2.1d:%2.2d"), value);
}

// Feeds the day line, the calculated kilometres of the overview and the test in detail that drops
// idle days.
int kmGefahren(const TRecFahrerTageswert &r)
{
    return r.Werte[2];
}

// These kilometres have no column in the day lines; they are summed for the overview, where the
// average speed is based on them.
int kmGelesen(const TRecFahrerTageswert &r)
{
    return r.Zusatzwerte1[0];
}

/** Items of the monthly overview: caption and value name, column, line. */
struct Posten
{
    const char *caption;
    const char *wert;
    int spalte, zeile;
};

// The caption item of an entry has the value's name with "Caption" appended. uebersicht addresses
// the value items by the same names as literals, so both places must agree.
const Posten kPosten[] = {
    {"Lenkzeit", "edUeLenkzeit", 0, 0},
    {"Arbeitszeit", "edUeArbeitszeit", 0, 1},
    {"Bereitschaftszeit", "edUeBereitschaft", 0, 2},
    {"Zusatzpersonalzeit", "edUeZusatzpersonal", 0, 3},
    {"L A B Z", "edUeLABZ", 0, 4},
    {"Ruhezeit innerhalb der Schicht", "edUeRuhezeit", 0, 5},
    {"Km errechnet", "edUeKmErrechnet", 1, 0},
    {"Km gelesen", "edUeKmGelesen", 1, 1},
    {"Durchschnittsgeschwindigkeit", "edUeGeschwindigkeit", 1, 2},
    {"Verbrauch", "edUeVerbrauch", 1, 3},
    {"Durchschnittsverbrauch", "edUeDurchschnittsverbrauch", 1, 4},
    {"(A+B/L)", "edUeABL", 1, 5},
};

} // namespace

void TqrExportprotokollKolmar::Gestalten()
{
    SetTitel(TranslateText("DRO|VANA Exportprotokoll [04049]"),
             TranslateText("DRO|VANA Exportprotokoll"));
    qbTitel->FrameTop = qbTitel->FrameBottom = true;
    label(qbTitel, QStringLiteral("laAuswahl"), 6, 2, 200, 16, TranslateText("Auswahl"),
          ReportFont(9, true));
    // Created empty; SetZeitdarstellung writes the text.
    label(qbTitel, QStringLiteral("laZeitdarstellung"), 400, 2, 310, 16, {}, ReportFont(8),
          Qt::AlignRight | Qt::AlignVCenter);
    AddFahrerAuswahlZeilen();
    AddAuswahlZeile("laCaptionDatum", "laAuswahlDatum", 14);
    AddAuswahlZeile("laCaptionAuswahl", "laAuswahlAuswahl", 17);
    AddAuswahlZeile("laCaptionVariante", "laAuswahlVariante", 10);
    AddAuswahlZeile("laCaptionOptionen", "laAuswahlOptionen", 18);
    AddAuswahlZeile("laCaptionOptionen2", "laAuswahlOptionen2", 16);
    AddAuswahlZeile("laCaptionExportdatei", "laAuswahlExportdatei", -1);

    AddTextspalten({
        {"edDatum", 2, 54, "Datum"},
        {"edTag", 58, 24, "Tag"},
        {"edBeginn", 84, 32, "Beginn"},
        {"edEnde", 118, 32, "Ende"},
        {"edDauer", 152, 36, "Dauer"},
        {"edRuhe", 190, 36, ""},
        {"edBereitschaft", 228, 36, ""},
        {"edArbeit", 266, 36, ""},
        {"edLenken", 304, 36, ""},
        {"edZusatzpersonal", 342, 36, ""},
        {"edSchicht", 380, 40, "Schicht"},
        {"edKm", 422, 44, "Gef. KM"},
        {"edKennzeichen", 468, 120, "Kennzeichen"},
        {"edFahrzeugnummer", 590, 120, "Fahrzeugnummer"},
    });
    // Moves the column headings below the driver lines. This has to happen before the driver
    // labels are added, because every item already in the band is moved.
    for (ReportItem &item : qbSpalten->Items())
        item.rect.moveTop(58);
    const QFont bold = ReportFont(8, true);
    const QFont normal = ReportFont(8);
    label(qbSpalten, QStringLiteral("laNameCaption"), 2, 2, 100, 16, TranslateText("Name"), bold);
    label(qbSpalten, QStringLiteral("laName"), 104, 2, 300, 16, {}, normal);
    label(qbSpalten, QStringLiteral("laKartennummerCaption"), 2, 18, 100, 16,
          TranslateText("Kartennummer"), bold);
    label(qbSpalten, QStringLiteral("laKartennummer"), 104, 18, 300, 16, {}, normal);
    label(qbSpalten, QStringLiteral("laPersonalnummerCaption"), 410, 18, 100, 16,
          TranslateText("Personalnummer"), bold);
    label(qbSpalten, QStringLiteral("laPersonalnummer"), 512, 18, 200, 16, {}, normal);
    const QFont klein = ReportFont(6);
    label(qbSpalten, QStringLiteral("laAbwesenheit"), 152, 36, 226, 10,
          QStringLiteral("*-- A b w e s e n h e i t --*"), klein, Qt::AlignCenter);
    label(qbSpalten, QStringLiteral("laEreignissummen"), 190, 46, 230, 10,
          QStringLiteral("*-------------- E r e i g n i s s u m m e n -----------------* "), klein,
          Qt::AlignCenter);
    const std::pair<const char *, int> symbole[] = {
        {"imRuhe", 0},   {"imBereitschaft", 1},   {"imArbeit", 2},
        {"imLenken", 3}, {"imZusatzpersonal", 5},
    };
    // The pictures stand over the five duration columns with empty headings, which start at 190
    // and repeat every 38 units; 198 sets each picture 8 units in.
    double x = 198;
    for (const auto &[name, bild] : symbole) {
        ReportItem &item = label(qbSpalten, QString::fromLatin1(name), x, 58, 14, 14, {}, normal);
        item.image = Fahrerprotokoll::TaetigkeitsBild(bild);
        x += 38;
    }
    qbSpalten->Height = 76;
    qbSpalten->BeforePrint = [this](ReportBand &, bool &print) {
        print = Engine().PageNumber() > 1; // page 1 holds only the selection
    };
    // The title band forces the page break itself, so the day lines begin on page 2, where the
    // column band starts to print.
    qbTitel->AfterPrint = [this](ReportBand &) { Engine().NewPage(); };

    const QFont ue = ReportFont(8);
    label(qbDetail, QStringLiteral("laUeTitel"), 6, 6, 500, 18, {}, ReportFont(10, true));
    // Day line and overview share qbDetail, and their items overlap. They stay apart because
    // detail clears the whole band first and then one set is filled.
    for (const Posten &p : kPosten) {
        const double left = p.spalte == 0 ? 6 : 360;
        const double y = 34 + p.zeile * 24;
        label(qbDetail, QString::fromLatin1(p.wert) + QStringLiteral("Caption"), left, y, 190, 18,
              {}, ue);
        label(qbDetail, QString::fromLatin1(p.wert), left + 190, y, 140, 18, {}, ue);
    }
    // Height of a day line. The overview items reach down to 34 + 5 * 24 + 18 = 172, for which
    // uebersicht raises the band to 200.
    qbDetail->Height = 19;
}

// Writes to title items that Gestalten creates, so it has to run after it. The selection's
// Datenart is what appears as the export file.
void TqrExportprotokollKolmar::FuelleAuswahl()
{
    setItemText(*qbTitel, "laCaptionOptionen2", QString());
    setItemText(*qbTitel, "laCaptionExportdatei", TranslateText("Exportdatei"));
    setItemText(*qbTitel, "laAuswahlExportdatei", m_auswahl.Datenart);
}

void TqrExportprotokollKolmar::SetZeitdarstellung(int index)
{
    setItemText(*qbTitel, "laZeitdarstellung", Fahrerprotokoll::ZeitdarstellungText(index));
}

// Clearing card and day makes detail open a new group at the first row; dropping m_summe keeps
// earlier sums out of the first overview.
void TqrExportprotokollKolmar::resetWalk()
{
    m_gruppeKarte.clear();
    m_gruppeTag = 0;
    m_summe = TSumme();
    m_obj = nullptr;
}

void TqrExportprotokollKolmar::setDriver(const TRecFahrerTageswert &r)
{
    setItemText(*qbSpalten, "laName", r.Name);
    setItemText(*qbSpalten, "laKartennummer", r.Kartennummer);
    setItemText(*qbSpalten, "laPersonalnummer", r.PersonalNr);
}

// Returns true while detail has something to decide, even for rows it then leaves unprinted. After
// the last row one more record is delivered for the final overview, and the call after that
// returns false. Without a grid the row count is 0 and the walk goes straight to that final step.
bool TqrExportprotokollKolmar::naechsteDaten()
{
    const int rows = m_grid ? m_grid->RowCount() : 0;
    if (m_phase == 0) {
        m_neueSeite = false;
        ++m_row;
        if (m_row < rows) {
            m_obj = m_grid->RowObject<TObjFahrerTageswertKolmar>(m_row);
            // Until detail has opened the first group the driver is set here, so the column band
            // has a name even ahead of the first day line.
            if (m_obj && m_gruppeKarte.isEmpty())
                setDriver(m_obj->Rec);
        } else {
            m_obj = nullptr;
            m_phase = 1;
            m_summeGedruckt = false;
        }
        return true;
    }
    // The overview is still pending, so the state stays as it is until detail has printed it.
    if (!m_summeGedruckt)
        return true;
    if (m_row >= rows)
        return false;
    // m_row is not advanced, so m_obj still points at that row.
    m_phase = 0; // the row that opened the new group comes next
    return true;
}

void TqrExportprotokollKolmar::detail(ReportBand &band, bool &print)
{
    clearItems(band);
    // Frames are reset because uebersicht switches them on in this same band.
    band.FrameTop = band.FrameBottom = band.FrameLeft = band.FrameRight = false;
    if (m_phase == 1) {
        uebersicht(band, print);
        m_summeGedruckt = true;
        return;
    }
    if (!m_obj) {
        print = false;
        return;
    }
    const TRecFahrerTageswert &r = m_obj->Rec;
    // The first row opens its own group, so the comparison below finds no difference for it.
    if (m_gruppeKarte.isEmpty() || m_gruppeTag == 0) {
        m_gruppeKarte = r.Kartennummer;
        m_gruppeTag = r.Datum;
    }
    const QDate tag = datum(r.Datum);
    const QDate gruppe = datum(m_gruppeTag);
    // The year is compared too: January 2023 and January 2024 of one card are separate groups. The
    // test comes before the one for idle days, so an unprinted day still closes the old month.
    if (r.Kartennummer != m_gruppeKarte || tag.month() != gruppe.month() ||
        tag.year() != gruppe.year()) {
        // Row r is not printed in this call. The group moves on to r, and m_summeGedruckt lets
        // naechsteDaten return to phase 0 with the same row. setDriver is not reached, so the
        // heading items still hold the driver of the overview. m_neueSeite outlasts that step,
        // since naechsteDaten clears it when it advances to another row.
        m_phase = 1;
        uebersicht(band, print);
        m_gruppeKarte = r.Kartennummer;
        m_gruppeTag = r.Datum;
        m_summeGedruckt = true;
        m_neueSeite = true;
        return;
    }
    setDriver(r);
    if (kmGefahren(r) <= 0 && r.Summe[3].Dauer <= 0) {
        print = false; // days without kilometres and driving are neither printed nor summed
        return;
    }
    tageszeile(band, r);
}

void TqrExportprotokollKolmar::tageszeile(ReportBand &band, const TRecFahrerTageswert &r)
{
    ++m_bandZaehler;
    band.Color = zebra(m_bandZaehler);
    // Set for each line, since an overview leaves the band at 200.
    band.Height = 19;
    setItemText(band, "edDatum", DatumToStr(r.Datum));
    setItemText(band, "edTag", Fahrerprotokoll::TagKurz(r.Datum));
    setItemText(band, "edBeginn", ZeitToStr(r.Beginn));
    setItemText(band, "edEnde", ZeitToStr(r.Ende));
    setItemText(band, "edDauer", hm(r.Spanne));
    setItemText(band, "edRuhe", hm(r.Summe[0].Dauer));
    setItemText(band, "edBereitschaft", hm(r.Summe[1].Dauer));
    setItemText(band, "edArbeit", hm(r.Summe[2].Dauer));
    setItemText(band, "edLenken", hm(r.Summe[3].Dauer));
    setItemText(band, "edZusatzpersonal", hm(r.Summe[5].Dauer));
    setItemText(band, "edSchicht", hm(r.Summe[6].Dauer));
    setItemText(band, "edKm", QString::number(kmGefahren(r)));
    setItemText(band, "edKennzeichen", r.Zusatztext1);
    setItemText(band, "edFahrzeugnummer", r.Zusatztext6);
    // A row number enters the sums once; printing the same row again stops here, after its texts
    // are set.
    if (m_row <= m_summiert)
        return;
    m_summiert = m_row;
    TRecFahrerTageswert &s = m_summe.Wert;
    ++m_summe.Zeilen;
    // The first summed row supplies the month for the overview title, with its begin as substitute
    // when the date is 0.
    if (s.Datum == 0)
        s.Datum = r.Datum != 0 ? r.Datum : r.Beginn;
    s.Spanne = AddTimes(s.Spanne, r.Spanne);
    // Slot 4 is summed with the rest, though it has neither a column nor an overview item here.
    for (std::size_t i = 0; i < s.Summe.size(); ++i) {
        s.Summe[i].Anzahl += r.Summe[i].Anzahl;
        s.Summe[i].Dauer = AddTimes(s.Summe[i].Dauer, r.Summe[i].Dauer);
    }
    s.Werte[2] += kmGefahren(r);
    s.Zusatzwerte1[0] += kmGelesen(r);
}

void TqrExportprotokollKolmar::uebersicht(ReportBand &band, bool &print)
{
    // Takes the sums and resets the member in one step, so the next group starts from zero even
    // when nothing is printed.
    const TSumme summe = std::exchange(m_summe, TSumme());
    if (summe.Zeilen == 0) {
        print = false; // a group without a printed day gets no overview
        return;
    }
    ++m_bandZaehler;
    const TRecFahrerTageswert &s = summe.Wert;
    band.Height = 200;
    band.Color = GetGrauFarbe();
    band.FrameTop = band.FrameBottom = band.FrameLeft = band.FrameRight = true;
    const QDate monat = datum(s.Datum);
    setItemText(band, "laUeTitel",
                TranslateText("Übersicht für den Monat %s")
                    .replace(QStringLiteral("%s"), QLocale().monthName(monat.month()) +
                                                       QLatin1Char(' ') +
                                                       QString::number(monat.year())));
    // The captions are set for each overview because detail has cleared the items of the band.
    for (const Posten &p : kPosten)
        setItemText(band, (std::string(p.wert) + "Caption").c_str(), TranslateText(p.caption));
    const TDateTime lenken = s.Summe[3].Dauer;
    setItemText(band, "edUeLenkzeit", hm(lenken));
    setItemText(band, "edUeArbeitszeit", hm(s.Summe[2].Dauer));
    setItemText(band, "edUeBereitschaft", hm(s.Summe[1].Dauer));
    setItemText(band, "edUeZusatzpersonal", hm(s.Summe[5].Dauer));
    // Slot 6 is the same sum that the day lines show under "Schicht".
    setItemText(band, "edUeLABZ", hm(s.Summe[6].Dauer));
    setItemText(band, "edUeRuhezeit", hm(s.Summe[0].Dauer));
    setItemText(band, "edUeKmErrechnet", QString::number(kmGefahren(s)) + QStringLiteral(" km"));
    setItemText(band, "edUeKmGelesen", QString::number(kmGelesen(s)) + QStringLiteral(" km"));
    const int minutenLenken = DateTimeToMinutes(lenken);
    // Read kilometres per driving minute, times 60: 450 km in 360 minutes give 75. The cast avoids
    // an integer division, and below one minute a fixed text replaces the division by zero.
    const QString geschwindigkeit =
        minutenLenken < 1 ? QStringLiteral("0,00")
                          : betrag(double(kmGelesen(s)) / minutenLenken * 60, "%3.2f");
    setItemText(band, "edUeGeschwindigkeit", geschwindigkeit.trimmed() + QStringLiteral(" Km/h"));
    setItemText(band, "edUeVerbrauch", QStringLiteral("0 Liter"));
    setItemText(band, "edUeDurchschnittsverbrauch", QStringLiteral("0,00 l/100 km"));
    // Work plus standby as a percentage of driving: 2 hours and 1 hour against 6 hours give 50.
    // Without driving the value is 0.
    const double abl = lenken > 0 ? (s.Summe[2].Dauer + s.Summe[1].Dauer) / lenken * 100 : 0.0;
    setItemText(band, "edUeABL", betrag(abl, "%3.2f").trimmed() + QStringLiteral(" %"));
}
