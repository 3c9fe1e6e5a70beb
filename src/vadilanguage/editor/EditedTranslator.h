#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vadilanguage/core/ShownTexts.h"
#include "vadilanguage/tooling/LanguageCheck.h"

class QObject;
class QWidget;

namespace VadiLanguage {

// One text of a control, as the editor shows it: its entry's path in [Translations], the property,
// the text it was designed with (none when no file wrote it while the mode was on: it shows it as
// designed, then) and what the control shows now.
struct TEditorText {
  std::string Path;
  std::string Property;
  std::optional<std::string> Designed;
  std::string Shown;
};

// A free text the program read while the mode was on: its Ident, the count of a plural text and
// the key of [Custom] that count reads (Ident[one], ...), the default, the text it got, and the
// arguments of the last call, as text.
struct TFreeTextRead {
  std::string Ident;
  std::optional<int64_t> Count;
  std::string Key;
  std::string Default;
  std::string Text;
  std::vector<std::string> Arguments;
};

// What lngtool check finds in the one entry key=value of section, whose designed text is designed
// when known (the template the check compares placeholders with), against the context given.
std::vector<std::string> CheckEntry(const std::string& fileName, const std::string& section, const std::string& key,
                                    const std::string& value, const std::optional<std::string>& designed,
                                    TCheckContext context);

// What the editor needs of one translator and of the objects it writes into, whichever kind it is:
// TVadiLanguage with the class library's controls, or WidgetTranslator with a plain Qt program's
// widgets. Controls are told by their Qt objects, widgets or the actions of menus and tool bars,
// which is what a click reaches.
class TEditedTranslator {
 public:
  virtual ~TEditedTranslator() = default;

  // The language file applied: the only file the editor writes. Empty when none is applied; an
  // EFileError when a language file named it (an entry that set the translator's ResourceFile):
  // the editor writes only a file the program itself chose, never a path a file's contents give.
  virtual std::string ResourceFile() const = 0;
  // The texts the object shows that a language file names, in the order of its class's
  // properties; empty when it has none (an object that is no control of the translator's, or one
  // without a name a path can take). Only the object's own: a click on a widget inside a control
  // picks the control by asking its parents in turn.
  virtual std::vector<TEditorText> TextsOf(const QObject& object) const = 0;
  // Writes value as an entry of the file would be written, through the translator.
  virtual void Preview(const TEditorText& text, const std::string& value) = 0;
  // Puts back the text the control showed, without the events of an entry.
  virtual void Restore(const TEditorText& text) = 0;
  // Applies ResourceFile again, so that every control of the key shows what it says now.
  virtual void ApplyAgain() = 0;
  // What check finds in the entry key=value of section (Translations or Custom), whose designed
  // text is designed when known: refused values, placeholders the designed text has and the
  // translation lacks, and the like; empty when nothing.
  virtual std::vector<std::string> Check(const std::string& section, const std::string& key, const std::string& value,
                                         const std::optional<std::string>& designed) = 0;
  // The free texts read since the mode went on, the last read of each key first.
  virtual std::vector<TFreeTextRead> FreeTexts() const = 0;
  // The windows whose controls can be picked.
  virtual std::vector<QWidget*> Windows() const = 0;
  // Every text one of Windows() shows now, as the fit check measures it, and the widgets of its
  // pictures (the window, then its menus) in the order of TWindowTexts::Pictures.
  virtual TWindowTexts ShownTextsOf(QWidget& window, std::vector<QWidget*>& pictures) const = 0;
  // The designed text of the entry path: what the control showed before a file wrote it (what it
  // shows now, when none did); none when the path reaches no text.
  virtual std::optional<std::string> DesignedOf(const std::string& path) const = 0;
};

}  // namespace VadiLanguage
