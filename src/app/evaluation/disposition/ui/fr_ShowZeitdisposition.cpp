/*
 * Builds the forecast display and keeps it in step with a DispositionDisplay, which decides what
 * is shown. The constructor registers each value label in m_controls under the name its cell has
 * there. ZeigeDisposition() passes the disposition on, lets the cells be computed and then copies
 * text, colour and visibility to the controls by name. A name that differs between the two sides
 * gives a blank label, not an error. The time bar and the violation text are filled after the
 * labels.
 */
#include "fr_ShowZeitdisposition.h"

#include "C0201C.h"
#include "fr_ShowZeitdisposition_logic.h"
#include "tu_hcomplib_text.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The normal look of a value box: info background, dark text.
const QColor InfoBk(0xFF, 0xFF, 0xE1);

// Colours a label for its state, starting afresh each time so that an earlier red or yellow does
// not remain. A label that is not a box must have a parent, whose background it takes over.
void paint(QLabel *label, DispositionCell::Colour farbe, bool box)
{
    QPalette p = label->palette();
    QColor bg = box ? InfoBk : label->parentWidget()->palette().color(QPalette::Window);
    QColor fg = Qt::black;
    if (farbe == DispositionCell::Violation) {
        bg = Qt::red;
        fg = Qt::white;
    } else if (farbe == DispositionCell::Warning) {
        bg = Qt::yellow;
    }
    p.setColor(QPalette::Window, bg);
    p.setColor(QPalette::WindowText, fg);
    // A plain label in its normal state does not fill its background, so the group box shows
    // through; boxes and highlighted labels must fill it, or their colour would not be seen.
    label->setAutoFillBackground(box || farbe != DispositionCell::Normal);
    label->setPalette(p);
}

} // namespace

