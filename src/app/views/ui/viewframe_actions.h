#pragma once

#include "c1030c.h"
#include "fr_AbsBasis.h"
#include "un_Drucken.h"
#include "viewframe.h"

#include <QApplication>
#include <QGroupBox>
#include <QString>
#include <QTreeView>
#include <QTreeWidget>

#include <functional>
#include <utility>

namespace ViewFrame {

/**
 * What the two file frames do alike over their display logic `Display` (the vehicle-unit or the
 * card file display): follow the tree's selection, jump on double clicks, print and keep the
 * tree width. `refresh` mirrors the display's state into the frame's controls again.
 */
template <typename Display> class FileFrameActions
{
public:
    FileFrameActions(TfrAbsBasis &frame, const Controls &controls, Display &display,
                     std::function<void()> refresh)
        : m_frame(frame), m_controls(controls), m_display(display), m_refresh(std::move(refresh))
    {
    }

    /** Shows the node of the current tree row. */
    void treeRowChanged() const
    {
        ViewNode *node = Knoten(m_controls.tvDaten->currentItem());
        if (!node)
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_display.Auswahl(node);
        QApplication::restoreOverrideCursor();
        m_refresh();
    }

    /** A double click into the day list: the row's detail, when it has one. */
    void dayListDoubleClicked() const
    {
        if (m_display.TageslisteDoppelklick(m_controls.sgTagesliste->currentIndex().row()))
            m_refresh();
    }

    /** A double click into the list: the detail it leads to, and its day-list row. */
    void listDoubleClicked() const
    {
        if (!m_controls.lvDaten->currentIndex().isValid())
            return;
        const int row = m_display.ListeDoppelklick();
        m_refresh();
        if (row > 0)
            selectDayRow(*m_controls.sgTagesliste, row);
    }

    /** Prints the shown list (its chosen row, when there is one) through `handler`. */
    void print(const std::function<void(const TDruckAuftrag &)> &handler) const
    {
        THStringGrid grid;
        TDruckAuftrag order;
        const QModelIndex current = m_controls.lvDaten->currentIndex();
        if (!m_display.DruckAuftrag(order, grid, current.isValid() ? current.row() : -1))
            return;
        printOrder(&m_frame, order, handler);
    }

    /** Prints the day list into the PDF file, titled with the window and the details' title. */
    bool printDayList(const QString &windowTitle, const QString &pdfFile) const
    {
        return printDayListToPdf(m_display.Tagesliste(), dayListTitle(windowTitle), pdfFile);
    }

    /** The title of a printed day list. */
    QString dayListTitle(const QString &windowTitle) const
    {
        return QStringLiteral("%1: %2").arg(windowTitle, m_controls.gbDetaildaten->title());
    }

    void loadTreeWidth() const
    {
        restoreTreeWidth(m_frame, *m_controls.tvDaten, *m_controls.spMain);
    }
    void saveTreeWidth() const { storeTreeWidth(m_frame, *m_controls.tvDaten); }

private:
    TfrAbsBasis &m_frame;
    const Controls &m_controls;
    Display &m_display;
    std::function<void()> m_refresh;
};

} // namespace ViewFrame
