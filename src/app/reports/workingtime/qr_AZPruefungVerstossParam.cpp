/*
 * Prints the monitoring kinds and their parameters from a grid, under a title with the selection
 * and above a block for the signature. reset turns the grid rows into steps, and the detail band
 * takes the shape of a group head, a caption row or a parameter row for each of them. InitReport
 * must run before SetAuswahl, which fills labels by number and switches to a compact form without
 * monitoring-kind heads and signature block. NeedData only asks whether steps remain; the band's
 * BeforePrint moves on to the next.
 */
#include "qr_AZPruefungVerstossParam.h"

#include "c1030c.h"
#include "tu_hcomplib_text.h"

namespace {

// Copies items and look of a shape into the detail band by value, so cell texts written there do
// not reach the shape. ForceNewPage is not copied and has to be set for each step.
void takeOver(ReportBand &ziel, const ReportBand &vorlage)
{
    ziel.Items() = vorlage.Items();
    ziel.Height = vorlage.Height;
    ziel.FrameTop = vorlage.FrameTop;
    ziel.FrameBottom = vorlage.FrameBottom;
    ziel.Color = vorlage.Color;
}

// Criterion numbers in print order. They also form the label names, so SetAuswahl has to use the
// same ones.
const int kAuswahlZeilen[] = {0, 1, 2, 3, 7, 8, 9, 14};

} // namespace

TqrAZPruefungVerstossParam::TqrAZPruefungVerstossParam() = default;
TqrAZPruefungVerstossParam::~TqrAZPruefungVerstossParam() = default;

