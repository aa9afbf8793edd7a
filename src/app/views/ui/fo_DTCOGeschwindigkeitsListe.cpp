/*
 * Fills a string grid from its own copy of the handed-over speed list state and lets the user step
 * through it, filter it and print it. The buttons, a mouse click and the first display all lead to
 * one row selection routine, which checks the range, so the callers can pass a row just outside
 * the list. That routine also keeps the current row, the view and the button states in step. The
 * grid has to be filled first, because its row count sets the valid range.
 */
#include "fo_DTCOGeschwindigkeitsListe.h"

#include "c1030c.h"
#include "c1030c_view.h"
#include "speed_list_print.h"
#include "tu_hcomplib_text.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The literals contain umlauts, so they are decoded as UTF-8 before they serve as the key for the
// translation.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

} // namespace

TfoDTCOGeschwindigkeitsliste::TfoDTCOGeschwindigkeitsliste(const SpeedListState &daten,
                                                           QWidget *parent)
    : TfoAbsCustomSub(parent), m_daten(daten), m_grid(std::make_unique<THStringGrid>())
{
    setObjectName(QStringLiteral("foDTCOGeschwindigkeitsliste"));
    setWindowTitle(Tr("DRO|VANA Geschwindigkeiten") + QStringLiteral(" [02051]"));
    setWindowFlag(Qt::Tool);
    setMinimumWidth(250);
    auto *haupt = new QVBoxLayout(paDaten);
    auto *leiste = new QHBoxLayout();
    haupt->addLayout(leiste);
    // Takes the member pointer by reference, so one call creates the button and stores it in its
    // field. The order of the calls is the order in the bar; only the hint is translated, the
    // symbol is not.
    const auto knopf = [this, leiste](QToolButton *&b, const char *name, const char *text,
                                      const char *hint) {
        b = new QToolButton(paDaten);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(text));
        b->setToolTip(Tr(hint));
        leiste->addWidget(b);
    };
    knopf(sbAnfang, "sbAnfang", "|<", "erster Datensatz");
    knopf(sbZurueck, "sbZurueck", "<", "vorheriger Datensatz");
    knopf(sbWeiter, "sbWeiter", ">", "nächster Datensatz");
    knopf(sbEnde, "sbEnde", ">|", "letzter Datensatz");
    knopf(sbSearchKMH, "sbSearchKMH", "!", "nächste Geschwindigkeitsüberschreitung");
    leiste->addStretch(1);
    sgDaten = new THStringGridView(paDaten);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    sgDaten->SetGrid(m_grid.get());
    sgDaten->setSelectionBehavior(QAbstractItemView::SelectRows);
    haupt->addWidget(sgDaten, 1);
    auto *pmListe = new QMenu(this);
    pmListeNurKmH = pmListe->addAction(Tr("nur &Geschwindigkeitsüberschreitungen"));
    pmListeNurKmH->setObjectName(QStringLiteral("pmListeNurKmH"));
    pmListeNurKmH->setCheckable(true);
    pmListeDrucken = pmListe->addAction(Tr("&Drucken..."));
    pmListeDrucken->setObjectName(QStringLiteral("pmListeDrucken"));
    sgDaten->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgDaten, &QWidget::customContextMenuRequested, this,
            [this, pmListe](const QPoint &p) { pmListe->popup(sgDaten->mapToGlobal(p)); });
    connect(pmListeNurKmH, &QAction::triggered, this, [this] { pmListeNurKmHClick(); });
    connect(pmListeDrucken, &QAction::triggered, this, [this] { pmListeDruckenClick(); });
    connect(sbAnfang, &QToolButton::clicked, this, [this] { sbAnfangClick(); });
    connect(sbZurueck, &QToolButton::clicked, this, [this] { sbZurueckClick(); });
    connect(sbWeiter, &QToolButton::clicked, this, [this] { sbWeiterClick(); });
    connect(sbEnde, &QToolButton::clicked, this, [this] { sbEndeClick(); });
    connect(sbSearchKMH, &QToolButton::clicked, this, [this] { sbSearchKMHClick(); });
    connect(sgDaten, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { sgDatenClick(i.row()); });
}

