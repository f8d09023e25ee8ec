#pragma once
// One rectangle against another, side by side, with the case named in each failure.

#include "engine/core/Vector.h"

#include <gtest/gtest.h>

#include <string>

namespace spire::testing {

inline void ExpectRect(Rect actual, Rect expected, const std::string& what, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.width, expected.width, tolerance) << what;
  EXPECT_NEAR(actual.height, expected.height, tolerance) << what;
}

}  // namespace spire::testing