void TqrAZPruefungVerstossParam::InitReport()
{
    SetReportTitle(
        TranslateText("DRO|VANA Arbeitszeitprüfung Überwachungsarten/Parameter [04104]"));
    qbPageHeader->Item(QStringLiteral("laTitel"))->text =
        TranslateText("DRO|VANA Überwachungsarten/Parameter");
    const QFont fett = ReportFont(8, true);
    const QFont normal = ReportFont(8);

    qbTitel = Engine().AddBand(QStringLiteral("qbTitel"), ReportBand::Title, 201);
    qbTitel->FrameTop = qbTitel->FrameBottom = true;
    qbTitel->AddItem(QStringLiteral("laUeberwachungsarten"), QRectF(6, 4, 300, 16),
                     TranslateText("Überwachungsarten"), ReportFont(9, true));
    // Criteria 22 and 23, at y 22 and 37; the compact form blanks these two.
    for (int i = 0; i < 2; ++i) {
        const int line = 22 + i;
        qbTitel->AddItem(QStringLiteral("laCaption%1").arg(line), QRectF(6, 22 + 15 * i, 140, 14),
                         {}, fett);
        qbTitel->AddItem(QStringLiteral("laWert%1").arg(line), QRectF(150, 22 + 15 * i, 560, 14),
                         {}, normal);
    }
    qbTitel->AddItem(QStringLiteral("laAuswahl"), QRectF(6, 58, 300, 16), TranslateText("Auswahl"),
                     ReportFont(9, true));
    // The position follows from the place in the list and not from the number: criterion 7 is the
    // fifth entry and lies at 76 + 15 * 4 = 136.
    for (int i = 0; i < 8; ++i) {
        const int line = kAuswahlZeilen[i];
        qbTitel->AddItem(QStringLiteral("laCaption%1").arg(line), QRectF(6, 76 + 15 * i, 140, 14),
                         {}, fett);
        qbTitel->AddItem(QStringLiteral("laWert%1").arg(line), QRectF(150, 76 + 15 * i, 560, 14),
                         {}, normal);
    }

    qbColumnHeader =
        Engine().AddBand(QStringLiteral("qbColumnHeader"), ReportBand::ColumnHeader, 24);
    qbColumnHeader->FrameTop = qbColumnHeader->FrameBottom = true;
    const struct
    {
        const char *name, *text;
        double x, w;
    } spalten[] = {{"laKopfUA", "Überwachungsart", 0, 90},
                   {"laKopfBez", "Bezeichnung", 95, 250},
                   {"laKopfKommentar", "Kommentar", 350, 220},
                   {"laKopfAktiv", "Aktiv", 575, 40},
                   {"laKopfTyp", "Typ", 620, 90}};
    for (const auto &s : spalten)
        qbColumnHeader->AddItem(QString::fromLatin1(s.name), QRectF(s.x, 5, s.w, 14),
                                TranslateText(s.text), fett);

    m_kopf = std::make_unique<ReportBand>(QStringLiteral("qbUAKopf"), ReportBand::Detail, 21);
    // Same positions and widths as the columns of qbColumnHeader above, so that the values stand
    // under their captions; change both together.
    const double kopfX[] = {0, 95, 350, 575, 620};
    const double kopfW[] = {90, 250, 220, 40, 90};
    for (int c = 0; c < 5; ++c)
        m_kopf->AddItem(QStringLiteral("edKopf%1").arg(c), QRectF(kopfX[c], 3, kopfW[c], 14), {},
                        fett);

    m_titel =
        std::make_unique<ReportBand>(QStringLiteral("qbSubDetailTitel"), ReportBand::Detail, 20);
    m_titel->FrameTop = m_titel->FrameBottom = true;
    const struct
    {
        const char *text;
        double x, w;
    } titel[] = {{"Parameter-Nr.", 0, 70}, {"Bezeichnung", 75, 300}, {"Sollwert", 380, 60},
                 {"'+/-'", 445, 30},       {"Toleranz", 480, 60},    {"Typ (Prüfung)", 545, 90},
                 {"Aktiv", 640, 70}};
    for (int i = 0; i < 7; ++i)
        m_titel->AddItem(QStringLiteral("laTitel%1").arg(i), QRectF(titel[i].x, 3, titel[i].w, 14),
                         TranslateText(titel[i].text), fett);

    m_position =
        std::make_unique<ReportBand>(QStringLiteral("qbUAPosition"), ReportBand::Detail, 16);
    // Reuses the column table of the caption row, which keeps values and captions aligned.
    for (int i = 0; i < 7; ++i)
        m_position->AddItem(QStringLiteral("edPos%1").arg(i), QRectF(titel[i].x, 1, titel[i].w, 14),
                            {}, normal);

    qbDetail = Engine().AddBand(QStringLiteral("qbDetail"), ReportBand::Detail, 16);

    qbAbschluss = Engine().AddBand(QStringLiteral("qbAbschluss"), ReportBand::Summary, 138);
    qbAbschluss->FrameTop = true;
    qbAbschluss
        ->AddItem(QStringLiteral("laBestaetigung"), QRectF(6, 10, 700, 30),
                  TranslateText("Mit der Unterschrift wird bestätigt, daß die Arbeitszeitprüfung "
                                "Fahrer mit den o.a. Parametern vorgenommen wurde."),
                  normal)
        .alignment = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    // Two signature fields side by side: a line at y 100 and its caption 4 below it.
    for (int i = 0; i < 2; ++i) {
        const double x = i == 0 ? 6 : 400;
        ReportItem &linie = qbAbschluss->AddItem(QStringLiteral("liUnterschrift%1").arg(i),
                                                 QRectF(x, 100, 280, 1), {}, {});
        linie.shape = ReportItem::HLine;
        qbAbschluss->AddItem(QStringLiteral("laUnterschrift%1").arg(i), QRectF(x, 104, 280, 14),
                             i == 0 ? TranslateText("Ort, Datum") : TranslateText("Unterschrift"),
                             normal);
    }

    Engine().BeforeReport = [this] { reset(); };
    // Does not advance by itself, so each true must be followed by one BeforePrint of qbDetail;
    // otherwise the report would not come to an end.
    Engine().NeedData = [this] { return m_schritt < m_schritte.size(); };
    qbDetail->BeforePrint = [this](ReportBand &band, bool &print) {
        // Advances before anything else, so a step that is then suppressed still counts as done.
        const auto [schritt, row] = m_schritte[m_schritt++];
        // The band is reused, and the page break of the last group head would otherwise carry over
        // to the rows after it.
        band.ForceNewPage = false;
        switch (schritt) {
        case Schritt::Kopf:
            takeOver(band, *m_kopf);
            // In the compact form the head is skipped together with its page break, so the groups
            // follow one another on the same page.
            if (m_kompakt) {
                print = false;
                return;
            }
            band.ForceNewPage = true; // each monitoring kind on a page of its own
            // Columns 0 to 4 describe the group and are read from its first row.
            for (int c = 0; c < 5; ++c)
                band.Item(QStringLiteral("edKopf%1").arg(c))->text = m_grid->Cells(c, row);
            return;
        case Schritt::Titel:
            takeOver(band, *m_titel);
            return;
        case Schritt::Position:
            takeOver(band, *m_position);
            // Counts on across groups, so a group can begin with a white or a grey row.
            ++m_bandZaehler;
            band.Color = m_bandZaehler % 2 ? QColor(Qt::white) : GetGrauFarbe();
            // Columns 5 to 11 hold the parameter; the grid needs at least twelve columns.
            for (int i = 0; i < 7; ++i)
                band.Item(QStringLiteral("edPos%1").arg(i))->text = m_grid->Cells(5 + i, row);
            return;
        }
    };
    qbAbschluss->BeforePrint = [this](ReportBand &, bool &print) { print = !m_kompakt; };
}

