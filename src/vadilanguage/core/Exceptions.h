#pragma once

#include <exception>
#include <memory>
#include <string>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

// The root of the class library's exceptions. Message() is the text shown to the user, kept whole:
// a message may quote outside text that holds NUL bytes. what() gives the same text to code that
// knows only std::exception, and a C string ends at the first NUL.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : FMessage(std::make_shared<const std::string>(std::move(message))) {}
  const std::string& Message() const { return *FMessage; }
  const char* what() const noexcept override { return FMessage->c_str(); }

 private:
  // Shared, so that copying an exception, as throwing may, never throws.
  std::shared_ptr<const std::string> FMessage;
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

// The whole message of any exception: Message() of the class library's own, what() of the others.
inline std::string ExceptionMessage(const std::exception& error) {
  if (const auto* own = dynamic_cast<const Exception*>(&error)) return own->Message();
  return error.what();
}

}  // namespace VadiLanguage
