#include "c1070c.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QStackedLayout>

// ---------------------------------------------------------------------------------------------
// TReiterSheet

TReiterSheet::TReiterSheet(const QString &caption, QWidget *parent)
    : QWidget(parent), m_caption(caption)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

TReiterSheet::~TReiterSheet()
{
    if (m_control)
        m_control->RemoveSheet(this);
}

void TReiterSheet::SetCaption(const QString &caption)
{
    m_caption = caption;
    if (m_control)
        m_control->LayoutTabs();
}

void TReiterSheet::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_control) {
        for (const TReiterInfo &info : m_control->Infos())
            if (info.Sheet == this)
                info.Catcher->setEnabled(enabled);
        m_control->SetActivePage(m_control->ActivePage()); // page windows follow the wish
    }
}

void TReiterSheet::SetTabVisible(bool visible)
{
    m_tabVisible = visible;
    if (m_control)
        m_control->LayoutTabs();
}

// ---------------------------------------------------------------------------------------------
// TReiterCatcher

TReiterCatcher::TReiterCatcher(TReiterControl *control, TReiterSheet *sheet, QWidget *parent)
    : QWidget(parent), m_control(control), m_sheet(sheet)
{
    setFocusPolicy(Qt::TabFocus);
}

QString TReiterCatcher::ShownCaption() const
{
    return TReiterControl::StripAccelerator(m_sheet->Caption());
}

void TReiterCatcher::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The change is asked for before the focus moves: a refused change leaves the focus where
    // it was.
    if (m_control->SelectPage(m_sheet))
        setFocus(Qt::MouseFocusReason);
}

void TReiterCatcher::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
}

