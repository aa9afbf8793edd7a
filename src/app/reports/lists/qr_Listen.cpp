/*
 * Lays out and fills list reports that print grid rows as detail lines. InitReport creates the
 * bands, lets the derived class add its labels in Gestalten and hooks the engine callbacks. During
 * the print NeedData moves m_row on, and the detail band's BeforePrint has fillRow write that row
 * into the labels and return the band height. Labels are found again by name or by position, so
 * names and the order of adding them tie layout and filling together. InitReport comes before
 * SetAuswahl, which writes into the labels, and the grid must be set before printing.
 */
#include "qr_Listen.h"

#include "c1030c.h"
#include "tu_hcomplib_text.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

// Shared by the value labels and MemoHoehe, so that measured heights match the font that prints.
QFont detailFont()
{
    return ReportFont(7);
}

} // namespace

// The count must be above 0, or the loop would not advance. With 64, a text of 130 characters
// gives pieces of 64, 64 and 2; an empty text gives an empty list.
QStringList SchneideText(const QString &text, int count)
{
    QStringList pieces;
    for (qsizetype i = 0; i < text.size(); i += count)
        pieces << text.mid(i, count);
    return pieces;
}

QStringList StatusZeilen(const QString &text)
{
    QStringList lines;
    QString rest = text;
    while (rest.size() > 55) {
        // This stays the cut when no blank is found, so even a text without blanks gets shorter
        // with each pass and the loop ends.
        qsizetype cut = 35;
        if (rest.at(54) == QLatin1Char(' ') || rest.at(55) == QLatin1Char(' ')) {
            cut = 55;
        } else {
            for (qsizetype i = 54; i >= 35; --i) { // positions 36-55, the blank included
                if (rest.at(i) == QLatin1Char(' ')) {
                    // The blank stays at the end of the line it closes: a last blank at index 40
                    // gives a line of 41 characters.
                    cut = i + 1;
                    break;
                }
            }
        }
        lines << rest.left(cut);
        rest = rest.mid(cut);
    }
    // An empty text still yields one empty line, so the result has at least one entry.
    if (!rest.isEmpty() || lines.isEmpty())
        lines << rest;
    // Replaced only after the cutting, so that a "~" does not count as a blank where a line may
    // break.
    for (QString &line : lines)
        line.replace(QLatin1Char('~'), QLatin1Char(' '));
    return lines;
}

void TqrListBasis::InitReport()
{
    qbTitel = Engine().AddBand(QStringLiteral("qbTitel"), ReportBand::Title, 20);
    qbSpalten = Engine().AddBand(QStringLiteral("qbSpalten"), ReportBand::ColumnHeader, 20);
    qbSpalten->FrameBottom = true;
    qbDetail = Engine().AddBand(QStringLiteral("qbDetail"), ReportBand::Detail, 16);
    // Gestalten needs the three bands and may change the detail height, so it runs after they
    // exist and before that height is kept as m_designHoehe.
    Gestalten();
    m_designHoehe = qbDetail->Height;
    Engine().BeforeReport = [this] {
        m_row = 0;
        m_geliefert = 0;
    };
    Engine().NeedData = [this] {
        // Counting up before the test makes row 1 the first line and leaves out the header row 0.
        // With RowCount 3, rows 1 and 2 print and the third call ends the report; without a grid
        // the first call does.
        ++m_row;
        ++m_geliefert;
        return m_grid && m_row < m_grid->RowCount();
    };
    qbDetail->BeforePrint = [this](ReportBand &band, bool &) {
        // The labels are reused for each line. Clearing them keeps a value of the previous row
        // from showing where fillRow leaves a label out.
        for (ReportItem &item : band.Items())
            item.text.clear();
        ++m_gedruckt;
        if (m_gedruckt % 2) {
            band.Color = Qt::white;
            band.Height = m_designHoehe;
        } else {
            band.Color = GetGrauFarbe();
        }
        // Must come after the colour choice, as the height that fillRow returns is the one that
        // counts.
        band.Height = fillRow(m_row);
        band.FrameTop = band.FrameBottom = false;
    };
}