// Defined here and not in the header, where the grid type is only declared: the unique_ptr needs
// the complete type to delete the grid.
TfoDTCOGeschwindigkeitsliste::~TfoDTCOGeschwindigkeitsliste() = default;

void TfoDTCOGeschwindigkeitsliste::FuelleListe()
{
    // The menu tick is the source of the filter; it has to reach the state before fill() builds
    // the rows.
    m_daten.NurUeberschreitungen = pmListeNurKmH->isChecked();
    SetStatusText(m_daten.fill(*m_grid), 1);
}

// Refills on each show event, then selects the start row. The order matters, since both the start
// row and the range check read the filled grid.
void TfoDTCOGeschwindigkeitsliste::showEvent(QShowEvent *event)
{
    TfoAbsCustomSub::showEvent(event);
    FuelleListe();
    choose(m_daten.ErsteZeile(*m_grid));
}

// Accepts rows 1 to RowCount - 1 and ignores the rest without touching the current row. With 5
// grid rows, 1 to 4 are valid; 0 and 5 change nothing.
void TfoDTCOGeschwindigkeitsliste::choose(int zeile)
{
    if (zeile < 1 || zeile >= m_grid->RowCount())
        return;
    m_zeile = zeile;
    sgDaten->selectRow(zeile);
    sgDaten->scrollTo(m_grid->index(zeile, 1), QAbstractItemView::PositionAtTop);
    // The button states depend on the new row and the row count, so they are set anew after each
    // accepted move.
    const auto b = SpeedListState::Navigation(zeile, m_grid->RowCount());
    sbAnfang->setEnabled(b.Anfang);
    sbZurueck->setEnabled(b.Zurueck);
    sbWeiter->setEnabled(b.Weiter);
    sbEnde->setEnabled(b.Ende);
}

void TfoDTCOGeschwindigkeitsliste::sbAnfangClick()
{
    choose(1);
}

void TfoDTCOGeschwindigkeitsliste::sbZurueckClick()
{
    if (m_zeile > 1)
        choose(m_zeile - 1);
}

void TfoDTCOGeschwindigkeitsliste::sbWeiterClick()
{
    // On the last row this asks for RowCount, which the range check turns down, so the selection
    // stays.
    choose(m_zeile + 1);
}

void TfoDTCOGeschwindigkeitsliste::sbEndeClick()
{
    // If the grid holds row 0 alone, this yields 0 and is ignored.
    choose(m_grid->RowCount() - 1);
}

void TfoDTCOGeschwindigkeitsliste::sbSearchKMHClick()
{
    // Searches from the current row; a result of 0 or less leaves the selection where it is.
    const int r = SpeedListState::NaechsteUeberschreitung(*m_grid, m_zeile);
    if (r > 0)
        choose(r);
}

void TfoDTCOGeschwindigkeitsliste::pmListeNurKmHClick()
{
    // The search button is off as long as the filter is ticked and comes back when the tick is
    // removed.
    sbSearchKMH->setEnabled(!pmListeNurKmH->isChecked());
    FuelleListe();
}

void TfoDTCOGeschwindigkeitsliste::sgDatenClick(int zeile)
{
    choose(zeile);
}

// The error text is filled by the print call and passed on only when that call reports failure.
bool TfoDTCOGeschwindigkeitsliste::printList(const QString &pdfDatei)
{
    QString fehler;
    if (PrintSpeedList(*m_grid, windowTitle(), pdfDatei, fehler))
        return true;
    AddFehler(fehler);
    return false;
}

void TfoDTCOGeschwindigkeitsliste::pmListeDruckenClick()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printList(printer.outputFileName());
}
