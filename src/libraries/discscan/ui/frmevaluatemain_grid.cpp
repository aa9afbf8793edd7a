// Deleting and correcting the data sets of the current disc: the activity list's popup with its
// delete commands and the switch to cell editing, the corrections typed into the activity and
// speed-peak grids, and the deletion of evaluation limits, sections and speed peaks.
#include "frmevaluatemain.h"

#include "DiscReader.h"
#include "disctables.h"
#include "discview.h"
#include "evaluatecells.h"
#include "tu_hcomplib_text.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

#include <QEvent>

#include <algorithm>
#include <functional>
#include <set>

namespace {

/** The code cell of the activity grid is corrected by choosing one of the four codes. */
class CodeDelegate final : public TCodeCellDelegate
{
public:
    using TCodeCellDelegate::TCodeCellDelegate;

    // Qt calls this when a code cell goes into editing. The box belongs to the parent Qt passes
    // in, so nothing here has to delete it.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("cbCode"));
        // The list is not editable, so no text other than these four can leave the editor. The
        // order is only the order shown, since the cell's text and not its index is read and
        // written.
        box->addItems({QStringLiteral("LZ"), QStringLiteral("BZ"), QStringLiteral("PA"),
                       QStringLiteral("SO")});
        // createEditor is const, but emitting commitData and closeEditor needs a non-const
        // delegate.
        auto *self = const_cast<CodeDelegate *>(this);
        // The signal activated comes only from a choice by the user, even when the entry already
        // shown is picked again. Filling the box in setEditorData therefore does not commit. The
        // value must be committed before the editor closes, because setModelData still reads it
        // from the box.
        connect(box, &QComboBox::activated, self, [self, box] {
            Q_EMIT self->commitData(box);
            Q_EMIT self->closeEditor(box);
        });
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // In a box that is not editable, setCurrentText selects the entry with the same text. A
        // cell text that is not among the four leaves the selection as it was.
        static_cast<QComboBox *>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentText());
    }
};

/** A number cell corrected as typed text, which the model checks. */
class TextDelegate final : public TCellColourDelegate
{
public:
    using TCellColourDelegate::TCellColourDelegate;

    // A plain line edit is built whatever type the cell's value has. Qt's default editor for a
    // whole number would be a spin box, which lets no free text through to the check.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setObjectName(QStringLiteral("edCell"));
        return editor;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QLineEdit *>(editor)->setText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        // The text goes on as typed, without parsing or trimming. A refused entry is reported
        // later by EditActivityCell or EditSpeedPeakCell.
        model->setData(index, static_cast<QLineEdit *>(editor)->text());
    }
};

