// The settings dialog offscreen: filled from the options record, written back on OK (with the
// time display following the minimal duration), and leaving the record alone on cancel.
#include "frmoptions.h"

#include "DiscReader.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Drives the settings dialog through its child widgets, found by object name, and compares the
// options record before and after. Record supplies the starting values that both tests rely on.
// The first test builds the form directly and reads its labels; the second goes through
// ExecuteOptions, with a callback that moves the controls, clicks a button and returns the dialog
// result. Cancel runs before OK on the same record, so the second call also starts from unchanged
// values.
TRecDiscOptions Record()
{
    TRecDiscOptions options;
    options.MinRecognitionDifference = 15;
    options.Brightness = -250;
    options.MinActionDuration = 3;
    options.TimeDisplay = 0;
    return options;
}

} // namespace

TEST(DiscOptions, ValueLabelsShowTheRecordAtOnce)
{
    const TRecDiscOptions options = Record();
    TfrmOptions form(options);
    // The labels are read straight after construction, before any slider has been moved, so the
    // constructor itself must fill them in.
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lblMinDiffVal"))->text(),
              QStringLiteral("(15)"));
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lblBrightness"))->text(),
              QStringLiteral("(-250)"));
    // Record doesn't set the contrast, so this 0 is the record's own initial value.
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lblContrast"))->text(),
              QStringLiteral("(0)"));
    // The slider's signal reaches the label during setValue, and the new text can be read without
    // running an event loop.
    form.findChild<QSlider *>(QStringLiteral("tbContrast"))->setValue(400);
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lblContrast"))->text(),
              QStringLiteral("(400)"));
    // The captions beside the value labels.
    const struct
    {
        const char *name, *text;
    } captions[] = {{"lblMinDiff", "minimaler Erkennungsunterschied"},
                    {"lblContrastCaption", "Kontrast"}};
    for (const auto &c : captions) {
        auto *label = form.findChild<QLabel *>(QLatin1String(c.name));
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->text().toStdString(), c.text);
    }
}

TEST(DiscOptions, OkWritesBackAndCancelLeavesTheRecord)
{
    const TRecDiscOptions before = Record();
    TRecDiscOptions options = before;
    const bool cancelled = ExecuteOptions(options, nullptr, [](TfrmOptions &form) {
        // Both values differ from the record (-250 and 3), so there is something for Cancel to
        // discard.
        form.findChild<QSlider *>(QStringLiteral("tbBrightness"))->setValue(700);
        form.findChild<QSpinBox *>(QStringLiteral("udMinActionDuration"))->setValue(0);
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("btnCancel")),
                          Qt::LeftButton);
        return form.result();
    });
    EXPECT_FALSE(cancelled);
    // Comparing the raw bytes covers every field of the record, including those this test never
    // names.
    EXPECT_EQ(std::memcmp(&options, &before, sizeof options), 0);

    const bool accepted = ExecuteOptions(options, nullptr, [](TfrmOptions &form) {
        form.findChild<QSlider *>(QStringLiteral("tbBrightness"))->setValue(700);
        form.findChild<QSpinBox *>(QStringLiteral("udMinActionDuration"))->setValue(0);
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
        return form.result();
    });
    EXPECT_TRUE(accepted);
    // The slider and the duration box reach the record only through OK.
    EXPECT_EQ(options.Brightness, 700);
    EXPECT_EQ(options.MinActionDuration, 0);
    // TimeDisplay was 0 and no control for it was touched; it follows from the minimal duration,
    // which went from 3 to 0.
    EXPECT_EQ(options.TimeDisplay, 1); // seconds shown
    // A value nobody changed must pass through the dialog and come back the same.
    EXPECT_EQ(options.MinRecognitionDifference, 15);
}
