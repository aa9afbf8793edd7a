#pragma once

// The two pages the protocol windows share: the selection page with its group, status line and
// progress bar, the data page with its jump list and grid, the three panel buttons, and the run
// of a reading with every control disabled that may not be used meanwhile.

#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QWidget;
class THStringGrid;
class THStringGridView;

/**
 * Shows the text in a status line coloured by its kind: 2 blue on aqua (running), 3 yellow on
 * blue, 4 blue on yellow, 9 yellow on red (failed), any other black on silver.
 */
void ShowStatusLine(QLabel &line, const QString &text, int art);

/**
 * Builds the protocol window's tabs "Auswahl" and "Daten" into its data area and its buttons
 * "Auswahl", "Abbrechen" and the print button into its button panel. The controls carry the
 * object names the windows' saved values and tests use (rcDaten, gbAuswahl, paStatus,
 * pbFortschritt, paAnzeigen, cbAnzeigen, sgDaten, pmExport, bbAuswahl, bbAbbruch, bbDruck).
 * The pages are a child of the window and live as long as it.
 */
class ProtocolPages final : public QObject
{
public:
    struct Options
    {
        /** The coloured status line above the progress bar. */
        bool StatusLine = true;
        /** Whether the window has the third button at all. */
        bool WithPrintButton = true;
        /** Object name and text of the third button. */
        QString PrintName = QStringLiteral("bbDruck");
        QString PrintText;
    };

    /**
     * The pages in `dataArea` (it gets a layout), the buttons in front of what `buttonPanel`
     * holds; `closeButton` is disabled while a reading runs. The grid view shows `grid`.
     */
    ProtocolPages(QWidget *dataArea, QWidget *buttonPanel, QPushButton *closeButton,
                  THStringGrid *grid, const Options &options);
    ProtocolPages(QWidget *dataArea, QWidget *buttonPanel, QPushButton *closeButton,
                  THStringGrid *grid)
        : ProtocolPages(dataArea, buttonPanel, closeButton, grid, Options())
    {
    }

    /**
     * Asked when "Auswahl" is clicked or the data page is chosen: reads when needed and gives
     * false when the check of the selection failed; the data page is then refused.
     */
    std::function<bool()> Read;
    /** Asked when "Abbrechen" is clicked during a reading. */
    std::function<void()> CancelRequested;
    /** Asked when the print button is clicked. */
    std::function<void()> PrintRequested;
    /** Asked before the grid's context menu opens; false: no menu. */
    std::function<bool()> MenuAllowed;
    /** Asked before the context menu pops up (to enable its entries). */
    std::function<void()> MenuAboutToShow;

    QTabWidget *Tabs() const { return m_tabs; }
    QWidget *SelectionPage() const { return m_selectionPage; }
    QWidget *DataPage() const { return m_dataPage; }
    QGroupBox *SelectionGroup() const { return m_group; }
    /** The grid layout of the selection group; the window adds its rows. */
    QGridLayout *SelectionGrid() const { return m_selectionGrid; }
    /** A layout between the selection group and the status line for further groups. */
    QVBoxLayout *ExtraLayout() const { return m_extra; }
    QLabel *StatusLine() const { return m_status; }
    QProgressBar *Progress() const { return m_progress; }
    QWidget *JumpPanel() const { return m_jumpPanel; }
    QComboBox *JumpList() const { return m_jumpList; }
    THStringGridView *GridView() const { return m_view; }
    /** The grid's context menu; it holds "Daten exportieren" (pmDatenexport). */
    QMenu *ContextMenu() const { return m_menu; }
    QPushButton *SelectButton() const { return m_select; }
    QPushButton *CancelButton() const { return m_cancel; }
    /** The third button; null without one. */
    QPushButton *PrintButton() const { return m_print; }

    /** Whether the grid has its context menu at all (without, right clicks do nothing). */
    void EnableMenu(bool enabled);

    /** Whether a reading runs now. */
    bool Running() const { return m_running; }

    /**
     * The status line's text; `art` 2 is the cyan "busy" look, 3 yellow on blue, 9 yellow on
     * red, any other the grey one.
     */
    void SetStatus(const QString &text, int art);

    /**
     * Marks `controls` as kept per user and calls `changed` whenever one of them changes its
     * value (check boxes, radio buttons, combo boxes, date and time fields, spin boxes).
     */
    void WatchChanges(std::initializer_list<QWidget *> controls,
                      const std::function<void()> &changed);

    /**
     * The start of a reading: wait cursor, selection and buttons disabled, "Abbrechen" enabled,
     * the busy status text, the progress bar busy, the jump list reduced to `allEntry` at
     * `allRow`. The end restores all of it, also when the reading throws.
     */
    class Run
    {
    public:
        Run(ProtocolPages &pages, const QString &allEntry, int allRow);
        ~Run();
        Run(const Run &) = delete;
        Run &operator=(const Run &) = delete;

    private:
        ProtocolPages &m_pages;
    };

    /** Adds a jump entry for grid row `row`. */
    void AddJump(const QString &text, int row);
    /** Selects the first jump entry and shows the data page without reading again. */
    void ShowData();
    /** Scrolls the grid to the row of the chosen jump entry (at least row `firstRow`). */
    void JumpToChosen(int firstRow = 1);
    /** Asks "(137)" with the arrow cursor; true on Yes. */
    static bool ConfirmCancel();

private:
    void dataPageChosen(int index);

    QTabWidget *m_tabs = nullptr;
    QWidget *m_selectionPage = nullptr;
    QWidget *m_dataPage = nullptr;
    QGroupBox *m_group = nullptr;
    QGridLayout *m_selectionGrid = nullptr;
    QVBoxLayout *m_extra = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_progress = nullptr;
    QWidget *m_jumpPanel = nullptr;
    QComboBox *m_jumpList = nullptr;
    THStringGridView *m_view = nullptr;
    QMenu *m_menu = nullptr;
    QPushButton *m_select = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_close = nullptr;
    THStringGrid *m_grid = nullptr;
    bool m_running = false;
};
