#pragma once

// The data grid: a table view over a query model with multi-line titles, titles that act as
// buttons with a sort glyph (which the window may refuse), several selected rows, deletion of
// the selected rows, glyphs for binary fields, fixed data columns and a row height.

#include <QHeaderView>
#include <QTableView>

#include <functional>

class QSqlQueryModel;
class THDBGrid;

/** The title row: several lines, button look, sort glyph, presses the window may refuse. */
class THDBGridHeader final : public QHeaderView
{
    Q_OBJECT
public:
    explicit THDBGridHeader(THDBGrid *grid);

    /** The caption of a column as drawn: "~" becomes a line break. */
    QString Caption(int column) const;
    /** The column pressed with the mouse (-1 when none). */
    int PressedColumn() const { return m_pressed; }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sizeHint() const override;
    /** Room for the caption as drawn: its widest line, the margins and the sort glyph. */
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    THDBGrid *m_grid;
    int m_pressed = -1;
    bool m_down = false;
};

/** The data grid over a query model (QSqlQueryModel or a table model derived from it). */
class THDBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit THDBGrid(QWidget *parent = nullptr);

    void SetQueryModel(QSqlQueryModel *model);
    QSqlQueryModel *QueryModel() const { return m_model; }
    /** Any table model (a list read by the database layer); fields named by the header. */
    void SetDataModel(QAbstractItemModel *model);

    int TitleLines() const { return m_titleLines; }
    /** Values below 1 are ignored. */
    void SetTitleLines(int lines);
    bool MultiSelect() const { return m_multiSelect; }
    /** Switching it off clears the selection. */
    void SetMultiSelect(bool on);
    bool ClearSelection = true;
    bool ShowGlyphs = true;
    bool TitleButtons = false;
    bool ConfirmDelete = true;
    bool ReadOnly = false;
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int count);
    int RowsHeight() const;
    void SetRowsHeight(int height);
    QString Bez;
    bool ChangeEvent = true;

    /** Cell colours: field name, font, background in/out, highlighted. */
    std::function<void(THDBGrid *, const QString &field, QFont &font, QColor &background,
                       bool highlight)>
        OnGetCellParams;
    /** Title buttons: field name, font, background; returns the sort marker (0, 1 down, 2 up). */
    std::function<int(THDBGrid *, const QString &field, QFont &font, QColor &background,
                      bool pressed)>
        OnGetBtnParams;
    /** May refuse a title-button press (clear enabled). */
    std::function<void(THDBGrid *, int column, const QString &field, bool &enabled)> OnCheckButton;
    std::function<void(THDBGrid *, int column, const QString &field)> OnTitleBtnClick;
    /** Deletes rows of the model; by default rows of a table model are removed and submitted. */
    std::function<bool(THDBGrid *, const QList<int> &rows)> OnDeleteRows;

    int GetSelectedCount() const;
    bool IsRowSelected() const;
    QList<int> SelectedRows() const;
    /** The field name of a column. */
    QString FieldName(int column) const;
    /** Deletes the current or the selected records after the question (Ctrl+Delete). */
    void DeleteSelected();

    /** The header that draws the titles. */
    THDBGridHeader *TitleHeader() const { return m_header; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void UpdateTitleHeight();

    QSqlQueryModel *m_model = nullptr;
    QAbstractItemModel *m_data = nullptr;
    THDBGridHeader *m_header = nullptr;
    int m_titleLines = 1;
    bool m_multiSelect = false;
    int m_fixedCols = 0;
};
