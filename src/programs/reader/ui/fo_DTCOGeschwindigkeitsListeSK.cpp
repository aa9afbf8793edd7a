/*
 * Shows speed records in a four-column grid with navigation buttons, a search for the next
 * exceedance, a filter and printing. A show event refills the grid through m_daten and moves to
 * the start row. After that, buttons and clicks ask SpeedListStateSK::Navigation for a target row
 * and the button states, which waehle and knoepfe apply. Two row numbers are kept: m_auswahl is
 * the selected row that navigation starts from, m_zeile the row the exceedance search starts from.
 */
#include "fo_DTCOGeschwindigkeitsListeSK.h"

#include "c1030c.h"
#include "c1030c_view.h"
#include "speed_list_print.h"
#include "tu_hcomplib_text.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

} // namespace

TfoDTCOGeschwindigkeitslisteSK::TfoDTCOGeschwindigkeitslisteSK(const SpeedListStateSK &daten,
                                                               const TEinstellungen &e,
                                                               QWidget *parent)
    : TfoAbsCustomSub(parent), m_daten(daten), m_einstellungen(e),
      m_grid(std::make_unique<THStringGrid>())
{
    setObjectName(QStringLiteral("foDTCOGeschwindigkeitslisteSK"));
    LoadPropertiesAktiv = false;
    SavePropertiesAktiv = false;
    setWindowTitle(ErsetzeEditionsname(
        m_einstellungen.Edition, QStringLiteral("DRO|VANA-WebClient Geschwindigkeiten [02051]")));
    setWindowFlag(Qt::Tool);
    setMinimumWidth(250);
    SetFehlerlisteAutoHide(true);
    auto *haupt = new QVBoxLayout(paDaten);
    auto *paNavigator = new QHBoxLayout();
    haupt->addLayout(paNavigator);
    // Creates a button and stores it in the member through b; the hint is translated, the label is
    // shown as given.
    const auto knopf = [this, paNavigator](QToolButton *&b, const char *name, const char *text,
                                           const char *hint) {
        b = new QToolButton(paDaten);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(text));
        b->setToolTip(Tr(hint));
        paNavigator->addWidget(b);
    };
    knopf(sbAnfang, "sbAnfang", "|<", "erster Datensatz");
    knopf(sbZurueck, "sbZurueck", "<", "vorheriger Datensatz");
    knopf(sbWeiter, "sbWeiter", ">", "nächster Datensatz");
    knopf(sbEnde, "sbEnde", ">|", "letzter Datensatz");
    knopf(sbSearchKMH, "sbSearchKMH", "!", "nächste Geschwindigkeitsüberschreitung");
    paNavigator->addStretch(1);
    sgDaten = new THStringGridView(paDaten);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    m_grid->SetColCount(4);
    for (int c = 0; c < 4; ++c)
        m_grid->SetColWidths(c, std::array<int, 4>{26, 103, 51, 34}[std::size_t(c)]);
    // The view gets a plain pointer, while m_grid stays the owner.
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

TfoDTCOGeschwindigkeitslisteSK::~TfoDTCOGeschwindigkeitslisteSK() = default;

// Showing the window again rebuilds the list and returns to the start row. The list must be filled
// first, because ErsteZeile works on the grid.
void TfoDTCOGeschwindigkeitslisteSK::showEvent(QShowEvent *event)
{
    TfoAbsCustomSub::showEvent(event);
    FuelleListe();
    GeheZuStartdatum();
}

void TfoDTCOGeschwindigkeitslisteSK::FuelleListe()
{
    // The filter has to be up to date before fill runs on the same object.
    m_daten.NurUeberschreitungen = pmListeNurKmH->isChecked();
    SetStatusText(m_daten.fill(*m_grid), 1);
    sgDaten->reset();
}

void TfoDTCOGeschwindigkeitslisteSK::GeheZuStartdatum()
{
    waehle(m_daten.ErsteZeile(*m_grid), true);
    // Klick with the selected row serves only to work out the button states; the target row it
    // returns is not used.
    knoepfe(SpeedListStateSK::Navigation(SpeedListStateSK::Knopf::Klick, m_auswahl,
                                         m_grid->RowCount()));
}

