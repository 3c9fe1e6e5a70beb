/*
 * Gives the editor the translatable texts of a running program's components and writes trial
 * values into them. Qt objects are matched to components by walking the ownership tree down from
 * Application; a component's texts come from its registered properties, each with an entry path
 * that is resolved again whenever it is used. Writes go through FTranslator, whose kept designed
 * values tell what a text was before a language file changed it. Free texts arrive by callback and
 * collect in FFreeTexts. The constructor turns on both the keeping and the callback, and the
 * destructor turns them off.
 */
#include "vadilanguage/editor/ComponentTranslator.h"

#include <QAction>
#include <QWidget>
#include <algorithm>

#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/PropertyText.h"
#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/translator/EntryPath.h"
#include "vadilanguage/visual/Control.h"
#include "vadilanguage/visual/Form.h"
#include "vadilanguage/visual/FormTexts.h"
#include "vadilanguage/visual/MenuItem.h"

namespace VadiLanguage {

namespace {

// Whether a language file's entry for the property is a text a translator translates, as its class
// registered it: captions, hints, texts, the lines of lists.
bool IsTextProperty(const TPropInfo& property) { return property.Category == pcText && IsWritable(property); }

// Searches depth first and returns the first match; root itself is not tested. The object must be
// the very widget or action of the component, so a widget nested inside a control's widget gives
// null.
TComponent* FindComponent(TComponent& root, const QObject& object) {
  for (TComponent* component : root.ComponentList()) {
    if (const auto* control = dynamic_cast<const TControl*>(component); control != nullptr && control->Widget() == &object)
      return component;
    if (const auto* item = dynamic_cast<const TMenuItem*>(component); item != nullptr && item->Action() == &object)
      return component;
    if (TComponent* found = FindComponent(*component, object)) return found;
  }
  return nullptr;
}

// Whether a path reaches the component: it and each of its owners below the application has a name.
bool Reachable(const TComponent& component) {
  // The application ends the walk unchecked, so its own name does not matter.
  for (const TComponent* at = &component; at != nullptr && at != Application; at = at->Owner())
    if (at->Name().empty()) return false;
  return true;
}

}  // namespace

// The translator is held by reference and asked for its state in the destructor, so it must still
// exist then.
TComponentTranslator::TComponentTranslator(TVadiLanguage& translator) : FTranslator(translator) {
  FTranslator.SetKeepDesigned(true);
  FTranslator.SetFreeTextListener(this);
}

TComponentTranslator::~TComponentTranslator() {
  // A translator being freed frees its components after its own fields.
  if (FTranslator.ComponentState().Contains(csDestroying)) return;
  // Without this the translator would go on calling a listener that no longer exists.
  FTranslator.SetFreeTextListener(nullptr);
  FTranslator.SetKeepDesigned(false);
}

std::string TComponentTranslator::ResourceFile() const {
  // A file that wrote ResourceFile left its designed value kept, as it does for every property.
  const TPropInfo* property = GetPropInfo(FTranslator, "ResourceFile");
  // The sign is that a designed value was kept, not what the value is: a file that set
  // ResourceFile to the same name is refused too.
  if (property != nullptr && FTranslator.KeptDesignedText(FTranslator, *property))
    throw EFileError(FTranslator.ResourceFile(), 0,
                     "a language file named this file (it set " + ComponentPath(FTranslator) +
                         ".ResourceFile): the editor writes only a file the program applies itself");
  return FTranslator.ResourceFile();
}

TComponent* TComponentTranslator::ComponentOf(const QObject& object) { return FindComponent(*Application, object); }

// An object with no component gives an empty list, on which TEditorModel::Pick returns false and
// keeps its earlier choice.
std::vector<TEditorText> TComponentTranslator::TextsOf(const QObject& object) const {
  const TComponent* component = ComponentOf(object);
  return component == nullptr ? std::vector<TEditorText>() : TextsOf(*component);
}

std::vector<TEditorText> TComponentTranslator::TextsOf(const TComponent& component) const {
  std::vector<TEditorText> texts;
  if (!Reachable(component)) return texts;
  const std::string path = ComponentPath(component);
  // Holds views, so the registered names must outlive the loop over each class's properties.
  std::vector<std::string_view> seen;
  // Goes from the component's own class up through its parents, so the properties of the derived
  // class come first. When both register Caption as a text, the parent's is skipped.
  for (const TClassInfo* info = &component.ClassType(); info != nullptr; info = info->Parent) {
    if (info->Properties == nullptr) continue;
    for (const TPropInfo& property : info->Properties()) {
      // The most derived class's property of a name is the one a file's entry reaches.
      if (!IsTextProperty(property) ||
          std::any_of(seen.begin(), seen.end(), [&](std::string_view name) { return SameText(name, property.Name); }))
        continue;
      seen.push_back(property.Name);
      const std::string name(property.Name);
      // The third field stays without a value until a file or a preview has written the property;
      // the fourth is read now, and is what Restore later puts back.
      texts.push_back({path + "." + name, name, FTranslator.KeptDesignedText(component, property),
                       TVadiLanguage::ReadPropertyText(&component, name)});
    }
  }
  return texts;
}

void TComponentTranslator::Preview(const TEditorText& text, const std::string& value) { FTranslator.ApplyEntry(text.Path, value); }

// The text carries a path and no pointer, so a component freed since it was listed is simply not
// found and nothing is written. TEditorModel::Save sets Shown to the saved value, so restoring
// after a save puts back that value.
void TComponentTranslator::Restore(const TEditorText& text) {
  const TEntryTarget target = ResolveEntryPath(*Application, text.Path);
  if (target.Component != nullptr) FTranslator.WritePropertyValue(target.Component, text.Property, text.Shown);
}

// Takes the name from the translator directly, without the refusal in ResourceFile() above;
// TEditorModel::Save has asked that one before it writes and calls this.
void TComponentTranslator::ApplyAgain() { FTranslator.ApplyLanguageFile(FTranslator.ResourceFile()); }

// The context is passed without a template: CheckEntry adds one when designed is known.
std::vector<std::string> TComponentTranslator::Check(const std::string& section, const std::string& key,
                                                     const std::string& value, const std::optional<std::string>& designed) {
  // Against the running program's forms, as lngtool check checks a file against the forms it loads.
  return CheckEntry(FTranslator.ResourceFile(), section, key, value, designed, TCheckContext{.Translator = &FTranslator});
}

std::vector<TFreeTextRead> TComponentTranslator::FreeTexts() const { return FFreeTexts.Reads(); }

std::vector<QWidget*> TComponentTranslator::Windows() const {
  std::vector<QWidget*> windows;
  // Looks only at components the application owns directly, as ShownTextsOf does, so each window
  // listed here can be found again there. A form without a widget is left out.
  for (TComponent* component : Application->ComponentList())
    if (auto* form = dynamic_cast<TForm*>(component); form != nullptr && form->Widget() != nullptr) windows.push_back(form->Widget());
  return windows;
}

TWindowTexts TComponentTranslator::ShownTextsOf(QWidget& window, std::vector<QWidget*>& pictures) const {
  for (TComponent* component : Application->ComponentList())
    if (auto* form = dynamic_cast<TForm*>(component); form != nullptr && form->Widget() == &window) {
      pictures = PictureWidgets(*form);
      return ShownTexts(*form);
    }
  // For a window that is no form of the application, pictures is emptied too, so the caller never
  // keeps those of an earlier call.
  pictures.clear();
  return {};
}

std::optional<std::string> TComponentTranslator::DesignedOf(const std::string& path) const {
  const TEntryTarget target = ResolveEntryPath(*Application, path);
  if (target.Component == nullptr) return std::nullopt;
  const TPropInfo* property = GetPropInfo(*target.Component, target.PropertyName);
  if (property == nullptr || !IsTextProperty(*property)) return std::nullopt;
  // Tests whether a value was kept, not whether it is empty: a property designed as "" returns ""
  // here and not the translation shown now. With Open designed and a translation written over it,
  // the result is Open.
  if (std::optional<std::string> kept = FTranslator.KeptDesignedText(*target.Component, *property)) return kept;
  return TVadiLanguage::ReadPropertyText(target.Component, std::string(property->Name));
}

void TComponentTranslator::FreeTextRead(const std::string& Ident, const int64_t* Count,
                                        const std::string& Default, const std::string& Text,
                                        std::span<const TMessageArg> Args) {
  // The count is copied out of the pointer, and null becomes no value, so a count of 0 stays
  // distinct from a text without one. The language code is the one in force at the moment of the
  // read.
  FFreeTexts.Add(Ident, Count == nullptr ? std::nullopt : std::optional<int64_t>(*Count), Default, Text,
                 TFreeTextLog::ArgumentTexts(Args), FTranslator.LanguageCode());
}

}  // namespace VadiLanguage