TfrShowZeitdisposition::TfrShowZeitdisposition(QWidget *owner)
    : TfrAbsCustom(owner), m_display(std::make_unique<DispositionDisplay>())
{
    auto *outer = new QVBoxLayout(this);

    auto *paHeader = new QGroupBox(this);
    paHeader->setObjectName(QStringLiteral("paHeader"));
    outer->addWidget(paHeader);
    auto *h = new QGridLayout(paHeader);
    AddBox(h, 0, 0, QStringLiteral("Fahrer"), QStringLiteral("paFahrername"));
    AddBox(h, 0, 2, QStringLiteral("Ident-Nr."), QStringLiteral("paKartenNr"));
    AddBox(h, 1, 0, QStringLiteral("Daten liegen vor bis"), QStringLiteral("paDatenBis"));
    // AddBox() returns only the value box, so the caption is fetched from its grid cell. This has
    // to follow the AddBox() call for row 1, column 0. Registered as a control, the caption can
    // change to the message that no data exist.
    m_controls[QStringLiteral("laDatenVorhanden")] =
        qobject_cast<QLabel *>(h->itemAtPosition(1, 0)->widget());
    m_controls[QStringLiteral("laDatenVorhanden")]->setObjectName(
        QStringLiteral("laDatenVorhanden"));
    AddBox(h, 1, 2, QStringLiteral("Signierte Daten bis"), QStringLiteral("paSignierteDatenBis"));
    AddBox(h, 2, 2, QStringLiteral("unsignierte Daten bis"),
           QStringLiteral("paUnsignierteDatenBis"));

    // The returned grid belongs to the new group box, and AddBox() relies on that: it takes the
    // parent of its labels from the grid.
    const auto group = [&](const QString &caption, const QString &name) {
        auto *g = new QGroupBox(TranslateText(caption), this);
        g->setObjectName(name);
        outer->addWidget(g);
        return new QGridLayout(g);
    };
    QGridLayout *g = group(QStringLiteral("Lenkabschnitt (LZA 4,5h)"), QStringLiteral("gbLZB"));
    AddBox(g, 0, 0, QStringLiteral("Beginn aktueller Lenkabschnitt"),
           QStringLiteral("paLZBBeginn"));
    AddBox(g, 1, 0, QStringLiteral("Lenkzeitdauer"), QStringLiteral("paLZDauer"));
    AddBox(g, 2, 0, QStringLiteral("restliche LZ"), QStringLiteral("paRestLZ"));
    AddBox(g, 2, 2, QString(), QStringLiteral("paRestLZBereinigt"));
    AddBox(g, 3, 0, QStringLiteral("Mindestunterbrechung Lenkabschnitt"),
           QStringLiteral("paMinDauerUB"));
    AddBox(g, 4, 0, QStringLiteral("längste Unterbrechung"), QStringLiteral("paMaxUB"));
    // These labels carry no "Tag" property, which makes ZeigeDisposition() paint them as plain
    // text, not as boxes.
    const auto label = [&](QGridLayout *grid, int row, int column, const QString &name) {
        auto *l = new QLabel(grid->parentWidget());
        l->setObjectName(name);
        grid->addWidget(l, row, column);
        m_controls[name] = l;
    };
    label(g, 2, 3, QStringLiteral("laLZBLZBereinigt"));

    g = group(QStringLiteral("Tagesruhezeit (TRZ)"), QStringLiteral("gbTRZ"));
    AddBox(g, 0, 0, QStringLiteral("letzte eingelegte Tagesruhezeit"),
           QStringLiteral("paLtzTRZVonBis"));
    AddBox(g, 0, 2, QStringLiteral("Dauer"), QStringLiteral("paLtzTRZDauer"));
    AddBox(g, 1, 0, QStringLiteral("spätester Beginn nächste TRZ"), QStringLiteral("paNextTRZBis"));
    AddBox(g, 1, 2, QStringLiteral("mind. Dauer"), QStringLiteral("paNextTRZMinDauer"));
    AddBox(g, 2, 0, QStringLiteral("Restzeit bis nächster TRZ"),
           QStringLiteral("paRestBisNextTRZ"));
    AddBox(g, 3, 0, QStringLiteral("genommene Verkürzungen"), QStringLiteral("paTRZVerkuerzungen"));
    AddBox(g, 4, 0, QStringLiteral("längste Ruhezeit für Splitting"),
           QStringLiteral("paRZBlockFuerSplitting"));
    label(g, 4, 2, QStringLiteral("laSplittingHinweis"));
    label(g, 4, 3, QStringLiteral("laTeambetrieb"));

    g = group(QStringLiteral("Tageslenkzeit (TLZ)"), QStringLiteral("gbTLZ"));
    AddBox(g, 0, 0, QStringLiteral("Beginn aktuelle Tageslenkzeit"), QStringLiteral("paTLZBeginn"));
    AddBox(g, 1, 0, QStringLiteral("Dauer"), QStringLiteral("paTLZDauer"));
    AddBox(g, 2, 0, QStringLiteral("restliche TLZ"), QStringLiteral("paRestTLZ"));
    AddBox(g, 2, 2, QString(), QStringLiteral("paRestTLZBereinigt"));
    label(g, 2, 3, QStringLiteral("laTLZLZBereinigt"));
    AddBox(g, 3, 0, QStringLiteral("zulässige Gesamttdauer TLZ"), QStringLiteral("paTLZZulaessig"));
    AddBox(g, 4, 0, QStringLiteral("genommene Verlängerungen"),
           QStringLiteral("paTLZVerlaengerungen"));

    g = group(QStringLiteral("Wochenruhezeit (WRZ)"), QStringLiteral("gbWRZ"));
    AddBox(g, 0, 0, QStringLiteral("letzte eingelegte Wochenruhezeit"),
           QStringLiteral("paLtzWRZVonBis"));
    AddBox(g, 0, 2, QStringLiteral("Dauer"), QStringLiteral("paLtzWRZDauer"));
    AddBox(g, 1, 0, QStringLiteral("spätester Beginn nächste WRZ"), QStringLiteral("paNextWRZ"));
    AddBox(g, 1, 2, QStringLiteral("mind. Dauer"), QStringLiteral("paNextWRZMinDauer"));
    AddBox(g, 2, 0, QStringLiteral("Restzeit bis nächster Wochenruhezeit"),
           QStringLiteral("paRestBisNextWRZ"));

    g = group(QStringLiteral("Wochenlenkzeit (WLZ/DWLZ)"), QStringLiteral("gbWLZ"));
    AddBox(g, 0, 0, QStringLiteral("Wochenlenkzeit bisher"), QStringLiteral("paWLZ"));
    AddBox(g, 1, 0, QStringLiteral("Doppelwochenlenkzeit bisher"), QStringLiteral("paDWLZ"));
    AddBox(g, 2, 0, QStringLiteral("Restlenkzeit"), QStringLiteral("paRestWLZ"));

    g = group(QStringLiteral("Wochenruhezeitverkürzungen"), QStringLiteral("gbWRZVerkuerzungen"));
    // Reduction n takes row n - 1, with caption and box pairs in columns 0 to 5. The number is
    // inserted before AddBox() translates, so the text looked up is, for instance, "1.
    // Verkürzung".
    for (int n = 1; n <= 3; ++n) {
        AddBox(g, n - 1, 0, QStringLiteral("%1. Verkürzung").arg(n),
               QStringLiteral("paWRZVerkuerzung%1").arg(n));
        AddBox(g, n - 1, 2, QStringLiteral("auszugleichen"),
               QStringLiteral("paWRZAusgleich%1").arg(n));
        AddBox(g, n - 1, 4, QStringLiteral("bis"), QStringLiteral("paWRZAusgleichBis%1").arg(n));
    }

    m_paZeitDarstellung = new QLabel(this);
    m_paZeitDarstellung->setObjectName(QStringLiteral("paZeitDarstellung"));
    outer->addWidget(m_paZeitDarstellung);
    // The control is registered under the cell name laZeitdarstellung, which differs from its
    // object name; a search by object name needs the other one.
    m_controls[QStringLiteral("laZeitdarstellung")] = m_paZeitDarstellung;

    // The time bar of the disposition's period: graph, ferry/train and out-of-scope strip,
    // legend, time line with the scale at the top, zoom and pan; nothing can be edited.
    auto *paVerstoesse = new QWidget(this);
    paVerstoesse->setObjectName(QStringLiteral("paVerstoesse"));
    auto *verstoesse = new QVBoxLayout(paVerstoesse);
    verstoesse->setContentsMargins(0, 0, 0, 0);
    zsZeitstrahl = new TZeitStrahl(paVerstoesse);
    zsZeitstrahl->setObjectName(QStringLiteral("zsZeitstrahl"));
    zsZeitstrahl->setMinimumHeight(120);
    // The areas receive positions 1 to 5 in the order of the list, so reordering the list
    // rearranges the bar.
    int position = 1;
    for (tTBAreaTyp area : {ttbGraph, ttbFerryTrainScope, ttbLegend, ttbTimeLine, ttbZoomAndPan})
        zsZeitstrahl->SetAreaPos(area, position++);
    zsZeitstrahl->SetColor0(qRgb(0x00, 0x00, 0x00)); // rest
    zsZeitstrahl->SetColor1(qRgb(0x00, 0x00, 0xFF)); // availability
    zsZeitstrahl->SetColor2(qRgb(0xC0, 0xC0, 0xC0)); // work
    zsZeitstrahl->SetColor3(qRgb(0xFF, 0x00, 0x00)); // driving
    zsZeitstrahl->SetColor4(qRgb(0x00, 0xFF, 0x00)); // undetermined
    zsZeitstrahl->Core().SetGraphBarOpacity(80);
    zsZeitstrahl->SetFormatDatum(QStringLiteral("dd/mm/yyyy"));
    zsZeitstrahl->SetFormatZeit(QStringLiteral("hh:nn:ss"));
    zsZeitstrahl->SetHintsEnabled(false);
    verstoesse->addWidget(zsZeitstrahl);
    outer->addWidget(paVerstoesse);

    edVerstoesse = new QTextEdit(this);
    edVerstoesse->setObjectName(QStringLiteral("edVerstoesse"));
    edVerstoesse->setReadOnly(true);
    // An explicitly hidden widget stays hidden when its parent is shown; ZeigeDisposition() fills
    // the text all the same.
    edVerstoesse->hide();
    outer->addWidget(edVerstoesse);
    // The stretch takes up spare height, so the groups stay together at the top of a tall window.
    outer->addStretch(1);
}

