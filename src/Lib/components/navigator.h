#pragma once

// The data-set navigator with eleven buttons and the routines that set its hints, captions and
// layout.

#include <QStringList>
#include <QWidget>

#include <array>

class QToolButton;

/** The navigator: first, prior, next, last, insert, delete, edit, post, cancel, refresh, copy. */
class THDBNavigator final : public QWidget
{
    Q_OBJECT
public:
    explicit THDBNavigator(QWidget *parent = nullptr);

    static constexpr int ButtonCount = 11;
    QToolButton *Button(int index) const { return m_buttons.at(index); }
    QStringList Hints;
    QStringList Captions;
    /** 1 = the stacked kind, else the row kind. */
    int Kind = 0;
    int CharWidth = 7;
    int ButtonHeight = 25;
    int Margin = 2;
    int GlyphWidth = 16;

private:
    std::array<QToolButton *, ButtonCount> m_buttons{};
};

/** Sets the hint list, then the hints. */
void SetNavigatorHintList(THDBNavigator *navigator, const QStringList &list);
/** Every button gets its translated default hint; non-empty list entries replace it. */
void SetNavigatorHints(THDBNavigator *navigator);
/** Sets the caption list, reloads the glyphs and captions and lays the buttons out. */
void SetNavigatorCaptionList(THDBNavigator *navigator, const QStringList &list);
/** The captions of the caption list on the buttons. */
void ReloadNavigatorGlyphs(THDBNavigator *navigator);
