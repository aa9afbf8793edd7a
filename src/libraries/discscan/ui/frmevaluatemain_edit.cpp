// The edit rows of the evaluation window: under the activity list the navigator and the fields
// of the current activity (code, begin, end, km), under the speed peaks their navigator and the
// fields of the current peak, and the disc type the speeds are read with.
#include "frmevaluatemain.h"

#include "DiscReader.h"
#include "discfinding.h"
#include "disctables.h"
#include "discview.h"
#include "evaluatecells.h"
#include "navigator.h"
#include "prgImgPatternMatching.h"
#include "tu_hcomplib_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// The values double as the button positions passed to THDBNavigator::Button, so their order is
// fixed. Walk takes everything up to Last as a walking button, and the loops in BuildEditRows and
// NewNavigator rely on Cancel being the last one in use.
enum NavigatorButton { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel };

THDBNavigator *NewNavigator(QWidget *parent, const char *name)
{
    auto *navigator = new THDBNavigator(parent);
    navigator->setObjectName(QLatin1String(name));
    // Ten hints stand against nine buttons in use; the last hint lies past Cancel, in the range
    // that the loop below hides.
    SetNavigatorHintList(navigator,
                         {TranslateText("Erstes Ereignis"), TranslateText("Vorheriges Ereignis"),
                          TranslateText("Nächstes Ereignis"), TranslateText("Letztes Ereignis"),
                          TranslateText("Hinfügen"), TranslateText("Löschen"),
                          TranslateText("Ersetzen"), TranslateText("Speichern"),
                          TranslateText("Abbrechen"), TranslateText("Aktualisieren")});
    // Refresh and copy are not offered.
    for (int i = Cancel + 1; i < THDBNavigator::ButtonCount; ++i)
        navigator->Button(i)->hide();
    SetNavigatorCaptionList(navigator,
                            {QStringLiteral("|◀"), QStringLiteral("◀"), QStringLiteral("▶"),
                             QStringLiteral("▶|"), QStringLiteral("+"), QStringLiteral("−"),
                             QStringLiteral("▲"), QStringLiteral("✓"), QStringLiteral("✗")});
    // The size reached with these captions becomes the lower limit, so a layout cannot squeeze the
    // buttons together.
    navigator->setMinimumSize(navigator->size());
    return navigator;
}

QLineEdit *NewEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

/** A label that gives its mnemonic's focus to `buddy`. */
QLabel *NewLabel(const QString &text, QWidget *buddy)
{
    // The label becomes a sibling of its buddy, so the same page owns both. The ampersand in the
    // text marks the mnemonic letter.
    auto *label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

// Gives 16 characters, such as 05.03.2024 14:07, which is the shape of the input mask and the
// maximum length set on dbeMaxSpeedTime. Change all three together.
const QString PeakTimePattern = QStringLiteral("dd'.'mm'.'yyyy hh:nn");

/** Makes row `to` of `grid` (kept within its rows) the current one. */
void GoTo(QTableView *grid, int to)
{
    // An empty list is left alone, because clamping between 0 and -1 is undefined. With 5 rows, a
    // request for row 5 ends on row 4 and a request for row -1 on row 0.
    const int count = grid->model()->rowCount();
    if (count > 0)
        grid->setCurrentIndex(grid->model()->index(std::clamp(to, 0, count - 1), 0));
}

/** Moves the current row of `grid` for a walking button; false for the other buttons. */
bool Walk(QTableView *grid, int button)
{
    if (button > Last)
        return false;
    // Without a current row this is -1; Prior then asks for -2 and Next for 0, and GoTo turns both
    // into the top row.
    const int row = grid->currentIndex().row();
    GoTo(grid, button == First   ? 0
               : button == Prior ? row - 1
               : button == Next  ? row + 1
                                 : grid->model()->rowCount() - 1);
    // True even if the list was empty and nothing moved, since the button has been dealt with and
    // must not reach EditButton.
    return true;
}

/** What the editing buttons of a navigator do with its own list. */
struct EditSteps
{
    std::function<void()> clearFields; ///< empties the edit row for a new entry
    // Receives a row already checked against the list. It has to bring the model up to date
    // itself, because EditButton picks the next current row from the model's row count straight
    // afterwards.
    std::function<void(int row)> erase;
    // Leaves Insert or Edit itself when the entry is accepted. After a refusal the state stays, so
    // the typed text can be corrected and posted again.
    std::function<void()> post;
    std::function<void()> showRow; ///< shows the current row again
};

/**
 * The editing buttons (insert, delete, edit, post, cancel) of a navigator over `grid`; `state`
 * is its list's edit state and `showingRow` is kept set while the edit row is emptied.
 */
template <class State>
void EditButton(int button, QTableView *grid, State &state, bool &showingRow,
                const EditSteps &steps)
{
    // Both values are read before any step runs; erase changes the row count.
    const int count = grid->model()->rowCount();
    const int row = grid->currentIndex().row();
    switch (button) {
    case Insert:
        // From here on ShowActivityRow and ShowPeakRow return at once, so a change of the current
        // row cannot overwrite the new entry while it is being typed.
        state = State::Insert;
        showingRow = true;
        steps.clearFields();
        showingRow = false;
        break;
    case Delete:
        // The navigator deletes without asking.
        if (row >= 0 && row < count) {
            steps.erase(row);
            // The same number now names the row that moved up. Deleting row 2 of 5 leaves the
            // former row 3 current; deleting row 4, the last, makes GoTo fall back to row 3.
            GoTo(grid, row);
        }
        break;
    // The fields already show the current row, so switching the state is enough.
    case Edit:
        if (row >= 0)
            state = State::Edit;
        break;
    case Post:
        steps.post();
        break;
    case Cancel:
        // The state has to be Browse before showRow is called, because the showing methods do
        // nothing in the other states and the abandoned text would stay in the fields.
        state = State::Browse;
        steps.showRow();
        break;
    default:
        break;
    }
}

} // namespace

