#pragma once
// A fresh runtime for every test: virtual clock at 0 ms and 30 ticks a
// second, no timers, tweens or tick calls left from an earlier test.
#include <gtest/gtest.h>

#include "platform/runtime.h"

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::resetForTest(); }
  void TearDown() override { platform::resetForTest(); }
};