// Selects a row and scrolls it to the top. With a RowCount of 5, rows 1 to 4 are accepted, while 0
// and 5 are ignored and leave both row numbers unchanged. With aktuell set, the row also becomes
// the start of the exceedance search.
void TfoDTCOGeschwindigkeitslisteSK::waehle(int zeile, bool aktuell)
{
    if (zeile < 1 || zeile >= m_grid->RowCount())
        return;
    m_auswahl = zeile;
    if (aktuell)
        m_zeile = zeile;
    sgDaten->selectRow(zeile);
    sgDaten->scrollTo(m_grid->index(zeile, 1), QAbstractItemView::PositionAtTop);
}

// First and previous share one flag, next and last the other, so each pair switches together.
void TfoDTCOGeschwindigkeitslisteSK::knoepfe(const SpeedListStateSK::Zustand &z)
{
    sbAnfang->setEnabled(z.AnfangZurueck);
    sbZurueck->setEnabled(z.AnfangZurueck);
    sbWeiter->setEnabled(z.WeiterEnde);
    sbEnde->setEnabled(z.WeiterEnde);
}

void TfoDTCOGeschwindigkeitslisteSK::sbAnfangClick()
{
    const auto z = SpeedListStateSK::Navigation(SpeedListStateSK::Knopf::Anfang, m_auswahl,
                                                m_grid->RowCount());
    // Like the other three navigation buttons, this passes false and leaves the search start
    // alone: with m_zeile at 3, a jump to row 20 sets m_auswahl to 20, but the search still starts
    // from 3.
    waehle(z.Zeile, false);
    knoepfe(z);
}

void TfoDTCOGeschwindigkeitslisteSK::sbZurueckClick()
{
    const auto z = SpeedListStateSK::Navigation(SpeedListStateSK::Knopf::Zurueck, m_auswahl,
                                                m_grid->RowCount());
    waehle(z.Zeile, false);
    knoepfe(z);
}

void TfoDTCOGeschwindigkeitslisteSK::sbWeiterClick()
{
    const auto z = SpeedListStateSK::Navigation(SpeedListStateSK::Knopf::Weiter, m_auswahl,
                                                m_grid->RowCount());
    waehle(z.Zeile, false);
    knoepfe(z);
}

void TfoDTCOGeschwindigkeitslisteSK::sbEndeClick()
{
    const auto z =
        SpeedListStateSK::Navigation(SpeedListStateSK::Knopf::Ende, m_auswahl, m_grid->RowCount());
    waehle(z.Zeile, false);
    knoepfe(z);
}

// Unlike the buttons, this starts from the clicked row instead of m_auswahl and moves the search
// start there too.
void TfoDTCOGeschwindigkeitslisteSK::sgDatenClick(int zeile)
{
    const auto z =
        SpeedListStateSK::Navigation(SpeedListStateSK::Knopf::Klick, zeile, m_grid->RowCount());
    waehle(z.Zeile, true);
    knoepfe(z);
}

void TfoDTCOGeschwindigkeitslisteSK::sbSearchKMHClick()
{
    const int r = SpeedListStateSK::NaechsteUeberschreitung(*m_grid, m_zeile);
    // A hit becomes the new m_zeile, so repeated clicks go on from the last hit; without one the
    // selection stays.
    if (r > 0)
        waehle(r, true);
}

void TfoDTCOGeschwindigkeitslisteSK::pmListeNurKmHClick()
{
    // The search button is off while the filter is on, as the list is then limited to exceedances.
    sbSearchKMH->setEnabled(!pmListeNurKmH->isChecked());
    FuelleListe();
}

// Prints the grid as it is filled at the moment, filter included. On failure the text from
// PrintSpeedList goes to the error list.
bool TfoDTCOGeschwindigkeitslisteSK::printList(const QString &pdfDatei)
{
    QString fehler;
    if (PrintSpeedList(*m_grid, windowTitle(), pdfDatei, fehler))
        return true;
    AddFehler(fehler);
    return false;
}

void TfoDTCOGeschwindigkeitslisteSK::pmListeDruckenClick()
{
    QPrinter printer;
    QPrintDialog pdDrucken(&printer, this);
    pdDrucken.setObjectName(QStringLiteral("pdDrucken"));
    // Cancelling the dialog ends the action without printing.
    if (pdDrucken.exec() == QDialog::Accepted)
        printList(printer.outputFileName());
}

void TfoDTCOGeschwindigkeitslisteSK::FormResize()
{
    TfoAbsCustomSub::FormResize();
}
