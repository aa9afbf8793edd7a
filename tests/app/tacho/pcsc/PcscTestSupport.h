#pragma once

#include "TestSupport.h"

#include <gtest/gtest.h>

/** Skips a test without the virtual reader, but fails it under CI. */
#define REQUIRE_VIRTUAL_READER(reader)                                                             \
    do {                                                                                           \
        if (!(reader).Configured()) {                                                              \
            if (TestSupport::InCi())                                                               \
                FAIL() << "DROVANA_TEST_PCSC is not set, but CI needs the virtual reader";         \
            GTEST_SKIP() << "DROVANA_TEST_PCSC is not set";                                        \
        }                                                                                          \
    } while (false)