/** A grid that takes the keyboard focus when the mouse moves over it, unless `blocked` says no. */
class FocusOnHover final : public QObject
{
public:
    // The grid is the parent, so the filter lives exactly as long as the grid it points to and may
    // be created with new without being kept anywhere.
    FocusOnHover(QTableView *grid, std::function<bool()> blocked)
        : QObject(grid), m_grid(grid), m_blocked(std::move(blocked))
    {
        // Mouse events of a table arrive at its viewport, so both the tracking and the filter
        // belong there. Without tracking, moves would be reported only while a button is held
        // down.
        grid->viewport()->setMouseTracking(true);
        grid->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The condition is asked anew at each move, so a scan that starts later blocks the focus
        // change at once. The hasFocus test keeps further moves over the same grid from setting
        // the focus again.
        if (event->type() == QEvent::MouseMove && !m_grid->hasFocus() && !m_blocked())
            m_grid->setFocus(Qt::MouseFocusReason);
        // The move is only watched and not consumed; the grid still receives it for its own
        // handling.
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView *m_grid;
    std::function<bool()> m_blocked;
};

// Lets the menu open at the place of a right click. The menu is the context of the connection, so
// the connection ends when the menu is destroyed.
void AttachPopup(QTableView *grid, QMenu *menu)
{
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as a table, the reported position is relative to the viewport and not
    // to the widget with its headers. Mapping it through the grid itself would shift the menu by
    // the size of the headers.
    QObject::connect(
        grid, &QWidget::customContextMenuRequested, menu,
        [grid, menu](const QPoint &at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
}

} // namespace

// Runs once while the form is being built. The grids, their models and the actReplaceTo actions
// must exist by then, because they are used here directly. The actions created here are what
// UpdateGridActions and UpdateLimitCommands later switch on and off.
void TfrmEvaluateMain::BuildGridCommands(QMenu *viewPopup)
{
    actDeleteSelected =
        NewAction("actDeleteSelected", tr("Ereignis löschen"), QKeySequence(Qt::CTRL | Qt::Key_D));
    actDeleteAll = NewAction("actDeleteAll", tr("&Alle Einträge löschen!"),
                             QKeySequence(Qt::CTRL | Qt::Key_L));
    actEnableGridEditing = NewAction("actEnableGridEditing", tr("Ändern"));
    // Being checkable, the action flips its mark before triggered is emitted, so the handler
    // further down already reads the new state.
    actEnableGridEditing->setCheckable(true);
    actDeleteEvaluationLimit =
        NewAction("actDeleteEvaluationLimit", tr("Lösc&he Auswertungsbegrenzung"),
                  QKeySequence(Qt::ALT | Qt::Key_A));
    actDeleteAllEvaluationsLimits =
        NewAction("actDeleteAllEvaluationsLimits", tr("Lösche A&lle Auswertungsbegrenzungen"),
                  QKeySequence(Qt::ALT | Qt::Key_B));
    actDeleteSection = NewAction("actDeleteSection", tr("Bereich Löschen"));
    actDeleteAllSections = NewAction("actDeleteAllSections", tr("Alle Bereiche Löschen"));
    actDeleteMaxSpeedRec = NewAction("actDeleteMaxSpeedRec", tr("Geschwindigkeit Löschen"));
    actDeleteAllMaxSpeedRecord =
        NewAction("actDeleteAllMaxSpeedRecord", tr("Alle Geschwindigkeiten löschen"));

    // The activity list: its popup, and cells corrected once editing is switched on.
    pmGrid = new QMenu(grData);
    pmGrid->setObjectName(QStringLiteral("pmGrid"));
    pmGrid->addActions({actEnableGridEditing, actDeleteSelected, actDeleteAll});
    QMenu *change = pmGrid->addMenu(tr("Ereignis ändern"));
    change->addActions({actReplaceToLZ, actReplaceToBZ, actReplaceToSO, actReplaceToPA});
    AttachPopup(grData, pmGrid);
    // Columns 0 and 4 get their own editors; whether a cell may be edited at all is decided by
    // ActivityColumnEditable, given to the model below.
    grData->setItemDelegateForColumn(0, new CodeDelegate(grData));
    grData->setItemDelegateForColumn(4, new TextDelegate(grData));
    m_activityModel->SetEditor(DiscEval::ActivityColumnEditable,
                               [this](int row, int column, const QVariant &value) {
                                   return EditActivityCell(row, column, value);
                               });
    // Sets the starting state explicitly, since a table view in Qt accepts editing by default. It
    // also brings the check mark and the selection mode in line.
    SetGridEditing(false);

    auto *pmSections = new QMenu(grSections);
    pmSections->setObjectName(QStringLiteral("pmSections"));
    pmSections->addActions({actDeleteSection, actDeleteAllSections});
    AttachPopup(grSections, pmSections);

    // A speed peak read off wrongly is corrected in its cell.
    auto *pmMaxSpeed = new QMenu(grMaxSpeed);
    pmMaxSpeed->setObjectName(QStringLiteral("pmMaxSpeed"));
    pmMaxSpeed->addActions({actDeleteMaxSpeedRec, actDeleteAllMaxSpeedRecord});
    AttachPopup(grMaxSpeed, pmMaxSpeed);
    grMaxSpeed->setItemDelegateForColumn(1, new TextDelegate(grMaxSpeed));
    // Speed peaks have no switch like the activity list, so editing is always possible here.
    // Typing a character on a cell does not open the editor; a double click or the edit key is
    // needed.
    grMaxSpeed->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed);
    m_peakModel->SetEditor(
        [](int column) { return column == 1; },
        [this](int row, int, const QVariant &value) { return EditSpeedPeakCell(row, value); });

    // The sums, the speed peaks and the sections take the keys once the mouse is over them
    // (not while a scan runs); the activity list only when clicked.
    for (QTableView *grid : {grSum, grMaxSpeed, grSections})
        new FocusOnHover(grid, [this] { return m_scanRunning; });

    // The button may be absent, in which case the pointer is null and UpdateLimitCommands leaves
    // the shortcut alone.
    m_cancelButton = findChild<QPushButton *>(QStringLiteral("btnAbbrechen"));
    viewPopup->addActions({actDeleteEvaluationLimit, actDeleteAllEvaluationsLimits});
    m_limitSeparator = viewPopup->addSeparator();
    // Whether a limit lies under the pointer changes with every mouse move, so the commands are
    // worked out again each time the menu is about to open.
    connect(viewPopup, &QMenu::aboutToShow, this, &TfrmEvaluateMain::UpdateLimitCommands);

    connect(actDeleteSelected, &QAction::triggered, this,
            &TfrmEvaluateMain::actDeleteSelectedExecute);
    connect(actDeleteAll, &QAction::triggered, this, &TfrmEvaluateMain::actDeleteAllExecute);
    connect(actEnableGridEditing, &QAction::triggered, this,
            [this] { SetGridEditing(actEnableGridEditing->isChecked()); });
    connect(actDeleteEvaluationLimit, &QAction::triggered, this,
            &TfrmEvaluateMain::actDeleteEvaluationLimitExecute);
    // Evaluation limits and sections are the same records, so this command and
    // actDeleteAllSections both empty the same list.
    connect(actDeleteAllEvaluationsLimits, &QAction::triggered, this, [this] {
        if (m_currentBlatt < 1)
            return;
        Current().Sections.clear();
        SectionsDeleted();
    });
    connect(actDeleteSection, &QAction::triggered, this,
            &TfrmEvaluateMain::actDeleteSectionExecute);
    connect(actDeleteAllSections, &QAction::triggered, this, [this] {
        if (m_currentBlatt < 1)
            return;
        Current().Sections.clear();
        SectionsDeleted();
    });
    connect(actDeleteMaxSpeedRec, &QAction::triggered, this,
            &TfrmEvaluateMain::actDeleteMaxSpeedRecExecute);
    connect(actDeleteAllMaxSpeedRecord, &QAction::triggered, this,
            &TfrmEvaluateMain::actDeleteAllMaxSpeedRecordExecute);
}

// Single place for changing the editing mode. Calling setChecked does not emit triggered, so the
// handler of the action is not entered again from here. While editing, single cells can be
// selected; otherwise a click takes the whole row.
void TfrmEvaluateMain::SetGridEditing(bool on)
{
    // The check mark always tells whether the cells can be corrected.
    actEnableGridEditing->setChecked(on);
    grData->setSelectionBehavior(on ? QAbstractItemView::SelectItems
                                    : QAbstractItemView::SelectRows);
    grData->setEditTriggers(on ? QAbstractItemView::DoubleClicked |
                                     QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed
                               : QAbstractItemView::NoEditTriggers);
}

// Brings the delete commands in line with the data of the current disc. The test of m_currentBlatt
// comes first in each condition, because Current() is only asked when a disc is chosen, that is
// from number 1 on.
void TfrmEvaluateMain::UpdateGridActions()
{
    // The call may come before BuildGridCommands has created the actions; testing the first one
    // stands for all of them.
    if (!actDeleteSelected)
        return;
    const bool disc = m_currentBlatt > 0;
    const bool rows = disc && !Current().Rows.empty();
    actDeleteSelected->setEnabled(rows);
    actDeleteAll->setEnabled(rows);
    // During a scan only the two activity commands follow the data. The commands for sections and
    // speed peaks keep the state they had.
    if (m_scanRunning)
        return;
    const bool sections = disc && !Current().Sections.empty();
    actDeleteSection->setEnabled(sections);
    actDeleteAllSections->setEnabled(sections);
    const bool peaks = disc && !Current().Peaks.empty();
    actDeleteMaxSpeedRec->setEnabled(peaks);
    actDeleteAllMaxSpeedRecord->setEnabled(peaks);
    UpdateLimitCommands();
}

// Called both from UpdateGridActions and when the view's popup opens. Without sections the two
// commands and their separator disappear; with sections, the single delete is enabled only if the
// pointer is on one.
void TfrmEvaluateMain::UpdateLimitCommands()
{
    if (!actDeleteEvaluationLimit || m_scanRunning)
        return;
    const bool sections = m_currentBlatt > 0 && !Current().Sections.empty();
    actDeleteEvaluationLimit->setVisible(sections);
    actDeleteAllEvaluationsLimits->setVisible(sections);
    actDeleteAllEvaluationsLimits->setEnabled(sections);
    m_limitSeparator->setVisible(sections);
    bool underPointer = false;
    // ValidDisc must hold before m_info.Discs is read. Discs are numbered from 1 and the list from
    // 0, so disc 3 is entry 2.
    if (sections && m_pointerSeen && ValidDisc()) {
        // Whether a section holds the time under the pointer, tried on a copy.
        std::vector<DiscEval::Section> copy = Current().Sections;
        underPointer = DiscEval::DeleteEvaluationLimit(
            copy, m_info.Discs[m_currentBlatt - 1].Date,
            DiscEval::PointerTime(m_pointer, CentreInView(), DiscAngle()), m_currentBlatt);
    }
    actDeleteEvaluationLimit->setEnabled(underPointer);
    // While the limit commands are offered, Alt+B is theirs and not the mnemonic of the
    // "Abbrechen" button, which Ctrl+B still presses.
    if (m_cancelButton) {
        const QKeySequence key =
            sections ? QKeySequence() : QKeySequence::mnemonic(m_cancelButton->text());
        // Setting the shortcut only when it differs avoids registering it again at every opening
        // of the menu.
        if (m_cancelButton->shortcut() != key)
            m_cancelButton->setShortcut(key);
    }
}

// Returns row numbers in ascending order, each once. The selection holds cells, so a row with
// several selected cells would otherwise appear repeatedly: cells in rows 2, 2 and 0 give {0, 2}.
// Callers rely on the order when they take the first entry as the smallest row. The fallback to
// row 0 is right only for a list with rows, so callers check for an empty one first.
std::vector<std::size_t> TfrmEvaluateMain::ChosenRows(QTableView *grid) const
{
    std::set<std::size_t> rows;
    for (const QModelIndex &index : grid->selectionModel()->selectedIndexes())
        rows.insert(static_cast<std::size_t>(index.row()));
    // Without a chosen row the current one; a list with rows always has one, at first the top.
    if (rows.empty())
        rows.insert(grid->currentIndex().isValid()
                        ? static_cast<std::size_t>(grid->currentIndex().row())
                        : 0U);
    return {rows.begin(), rows.end()};
}

void TfrmEvaluateMain::actDeleteSelectedExecute()
{
    if (m_currentBlatt < 1 || Current().Rows.empty())
        return;
    const std::vector<std::size_t> chosen = ChosenRows(grData);
    if (chosen.empty())
        return;
    DiscEval::EraseRows(Current().Rows, chosen);
    ActivitiesDeleted();
    // Counted after the tables were refreshed. The current cell moves to where the first deleted
    // row was, or to the last row if the list is now shorter. With rows 2 and 3 deleted out of
    // four, two remain and min(2, 1) selects row 1.
    const int count = m_activityModel->rowCount();
    if (count > 0)
        grData->setCurrentIndex(
            m_activityModel->index(std::min(static_cast<int>(chosen.front()), count - 1), 0));
}

void TfrmEvaluateMain::actDeleteAllExecute()
{
    if (m_currentBlatt < 1 || Current().Rows.empty())
        return;
    // Every answer other than OK, including closing the question, leaves the rows untouched.
    if (ShowUserMessage(TranslateText("Alle Datensätze entfernen ?"), mtConfirmation,
                        {mbOK, mbCancel}) != mrOk)
        return;
    Current().Rows.clear();
    RefreshTables();
    ImgView->viewport()->update();
}

// To be called after the rows have been erased, since it judges by what is left in the list.
void TfrmEvaluateMain::ActivitiesDeleted()
{
    // A disc whose last activity went is no longer evaluated.
    if (Current().Rows.empty()) {
        State().Evaluated = false;
        m_evaluationChanged = false;
    }
    RefreshTables();
    ImgView->viewport()->update();
}

// Called by the activity model when an editor hands over its text. The data are changed at once
// and the return value tells the model whether the entry was accepted, while messages and
// redrawing wait in the event queue.
bool TfrmEvaluateMain::EditActivityCell(int row, int column, const QVariant &value)
{
    if (m_currentBlatt < 1 || row < 0)
        return false;
    // The result carries the outcome, the error text and the row to select afterwards.
    const DiscEval::EditResult result = DiscEval::EditActivity(
        Current().Rows, static_cast<std::size_t>(row), column, value.toString());
    // The grid is still closing its editor: the tables follow once it has.
    QMetaObject::invokeMethod(
        this,
        [this, result, column] {
            // The result is captured by value, because the function has returned long before this
            // runs. With the form as context, the call is dropped if the form is destroyed first.
            if (!result.Ok) {
                ShowError(result.Error);
                return;
            }
            RefreshTables();
            // Selects the row named by the result instead of the one edited, so the selection
            // stays with the entry if it now stands elsewhere in the list.
            grData->setCurrentIndex(m_activityModel->index(static_cast<int>(result.Row), column));
            ImgView->viewport()->update();
        },
        Qt::QueuedConnection);
    return result.Ok;
}

// Works like EditActivityCell, with the refresh queued until the editor has closed. Only column 1
// is editable here, so the column is not passed on.
bool TfrmEvaluateMain::EditSpeedPeakCell(int row, const QVariant &value)
{
    if (m_currentBlatt < 1 || row < 0)
        return false;
    const DiscEval::EditResult result =
        DiscEval::EditSpeedPeak(Current().Peaks, static_cast<std::size_t>(row), value.toString());
    QMetaObject::invokeMethod(
        this,
        [this, result] {
            if (!result.Ok) {
                ShowError(result.Error);
                return;
            }
            RefreshTables();
            grMaxSpeed->setCurrentIndex(m_peakModel->index(static_cast<int>(result.Row), 1));
            Invalidate();
        },
        Qt::QueuedConnection);
    return result.Ok;
}

// The time under the pointer is computed again at the moment of the command. If no section holds
// it, nothing is deleted and the tables are not refreshed.
void TfrmEvaluateMain::actDeleteEvaluationLimitExecute()
{
    if (m_currentBlatt < 1 || !ValidDisc())
        return;
    if (DiscEval::DeleteEvaluationLimit(
            Current().Sections, m_info.Discs[m_currentBlatt - 1].Date,
            DiscEval::PointerTime(m_pointer, CentreInView(), DiscAngle()), m_currentBlatt))
        SectionsDeleted();
}

void TfrmEvaluateMain::actDeleteSectionExecute()
{
    if (m_currentBlatt < 1 || Current().Sections.empty())
        return;
    const std::vector<std::size_t> chosen = ChosenRows(grSections);
    if (chosen.empty())
        return;
    // The disc number goes along with the chosen rows, as it does when a limit is deleted by the
    // pointer.
    DiscEval::DeleteSections(Current().Sections, chosen, m_currentBlatt);
    SectionsDeleted();
}

// Common end of all ways to delete sections. The limiting mode is derived from the data and not
// simply switched off: if a section without an end is still in the list, the mode stays on so that
// it can be completed.
void TfrmEvaluateMain::SectionsDeleted()
{
    // With the open section gone the next click on the disc begins a section again.
    const std::vector<DiscEval::Section> &sections = Current().Sections;
    m_limitChecked = std::any_of(sections.begin(), sections.end(),
                                 [](const DiscEval::Section &s) { return !s.hasEnd; });
    actLimitingMode->setChecked(m_limitChecked);
    RefreshTables();
    Invalidate();
}

void TfrmEvaluateMain::actDeleteMaxSpeedRecExecute()
{
    if (m_currentBlatt < 1 || Current().Peaks.empty())
        return;
    // Deletes one peak, the current one, even if several cells are selected. Without a current
    // cell the top row is taken, which exists because the empty list was ruled out above.
    const QModelIndex current = grMaxSpeed->currentIndex();
    const std::size_t row = current.isValid() ? static_cast<std::size_t>(current.row()) : 0;
    DiscEval::EraseRows(Current().Peaks, {row});
    RefreshTables();
    Invalidate();
    // Keeps a current row for deleting several peaks in succession. With row 2 deleted out of
    // three, two remain and min(2, 1) gives row 1; after the last peak is gone, no cell is set.
    const int count = m_peakModel->rowCount();
    if (count > 0)
        grMaxSpeed->setCurrentIndex(
            m_peakModel->index(std::min(static_cast<int>(row), count - 1), 0));
}

void TfrmEvaluateMain::actDeleteAllMaxSpeedRecordExecute()
{
    if (m_currentBlatt < 1)
        return;
    Current().Peaks.clear();
    RefreshTables();
    Invalidate();
}