// Keeps only the pointer, so the grid must stay alive until the print is over. Rows are read while
// printing, not here.
void TqrListBasis::SetGrid(THStringGrid *grid)
{
    m_grid = grid;
    m_row = 0;
    m_geliefert = 0;
}

void TqrListBasis::SetAuswahl(const TRecAuswahl &auswahl)
{
    m_auswahl = auswahl;
    // Texts are copied for the lines registered by AddAuswahlZeile; a report without such lines
    // skips the loop.
    for (const AuswahlZeile &zeile : m_auswahlZeilen) {
        qbTitel->Item(zeile.captionName)->text = auswahl.Kriterium(zeile.line).Caption;
        qbTitel->Item(zeile.valueName)->text = auswahl.Kriterium(zeile.line).Wert;
    }
    // Runs last so that a derived report can overwrite the texts just set.
    FuelleAuswahl();
}

void TqrListBasis::SetTitel(const QString &reportTitle, const QString &label)
{
    SetReportTitle(reportTitle);
    qbPageHeader->Item(QStringLiteral("laTitel"))->text = label;
}

// Adds the header label "la" + name and the value label under the plain name; fillRow looks the
// latter up. The name pointer is kept in m_spalten, so it must outlive the report, as a string
// literal does. Some reports reach header labels by index, which makes the order of calls part of
// the layout.
void TqrListBasis::AddSpalte(const Spalte &spalte, const QString &caption)
{
    m_spalten.push_back(spalte);
    ReportItem &header =
        qbSpalten->AddItem(QStringLiteral("la") + QString::fromLatin1(spalte.name),
                           QRectF(spalte.left, 2, spalte.width, 16), caption, ReportFont(7, true));
    header.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    ReportItem &value =
        qbDetail->AddItem(QString::fromLatin1(spalte.name),
                          QRectF(spalte.left, 2, spalte.width, 12), {}, detailFont());
    value.alignment = Qt::AlignLeft | Qt::AlignTop;
}

// The number is the criterion that SetAuswahl reads, while the position on paper follows the order
// of the calls. So the jump from 3 to 7 leaves no gap in the title band.
void TqrListBasis::AddFahrerAuswahlZeilen()
{
    AddAuswahlZeile("laCaptionHerkunft", "laAuswahlHerkunft", 0);
    AddAuswahlZeile("laCaptionSortierung", "laAuswahlSortierung", 1);
    AddAuswahlZeile("laCaptionName", "laAuswahlName", 2);
    AddAuswahlZeile("laCaptionKartennummer", "laAuswahlKartennummer", 3);
    AddAuswahlZeile("laCaptionGruppe1", "laAuswahlGruppe1", 7);
    AddAuswahlZeile("laCaptionGruppe2", "laAuswahlGruppe2", 8);
    AddAuswahlZeile("laCaptionGruppe3", "laAuswahlGruppe3", 9);
}

void TqrListBasis::AddStatusdateiAuswahlZeilen()
{
    AddAuswahlZeilen({{"Sortierung", 1},
                      {"Kennzeichen", 4},
                      {"FEKennung", 5},
                      {"Suchfeld", 6},
                      {"Gruppe1", 7},
                      {"Gruppe2", 8},
                      {"Gruppe3", 9},
                      {"Abteilung", 10},
                      {"Kostenstelle", 11},
                      {"Hauptgruppe", 12},
                      {"Untergruppe", 13},
                      {"Datum", 14}});
}

void TqrListBasis::AddTextspalten(std::initializer_list<Textspalte> spalten)
{
    // Grid column -1 stands for "none". The base fillRow does not test for it and passes the
    // number on to the grid.
    for (const Textspalte &c : spalten)
        AddSpalte({c.name, -1, c.left, c.width, 0}, TranslateText(c.caption));
}

