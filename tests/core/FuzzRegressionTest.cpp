#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/PropertyText.h"
#include "vadilanguage/core/TypeInfo.h"

namespace VadiLanguage {
namespace {

// Texts the fuzz targets in fuzz/ found handled wrongly, and their neighbours.

TEST(FuzzRegressionTest, NumbersTooSmallForADoubleReadAsZero) {
  struct Row {
    std::string text;
    double expected;
  };
  const Row rows[] = {
      {"214e-83648", 0.0},  // found by conversion_fuzz
      {"1e-400", 0.0},
      {"-1e-400", -0.0},
      {"+.5e-400", 0.0},
      {"0." + std::string(400, '0') + "1", 0.0},
      {"2e-324", 0.0},  // below half the smallest subnormal
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const double value = FloatFromText(TypeInfoDouble, row.text);
    EXPECT_EQ(value, row.expected);
    EXPECT_EQ(std::signbit(value), std::signbit(row.expected));
  }
}

TEST(FuzzRegressionTest, NumbersTooLargeForADoubleStayRefused) {
  for (const std::string& text : {std::string("1e400"), std::string("-1e400"), "1" + std::string(400, '0')}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(FloatFromText(TypeInfoDouble, text), EConvertError);
  }
}

}  // namespace
}  // namespace VadiLanguage
