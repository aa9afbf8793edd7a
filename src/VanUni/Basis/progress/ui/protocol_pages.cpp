/*
 * Builds a selection page and a data page in a form's data area, adds the buttons and leaves the
 * actual work to callbacks such as Read and CancelRequested. Reading starts from the select button
 * or from a change to the data tab. While a Run object lives, the controls are locked and only
 * cancelling is open. AddJump fills the jump list during that time, ShowData turns to the data
 * page and JumpToChosen moves the grid to the chosen row.
 */
#include "protocol_pages.h"

#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_AbsBasis.h"
#include "panel_buttons.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

ProtocolPages::ProtocolPages(QWidget *dataArea, QWidget *buttonPanel, QPushButton *closeButton,
                             THStringGrid *grid, const Options &options)
    : QObject(dataArea), m_close(closeButton), m_grid(grid)
{
    auto *layout = new QVBoxLayout(dataArea);
    m_tabs = new QTabWidget(dataArea);
    m_tabs->setObjectName(QStringLiteral("rcDaten"));
    layout->addWidget(m_tabs);
    m_selectionPage = new QWidget(m_tabs);
    m_selectionPage->setObjectName(QStringLiteral("rsAuswahl"));
    m_dataPage = new QWidget(m_tabs);
    m_dataPage->setObjectName(QStringLiteral("rsDaten"));
    // The order matters: dataPageChosen and ShowData take index 0 as the selection page and 1 as
    // the data page.
    m_tabs->addTab(m_selectionPage, TranslateText("Auswahl"));
    m_tabs->addTab(m_dataPage, TranslateText("Daten"));

    auto *selectionLayout = new QVBoxLayout(m_selectionPage);
    m_group = new QGroupBox(TranslateText("Auswahl"), m_selectionPage);
    m_group->setObjectName(QStringLiteral("gbAuswahl"));
    selectionLayout->addWidget(m_group);
    m_selectionGrid = new QGridLayout(m_group);
    // Stays empty here; it keeps a place between the group and the status line for further
    // controls.
    m_extra = new QVBoxLayout();
    selectionLayout->addLayout(m_extra);
    if (options.StatusLine) {
        m_status = new QLabel(m_selectionPage);
        m_status->setObjectName(QStringLiteral("paStatus"));
        // Without this the label would not paint the Window colour that ShowStatusLine sets.
        m_status->setAutoFillBackground(true);
        m_status->setAlignment(Qt::AlignCenter);
        selectionLayout->addWidget(m_status);
    }
    m_progress = new QProgressBar(m_selectionPage);
    m_progress->setObjectName(QStringLiteral("pbFortschritt"));
    m_progress->setFormat(QStringLiteral("%p %"));
    selectionLayout->addWidget(m_progress);
    selectionLayout->addStretch(1);

    auto *dataLayout = new QVBoxLayout(m_dataPage);
    m_jumpPanel = new QWidget(m_dataPage);
    m_jumpPanel->setObjectName(QStringLiteral("paAnzeigen"));
    auto *jump = new QHBoxLayout(m_jumpPanel);
    jump->setContentsMargins(0, 0, 0, 0);
    jump->addWidget(new QLabel(TranslateText("Anzeigen ab"), m_jumpPanel));
    m_jumpList = new QComboBox(m_jumpPanel);
    m_jumpList->setObjectName(QStringLiteral("cbAnzeigen"));
    jump->addWidget(m_jumpList, 1);
    dataLayout->addWidget(m_jumpPanel);
    m_view = new THStringGridView(m_dataPage);
    m_view->setObjectName(QStringLiteral("sgDaten"));
    m_view->SetGrid(grid);
    dataLayout->addWidget(m_view, 1);
    m_menu = new QMenu(m_view);
    m_menu->setObjectName(QStringLiteral("pmExport"));
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // Without a MenuAllowed callback the menu is allowed. MenuAboutToShow runs before the
        // popup, so it can still adapt the entries.
        if (MenuAllowed && !MenuAllowed())
            return;
        if (MenuAboutToShow)
            MenuAboutToShow();
        m_menu->popup(m_view->viewport()->mapToGlobal(p));
    });

    m_select = new QPushButton(TranslateText("Auswahl"), buttonPanel);
    m_select->setObjectName(QStringLiteral("bbAuswahl"));
    m_select->setDefault(true);
    m_cancel = new QPushButton(TranslateText("Abbrechen"), buttonPanel);
    m_cancel->setObjectName(QStringLiteral("bbAbbruch"));
    // Only a Run enables it, for as long as the reading lasts.
    m_cancel->setEnabled(false);
    MarkCancelButton(m_cancel);
    if (options.WithPrintButton) {
        m_print = new QPushButton(options.PrintText.isEmpty() ? TranslateText("Anzeige/Druck")
                                                              : options.PrintText,
                                  buttonPanel);
        m_print->setObjectName(options.PrintName);
        m_print->setEnabled(false);
        InsertPanelButtons(buttonPanel, {m_select, m_cancel, m_print});
        connect(m_print, &QPushButton::clicked, this, [this] {
            if (PrintRequested)
                PrintRequested();
        });
    } else {
        InsertPanelButtons(buttonPanel, {m_select, m_cancel});
    }

    // The callback is tested at the click, not here, so it may be set after construction.
    connect(m_select, &QPushButton::clicked, this, [this] {
        if (Read)
            Read();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (CancelRequested)
            CancelRequested();
    });
    connect(m_tabs, &QTabWidget::currentChanged, this, &ProtocolPages::dataPageChosen);
}