void TqrListBasis::AddAuswahlZeile(const char *captionName, const char *valueName, int line)
{
    // The number of lines so far gives the position: the first line sits at 20, the third at 48.
    // The entry must therefore be stored after y is computed.
    const double y = 20 + 14 * double(m_auswahlZeilen.size());
    qbTitel->AddItem(QString::fromLatin1(captionName), QRectF(6, y, 150, 14), {},
                     ReportFont(8, true));
    qbTitel->AddItem(QString::fromLatin1(valueName), QRectF(160, y, 500, 14), {}, ReportFont(8));
    m_auswahlZeilen.push_back(
        {QString::fromLatin1(captionName), QString::fromLatin1(valueName), line});
    // The band grows with each line, to 38 after the first and 66 after the third. A height set
    // before this call is lost.
    qbTitel->Height = y + 18;
}

void TqrListBasis::AddAuswahlZeilen(std::initializer_list<AuswahlEintrag> zeilen)
{
    for (const AuswahlEintrag &z : zeilen)
        AddAuswahlZeile(QByteArray("laCaption").append(z.name).constData(),
                        QByteArray("laAuswahl").append(z.name).constData(), z.line);
}

void TqrListBasis::AuswahlKopf(bool zeitdarstellung)
{
    qbTitel->FrameTop = qbTitel->FrameBottom = qbTitel->FrameLeft = qbTitel->FrameRight = true;
    // The heading ends at 18, just above the first selection line at 20.
    qbTitel
        ->AddItem(QStringLiteral("laAuswahl"), QRectF(6, 2, 200, 16), TranslateText("Auswahl"),
                  ReportFont(8, true))
        .alignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (zeitdarstellung)
        qbTitel
            ->AddItem(QStringLiteral("laZeitdarstellung"), QRectF(400, 2, 310, 16), {},
                      ReportFont(8))
            .alignment = Qt::AlignRight | Qt::AlignVCenter;
}

// Measured for the report's metrics device and rounded up. Zero lines count as one, so an empty
// memo keeps the height of a line.
double TqrListBasis::MemoHoehe(int lines) const
{
    const QFontMetricsF metrics(detailFont(), ReportMetricsDevice());
    return std::ceil(std::max(1, lines) * metrics.lineSpacing());
}

double TqrListBasis::fillRow(int row)
{
    for (const Spalte &spalte : m_spalten)
        qbDetail->Item(QString::fromLatin1(spalte.name))->text =
            m_grid->Cells(spalte.gridColumn, row);
    return qbDetail->Height;
}

void TqrLogbuch::Gestalten()
{
    SetTitel(TranslateText("DRO|VANA Logbuch [01080]"), TranslateText("DRO|VANA Logbuch"));
    qbTitel->AddItem(QStringLiteral("laAuswahl"), QRectF(6, 2, 200, 16), TranslateText("Auswahl"),
                     ReportFont(9, true));
    AddAuswahlZeile("laCaptionBenutzer", "laAuswahlBenutzer", 0);
    AddAuswahlZeile("laCaptionSortierung", "laAuswahlSortierung", 1);
    AddAuswahlZeile("laCaptionMandant", "laAuswahlMandant", 2);
    AddAuswahlZeile("laCaptionStufe", "laAuswahlStufe", 3);
    AddAuswahlZeile("laCaptionDatum", "laAuswahlDatum", 14);
    AddSpalte({"edDatumZeit", 0, 2, 98, 0}, TranslateText("Datum/Uhrzeit"));
    AddSpalte({"edMandant", 1, 102, 44, 0}, TranslateText("Mandant"));
    AddSpalte({"edBenutzer", 2, 148, 70, 0}, TranslateText("Benutzer"));
    AddSpalte({"edBereich", 3, 220, 74, 12}, TranslateText("Bereich"));
    AddSpalte({"edStufe", 4, 296, 30, 0}, TranslateText("Stufe"));
    AddSpalte({"edMeldung", 5, 328, 390, 64}, TranslateText("Meldung"));
    qbDetail->Height = 16;
}