void TqrAZPruefungVerstossParam::SetAuswahl(const TRecAuswahl &auswahl)
{
    m_auswahl = auswahl;
    // Decides the form for the whole report; the step handler and the closing band read it at
    // print time.
    m_kompakt = auswahl.Abschnitt == 1;
    // The two monitoring-kind lines and the eight from kAuswahlZeilen; each number needs the pair
    // of labels made in InitReport.
    for (const int line : {0, 1, 2, 3, 7, 8, 9, 14, 22, 23}) {
        const bool leer = m_kompakt && line >= 22;
        qbTitel->Item(QStringLiteral("laCaption%1").arg(line))->text =
            leer ? QString() : auswahl.Kriterium(line).Caption;
        qbTitel->Item(QStringLiteral("laWert%1").arg(line))->text =
            leer ? QString() : auswahl.Kriterium(line).Wert;
    }
    qbTitel->Item(QStringLiteral("laUeberwachungsarten"))->text =
        m_kompakt ? QString() : TranslateText("Überwachungsarten");
    qbTitel->Height = m_kompakt ? 132 : 201;
    if (m_kompakt) {
        // Without the monitoring-kind lines the selection moves up to the top of the band.
        for (ReportItem &item : qbTitel->Items()) {
            // 58 is where the selection heading was placed. It moves from 58 to 4 and the first
            // criterion from 76 to 22, while the blanked lines above stay put.
            if (item.rect.top() >= 58)
                item.rect.translate(0, -54);
        }
    }
    // Height, items and frame are switched together, as a band of height 0 would still have its
    // captions and lines.
    qbColumnHeader->Height = m_kompakt ? 0 : 24;
    for (ReportItem &item : qbColumnHeader->Items())
        item.visible = !m_kompakt;
    qbColumnHeader->FrameTop = qbColumnHeader->FrameBottom = !m_kompakt;
    m_kopf->Height = m_kompakt ? 0 : 21;
    qbAbschluss->Height = m_kompakt ? 0 : 138;
}

void TqrAZPruefungVerstossParam::SetGrid(THStringGrid *grid)
{
    // Steps refer to rows of this grid, so they are rebuilt with it. Printing reads the cells
    // again, hence the grid must stay in place until then.
    m_grid = grid;
    reset();
}

void TqrAZPruefungVerstossParam::reset()
{
    m_schritte.clear();
    m_schritt = 0;
    m_bandZaehler = 0;
    // Without a grid the list stays empty and NeedData ends the detail part at once.
    if (!m_grid)
        return;
    QString gruppe;
    // Starts at row 0, so the grid is expected to hold data from its first row on.
    for (int row = 0; row < m_grid->RowCount(); ++row) {
        const QString nummer = m_grid->Cells(0, row);
        // The test for row 0 gives the first group its head even if its number is empty and thus
        // equal to the initial gruppe. Numbers 7, 7, 9 yield Kopf, Titel, Position, Position,
        // Kopf, Titel, Position. Equal numbers must be adjacent, or a group is opened twice.
        if (row == 0 || nummer != gruppe) {
            gruppe = nummer;
            m_schritte.emplace_back(Schritt::Kopf, row);
            m_schritte.emplace_back(Schritt::Titel, row);
        }
        m_schritte.emplace_back(Schritt::Position, row);
    }
}