// Both layouts must already be installed on their pages, since the pages are taken from them as
// parents. The two grids must have their models by now, because the connections at the end use
// their selection models.
void TfrmEvaluateMain::BuildEditRows(QVBoxLayout *evaluation, QVBoxLayout *speed)
{
    QWidget *page = evaluation->parentWidget();
    DBNavigator1 = NewNavigator(page, "DBNavigator1");
    evaluation->addWidget(DBNavigator1);
    auto *row = new QGridLayout;
    dbxOp = new TCodeComboBox(page);
    dbxOp->setObjectName(QStringLiteral("dbxOp"));
    dbeBegin = NewEdit(page, "dbeBegin");
    dbeEnd = NewEdit(page, "dbeEnd");
    dbeKM = NewEdit(page, "dbeKM");
    const struct
    {
        const char *label;
        QWidget *field;
    } fields[] = {{"&Ereignis", dbxOp}, {"&Beginn", dbeBegin}, {"&Ende", dbeEnd}, {"&km", dbeKM}};
    int column = 0;
    for (const auto &f : fields) {
        // The label goes into row 0 and its field below it in row 1; the column advances after the
        // second call, so both share it.
        row->addWidget(NewLabel(TranslateText(f.label), f.field), 0, column);
        row->addWidget(f.field, 1, column++);
    }
    evaluation->addLayout(row);

    QWidget *speedPage = speed->parentWidget();
    DBNavigator2 = NewNavigator(speedPage, "DBNavigator2");
    speed->addWidget(DBNavigator2);
    auto *peakRow = new QGridLayout;
    dbeMaxSpeedTime = NewEdit(speedPage, "dbeMaxSpeedTime");
    // Dots, blank and colon are fixed and an underscore stands for a digit not yet typed.
    dbeMaxSpeedTime->setInputMask(QStringLiteral("99.99.9999 99:99;_"));
    dbeMaxSpeedTime->setMaxLength(16);
    dbeMaxSpeedVal = NewEdit(speedPage, "dbeMaxSpeedVal");
    cbxBlattType = new QComboBox(speedPage);
    cbxBlattType->setObjectName(QStringLiteral("cbxBlattType"));
    // cbxBlattTypeChange turns the item text into a number, so the entries must stay plain
    // integers.
    cbxBlattType->addItems({QStringLiteral("100"), QStringLiteral("125"), QStringLiteral("140"),
                            QStringLiteral("180")});
    cbxBlattType->setCurrentText(QStringLiteral("125"));
    peakRow->addWidget(NewLabel(TranslateText("&Datum/Uhrzeit"), dbeMaxSpeedTime), 0, 0);
    peakRow->addWidget(dbeMaxSpeedTime, 1, 0);
    peakRow->addWidget(NewLabel(TranslateText("Km/h"), dbeMaxSpeedVal), 0, 1);
    peakRow->addWidget(dbeMaxSpeedVal, 1, 1);
    peakRow->addWidget(cbxBlattType, 1, 2);
    speed->addLayout(peakRow);

    // The button number is captured by value, so a click reports its own button and not the loop's
    // final count.
    for (int i = First; i <= Cancel; ++i) {
        connect(DBNavigator1->Button(i), &QToolButton::clicked, this,
                [this, i] { NavigateActivities(i); });
        connect(DBNavigator2->Button(i), &QToolButton::clicked, this,
                [this, i] { NavigatePeaks(i); });
    }
    // Typing into a field of the current row begins its correction (a new row without one).
    const auto typed = [this](EditState &state, bool rows) {
        // A state other than Browse is kept: typing into the second field of a new row must not
        // turn the insertion into a correction. Text put in by the program while a row is shown
        // does not count as typing.
        if (m_showingRow || state != EditState::Browse || m_currentBlatt < 1)
            return;
        // With an empty list there is no row to correct, so the typed text becomes a new entry.
        state = rows ? EditState::Edit : EditState::Insert;
        UpdateNavigators();
    };
    // textEdited is emitted for input by the user and not for setText, so filling the fields from
    // a row does not begin an edit.
    for (QLineEdit *edit : {dbeBegin, dbeEnd, dbeKM})
        connect(edit, &QLineEdit::textEdited, this,
                [this, typed] { typed(m_activityEdit, !Current().Rows.empty()); });
    connect(dbxOp, &QComboBox::activated, this,
            [this, typed] { typed(m_activityEdit, !Current().Rows.empty()); });
    for (QLineEdit *edit : {dbeMaxSpeedTime, dbeMaxSpeedVal})
        connect(edit, &QLineEdit::textEdited, this,
                [this, typed] { typed(m_peakEdit, !Current().Peaks.empty()); });
    // A view gets a new selection model with setModel, so exchanging a grid's model after this
    // point would silently cut these two connections.
    connect(grData->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ShowActivityRow(); });
    connect(grMaxSpeed->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ShowPeakRow(); });
    connect(cbxBlattType, &QComboBox::activated, this, &TfrmEvaluateMain::cbxBlattTypeChange);
}