// Defaulted here because deleting the display object needs its complete type, which the logic
// header supplies.
TfrShowZeitdisposition::~TfrShowZeitdisposition() = default;

QLabel *TfrShowZeitdisposition::AddBox(QGridLayout *grid, int row, int column,
                                       const QString &caption, const QString &name)
{
    // An empty caption adds no label, yet the box still goes one column to the right of the given
    // one.
    if (!caption.isEmpty())
        grid->addWidget(new QLabel(TranslateText(caption), grid->parentWidget()), row, column);
    auto *box = new QLabel(grid->parentWidget());
    box->setObjectName(name);
    // The value -98 marks a value box; ZeigeDisposition() reads it back to choose the background.
    // On a label without the property the read gives 0.
    box->setProperty("Tag", -98);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 8);
    box->setMargin(3);
    box->setFrameShape(QFrame::Panel);
    paint(box, DispositionCell::Normal, true);
    grid->addWidget(box, row, column + 1);
    // Names must be unique, since a second box of the same name would replace the first in the map
    // and leave it without updates.
    m_controls[name] = box;
    return box;
}

QLabel *TfrShowZeitdisposition::Control(const QString &name) const
{
    // Unknown names give a null pointer, and the lookup does not add an entry as the index
    // operator would.
    const auto it = m_controls.find(name);
    return it == m_controls.end() ? nullptr : it->second;
}

