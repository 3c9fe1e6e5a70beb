#pragma once

// What the visual classes share on the Qt side: text (from qtstrings) and colour conversion, fonts,
// cursors, and the guard around every event handler that Qt calls. Only the visual classes' sources
// include this.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "vadilanguage/core/Application.h"
#include "vadilanguage/qtstrings/QtStrings.h"
#include "vadilanguage/visual/GraphicsTypes.h"

class QWidget;

namespace VadiLanguage {

class TFont;

// A colour of its own or a system colour, looked up in palette; clNone is transparent.
QColor ToQColor(TColor color, const QPalette& palette);
// The family, pixel size, style and pitch of font; a family that is not installed falls back to
// an installed one of the same kind.
QFont ToQFont(const TFont& font);
// The family a font name is shown in on this system.
QString FamilyFor(const QString& name);

void ApplyCursor(QWidget& widget, TCursor cursor);
// The widget's font, and its text colours from the font's colour. With inherit, a widget whose
// parent's font and colours show the same keeps the parent's (Qt then holds one font and one
// palette for them all, rather than a copy for every widget); only a control that follows its
// parent's font and colour, and so hears of every change of them, may inherit.
void ApplyFont(QWidget& widget, const TFont& font, bool inherit = false);
// Fills the widget's background in role with color, or lets its parent show through for
// clDefault or when ownColor is false; inherit as for ApplyFont.
void ApplyBackground(QWidget& widget, QPalette::ColorRole role, TColor color, bool ownColor, bool inherit = false);


int ScreenPixelsPerInch();

// Refuses to build a widget before there is a Qt application object, which Qt would end the
// program for.
void RequireGuiApplication(std::string_view className);
// The same, and the parent a control's widget is made in until the control is placed: a hidden
// widget that is never shown. A widget made without a parent would be a window until placed, and a
// window keeps data of its own (about 350 bytes) after it becomes a child.
QWidget* UnplacedParent(std::string_view className);

// Holds a flag up for the length of a scope, also when an exception passes.
class TFlagScope {
 public:
  explicit TFlagScope(bool& flag) : FFlag(flag) { FFlag = true; }
  ~TFlagScope() { FFlag = false; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& FFlag;
};

// Runs an event handler for Qt: an exception that leaves it goes to the application's default
// handling and never into Qt, which cannot pass exceptions on.
template <class F>
void GuardedCall(F&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    Application->HandleException(error);
  } catch (...) {
    Application->HandleException(std::runtime_error("An exception of an unknown type was raised"));
  }
}

}  // namespace VadiLanguage
