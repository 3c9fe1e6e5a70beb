#pragma once

#include <QKeySequence>

namespace VadiLanguage {

class TInContextEditor;
class TVadiLanguage;
class WidgetTranslator;

// The environment variable that turns the translation mode on for every translator of a program
// that links the editor (VadiLanguage::Editor), without a change to its code: set to 1. Off when
// unset, empty or 0. A program that does not link the editor has no such mode at all.
inline constexpr const char* InContextEditingVariable = "VADILANGUAGE_TRANSLATE";

// Turns the translation mode on for the translator, once (a second call gives the first mode): the
// shortcut toggles picking, and a picked control's texts open in the editor. Best called before the
// first file is applied: the editor shows a text's designed value only when it saw the translator
// write it. The mode goes with the translator. Needs a QApplication.
TInContextEditor& EnableInContextEditing(TVadiLanguage& translator,
                                         const QKeySequence& shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
TInContextEditor& enableInContextEditing(WidgetTranslator& translator,
                                         const QKeySequence& shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));

// The mode of the translator, when it is on; null otherwise.
TInContextEditor* InContextEditorOf(const TVadiLanguage& translator);
TInContextEditor* inContextEditorOf(const WidgetTranslator& translator);

// Whether the environment asks for the mode (InContextEditingVariable).
bool InContextEditingRequested();

}  // namespace VadiLanguage