void TfrShowZeitdisposition::SetAnzeigeFlag(bool flag)
{
    // Only the flag is stored; the times on screen change with the next ZeigeDisposition().
    m_display->SetAnzeigeFlag(flag);
}

void TfrShowZeitdisposition::SetModus(int modus)
{
    m_display->SetModus(modus);
    // Unlike the local-time flag, the mode takes effect on the label at once.
    m_paZeitDarstellung->setVisible(m_display->ZeitdarstellungVisible());
}

void TfrShowZeitdisposition::ZeigeDisposition()
{
    // The pointer is passed on at each call, so a changed or cleared Disposition takes effect
    // here.
    m_display->Disposition = Disposition;
    m_display->ZeigeDisposition();
    for (const auto &[name, control] : m_controls) {
        const DispositionCell &c = m_display->Cell(name);
        // Every control is written, blank cells included, which wipes the values of a disposition
        // shown earlier.
        control->setText(c.Text);
        const bool box = control->property("Tag").toInt() == -98;
        paint(control, c.Farbe, box);
        // The time-display line is left out because its visibility depends on the mode alone and
        // is set after the loop.
        if (name != QLatin1String("laZeitdarstellung"))
            control->setVisible(c.Visible);
    }
    m_paZeitDarstellung->setVisible(m_display->ZeitdarstellungVisible());
    // Without data both ends are 0 and the range is not handed over. Otherwise both ends are set
    // before the repaint, so the bar is drawn with the complete range.
    if (m_display->ZeitstrahlBis > m_display->ZeitstrahlVon) {
        zsZeitstrahl->SetAnzVon(m_display->ZeitstrahlVon);
        zsZeitstrahl->SetAnzBis(m_display->ZeitstrahlBis);
        zsZeitstrahl->Repaint();
    }
    // One line per violation; an empty list clears the text.
    edVerstoesse->setPlainText(m_display->Verstoesse().join(QLatin1Char('\n')));
}

void TfrShowZeitdisposition::ExportZeilen(QStringList &zeilen) const
{
    // The lines reflect the last ZeigeDisposition(), not a Disposition assigned since then; before
    // the first call they hold only their numbers and empty items.
    m_display->ExportZeilen(zeilen);
}
