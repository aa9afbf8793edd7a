#pragma once

// The tab control of the component library: pages (TReiterSheet) and a strip of tab buttons
// (TReiterCatcher) on a strip panel (TReiterPanel) at any side. Unlike the platform's tab bar
// it lets the window refuse a page change before anything moves.

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QBoxLayout;
class QShortcut;
class QStackedLayout;
class TReiterControl;
class TReiterSheet;

/** Sides of the strip. */
enum class TTabPosition {
    tpTop,
    tpBottom,
    tpLeft,
    tpRight,
};

/** One page of the tab control. */
class TReiterSheet : public QWidget
{
    Q_OBJECT
public:
    explicit TReiterSheet(const QString &caption = QString(), QWidget *parent = nullptr);
    ~TReiterSheet() override;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    /** The page's own enabled wish: a disabled page keeps its tab, greyed. */
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool TabVisible() const { return m_tabVisible; }
    void SetTabVisible(bool visible);
    TReiterControl *Control() const { return m_control; }

private:
    friend class TReiterControl;
    QString m_caption;
    bool m_enabled = true;
    bool m_tabVisible = true;
    TReiterControl *m_control = nullptr;
};

/** The tab button of one page. */
class TReiterCatcher : public QWidget
{
    Q_OBJECT
public:
    TReiterCatcher(TReiterControl *control, TReiterSheet *sheet, QWidget *parent);
    TReiterSheet *Sheet() const { return m_sheet; }
    /** The caption as shown: accelerators removed ("&&" gives "&"). */
    QString ShownCaption() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TReiterControl *m_control;
    TReiterSheet *m_sheet;
};

/** The strip that holds the tab buttons. */
class TReiterPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TReiterPanel(TReiterControl *control);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TReiterControl *m_control;
};

/** The computed place of one tab on the strip. */
struct TReiterInfo
{
    TReiterSheet *Sheet = nullptr;
    TReiterCatcher *Catcher = nullptr;
    int Top = 0;
    int Left = 0;
    int Width = 0;
    int Height = 0;
    int TextWidth = 0;
};

/** The tab control. */
class TReiterControl : public QWidget
{
    Q_OBJECT
public:
    explicit TReiterControl(QWidget *parent = nullptr);
    ~TReiterControl() override;

    /** Adds a page (its caption is the tab text) and makes it active. */
    void AddSheet(TReiterSheet *sheet);
    /** Removes a page (not freed); the page at its position, or the new last, becomes active. */
    void RemoveSheet(TReiterSheet *sheet);
    int PageCount() const { return int(m_infos.size()); }
    TReiterSheet *Page(int index) const;

    TReiterSheet *ActivePage() const { return m_active; }
    /** Accepts only a page of this control; raises neither OnChanging nor OnChange. */
    void SetActivePage(TReiterSheet *sheet);
    TReiterSheet *DefaultPage() const { return m_default; }
    void SetDefaultPage(TReiterSheet *sheet) { m_default = sheet; }

    TTabPosition TabPosition() const { return m_position; }
    void SetTabPosition(TTabPosition position);
    int TabHeight() const { return m_tabHeight; }
    void SetTabHeight(int height);
    bool SelectedBold = true;
    QColor SelectedColor = Qt::black;

    /** Asked before a change: clear `allow` to keep the current page. */
    std::function<void(TReiterControl *, bool &allow, TReiterSheet *newPage)> OnChanging;
    /** Raised after a change through the tabs. */
    std::function<void(TReiterControl *)> OnChange;

    /** A tab asks for its page: veto, change and OnChange; true when the page is active. */
    bool SelectPage(TReiterSheet *sheet);
    /** Alt + letter: the first enabled, visible page whose caption marks that letter. */
    bool SelectByAccelerator(QChar letter);

    /** The tab places after the last layout (list order). */
    const std::vector<TReiterInfo> &Infos() const { return m_infos; }
    /** Recomputes the tab places and repaints the strip. */
    void LayoutTabs();
    TReiterPanel *Strip() const { return m_strip; }

    /** The caption without accelerator marks ("&&" becomes "&"). */
    static QString StripAccelerator(const QString &caption);
    /** The marked letter of a caption (upper case), or a null character. */
    static QChar AcceleratorOf(const QString &caption);
    /** The points of a tab outline script for a tab at L, T with W, H. */
    static QList<QPoint> OutlinePoints(const QString &script, int l, int t, int w, int h);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void UpdatePageStates();
    void UpdateShortcuts();

    TReiterPanel *m_strip = nullptr;
    QStackedLayout *m_pages = nullptr;
    QBoxLayout *m_layout = nullptr;
    std::vector<TReiterInfo> m_infos;
    std::vector<QShortcut *> m_shortcuts;
    TReiterSheet *m_active = nullptr;
    TReiterSheet *m_default = nullptr;
    TTabPosition m_position = TTabPosition::tpTop;
    int m_tabHeight = 22;
};
