#pragma once

#include <stdexcept>
#include <string>

namespace rad {

// The root of the class library's exceptions; what() is the message shown to the user.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// A text that cannot be converted to the value asked for, or an object that cannot take another.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A component name that is not a valid identifier or is already taken.
class EComponentError : public Exception {
 public:
  using Exception::Exception;
};

// A property write that the property system cannot carry out (wrong kind, no such property).
class EPropertyError : public Exception {
 public:
  using Exception::Exception;
};

// An index outside a list.
class EListError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace rad
