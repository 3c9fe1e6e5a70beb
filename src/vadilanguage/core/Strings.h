#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vadilanguage/core/Event.h"
#include "vadilanguage/core/Persistent.h"

namespace VadiLanguage {

// A list of lines of text. Lines of the form name=value can be read and written by name: the name
// is the text before the first '=', compared without regard to ASCII letter case.
class TStrings : public TPersistent {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  virtual int Count() const = 0;
  virtual const std::string& Strings(int index) const = 0;
  virtual void SetStrings(int index, const std::string& line) = 0;
  virtual void Insert(int index, const std::string& line) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;

  int Add(const std::string& line);
  // Appends many lines with one change.
  virtual void AddLines(std::vector<std::string> lines);
  int IndexOf(std::string_view line) const;

  // The text before the first '='; empty for a line without one.
  std::string Names(int index) const;
  // The text after the first '='; empty for a line without one.
  std::string ValueFromIndex(int index) const;
  int IndexOfName(std::string_view name) const;
  std::string Values(std::string_view name) const;
  // Rewrites the line of an existing name in place, name and value (so it takes the new spelling),
  // appends a new name, and deletes the line of the name when value is empty.
  void SetValues(std::string_view name, std::string_view value);

  // Every line followed by a line feed.
  std::string Text() const;
  // Cuts text into lines at LF, CR or CR LF; a line break at the end adds no empty line.
  void SetText(std::string_view text);

  // Takes the lines of any other list; refuses any other source with EConvertError.
  void Assign(const TPersistent& source) override;

  // Changes between BeginUpdate and the matching EndUpdate report one change at the end.
  void BeginUpdate();
  void EndUpdate();

 protected:
  // Called after every change, and once after a batch; lists that show their lines override it.
  virtual void Changed() {}
  bool Updating() const { return FUpdateCount > 0; }

 private:
  int FUpdateCount = 0;
};

// A list of lines kept in memory. OnChange is raised after each change.
class TStringList : public TStrings {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  int Count() const override { return static_cast<int>(FLines.size()); }
  const std::string& Strings(int index) const override;
  void SetStrings(int index, const std::string& line) override;
  void Insert(int index, const std::string& line) override;
  void Delete(int index) override;
  void Clear() override;

  void AddLines(std::vector<std::string> lines) override;

  TNotifyEvent OnChange;

 protected:
  void Changed() override;

 private:
  size_t Checked(int index, bool endAllowed) const;

  std::vector<std::string> FLines;
};

}  // namespace VadiLanguage
