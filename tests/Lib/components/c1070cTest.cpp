/*
 * Checks a tabbed control whose pages are sheets and whose tabs are separate catcher widgets. A
 * press on a catcher asks OnChanging first, and only if that allows it does the page change and
 * OnChange follow. The Window helper sets up a visible control with two sheets and an edit field,
 * so focus can be tested as well. Further cases cover accelerators, the sharing of the strip's
 * width, removal of sheets and the small script for tab outlines.
 */
#include "c1070c.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Sends no release, because the page changes on the press alone.
void Press(QWidget *w)
{
    const QPoint at(w->width() / 2, w->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Only the window is held by value. The control is its child and is deleted with it; the other
// pointers own nothing.
struct Window
{
    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        control = new TReiterControl(&window);
        layout->addWidget(control);
        first = new TReiterSheet(QStringLiteral("&Allgemein"));
        second = new TReiterSheet(QStringLiteral("Drucken && Export"));
        control->AddSheet(first);
        control->AddSheet(second);
        edit = new QLineEdit(first);
        control->SetActivePage(first);
        window.resize(400, 300);
        window.show();
        // hasFocus() is true only inside the active window, so the window is activated and the
        // events this causes are handled before a test sets the focus.
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
    // Looks up the tab that belongs to a sheet; null for a sheet that is not in the control.
    TReiterCatcher *Catcher(TReiterSheet *sheet)
    {
        for (const TReiterInfo &info : control->Infos())
            if (info.Sheet == sheet)
                return info.Catcher;
        return nullptr;
    }
    QWidget window;
    TReiterControl *control;
    TReiterSheet *first;
    TReiterSheet *second;
    QLineEdit *edit;
};

} // namespace

TEST(TReiterControl, AVetoKeepsThePageAndTheFocus)
{
    Window w;
    w.edit->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(w.edit->hasFocus());
    int changes = 0;
    TReiterSheet *asked = nullptr;
    w.control->OnChanging = [&](TReiterControl *, bool &allow, TReiterSheet *next) {
        asked = next;
        // Clearing the flag is the veto. The page, the focus and the change count then have to
        // stay as they were.
        allow = false;
    };
    w.control->OnChange = [&](TReiterControl *) { ++changes; };
    Press(w.Catcher(w.second));
    EXPECT_EQ(asked, w.second);
    EXPECT_EQ(w.control->ActivePage(), w.first);
    EXPECT_TRUE(w.edit->hasFocus());
    EXPECT_EQ(changes, 0);

    // An empty handler counts as consent.
    w.control->OnChanging = {};
    Press(w.Catcher(w.second));
    EXPECT_EQ(w.control->ActivePage(), w.second);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(w.first->isEnabled()) << "a hidden page takes no keyboard focus";
}

TEST(TReiterControl, CaptionsAndAccelerators)
{
    EXPECT_EQ(TReiterControl::StripAccelerator(QStringLiteral("Drucken && Export")),
              QStringLiteral("Drucken & Export"));
    // The doubled ampersand stands for a literal one and names no key, hence the null character.
    EXPECT_TRUE(TReiterControl::AcceleratorOf(QStringLiteral("Drucken && Export")).isNull());
    EXPECT_EQ(TReiterControl::AcceleratorOf(QStringLiteral("&Allgemein")), QChar(u'A'));
    // The pair is passed over as a whole and the search goes on to "&c". The key is returned in
    // upper case.
    EXPECT_EQ(TReiterControl::AcceleratorOf(QStringLiteral("A&&B &c")), QChar(u'C'));

    Window w;
    EXPECT_EQ(w.Catcher(w.second)->ShownCaption(), QStringLiteral("Drucken & Export"));
    w.control->SetActivePage(w.second);
    EXPECT_TRUE(w.control->SelectByAccelerator(u'a'));
    EXPECT_EQ(w.control->ActivePage(), w.first);
    EXPECT_FALSE(w.control->SelectByAccelerator(u'D')) << "no accelerator on the second page";

    w.control->SetActivePage(w.second);
    w.first->SetEnabled(false);
    EXPECT_FALSE(w.control->SelectByAccelerator(u'A')) << "a disabled page is skipped";
    EXPECT_EQ(w.control->ActivePage(), w.second);
}

TEST(TReiterControl, TabsShareTheStripOrFollowTheirCaptions)
{
    Window w;
    auto *third = new TReiterSheet(QStringLiteral("C"));
    w.control->AddSheet(third);
    w.first->SetCaption(QStringLiteral("A"));
    w.second->SetCaption(QStringLiteral("B"));
    w.control->LayoutTabs();
    // A reference to the control's own list, so it shows the new widths after the second
    // LayoutTabs.
    const auto &infos = w.control->Infos();
    ASSERT_EQ(infos.size(), 3u);
    const int strip = w.control->Strip()->width();
    EXPECT_EQ(infos[0].Width + infos[1].Width + infos[2].Width, strip);
    // The strip's width need not divide by three, so equal tabs may differ by the odd pixel while
    // their sum still fills the strip.
    EXPECT_LE(std::abs(infos[0].Width - infos[2].Width), 1) << "short captions: equal tabs";

    w.second->SetCaption(QString(120, u'W'));
    w.control->LayoutTabs();
    EXPECT_GT(infos[1].Width, 4 * infos[0].Width) << "one long caption: proportional tabs";
    EXPECT_EQ(infos[0].Width + infos[1].Width + infos[2].Width, strip);
}

TEST(TReiterControl, RemovingPagesAndForeignPages)
{
    Window w;
    w.control->SetActivePage(w.second);
    w.control->RemoveSheet(w.second);
    EXPECT_EQ(w.control->ActivePage(), w.first) << "the new last page";
    // A removed sheet is no longer the control's, so the test deletes it.
    delete w.second;

    TReiterControl other;
    auto *foreign = new TReiterSheet(QStringLiteral("X"));
    other.AddSheet(foreign);
    // A sheet of another control is ignored and the active page stays.
    w.control->SetActivePage(foreign);
    EXPECT_EQ(w.control->ActivePage(), w.first);

    w.control->RemoveSheet(w.first);
    EXPECT_EQ(w.control->ActivePage(), nullptr);
    delete w.first;
}

TEST(TReiterControl, OutlineScripts)
{
    // With L = 10, T = 2, W = 50 and H = 21 the first pair gives 10+50+1 = 61 and 2+1 = 3. In the
    // second, letters side by side are added: 10+50-2 = 58 and 2+21-1 = 22. Blanks do not matter,
    // and a part that is no pair of terms yields no point.
    const QList<QPoint> points = TReiterControl::OutlinePoints(
        QStringLiteral("L+W+1,T+1; LW-2 ,TH-1;nonsense"), 10, 2, 50, 21);
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0], QPoint(61, 3));
    EXPECT_EQ(points[1], QPoint(58, 22));
}
