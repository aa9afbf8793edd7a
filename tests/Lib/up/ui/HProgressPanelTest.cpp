/*
 * Checks how THProgressPanel turns its two values and a Delphi-style format into the text of an
 * attached control. The format is stored in any case, while the control changes only if the format
 * fits two integers.
 */
#include "HProgressPanel.h"

#include <QLabel>

#include <gtest/gtest.h>

TEST(THProgressPanel, FormatTextWithAndWithoutControl)
{
    THProgressPanel panel;
    EXPECT_EQ(QString::fromLatin1(panel.metaObject()->className()).toUpper(),
              QStringLiteral("THPROGRESSPANEL"));
    panel.SetValues(3, 10);
    panel.SetFormatText(QStringLiteral("%d von %d"));
    EXPECT_EQ(panel.GetFormatText(), QStringLiteral("%d von %d"));
    EXPECT_EQ(panel.property("FormatText").toString(), QStringLiteral("%d von %d"));

    QLabel label;
    // Attaching the control writes the text at once, from the values and format set before.
    panel.SetControl(&label);
    EXPECT_EQ(label.text(), QStringLiteral("3 von 10"));
    label.setText(QStringLiteral("changed"));
    panel.SetFormatText(QStringLiteral("%d von %d")); // the same text rewrites the control
    EXPECT_EQ(label.text(), QStringLiteral("3 von 10"));

    // Surplus values are ignored, "%1:d" picks a value by its index from 0, a width pads with
    // blanks, and a precision pads with zeros, so "%.3d" turns 3 into "003".
    const struct
    {
        const char *format;
        const char *shown;
    } cases[] = {{"Datei %d", "Datei 3"},
                 {"ohne Werte", "ohne Werte"},
                 {"%1:d %0:d", "10 3"},
                 {"%5d|%-4d|", "    3|10  |"},
                 {"%.3d %%", "003 %"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        panel.SetFormatText(QString::fromUtf8(c.format));
        EXPECT_EQ(label.text(), QString::fromUtf8(c.shown));
    }
    // A format that does not fit two integers keeps the control's text and stays stored.
    for (const char *bad : {"%s", "%d %d %d", "%f", "%"}) {
        SCOPED_TRACE(bad);
        label.setText(QStringLiteral("before"));
        panel.SetFormatText(QString::fromUtf8(bad));
        EXPECT_EQ(label.text(), QStringLiteral("before"));
        EXPECT_EQ(panel.GetFormatText(), QString::fromUtf8(bad));
        EXPECT_FALSE(panel.UpdateText());
    }
}