// The base fills all columns first; then the two memo columns get their cut texts. The widths 12
// and 64 repeat the memoChars given in Gestalten and must be changed in both places.
double TqrLogbuch::fillRow(int row)
{
    TqrListBasis::fillRow(row);
    ReportItem *bereich = qbDetail->Item(QStringLiteral("edBereich"));
    ReportItem *meldung = qbDetail->Item(QStringLiteral("edMeldung"));
    meldung->rect.setHeight(16);
    const QStringList bereichZeilen = SchneideText(m_grid->Cells(3, row), 12);
    const QStringList meldungZeilen = SchneideText(m_grid->Cells(5, row), 64);
    bereich->text = bereichZeilen.join(QLatin1Char('\n'));
    meldung->text = meldungZeilen.join(QLatin1Char('\n'));
    const double hBereich = MemoHoehe(int(bereichZeilen.size()));
    const double hMeldung = MemoHoehe(int(meldungZeilen.size()));
    bereich->rect.setHeight(hBereich);
    meldung->rect.setHeight(std::max(16.0, hMeldung));
    // The taller memo decides. If it needs 34, the band becomes 39, which leaves room for the
    // label's top offset of 2 and a gap below; if both fit into 16, the design height stays.
    if (hBereich > 16 || hMeldung > 16)
        return std::floor(std::max(hBereich, hMeldung) + 5);
    return m_designHoehe;
}

void TqrProtokollSerienimport::Gestalten()
{
    SetTitel(TranslateText("DRO|VAN Protokoll Serienimport [02071]"),
             TranslateText("DRO|VANA Protokoll Serienimport"));
    // The columns reach to 1055, while those of the other lists here end near 718.
    SetLandscape(true);
    qbTitel->Height = 0;
    AddSpalte({"edLNr", 0, 1, 27, 0}, {});
    AddSpalte({"edDateiname", 1, 30, 410, 0}, {});
    AddSpalte({"edStatus", 2, 440, 270, 0}, {});
    AddSpalte({"edTyp", 3, 710, 38, 0}, {});
    AddSpalte({"edKarteVIN", 4, 750, 108, 0}, {});
    AddSpalte({"edDatumVon", 5, 860, 63, 0}, {});
    AddSpalte({"edDatumBis", 6, 925, 58, 0}, {});
    AddSpalte({"edDatumArchiv", 7, 985, 70, 0}, {});
    qbDetail->Height = 16;
    // The captions follow the grid: "archiviert" only for a grid of exactly eight columns.
    qbSpalten->BeforePrint = [this](ReportBand &band, bool &) {
        const char *captions[] = {"Nr",        "Dateiname", "Status",   "Typ",
                                  "Karte/VIN", "von Datum", "bis Datum"};
        for (std::size_t i = 0; i < 7; ++i)
            band.Items()[i].text = TranslateText(captions[i]);
        band.Items()[7].text =
            m_grid && m_grid->ColCount() == 8 ? TranslateText("archiviert") : QString();
    };
}

// Does not use the base version, which would also read column 7 from a grid that lacks it. That
// label then stays blank, as BeforePrint has cleared it.
double TqrProtokollSerienimport::fillRow(int row)
{
    const bool mitArchiv = m_grid->ColCount() == 8;
    for (const Spalte &spalte : m_spalten) {
        if (spalte.gridColumn == 7 && !mitArchiv)
            continue;
        qbDetail->Item(QString::fromLatin1(spalte.name))->text =
            m_grid->Cells(spalte.gridColumn, row);
    }
    ReportItem *status = qbDetail->Item(QStringLiteral("edStatus"));
    const QStringList zeilen = StatusZeilen(m_grid->Cells(2, row));
    status->text = zeilen.join(QLatin1Char('\n'));
    const double height = MemoHoehe(int(zeilen.size()));
    status->rect.setHeight(height);
    return height > 16 ? std::floor(height + 5) : m_designHoehe;
}

