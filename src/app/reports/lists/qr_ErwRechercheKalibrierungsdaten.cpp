/*
 * Prints a list of calibration records, one line each, with a page break where the card number
 * changes. NeedData takes the next record into m_obj, and the detail hook drops it if it does not
 * match the search text, fills the band if the card is unchanged, or else asks for a new page. In
 * that last case DoOutput fills the band. m_vorigeKarte links these steps: when it differs from
 * the record's card, fill prints name and card number on a taller line.
 */
#include "qr_ErwRechercheKalibrierungsdaten.h"

#include "customreport_p.h"
#include "un_ArchivHilfen.h"

using namespace customreport;

namespace {

const char *const kLabels[] = {"edName",      "edKartenNr",     "edVIN",
                               "edDatum",     "edWegdrehzahl",  "edKontrollgeraetekonstante",
                               "edRadumfang", "edReifengroesse"};
constexpr double kDesignHoehe = 22;
constexpr double kDesignTop = 4;

} // namespace

void TqrErwRechercheKalibrierungsdaten::Gestalten()
{
    SetTitel(TranslateText("DRO|VANA Erweiterte Recherche Kalibrierungsdaten [03026]"),
             TranslateText("DRO|VANA Erweiterte Recherche Kalibrierungsdaten"));
    AuswahlKopf(true);
    const QFont font = ReportFont(8);
    AddAuswahlZeilen({{"Sortierung", 1},
                      {"Name", 2},
                      {"KartenNr", 3},
                      {"Kennzeichen", 4},
                      {"FEKennung", 5},
                      {"Suchfeld", 6},
                      {"Datum", 14},
                      {"Optionen", -1}});

    struct Col
    {
        const char *caption;
        double left, width;
        bool zentriert;
    };
    // The rows are matched with kLabels by position, so both tables have to keep the same order
    // and length.
    static const Col cols[] = {
        {"Name", 2, 130, false},
        {"Kartennummer", 134, 110, false},
        {"FE-Kennung", 246, 130, false},
        {"Datum", 378, 100, false},
        {"Wegdrehzahl", 480, 54, true},
        {"Kontrollgeräte-konstante", 536, 60, true},
        {"Radumfang in 1/8 mm", 598, 70, true},
        {"Reifengröße", 670, 48, true},
    };
    for (std::size_t i = 0; i < std::size(cols); ++i) {
        const Col &c = cols[i];
        AddSpalte({kLabels[i], -1, c.left, c.width, 0}, TranslateText(c.caption));
        // back() is the item AddSpalte has just appended to each band, so it has to be read before
        // another item is added.
        ReportItem &header = qbSpalten->Items().back();
        ReportItem &value = qbDetail->Items().back();
        header.rect.setHeight(28);
        header.alignment =
            (c.zentriert ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextWordWrap;
        value.alignment = (c.zentriert ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
        value.font = font;
        value.rect.moveTop(kDesignTop);
    }
    qbSpalten->Height = 32;
    qbDetail->Height = kDesignHoehe;
    m_vinTop = kDesignTop;
}

void TqrErwRechercheKalibrierungsdaten::FuelleAuswahl()
{
    // The Optionen line was added with -1 in place of a criterion number, so its texts are put
    // together here.
    setItemText(*qbTitel, "laCaptionOptionen", TranslateText("Optionen"));
    setItemText(*qbTitel, "laAuswahlOptionen",
                m_auswahl.Datenart + QLatin1Char(' ') + m_auswahl.Kriterium(18).Caption +
                    QStringLiteral(": ") + m_auswahl.Kriterium(18).Wert);
    // fill makes the same choice between Matchcode and VIN; caption and value have to switch
    // together.
    setItemText(*qbSpalten, "laedVIN",
                m_auswahl.Abschnitt == 1 ? TranslateText("Suchfeld") : TranslateText("FE-Kennung"));
}

void TqrErwRechercheKalibrierungsdaten::SetZeitdarstellung(int index)
{
    setItemText(*qbTitel, "laZeitdarstellung", Fahrerprotokoll::ZeitdarstellungText(index));
}

void TqrErwRechercheKalibrierungsdaten::zuruecksetzen()
{
    m_index = 0;
    m_bandZaehler = 0;
    m_obj = nullptr;
    m_vorigeKarte.clear();
}

void TqrErwRechercheKalibrierungsdaten::SetListe(const TDruckListe *liste)
{
    // Just the pointer is kept, so the list and its records have to exist until the report has
    // printed.
    m_liste = liste;
    zuruecksetzen();
}

void TqrErwRechercheKalibrierungsdaten::InitReport()
{
    TqrListBasis::InitReport();
    Engine().BeforeReport = [this] { zuruecksetzen(); };
    Engine().NeedData = [this] {
        if (m_liste && m_index < int(m_liste->size())) {
            // The cast is unchecked: each entry of the list has to point to a
            // TObjKalibrierungsdaten.
            m_obj = static_cast<const TObjKalibrierungsdaten *>(
                (*m_liste)[std::size_t(m_index)].second);
            ++m_index;
            return true;
        }
        m_obj = nullptr;
        return false;
    };
    qbDetail->BeforePrint = [this](ReportBand &band, bool &print) {
        clearItems(band);
        ++m_bandZaehler;
        band.Color = zebra(m_bandZaehler);
        band.ForceNewPage = false;
        // The comparison uses the stored card number untrimmed, so the search text has to contain
        // the same blanks.
        if (!m_obj || (!m_suchtext.isEmpty() && m_suchtext != m_obj->Kartennummer)) {
            print = false;
            return;
        }
        // For the cards A, A, B the first two records are filled here, the first because
        // m_vorigeKarte is still empty; B asks for a new page and its band stays cleared until
        // DoOutput.
        if (m_obj->Kartennummer == m_vorigeKarte || m_vorigeKarte.isEmpty())
            fill(band);
        else
            band.ForceNewPage = true; // filled when the page ends (DoOutput)
    };
}

void TqrErwRechercheKalibrierungsdaten::DoOutput()
{
    m_bandZaehler = 0;
    // Clearing this before fill makes the line count as a new card, so name and card number appear
    // again even if the card has not changed.
    m_vorigeKarte.clear();
    if (m_obj)
        fill(*qbDetail);
}

void TqrErwRechercheKalibrierungsdaten::fill(ReportBand &band)
{
    const TObjKalibrierungsdaten &k = *m_obj;
    band.Height = kDesignHoehe;
    band.FrameTop = band.FrameBottom = false;
    ReportItem *name = band.Item(QStringLiteral("edName"));
    ReportItem *karte = band.Item(QStringLiteral("edKartenNr"));
    // Has to be worked out before the last line of this method stores the current card.
    const bool neueKarte = k.Kartennummer != m_vorigeKarte;
    name->visible = karte->visible = neueKarte;
    if (neueKarte) {
        QString text = k.Nachname.trimmed();
        if (!k.Vorname.trimmed().isEmpty())
            text += QStringLiteral(", ") + k.Vorname.trimmed();
        name->text = text;
        karte->text = k.Kartennummer.trimmed();
    } else {
        band.Height = 17; // follow-up lines of a card are compact
    }
    // Starts at 2 because name and card number keep their place; the other fields move from 4 up
    // to 1 on the compact lines.
    for (std::size_t i = 2; i < std::size(kLabels); ++i)
        band.Item(QString::fromLatin1(kLabels[i]))->rect.moveTop(neueKarte ? m_vinTop : 1);
    setItemText(band, "edVIN", m_auswahl.Abschnitt == 1 ? k.Matchcode.trimmed() : k.VIN.trimmed());
    setItemText(band, "edDatum", FormatDateTimePattern(GetDatumZeitSekFormat(), k.ZeitAlt));
    setItemText(band, "edWegdrehzahl", QString::number(k.WFaktor));
    setItemText(band, "edKontrollgeraetekonstante", QString::number(k.KKonstante));
    // The value is in eighths of a millimetre and is shown both ways: 25000 prints as "25000 (3125
    // mm)".
    setItemText(
        band, "edRadumfang",
        QStringLiteral("%1 (%2 %3)").arg(k.LUmfang).arg(k.LUmfang / 8).arg(TranslateText("mm")));
    setItemText(band, "edReifengroesse", k.Reifengroesse);
    m_vorigeKarte = k.Kartennummer;
}
