/*
 * Builds the common part of a speed list window in code: a button row above a grid, and a context
 * menu on that grid. Clicks land in lambdas that call the click methods, and the virtual ones
 * among them lead into the derived window. The constructor leaves the grid unfilled, because
 * FuelleListe is pure virtual and the derived part does not exist yet at that point. Switching the
 * filter refills the grid, and a print takes what the grid holds at that moment.
 */
#include "speed_list_window.h"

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

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

} // namespace

TfoSpeedListWindow::TfoSpeedListWindow(const WindowSession &session, QWidget *parent,
                                       const std::vector<int> &spaltenBreiten)
    : TfoAbsCustomSub(session, parent), m_grid(std::make_unique<THStringGrid>())
{
    setWindowFlag(Qt::Tool);
    setMinimumWidth(250);
    auto *haupt = new QVBoxLayout(paDaten);
    auto *paNavigator = new QHBoxLayout();
    haupt->addLayout(paNavigator);
    // The button comes in as a reference to a pointer, so this one lambda can create each button
    // and store it in its member. Only the hint is translated; the symbol is shown as given.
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
    // Widths {60, 80} give a grid of two columns, 60 and 80 wide; an empty vector leaves the
    // grid's own column setup untouched.
    if (!spaltenBreiten.empty()) {
        m_grid->SetColCount(int(spaltenBreiten.size()));
        for (std::size_t c = 0; c < spaltenBreiten.size(); ++c)
            m_grid->SetColWidths(int(c), spaltenBreiten[c]);
    }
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
    // `triggered` comes from a user's choice and not from setChecked, so code that sets the check
    // mark itself must refill the list as well.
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

// Defined here because the header only forward-declares THStringGrid, and std::unique_ptr needs
// the complete type to delete it.
TfoSpeedListWindow::~TfoSpeedListWindow() = default;

void TfoSpeedListWindow::pmListeNurKmHClick()
{
    // Qt flips the check mark before it emits `triggered`, so isChecked already gives the new
    // state.
    sbSearchKMH->setEnabled(!pmListeNurKmH->isChecked());
    FuelleListe();
}

// The window title becomes the heading of the print, so it has to be set before this call.
bool TfoSpeedListWindow::printList(const QString &pdfDatei)
{
    QString fehler;
    if (PrintSpeedList(*m_grid, windowTitle(), pdfDatei, fehler))
        return true;
    AddFehler(fehler);
    return false;
}

void TfoSpeedListWindow::pmListeDruckenClick()
{
    QPrinter printer;
    QPrintDialog pdDrucken(&printer, this);
    pdDrucken.setObjectName(QStringLiteral("pdDrucken"));
    if (pdDrucken.exec() == QDialog::Accepted)
        printList(printer.outputFileName());
}