void TReiterCatcher::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool active = m_control->ActivePage() == m_sheet;
    QFont font = m_control->font();
    if (active && isEnabled())
        font.setBold(m_control->SelectedBold);
    painter.setFont(font);
    const QString caption = ShownCaption();
    const QFontMetrics fm(font);
    const TTabPosition pos = m_control->TabPosition();
    const bool vertical = pos == TTabPosition::tpLeft || pos == TTabPosition::tpRight;
    const int length = vertical ? height() : width();
    const int textWidth = fm.horizontalAdvance(caption);
    if (textWidth > length) {
        setToolTip(caption);
    } else {
        setToolTip(QString());
    }
    painter.save();
    QRect box = rect();
    if (vertical) {
        painter.translate(pos == TTabPosition::tpLeft ? 0 : width(),
                          pos == TTabPosition::tpLeft ? height() : 0);
        painter.rotate(pos == TTabPosition::tpLeft ? -90 : 90);
        box = QRect(0, 0, height(), width());
    }
    const int flags = (textWidth > length ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter |
                      Qt::TextShowMnemonic;
    if (!isEnabled()) {
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(box.translated(1, 1), flags, m_sheet->Caption());
        painter.setPen(palette().color(QPalette::Dark));
    } else {
        painter.setPen(active ? m_control->SelectedColor : QColor(Qt::black));
    }
    painter.drawText(box, flags, m_sheet->Caption());
    painter.restore();
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

// ---------------------------------------------------------------------------------------------
// TReiterPanel

TReiterPanel::TReiterPanel(TReiterControl *control) : QWidget(control), m_control(control) {}

void TReiterPanel::resizeEvent(QResizeEvent *)
{
    m_control->LayoutTabs();
}

void TReiterPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_control->palette().color(QPalette::Window));
    const QColor highlight = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor black = Qt::black;
    struct Script
    {
        QColor Pen;
        const char *Points;
    };
    std::vector<Script> scripts;
    switch (m_control->TabPosition()) {
    case TTabPosition::tpTop:
        scripts = {{black, "L+W+1,T+1;L+W+2,T+2;L+W+2,T+H+1"},
                   {shadow, "L+W+1,T+2;L+W+1,T+H+1"},
                   {highlight, "L,T+H;L,T+2;L+2,T;L+W,T;L+W+1,T+1"}};
        break;
    case TTabPosition::tpBottom:
        scripts = {{highlight, "L,T;L,TH-2;L2,TH"},
                   {shadow, "L2,TH-1;LW+1,TH-1"},
                   {shadow, "LW+1,T;LW+1,TH-1"},
                   {black, "L2,TH;LW,TH;LW+2,TH-2;LW+2,T-1"}};
        break;
    case TTabPosition::tpLeft:
        scripts = {{highlight, "LW+2,T;L2,T;L,T2;L,TH"},
                   {shadow, "LW+2,TH;L1,TH;L2,TH+1"},
                   {black, "L2,TH;L3,TH+1;LW+2,TH+1"}};
        break;
    case TTabPosition::tpRight:
        scripts = {{highlight, "L,T;LW-2,T;LW,T2"},
                   {shadow, "LW-1,T2;LW-1,TH-1;LW-2,TH;L-1,TH"},
                   {black, "LW,T2;LW,TH-1;LW-2,TH+1;L-1,TH+1"}};
        break;
    }
    // Inactive tabs from the last to the first, then the active one over its neighbours.
    const auto &infos = m_control->Infos();
    std::vector<const TReiterInfo *> order;
    for (auto it = infos.rbegin(); it != infos.rend(); ++it)
        if (it->Sheet->TabVisible() && it->Sheet != m_control->ActivePage())
            order.push_back(&*it);
    for (const TReiterInfo &info : infos)
        if (info.Sheet == m_control->ActivePage() && info.Sheet->TabVisible())
            order.push_back(&info);
    for (const TReiterInfo *info : order) {
        for (const Script &s : scripts) {
            painter.setPen(s.Pen);
            const QList<QPoint> points =
                TReiterControl::OutlinePoints(QString::fromLatin1(s.Points), info->Left, info->Top,
                                              info->Width - 2, info->Height - 1);
            if (points.size() > 1)
                painter.drawPolyline(points.constData(), int(points.size()));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// TReiterControl

TReiterControl::TReiterControl(QWidget *parent) : QWidget(parent)
{
    resize(289, 193);
    setFocusPolicy(Qt::TabFocus);
    m_layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_strip = new TReiterPanel(this);
    m_strip->setFixedHeight(m_tabHeight);
    m_layout->addWidget(m_strip);
    auto *area = new QWidget(this);
    m_pages = new QStackedLayout(area);
    m_layout->addWidget(area, 1);
}

TReiterControl::~TReiterControl()
{
    for (TReiterInfo &info : m_infos)
        info.Sheet->m_control = nullptr;
}

TReiterSheet *TReiterControl::Page(int index) const
{
    return index >= 0 && index < int(m_infos.size()) ? m_infos[index].Sheet : nullptr;
}

void TReiterControl::AddSheet(TReiterSheet *sheet)
{
    if (!sheet || sheet->m_control == this)
        return;
    sheet->m_control = this;
    TReiterInfo info;
    info.Sheet = sheet;
    info.Catcher = new TReiterCatcher(this, sheet, m_strip);
    info.Catcher->setEnabled(sheet->Enabled());
    info.Catcher->show();
    m_infos.push_back(info);
    m_pages->addWidget(sheet);
    SetActivePage(sheet);
    UpdateShortcuts();
}

void TReiterControl::RemoveSheet(TReiterSheet *sheet)
{
    if (m_default == sheet)
        m_default = nullptr;
    for (int i = int(m_infos.size()) - 1; i >= 0; --i) {
        if (m_infos[i].Sheet != sheet)
            continue;
        delete m_infos[i].Catcher;
        m_infos.erase(m_infos.begin() + i);
        m_pages->removeWidget(sheet);
        sheet->m_control = nullptr;
        if (m_infos.empty()) {
            m_active = nullptr;
        } else if (m_active == sheet) {
            m_active = nullptr;
            SetActivePage(m_infos[std::min(i, int(m_infos.size()) - 1)].Sheet);
        }
        UpdateShortcuts();
        LayoutTabs();
        return;
    }
}

void TReiterControl::SetActivePage(TReiterSheet *sheet)
{
    if (!sheet || sheet->m_control != this ||
        sheet->metaObject() != &TReiterSheet::staticMetaObject)
        return;
    const bool hadFocus =
        m_active && window()->isActiveWindow() && isAncestorOf(QApplication::focusWidget());
    m_active = sheet;
    m_pages->setCurrentWidget(sheet);
    UpdatePageStates();
    LayoutTabs();
    if (hadFocus)
        for (const TReiterInfo &info : m_infos)
            if (info.Sheet == sheet && info.Catcher->isEnabled())
                info.Catcher->setFocus();
}

void TReiterControl::UpdatePageStates()
{
    // Only the active page's window is enabled, so the keyboard cannot wander into hidden ones.
    for (const TReiterInfo &info : m_infos)
        info.Sheet->setEnabled(info.Sheet == m_active && info.Sheet->Enabled());
}

bool TReiterControl::SelectPage(TReiterSheet *sheet)
{
    if (sheet == m_active)
        return true;
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow, sheet);
    if (!allow)
        return false;
    SetActivePage(sheet);
    if (m_active != sheet)
        return false;
    if (OnChange)
        OnChange(this);
    return true;
}

bool TReiterControl::SelectByAccelerator(QChar letter)
{
    const QChar wanted = letter.toUpper();
    for (const TReiterInfo &info : m_infos) {
        if (AcceleratorOf(info.Sheet->Caption()) != wanted || !info.Sheet->Enabled() ||
            !info.Sheet->TabVisible() || !info.Catcher->isEnabled())
            continue;
        if (SelectPage(info.Sheet))
            info.Catcher->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return false;
}

void TReiterControl::UpdateShortcuts()
{
    for (QShortcut *s : m_shortcuts)
        delete s;
    m_shortcuts.clear();
    QString letters;
    for (const TReiterInfo &info : m_infos) {
        const QChar c = AcceleratorOf(info.Sheet->Caption());
        if (c.isNull() || letters.contains(c))
            continue;
        letters += c;
        auto *shortcut =
            new QShortcut(QKeySequence(Qt::ALT | QKeySequence(QString(c))[0].key()), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, c]() { SelectByAccelerator(c); });
        connect(shortcut, &QShortcut::activatedAmbiguously, this,
                [this, c]() { SelectByAccelerator(c); });
        m_shortcuts.push_back(shortcut);
    }
}

void TReiterControl::SetTabPosition(TTabPosition position)
{
    m_position = position;
    m_layout->removeWidget(m_strip);
    const bool vertical = position == TTabPosition::tpLeft || position == TTabPosition::tpRight;
    m_layout->setDirection(vertical ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const bool first = position == TTabPosition::tpTop || position == TTabPosition::tpLeft;
    m_layout->insertWidget(first ? 0 : 1, m_strip);
    SetTabHeight(m_tabHeight);
}

void TReiterControl::SetTabHeight(int height)
{
    m_tabHeight = height;
    const bool vertical = m_position == TTabPosition::tpLeft || m_position == TTabPosition::tpRight;
    m_strip->setMinimumSize(0, 0);
    m_strip->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (vertical)
        m_strip->setFixedWidth(height);
    else
        m_strip->setFixedHeight(height);
    LayoutTabs();
}

void TReiterControl::LayoutTabs()
{
    std::vector<TReiterInfo *> visible;
    for (TReiterInfo &info : m_infos) {
        info.Catcher->setVisible(info.Sheet->TabVisible());
        if (info.Sheet->TabVisible())
            visible.push_back(&info);
    }
    if (visible.empty()) {
        m_strip->update();
        return;
    }
    const bool vertical = m_position == TTabPosition::tpLeft || m_position == TTabPosition::tpRight;
    const int available = vertical ? m_strip->height() : m_strip->width();
    const int thickness = vertical ? m_strip->width() : m_strip->height();
    const int count = int(visible.size());
    const int even = available / count;
    bool wider = false;
    std::vector<int> lengths(count);
    for (int i = 0; i < count; ++i) {
        QFont f = font();
        if (visible[i]->Sheet == m_active && visible[i]->Catcher->isEnabled())
            f.setBold(SelectedBold);
        visible[i]->TextWidth = std::max(
            QFontMetrics(f).horizontalAdvance(StripAccelerator(visible[i]->Sheet->Caption())), 1);
        wider = wider || visible[i]->TextWidth > even;
    }
    long long sum = 0;
    for (int i = 0; i < count; ++i) {
        lengths[i] = wider ? visible[i]->TextWidth : even;
        sum += lengths[i];
    }
    int used = 0;
    for (int i = 0; i < count; ++i) {
        lengths[i] = int(lengths[i] * (long long)available / std::max(sum, 1LL));
        used += lengths[i];
    }
    // The pixels left over are spread evenly, the remainder one by one; the accumulator grows
    // before it is tested, so that every pixel of the strip is used.
    const int left = available - used;
    int acc = 0;
    for (int i = 0; i < count; ++i) {
        lengths[i] += left / count;
        acc += left % count;
        if (acc >= count) {
            lengths[i] += 1;
            acc -= count;
        }
    }
    int offset = 0;
    for (int i = 0; i < count; ++i) {
        TReiterInfo &info = *visible[i];
        const bool active = info.Sheet == m_active;
        const int inset = active ? 0 : 2;
        const int depth = thickness - inset;
        if (vertical) {
            info.Top = offset;
            info.Height = lengths[i];
            info.Left = m_position == TTabPosition::tpLeft ? inset : 0;
            info.Width = depth;
        } else {
            info.Left = offset;
            info.Width = lengths[i];
            info.Top = m_position == TTabPosition::tpTop ? inset : 0;
            info.Height = depth;
        }
        offset += lengths[i];
        int w = info.Width - 2;
        int h = info.Height - 2;
        if (m_position == TTabPosition::tpBottom)
            h = info.Height - 3;
        else if (m_position == TTabPosition::tpRight) {
            w = info.Width - 4;
            h = info.Height - 4;
        }
        info.Catcher->setGeometry(info.Left + 2, info.Top + 2, std::max(w - 2, 1),
                                  std::max(h - 2, 1));
        info.Catcher->update();
    }
    m_strip->update();
}

void TReiterControl::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
}

bool TReiterControl::event(QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // Focus arriving at the control goes on to the active page's tab.
        for (const TReiterInfo &info : m_infos)
            if (info.Sheet == m_active && info.Catcher->isEnabled()) {
                info.Catcher->setFocus();
                break;
            }
    }
    return QWidget::event(event);
}

QString TReiterControl::StripAccelerator(const QString &caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

QChar TReiterControl::AcceleratorOf(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

QList<QPoint> TReiterControl::OutlinePoints(const QString &script, int l, int t, int w, int h)
{
    auto coordinate = [&](const QString &text) {
        int value = 0;
        int sign = 1;
        for (const QChar c : text) {
            switch (c.unicode()) {
            case 'L':
                value += sign * l;
                break;
            case 'T':
                value += sign * t;
                break;
            case 'W':
                value += sign * w;
                break;
            case 'H':
                value += sign * h;
                break;
            case '+':
                sign = 1;
                break;
            case '-':
                sign = -1;
                break;
            default:
                if (c.isDigit())
                    value += sign * c.digitValue();
                break;
            }
        }
        return value;
    };
    QList<QPoint> points;
    for (const QString &entry : script.split(u';')) {
        const qsizetype comma = entry.indexOf(u',');
        if (comma < 0)
            continue;
        points << QPoint(coordinate(entry.left(comma).trimmed()),
                         coordinate(entry.mid(comma + 1).trimmed()));
    }
    return points;
}
