/*
 * Builds a bar of eleven tool buttons and gives them hints, captions and positions. The three
 * tables and calls share one index order, that of the button array. Caption text feeds
 * ButtonWidth, which in turn feeds Layout, so captions must be on the buttons before the layout
 * runs. Showing or hiding a button does not start a layout here; SetNavigatorCaptionList does.
 */
#include "navigator.h"

#include "tu_hcomplib_text.h"

#include <QToolButton>

#include <algorithm>

namespace {

const char *const GlyphNames[THDBNavigator::ButtonCount] = {"FIRST",  "PRIOR",   "NEXT", "LAST",
                                                            "INSERT", "DELETE",  "EDIT", "POST",
                                                            "CANCEL", "REFRESH", "COPY"};

// Same order as GlyphNames. The texts are read with fromUtf8, so the literals must be stored as
// UTF-8.
const char *const DefaultHints[THDBNavigator::ButtonCount] = {
    "erster Datensatz",    "vorheriger Datensatz", "nächster Datensatz",
    "letzter Datensatz",   "Datensatz einfügen",   "Datensätz löschen",
    "Datensatz ändern",    "Datensatz speichern",  "Änderungen rückgängig machen",
    "Daten aktualisieren", "Datensatz duplizieren"};

int ButtonWidth(const THDBNavigator *n, int index)
{
    const int caption = int(n->Button(index)->text().size());
    if (n->Kind == 1)
        return n->GlyphWidth + caption * n->CharWidth + 6;
    // With the default sizes, a row button without caption is 16 - 6 = 10 wide, and one with four
    // characters 16 + 4 * 7 = 44.
    return caption > 0 ? n->GlyphWidth + caption * n->CharWidth : n->GlyphWidth - 6;
}

void Layout(THDBNavigator *n)
{
    int w = n->width();
    int h = n->height();
    int widest = 0;
    int sum = 0;
    int count = 0;
    for (int i = 0; i < THDBNavigator::ButtonCount; ++i) {
        // isHidden is true only for buttons hidden explicitly, so the layout also works before the
        // window is shown.
        if (n->Button(i)->isHidden())
            continue;
        const int bw = ButtonWidth(n, i);
        widest = std::max(widest, bw);
        sum += bw;
        ++count;
    }
    // With no button left, a count of 0 would turn the overlap correction below into an extra
    // pixel.
    count = std::max(count, 1);
    if (n->Kind == 1) {
        w = std::max(w, widest);
        h = std::max(h, count * n->ButtonHeight);
    } else {
        sum -= count - 1; // one pixel of overlap per joint
        w = std::max(w, sum);
        h = std::max(h, n->ButtonHeight);
    }
    // The navigator only asks to grow here, never to shrink. The size is read again afterwards
    // because resize respects the widget's minimum and maximum size.
    if (QSize(w, h) != n->size())
        n->resize(w, h);
    int left = count;
    if (n->Kind == 1) {
        int rest = n->height();
        int top = 0;
        for (int i = 0; i < THDBNavigator::ButtonCount; ++i) {
            QToolButton *b = n->Button(i);
            if (b->isHidden()) {
                b->move(n->width() + 1, 0);
                continue;
            }
            // The left - 1 adds back the pixels shared at the joints. Height 75 with three buttons
            // gives 25, 26 and 26, and the last one ends exactly at 75.
            const int bh = (rest + left - 1) / left;
            b->setGeometry(0, top, n->width(), bh);
            top += bh - 1;
            rest -= bh - 1;
            --left;
        }
    } else {
        int extra = n->width() - sum;
        int x = 0;
        for (int i = 0; i < THDBNavigator::ButtonCount; ++i) {
            QToolButton *b = n->Button(i);
            if (b->isHidden()) {
                b->move(n->width() + 1, 0);
                continue;
            }
            // Dividing by the buttons still to come spreads the rounding rest: 5 spare pixels on
            // three buttons become 1, 2 and 2.
            const int share = extra / left;
            const int bw = ButtonWidth(n, i) + share;
            b->setGeometry(x, 0, bw, n->height());
            x += bw - 1;
            extra -= share;
            --left;
        }
    }
}

} // namespace

THDBNavigator::THDBNavigator(QWidget *parent) : QWidget(parent)
{
    for (int i = 0; i < ButtonCount; ++i) {
        // The navigator is the Qt parent and frees the buttons. All of them must exist before the
        // hints are set.
        m_buttons[i] = new QToolButton(this);
        m_buttons[i]->setObjectName(QString::fromLatin1(GlyphNames[i]));
    }
    SetNavigatorHints(this);
}

void SetNavigatorHintList(THDBNavigator *navigator, const QStringList &list)
{
    navigator->Hints = list;
    SetNavigatorHints(navigator);
}

void SetNavigatorHints(THDBNavigator *navigator)
{
    // Defaults go first, so a short list or an empty entry falls back to them. Entries beyond the
    // eleventh are ignored, and own hints are shown untranslated.
    for (int i = 0; i < THDBNavigator::ButtonCount; ++i)
        navigator->Button(i)->setToolTip(TranslateText(QString::fromUtf8(DefaultHints[i])));
    for (int i = 0; i < std::min<int>(int(navigator->Hints.size()), THDBNavigator::ButtonCount);
         ++i)
        if (!navigator->Hints.at(i).isEmpty())
            navigator->Button(i)->setToolTip(navigator->Hints.at(i));
}

void ReloadNavigatorGlyphs(THDBNavigator *navigator)
{
    // Clearing first removes captions that the new list no longer has.
    for (int i = 0; i < THDBNavigator::ButtonCount; ++i)
        navigator->Button(i)->setText(QString());
    const int count = std::min<int>(int(navigator->Captions.size()), THDBNavigator::ButtonCount);
    for (int i = 0; i < count; ++i)
        if (!navigator->Captions.at(i).isEmpty())
            navigator->Button(i)->setText(navigator->Captions.at(i));
}

void SetNavigatorCaptionList(THDBNavigator *navigator, const QStringList &list)
{
    navigator->Captions = list;
    ReloadNavigatorGlyphs(navigator);
    Layout(navigator);
}