// Fills the edit row from the current activity, or empties it if there is none. During an
// insertion or correction it does nothing, which protects unsaved input from row changes and table
// refreshes. The test of dbxOp covers calls made before the edit rows exist.
void TfrmEvaluateMain::ShowActivityRow()
{
    if (!dbxOp || m_activityEdit != EditState::Browse)
        return;
    m_showingRow = true;
    // The masks follow the time format and must be set before the texts, since a line edit fits
    // its text into the mask in force.
    dbeBegin->setInputMask(DiscEval::TimeEditMask(m_timeFormat));
    dbeEnd->setInputMask(DiscEval::TimeEditMask(m_timeFormat));
    // As in a data set, a list with rows always has a current one, at first the top row.
    if (!grData->currentIndex().isValid() && m_activityModel->rowCount() > 0)
        grData->selectionModel()->setCurrentIndex(m_activityModel->index(0, 0),
                                                  QItemSelectionModel::NoUpdate);
    const int row = grData->currentIndex().row();
    // The row is checked against the stored activities and not against the model, because it
    // indexes that vector directly.
    const bool valid = m_currentBlatt > 0 && row >= 0 && row < int(Current().Rows.size());
    if (valid) {
        const DiscEval::Activity &a = Current().Rows[static_cast<std::size_t>(row)];
        const QString time = DiscEval::TimeDisplayPattern(m_timeFormat);
        // A code missing from the list gives -1, which leaves the box without a selection.
        dbxOp->setCurrentIndex(dbxOp->findText(a.fldType));
        dbeBegin->setText(FormatDateTimePattern(time, a.fldStartTime));
        dbeEnd->setText(FormatDateTimePattern(time, a.fldEndTime));
        dbeKM->setText(QString::number(a.fldKM));
    } else {
        dbxOp->setCurrentIndex(-1);
        for (QLineEdit *edit : {dbeBegin, dbeEnd, dbeKM})
            edit->clear();
    }
    m_showingRow = false;
    UpdateNavigators();
}

// The counterpart of ShowActivityRow for the speed peaks, with the same rule that unsaved input is
// left alone.
void TfrmEvaluateMain::ShowPeakRow()
{
    if (!dbeMaxSpeedTime || m_peakEdit != EditState::Browse)
        return;
    m_showingRow = true;
    if (!grMaxSpeed->currentIndex().isValid() && m_peakModel->rowCount() > 0)
        grMaxSpeed->selectionModel()->setCurrentIndex(m_peakModel->index(0, 0),
                                                      QItemSelectionModel::NoUpdate);
    const int row = grMaxSpeed->currentIndex().row();
    if (m_currentBlatt > 0 && row >= 0 && row < int(Current().Peaks.size())) {
        const DiscEval::SpeedPeak &p = Current().Peaks[static_cast<std::size_t>(row)];
        dbeMaxSpeedTime->setText(FormatDateTimePattern(PeakTimePattern, p.time));
        dbeMaxSpeedVal->setText(QString::number(p.speed));
    } else {
        dbeMaxSpeedTime->clear();
        dbeMaxSpeedVal->clear();
    }
    // The type belongs to the disc and not to a peak, so it is shown even when the peak list is
    // empty. A type that is not among the entries leaves the selection as it was.
    if (m_currentBlatt > 0)
        cbxBlattType->setCurrentText(QString::number(State().DiscType));
    m_showingRow = false;
    UpdateNavigators();
}

