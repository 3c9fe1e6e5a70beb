#include "vadilanguage/editor/InContextEditing.h"

#include <QApplication>
#include <cstdlib>
#include <cstring>

#include "vadilanguage/core/Component.h"
#include "vadilanguage/editor/ComponentTranslator.h"
#include "vadilanguage/editor/InContextEditor.h"
#include "vadilanguage/editor/WidgetTranslatorSubject.h"
#include "vadilanguage/qt/WidgetTranslator.h"

namespace VadiLanguage {

namespace {

// Keeps a TVadiLanguage's mode for as long as the translator lives: an unnamed component it owns,
// which no path of a file can reach.
class TEditorHolder : public TComponent {
 public:
  TEditorHolder(TVadiLanguage& translator, const QKeySequence& shortcut)
      : TComponent(&translator), FEditor(std::make_unique<TComponentTranslator>(translator), shortcut) {}
  TInContextEditor& Editor() { return FEditor; }

 private:
  TInContextEditor FEditor;
};

TEditorHolder* HolderOf(const TVadiLanguage& translator) {
  for (TComponent* component : translator.ComponentList())
    if (auto* holder = dynamic_cast<TEditorHolder*>(component)) return holder;
  return nullptr;
}

}  // namespace

bool InContextEditingRequested() {
  const char* value = std::getenv(InContextEditingVariable);
  return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

TInContextEditor& EnableInContextEditing(TVadiLanguage& translator, const QKeySequence& shortcut) {
  if (TEditorHolder* holder = HolderOf(translator)) return holder->Editor();
  return (new TEditorHolder(translator, shortcut))->Editor();
}

TInContextEditor* InContextEditorOf(const TVadiLanguage& translator) {
  TEditorHolder* holder = HolderOf(translator);
  return holder == nullptr ? nullptr : &holder->Editor();
}

TInContextEditor& enableInContextEditing(WidgetTranslator& translator, const QKeySequence& shortcut) {
  if (TInContextEditor* editor = inContextEditorOf(translator)) return *editor;
  auto* editor = new TInContextEditor(std::make_unique<TWidgetTranslatorSubject>(translator), shortcut);
  editor->setParent(&translator);
  return *editor;
}

TInContextEditor* inContextEditorOf(const WidgetTranslator& translator) {
  return translator.findChild<TInContextEditor*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace VadiLanguage

// The editor's part that a program links whole (the target asks the linker for this symbol): when
// the environment asks for the mode, every translator made from then on gets it. A program that
// does not link the editor has neither this code nor the mode.
extern "C" const int VadiLanguageInContextEditorLinked = [] {
  using namespace VadiLanguage;
  if (InContextEditingRequested()) {
    TVadiLanguage::SetCreatedHook([](TVadiLanguage& translator) {
      if (qApp != nullptr) EnableInContextEditing(translator);
    });
    WidgetTranslator::setCreatedHook([](WidgetTranslator& translator) {
      if (qApp != nullptr) enableInContextEditing(translator);
    });
  }
  return 0;
}();
