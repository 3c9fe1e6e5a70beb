#pragma once

// What the visual tests share: the Qt application they run in, property writes by path as a stored
// form or a language file makes them, and a way to answer modal dialogs from the test itself.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vadilanguage/core/Component.h"
#include "vadilanguage/core/TypeInfo.h"

namespace VadiLanguage::test {

// The object and property a dotted path below instance names ("Font.Height"); fails the test when
// there is none.
struct TPropertyAt {
  TObject* Instance;
  const TPropInfo* Prop;
};
TPropertyAt PropertyAt(TObject& instance, std::string_view path);

// Writes through the property table, as the translator does: numbers to integer properties,
// texts to text properties, lines to list properties through a temporary TStringList.
void WriteOrdinal(TObject& instance, std::string_view path, int64_t value);
void WriteString(TObject& instance, std::string_view path, const std::string& value);
void WriteLines(TObject& instance, std::string_view path, const std::vector<std::string>& lines);
// Writes a stored form's text for an enumeration, a set, an identifier (clRed) or a component
// reference; referrer is the component the path starts at.
void WriteValue(TComponent& referrer, std::string_view path, std::string_view text);
int64_t ReadOrdinal(TObject& instance, std::string_view path);

// Calls answer with the modal dialog once one is open, from inside the dialog's own event loop;
// answer must close it. Fails the test when none opened by the time the guard is destroyed.
class TModalAnswer {
 public:
  explicit TModalAnswer(std::function<void(QWidget& dialog)> answer);
  ~TModalAnswer();
  TModalAnswer(const TModalAnswer&) = delete;
  TModalAnswer& operator=(const TModalAnswer&) = delete;

  bool Answered() const { return FAnswered; }

 private:
  std::function<void(QWidget&)> FAnswer;
  QTimer FTimer;
  bool FAnswered = false;
};

// Image files made for a test, in a folder that goes with the object: Masked is 16 x 16 with a
// transparent top-left corner, Large 32 x 32 and opaque red, Missing names no file.
class TImageFiles {
 public:
  TImageFiles();
  ~TImageFiles();
  std::string Masked;
  std::string Large;
  std::string Missing;

 private:
  std::string FFolder;
};

// Lets posted events run, without waiting for any.
void ProcessEvents();

}  // namespace VadiLanguage::test