// Derives the enabled buttons of both navigators from row, row count, edit state and current disc.
// It keeps no state of its own, so it can be called after any change to one of these.
void TfrmEvaluateMain::UpdateNavigators()
{
    if (!DBNavigator1)
        return;
    const struct
    {
        THDBNavigator *navigator;
        QTableView *grid;
        EditState state;
    } sets[] = {{DBNavigator1, grData, m_activityEdit}, {DBNavigator2, grMaxSpeed, m_peakEdit}};
    for (const auto &set : sets) {
        const int count = set.grid->model()->rowCount();
        const int row = set.grid->currentIndex().row();
        const bool browse = set.state == EditState::Browse;
        const bool disc = m_currentBlatt > 0;
        // Walking is offered in Browse and where there is somewhere to go. On row 0 of 3, First
        // and Prior are off while Next and Last are on; with a single row all four are off.
        set.navigator->Button(First)->setEnabled(browse && row > 0);
        set.navigator->Button(Prior)->setEnabled(browse && row > 0);
        set.navigator->Button(Next)->setEnabled(browse && row >= 0 && row < count - 1);
        set.navigator->Button(Last)->setEnabled(browse && row >= 0 && row < count - 1);
        // Needs a disc but no row, so that the first entry of an empty list can be made.
        set.navigator->Button(Insert)->setEnabled(browse && disc);
        set.navigator->Button(Delete)->setEnabled(browse && row >= 0);
        set.navigator->Button(Edit)->setEnabled(browse && row >= 0);
        // Post and Cancel are on exactly when the other buttons are off, so an open entry is
        // either saved or given up.
        set.navigator->Button(Post)->setEnabled(!browse);
        set.navigator->Button(Cancel)->setEnabled(!browse);
    }
}

void TfrmEvaluateMain::NavigateActivities(int button)
{
    if (m_currentBlatt < 1)
        return;
    // The four functions fill EditSteps by position: clear, erase, post, show.
    if (!Walk(grData, button))
        EditButton(button, grData, m_activityEdit, m_showingRow,
                   {[this] {
                        dbxOp->setCurrentIndex(-1);
                        for (QLineEdit *edit : {dbeBegin, dbeEnd, dbeKM})
                            edit->clear();
                        dbxOp->setFocus();
                    },
                    [this](int row) {
                        DiscEval::EraseRows(Current().Rows, {static_cast<std::size_t>(row)});
                        ActivitiesDeleted();
                    },
                    [this] { PostActivity(); }, [this] { ShowActivityRow(); }});
    // Insert and Edit change the state without changing the row, so no signal would refresh the
    // buttons.
    UpdateNavigators();
}

