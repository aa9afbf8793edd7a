#include "ThreadProgressBar_steps.h"

#include <gtest/gtest.h>

TEST(AnimationSteps, GrowsShrinksAndGrowsBackWithoutASegment)
{
    AnimationSteps bar(100, 4, 0); // 25 pixels a step
    EXPECT_EQ(bar.StepWidth(), 25);
    // (left, right, phase) after each step: grow to the right, shrink to the right, grow back
    // from the right, shrink to the left, and again.
    const int expected[][3] = {
        {0, 25, 0},   {0, 50, 0},    {0, 75, 0},   {0, 100, 1},  {25, 100, 1}, {50, 100, 1},
        {75, 100, 1}, {100, 100, 2}, {75, 100, 2}, {50, 100, 2}, {25, 100, 2}, {0, 100, 3},
        {0, 75, 3},   {0, 50, 3},    {0, 25, 3},   {0, 0, 0},    {0, 25, 0},
    };
    int i = 0;
    for (const auto &e : expected) {
        SCOPED_TRACE(i++);
        bar.Step();
        EXPECT_EQ(bar.Left(), e[0]);
        EXPECT_EQ(bar.Right(), e[1]);
        EXPECT_EQ(bar.Phase(), e[2]);
    }
}

TEST(AnimationSteps, MovesASegmentBackAndForth)
{
    AnimationSteps bar(100, 10, 20); // 10 pixels a step, a block of 20
    EXPECT_EQ(bar.SegmentLength(), 20);
    EXPECT_EQ(bar.Phase(), 5);
    bar.Step(); // from the left end it turns at once
    EXPECT_EQ(bar.Phase(), 4);
    EXPECT_EQ(bar.Left(), 0);
    int steps = 0;
    while (bar.Phase() == 4 && steps < 100) {
        bar.Step();
        ++steps;
        if (bar.Phase() == 4)
            EXPECT_EQ(bar.Right() - bar.Left(), 20);
    }
    // The right edge stops at the width; the block turns and keeps its length going back.
    EXPECT_EQ(bar.Right(), 100);
    EXPECT_EQ(bar.Phase(), 5);
    EXPECT_LT(steps, 100);
    bar.Step();
    EXPECT_EQ(bar.Right() - bar.Left(), 20);
    EXPECT_LT(bar.Right(), 100);
}

TEST(AnimationSteps, NarrowRectanglesAndOversizedSegments)
{
    const struct
    {
        const char *why;
        int width, steps, percent, step, segment;
    } cases[] = {
        {"narrower than the steps: one pixel a step", 50, 250, 0, 1, 0},
        {"segment above 100 % is the full width", 80, 8, 150, 10, 80},
        {"no steps given", 30, 0, 10, 30, 3},
        {"empty rectangle", 0, 10, 10, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        AnimationSteps bar(c.width, c.steps, c.percent);
        EXPECT_EQ(bar.StepWidth(), c.step);
        EXPECT_EQ(bar.SegmentLength(), c.segment);
        for (int i = 0; i < 1000; ++i) {
            bar.Step();
            ASSERT_LE(bar.Right(), c.width);
            ASSERT_GE(bar.Left(), -c.width - 1);
        }
    }
}

TEST(SkinName, ByNumber)
{
    const struct
    {
        int number;
        const char *name;
    } cases[] = {
        {-1, ""},
        {0, ""},
        {1, "Beijing (internal)"},
        {2, "Office2007 Blue (internal)"},
        {3, "LikeOperaStyle (internal)"},
        {4, "Vista (internal)"},
        {5, "Wood (internal)"},
        {6, "XPLuna (internal)"},
        {7, "XPSilver (internal)"},
        {9, "Vista (internal)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(SkinName(c.number), QString::fromUtf8(c.name));
    }
}
