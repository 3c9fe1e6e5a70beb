#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VadiLanguage {

// A rectangle in a picture of a window or a menu, in pixels from its top left corner.
struct TShownRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;

  bool Empty() const { return Width <= 0 || Height <= 0; }
  bool Intersects(const TShownRect& other) const {
    return !Empty() && !other.Empty() && Left < other.Left + other.Width && other.Left < Left + Width &&
           Top < other.Top + other.Height && other.Top < Top + Height;
  }
  bool operator==(const TShownRect&) const = default;
};

// One text a window shows, where it shows it, and whether it has the room: what the visual classes
// and the Qt bridge tell of their controls for the fit check, the pictures of the forms and the
// outlines of the controls. A text shown in several places (an action in a menu and on a tool bar)
// comes once for each.
struct TShownText {
  std::string Key{};        // the entry that writes it: frmMain.btnClick.Caption
  std::string Component{};  // the path of its control: frmMain.btnClick
  std::string Text{};       // as shown: the accelerator marks taken out; of a list, its widest line
  std::string What{};       // the kind of control, for messages: "button", "label", "tab"
  std::string Picture{};    // the picture it shows in: the window's name, or that of a menu's picture
  TShownRect Place{};       // where, within that picture
  int32_t Needed = 0;     // the width the text needs, the control's own margins included
  int32_t Available = -1; // the width the control gives it; -1 when it grows with its text
  // What a control that moved or grew since the window was designed now runs into (its parent's
  // edge, a neighbour), or a menu bar entry that falls off the bar; empty when nothing.
  std::string Problem{};
  // Why the text is not in the picture ("hidden", "zero size"); empty when it is.
  std::string NotShown{};
  std::string Font{};       // the family the text is drawn in
  std::string FontAsked{};  // the family the form names, when the machine lacks it; else empty

  bool Fits() const { return Available < 0 || Needed <= Available; }
};

// A picture of a window: the window itself, or one of its menus, by the name texts refer to it.
struct TShownPicture {
  std::string Name{};
  int32_t Width = 0;
  int32_t Height = 0;
  bool Menu = false;
};

// Every text one window shows, as it is now.
struct TWindowTexts {
  std::string Name{};      // frmMain, OrderWindow
  std::string TitleKey{};  // the entry of its title: frmMain.Caption
  std::string Title{};
  int32_t Width = 0;     // the size the window is laid out at: its designed size
  int32_t Height = 0;
  // The least size the window's layout needs for these texts; 0 for a window that is not laid
  // out (the class library's forms place their controls themselves).
  int32_t NeededWidth = 0;
  int32_t NeededHeight = 0;
  std::vector<TShownPicture> Pictures{};  // the window's first, then its menus'
  std::vector<TShownText> Texts{};
};

}  // namespace VadiLanguage