// Writes the edit row into the activity list and returns whether it was accepted. A refusal by the
// checks shows the error and leaves list, fields and edit state as they were.
bool TfrmEvaluateMain::PostActivity()
{
    if (m_currentBlatt < 1 || m_activityEdit == EditState::Browse)
        return false;
    // The work is done on a copy, because a correction may take several steps: if begin is
    // accepted and end refused, the stored list has neither change.
    std::vector<DiscEval::Activity> rows = Current().Rows;
    DiscEval::EditResult result;
    if (m_activityEdit == EditState::Insert) {
        result = DiscEval::InsertActivity(rows, dbxOp->currentText(), dbeBegin->text(),
                                          dbeEnd->text(), dbeKM->text());
    } else {
        const int row = grData->currentIndex().row();
        if (row < 0 || row >= int(rows.size()))
            return false;
        const DiscEval::Activity &a = rows[static_cast<std::size_t>(row)];
        const QString time = DiscEval::TimeDisplayPattern(m_timeFormat);
        // Only the fields that were changed, in the order of the row.
        const std::pair<int, QString> fields[] = {
            {0, dbxOp->currentText() != a.fldType ? dbxOp->currentText() : QString()},
            {1, dbeBegin->text() != FormatDateTimePattern(time, a.fldStartTime) ? dbeBegin->text()
                                                                                : QString()},
            {2, dbeEnd->text() != FormatDateTimePattern(time, a.fldEndTime) ? dbeEnd->text()
                                                                            : QString()},
            {4, dbeKM->text() != QString::number(a.fldKM) ? dbeKM->text() : QString()}};
        // Stands for the case that no field was changed: the loop then skips everything and the
        // post succeeds on the same row.
        result.Ok = true;
        result.Row = static_cast<std::size_t>(row);
        for (const auto &[column, text] : fields) {
            // Null marks an unchanged field. An empty text that is not null still goes to
            // EditActivity.
            if (text.isNull())
                continue;
            // The row comes from the previous result, so the next field is applied to the entry at
            // the position last reported for it.
            result = DiscEval::EditActivity(rows, result.Row, column, text);
            if (!result.Ok)
                break;
        }
    }
    if (!result.Ok) {
        ShowError(result.Error);
        return false;
    }
    Current().Rows = std::move(rows);
    State().Evaluated = true;
    m_evaluationChanged = true;
    // Has to come before ShowActivityRow, which shows nothing outside Browse.
    m_activityEdit = EditState::Browse;
    RefreshTables();
    // The row is set after the refresh, when the model knows an inserted entry.
    grData->setCurrentIndex(m_activityModel->index(static_cast<int>(result.Row), 0));
    // Called directly because currentRowChanged stays silent if the entry kept its row.
    ShowActivityRow();
    Invalidate();
    return true;
}

void TfrmEvaluateMain::NavigatePeaks(int button)
{
    if (m_currentBlatt < 1)
        return;
    if (!Walk(grMaxSpeed, button))
        EditButton(button, grMaxSpeed, m_peakEdit, m_showingRow,
                   {[this] {
                        dbeMaxSpeedTime->clear();
                        dbeMaxSpeedVal->clear();
                        dbeMaxSpeedTime->setFocus();
                    },
                    [this](int row) {
                        DiscEval::EraseRows(Current().Peaks, {static_cast<std::size_t>(row)});
                        // The refresh must happen here, before EditButton chooses the next current
                        // row from the model.
                        RefreshTables();
                        Invalidate();
                    },
                    [this] { PostPeak(); }, [this] { ShowPeakRow(); }});
    UpdateNavigators();
}

// Works like PostActivity on a copy of the peaks, but a correction hands over both fields whether
// they changed or not.
bool TfrmEvaluateMain::PostPeak()
{
    if (m_currentBlatt < 1 || m_peakEdit == EditState::Browse)
        return false;
    std::vector<DiscEval::SpeedPeak> peaks = Current().Peaks;
    DiscEval::EditResult result;
    if (m_peakEdit == EditState::Insert) {
        result = DiscEval::InsertSpeedPeak(peaks, dbeMaxSpeedTime->text(), dbeMaxSpeedVal->text());
    } else {
        const int row = grMaxSpeed->currentIndex().row();
        if (row < 0 || row >= int(peaks.size()))
            return false;
        // The speed is changed first, then the time at the row this step reports. If the time is
        // refused, the new speed is dropped with the copy.
        result =
            DiscEval::EditSpeedPeak(peaks, static_cast<std::size_t>(row), dbeMaxSpeedVal->text());
        if (result.Ok)
            result = DiscEval::EditSpeedPeakTime(peaks, result.Row, dbeMaxSpeedTime->text());
    }
    if (!result.Ok) {
        ShowError(result.Error);
        return false;
    }
    Current().Peaks = std::move(peaks);
    m_peakEdit = EditState::Browse;
    RefreshTables();
    grMaxSpeed->setCurrentIndex(m_peakModel->index(static_cast<int>(result.Row), 0));
    ShowPeakRow();
    Invalidate();
    return true;
}

// Runs when the user picks an entry. ShowPeakRow sets the box by program, which does not emit
// activated, so merely showing a disc teaches the database nothing.
void TfrmEvaluateMain::cbxBlattTypeChange(int item)
{
    if (m_currentBlatt < 1 || item < 0)
        return;
    const QString type = cbxBlattType->itemText(item);
    // The pattern database learns the label of the shown disc as this type.
    if (m_patternMatch) {
        QString error;
        // An error here is shown, but the chosen type still applies to the disc.
        if (!DiscFinding::ChooseDiscType(*m_patternMatch, type, &error))
            ShowError(error);
    }
    State().DiscType = type.toInt();
    // The radius is derived from the type, so the two must change together.
    State().SpeedScaleRadius = static_cast<float>(DiscFinding::SpeedScaleRadius(State().DiscType));
    Invalidate();
}