void TqrTerminliste::Gestalten()
{
    SetTitel(TranslateText("DRO|VANA Terminliste"), TranslateText("DRO|VANA Terminliste"));
    qbTitel->AddItem(QStringLiteral("laAuswahl"), QRectF(6, 2, 200, 16), TranslateText("Auswahl"),
                     ReportFont(9, true));
    AddAuswahlZeile("laCaptionHerkunft", "laAuswahlHerkunft", 0);
    AddAuswahlZeile("laCaptionDatum", "laAuswahlDatum", 14);
    // Grid column 0 is not printed; the first label takes column 1.
    AddSpalte({"edTerminDatum", 1, 2, 70, 0}, TranslateText("Datum"));
    AddSpalte({"edTerminTag", 2, 74, 24, 0}, TranslateText("Tg"));
    AddSpalte({"edTerminTyp", 3, 100, 120, 0}, TranslateText("Typ"));
    AddSpalte({"edTerminBereich", 4, 222, 100, 0}, TranslateText("Bereich"));
    AddSpalte({"edTerminKarte", 5, 324, 120, 0}, {});
    AddSpalte({"edTerminName", 6, 446, 150, 0}, {});
    AddSpalte({"edTerminSuchfeld", 7, 598, 120, 0}, TranslateText("Suchfeld"));
    qbDetail->Height = 16;
    // Card and name captions come from the grid's header cells.
    qbSpalten->BeforePrint = [this](ReportBand &band, bool &) {
        if (!m_grid)
            return;
        band.Item(QStringLiteral("laedTerminKarte"))->text = m_grid->Cells(5, 0);
        band.Item(QStringLiteral("laedTerminName"))->text = m_grid->Cells(6, 0);
    };
}

// A "~" in the five memo columns starts a new line. The band takes the largest height SetMemoText
// returns, but at least the design height, rounded up: 16 and 27.4 give 28. Date and day keep the
// plain text from the base.
double TqrTerminliste::fillRow(int row)
{
    TqrListBasis::fillRow(row);
    double height = m_designHoehe;
    for (const char *name :
         {"edTerminTyp", "edTerminBereich", "edTerminKarte", "edTerminName", "edTerminSuchfeld"}) {
        ReportItem *memo = qbDetail->Item(QString::fromLatin1(name));
        QString text = memo->text;
        height =
            std::max(height, SetMemoText(*memo, text.replace(QLatin1Char('~'), QLatin1Char('\n'))));
    }
    return std::ceil(height);
}

void TqrArchivHistorie::Gestalten()
{
    const QString title = TranslateText("DRO|VANA Archivierungshistorie [04028]");
    SetTitel(title, title);
    qbTitel->AddItem(QStringLiteral("laAuswahl"), QRectF(6, 2, 200, 16), TranslateText("Auswahl"),
                     ReportFont(9, true));
    AddAuswahlZeile("laCaptionKartenNr", "laAuswahlKartenNr", 3);
    AddAuswahlZeile("laCaptionName", "laAuswahlName", 2);
    AddAuswahlZeile("laCaptionRegNr", "laAuswahlRegNr", 4);
    AddAuswahlZeile("laCaptionMandant", "laAuswahlMandant", 0);
    AddAuswahlZeile("laCaptionDatum", "laAuswahlDatum", 14);
    qbTitel->Item(QStringLiteral("laCaptionRegNr"))->text = TranslateText("Kennzeichen:");
    AddSpalte({"edLfdNr", 0, 2, 40, 0}, {});
    AddSpalte({"edDateiname", 1, 44, 200, 0}, {});
    AddSpalte({"edDateipfad", 2, 246, 220, 0}, {});
    AddSpalte({"edArchivDatum", 3, 468, 90, 0}, {});
    AddSpalte({"edArchivMandant", 4, 560, 60, 0}, {});
    AddSpalte({"edArchivBenutzer", 5, 622, 96, 0}, {});
    qbDetail->Height = 16;
    qbSpalten->BeforePrint = [this](ReportBand &band, bool &) {
        // The test of m_grid in the loop condition leaves the captions empty when no grid is set.
        for (std::size_t i = 0; i < 6 && m_grid; ++i)
            band.Items()[i].text = m_grid->Cells(int(i), 0);
    };
}

