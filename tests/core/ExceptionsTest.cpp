#include "vadilanguage/core/Exceptions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "vadilanguage/core/SysUtils.h"

namespace VadiLanguage {
namespace {

using namespace std::string_literals;

// A message quotes outside text, which may hold NUL bytes; what() is a C string and cannot.
TEST(ExceptionTest, KeepsEveryByteOfItsMessage) {
  try {
    StrToInt("1\0"s);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& error) {
    const Exception copy = error;
    EXPECT_EQ(error.Message(), "'1\0' is not a valid integer value"s);
    EXPECT_EQ(copy.Message(), error.Message());
    EXPECT_STREQ(error.what(), "'1");
    EXPECT_EQ(ExceptionMessage(error), error.Message());
  }
}

TEST(ExceptionTest, MessageOfAForeignExceptionIsItsWhat) {
  EXPECT_EQ(ExceptionMessage(std::runtime_error("disk full")), "disk full");
}

}  // namespace
}  // namespace VadiLanguage
