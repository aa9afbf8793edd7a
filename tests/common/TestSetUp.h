#pragma once

#include <gtest/gtest.h>

#include <utility>

/**
 * A step the whole test program needs once before its first test, such as an area's
 * registrations: GoogleTest runs it as a global environment.
 *     const auto *const setUp = AddTestSetUp([] { registerReports(); });
 */
template <typename Step>::testing::Environment *AddTestSetUp(Step step)
{
    class StepEnvironment final : public ::testing::Environment
    {
    public:
        explicit StepEnvironment(Step s) : m_step(std::move(s)) {}
        void SetUp() override { m_step(); }

    private:
        Step m_step;
    };
    return ::testing::AddGlobalTestEnvironment(new StepEnvironment(std::move(step)));
}