// An empty caption of criterion 2 marks a vehicle selection; the name labels then show criterion
// 5. For a driver they keep criterion 2 from SetAuswahl, but the registration labels must be
// reset, since SetAuswahl has just filled them from criterion 4.
void TqrArchivHistorie::FuelleAuswahl()
{
    ReportItem *captionName = qbTitel->Item(QStringLiteral("laCaptionName"));
    ReportItem *name = qbTitel->Item(QStringLiteral("laAuswahlName"));
    ReportItem *captionRegNr = qbTitel->Item(QStringLiteral("laCaptionRegNr"));
    ReportItem *regNr = qbTitel->Item(QStringLiteral("laAuswahlRegNr"));
    if (m_auswahl.Kriterium(2).Caption.isEmpty()) { // a vehicle selection
        captionName->text = m_auswahl.Kriterium(5).Caption;
        name->text = m_auswahl.Kriterium(5).Wert;
        captionRegNr->text = m_auswahl.Kriterium(4).Caption;
        regNr->text = m_auswahl.Kriterium(4).Wert;
    } else { // a driver: the registration labels keep their design texts
        captionRegNr->text = TranslateText("Kennzeichen:");
        regNr->text.clear();
    }
}

void TqrKartenFahrerInfo::Gestalten()
{
    const QString title = TranslateText("DRO|VANA Fahrer-Informationen [03011]");
    SetTitel(title, title);
    // The selection goes into the column header band instead, which is made 52 high for two lines
    // of labels and the captions below them.
    qbTitel->Height = 0;
    qbSpalten->Height = 52;
    qbSpalten->AddItem(QStringLiteral("laCaptionName"), QRectF(6, 2, 120, 14), {},
                       ReportFont(8, true));
    qbSpalten->AddItem(QStringLiteral("laName"), QRectF(130, 2, 400, 14), {}, ReportFont(8));
    qbSpalten->AddItem(QStringLiteral("laCaptionKartenNr"), QRectF(6, 16, 120, 14), {},
                       ReportFont(8, true));
    qbSpalten->AddItem(QStringLiteral("laKartennummer"), QRectF(130, 16, 400, 14), {},
                       ReportFont(8));
    struct Column
    {
        const char *name;
        double left, width;
        const char *caption;
    };
    const Column columns[] = {
        {"edLfdNr", 2, 40, "Lfd.-Nr."},
        {"edDatumVon", 44, 70, "Datum von"},
        {"edDatumBis", 116, 70, "Datum bis"},
        {"edAnzVerstoesse", 188, 50, "Anzahl\nVerstöße"},
        {"edErstelltAm", 240, 80, "Erstellt am\nvon"},
        {"edErstellBenutzer", 322, 70, "Benutzer"},
        {"edSprache", 394, 50, "Sprache"},
        {"edAnzUpdates", 446, 50, "Anzahl\nUpdates"},
        {"edLtzUpdateAm", 498, 110, "Ltz. Änderung\nvon"},
        {"edLtzUpdateBenutzer", 610, 100, "Benutzer"},
    };
    int gridColumn = 1;
    for (const Column &c : columns) {
        QStringList caption;
        // Each part is translated by itself, so the translation is looked up without the line
        // break.
        for (const QString &part : QString::fromUtf8(c.caption).split(QLatin1Char('\n')))
            caption << TranslateText(part);
        AddSpalte({c.name, gridColumn++, c.left, c.width, 0}, caption.join(QLatin1Char('\n')));
        // Four selection labels were added before the captions, so the index does not match the
        // column; the caption just added is the last item. It moves down to 32, below the
        // selection labels, which end at 30.
        ReportItem &header = qbSpalten->Items().back();
        header.rect = QRectF(c.left, 32, c.width, 20);
    }
    qbDetail->Height = 16;
}

// No lines were registered through AddAuswahlZeile, so SetAuswahl itself writes nothing here and
// all four texts are set by this method.
void TqrKartenFahrerInfo::FuelleAuswahl()
{
    qbSpalten->Item(QStringLiteral("laCaptionName"))->text = m_auswahl.Kriterium(2).Caption;
    qbSpalten->Item(QStringLiteral("laName"))->text = m_auswahl.Kriterium(2).Wert;
    qbSpalten->Item(QStringLiteral("laCaptionKartenNr"))->text = m_auswahl.Kriterium(3).Caption;
    qbSpalten->Item(QStringLiteral("laKartennummer"))->text = m_auswahl.Kriterium(3).Wert;
}