void ProtocolPages::dataPageChosen(int index)
{
    // Reacts only to the data page. m_running keeps a tab change during a Run from starting a
    // second read.
    if (index != 1 || m_running || !Read)
        return;
    // The change to the data page runs the check; a failed check refuses it.
    if (!Read()) {
        // The way back is silent, so that it does not count as a page choice of the user.
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(0);
    }
}

void ProtocolPages::EnableMenu(bool enabled)
{
    m_view->setContextMenuPolicy(enabled ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

void ShowStatusLine(QLabel &line, const QString &text, int art)
{
    // Any art without a case, such as 1, shows black on grey.
    QColor background(192, 192, 192);
    QColor foreground(Qt::black);
    switch (art) {
    case 2:
        background = QColor(0, 255, 255);
        foreground = QColor(0, 0, 255);
        break;
    case 3:
        background = QColor(0, 0, 255);
        foreground = QColor(255, 255, 0);
        break;
    case 4:
        background = QColor(255, 255, 0);
        foreground = QColor(0, 0, 255);
        break;
    case 9:
        background = QColor(255, 0, 0);
        foreground = QColor(255, 255, 0);
        break;
    default:
        break;
    }
    // Changing a copy of the label's palette keeps its other colour roles.
    QPalette p = line.palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, foreground);
    line.setPalette(p);
    line.setText(text);
}

void ProtocolPages::SetStatus(const QString &text, int art)
{
    if (m_status)
        ShowStatusLine(*m_status, text, art);
}

void ProtocolPages::WatchChanges(std::initializer_list<QWidget *> controls,
                                 const std::function<void()> &changed)
{
    for (QWidget *w : controls) {
        w->setProperty("SaveProperty", true);
        // The first matching type decides the signal. A button reports only if it is checkable,
        // and switching between two watched radio buttons calls changed twice, once for each. Date
        // and time edits are covered by their base QDateTimeEdit. Any other widget gets the
        // property but no connection. The callback is copied into each connection, so the caller's
        // object need not live on.
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            connect(b, &QAbstractButton::toggled, this, [changed] { changed(); });
        else if (auto *c = qobject_cast<QComboBox *>(w))
            connect(c, &QComboBox::currentIndexChanged, this, [changed] { changed(); });
        else if (auto *d = qobject_cast<QDateTimeEdit *>(w))
            connect(d, &QDateTimeEdit::dateTimeChanged, this, [changed] { changed(); });
        else if (auto *s = qobject_cast<QSpinBox *>(w))
            connect(s, &QSpinBox::valueChanged, this, [changed] { changed(); });
    }
}

// Locks the pages for one reading; the destructor unlocks them on every way out of the scope,
// including an early return or an exception. The pages must outlive it. Runs must not be nested,
// since m_running is a plain flag that the inner one would clear too early.
ProtocolPages::Run::Run(ProtocolPages &pages, const QString &allEntry, int allRow) : m_pages(pages)
{
    pages.m_running = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pages.m_select->setEnabled(false);
    if (pages.m_close)
        pages.m_close->setEnabled(false);
    pages.m_group->setEnabled(false);
    pages.m_cancel->setEnabled(true);
    pages.SetStatus(TranslateText("Daten werden eingelesen! Bitte warten ..."), 2);
    // A range of 0 to 0 makes the progress bar show a busy state without a percentage. The
    // destructor does not reset it, so it lasts until another range is set.
    pages.m_progress->setRange(0, 0);
    pages.m_progress->setValue(0);
    pages.m_jumpList->clear();
    // The entry for all rows is always index 0, which ShowData relies on.
    pages.m_jumpList->addItem(allEntry, allRow);
}

ProtocolPages::Run::~Run()
{
    m_pages.m_group->setEnabled(true);
    m_pages.m_select->setEnabled(true);
    if (m_pages.m_close)
        m_pages.m_close->setEnabled(true);
    m_pages.m_cancel->setEnabled(false);
    QApplication::restoreOverrideCursor();
    m_pages.m_running = false;
}

void ProtocolPages::AddJump(const QString &text, int row)
{
    // The row travels as the item's data, where JumpToChosen reads it.
    m_jumpList->addItem(text, row);
}

void ProtocolPages::ShowData()
{
    m_jumpList->setCurrentIndex(0);
    m_jumpList->setMaxVisibleItems(std::min(20, m_jumpList->count()));
    // Without the blocker the change of page would reach dataPageChosen and, outside a Run, start
    // Read again.
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(1);
}

void ProtocolPages::JumpToChosen(int firstRow)
{
    // An empty list yields row 0, and firstRow is the lower limit: with firstRow 1, data 0 gives
    // row 1 and data 40 gives row 40.
    const int row = std::max(firstRow, m_jumpList->currentData().toInt());
    m_grid->SetRow(row);
    m_view->scrollTo(m_grid->index(row, 0), QAbstractItemView::PositionAtTop);
    m_view->selectRow(row);
    m_view->setFocus();
}

bool ProtocolPages::ConfirmCancel()
{
    // Puts an arrow on top of the wait cursor that a Run has set, so the question can be answered
    // with a normal pointer; the restore below brings the wait cursor back. Any answer other than
    // Yes counts as no.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool yes = ShowUserMessage(137, mtConfirmation, {mbYes, mbNo}) == mrYes;
    QApplication::restoreOverrideCursor();
    return yes;
}
