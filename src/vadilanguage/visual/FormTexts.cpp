/*
 * Lists the texts of a form, each with its place in a picture of the window or of a popped-up
 * menu, and the layout problems of controls that moved or grew. TDesignedLayout records the bounds
 * of the controls at one moment; ShownTexts later walks the form and, given such a record, has
 * TLayoutProblems compare it with the present bounds. The texts of the controls come first, then
 * the menu bar's entries, then the menus. PictureWidgets walks the menus in the same order as
 * ShownTexts, so both must change together.
 */
#include "vadilanguage/visual/FormTexts.h"

#include <QAction>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/visual/Font.h"
#include "vadilanguage/visual/Form.h"
#include "vadilanguage/visual/MainMenu.h"
#include "vadilanguage/visual/MenuItem.h"
#include "vadilanguage/visual/ToolBar.h"
#include "vadilanguage/visual/ToolButton.h"
#include "vadilanguage/visual/internal/QtSupport.h"

namespace VadiLanguage {

namespace {

// Relative to the parent's client area, so only bounds of siblings can be compared with each
// other.
TShownRect BoundsOf(const TControl& control) {
  return {control.Left(), control.Top(), control.Width(), control.Height()};
}

TShownRect RectOf(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

// Why a control is not in the picture of its form; empty when it is.
std::string NotShownReason(const TControl& control) {
  // The walk stops at the form, whose own Visible does not count: a form not shown yet still has a
  // picture. The innermost hidden container is the one named.
  for (const TControl* at = &control; at != nullptr && dynamic_cast<const TForm*>(at) == nullptr; at = at->Parent())
    if (!at->Visible()) return at == &control ? "hidden" : "hidden with " + at->Name();
  if (control.Width() <= 0 || control.Height() <= 0) return "zero size";
  return {};
}

// Every control shown inside container, depth first in the order they were placed.
void CollectControls(const TWinControl& container, std::vector<const TControl*>& controls) {
  // A container comes before the controls inside it. Hidden controls are listed too;
  // NotShownReason tells them apart later.
  for (int i = 0; i < container.ControlCount(); ++i) {
    const TControl* control = container.Controls(i);
    controls.push_back(control);
    if (const auto* inner = dynamic_cast<const TWinControl*>(control)) CollectControls(*inner, controls);
  }
}

// The family the widget's text is drawn in, and the one asked for when the machine lacks it.
void SetFonts(TShownText& text, const QWidget& widget, const std::string& asked) {
  // QFontInfo names the family really used, while widget.font() holds only the one requested.
  text.Font = FromQString(QFontInfo(widget.font()).family());
  if (!asked.empty() && !SameText(asked, text.Font)) text.FontAsked = asked;
}

// What a control that moved or grew since it was designed runs into now: the edges of its parent's
// client area and the neighbours it did not overlap before.
class TLayoutProblems {
 public:
  // The whole form is examined here, once, and Of merely looks up the result; bounds changed
  // afterwards go unnoticed.
  TLayoutProblems(const TForm& form, const TDesignedLayout& designed) : FDesigned(designed) { Visit(form); }

  // What control runs into; empty when nothing.
  std::string Of(const TControl& control) const {
    const auto found = FProblems.find(&control);
    return found == FProblems.end() ? std::string() : found->second;
  }

 private:
  // Designed points into the record and is null for a control the record does not hold.
  struct TSibling {
    const TControl* Control;
    TShownRect Now;
    const TShownRect* Designed;
  };

  // Each parent's children are compared among themselves only, inner containers first. Controls
  // outside the picture are left out, so they neither report a problem nor count as a neighbour.
  void Visit(const TWinControl& parent) {
    std::vector<TSibling> siblings;
    for (int i = 0; i < parent.ControlCount(); ++i) {
      const TControl* control = parent.Controls(i);
      if (const auto* inner = dynamic_cast<const TWinControl*>(control)) Visit(*inner);
      if (NotShownReason(*control).empty()) siblings.push_back({control, BoundsOf(*control), FDesigned.Bounds(*control)});
    }
    // By left edge: a neighbour of a control starts before its right edge, and no earlier than the
    // widest sibling's width before its left edge.
    std::sort(siblings.begin(), siblings.end(), [](const TSibling& a, const TSibling& b) { return a.Now.Left < b.Now.Left; });
    // With a widest sibling of 100 and a control at Left 250, the search below starts at Left 150:
    // a sibling at 149 ends at 249 at the latest and cannot reach the control.
    int32_t widest = 0;
    for (const TSibling& sibling : siblings) widest = std::max(widest, sibling.Now.Width);
    for (const TSibling& sibling : siblings) {
      // A control that stayed where it was designed is not examined. When a neighbour grows onto
      // it, the neighbour carries the report.
      if (sibling.Designed == nullptr || *sibling.Designed == sibling.Now) continue;
      std::string problem = EdgeProblem(parent, sibling);
      const auto first = std::lower_bound(siblings.begin(), siblings.end(), sibling.Now.Left - widest,
                                          [](const TSibling& s, int32_t left) { return s.Now.Left < left; });
      // In order of left edges, the first sibling that starts at or past the control's right edge
      // ends the search.
      for (auto other = first; other != siblings.end() && other->Now.Left < sibling.Now.Left + sibling.Now.Width; ++other) {
        if (other->Control == sibling.Control || !other->Now.Intersects(sibling.Now)) continue;
        // An overlap that the design already had is not reported. A neighbour without designed
        // bounds has no such excuse and counts as new.
        if (other->Designed != nullptr && sibling.Designed->Intersects(*other->Designed)) continue;
        problem += (problem.empty() ? "" : "; ") + sibling.Control->Name() + " overlaps " + other->Control->Name();
        // One neighbour is enough: the leftmost that qualifies is named.
        break;
      }
      if (!problem.empty()) FProblems.emplace(sibling.Control, std::move(problem));
    }
  }

  // A control inside its parent's client area as designed that now reaches past one of its edges.
  static std::string EdgeProblem(const TWinControl& parent, const TSibling& sibling) {
    // An edge is reported only when the designed bounds kept within it. In a client area 300 wide,
    // a control designed at Left 200 with Width 80 ended at 280; grown to 120 it ends at 320 and
    // is reported. Both ends are measured against the parent's present client size.
    const TShownRect& now = sibling.Now;
    const TShownRect& was = *sibling.Designed;
    const std::string& name = sibling.Control->Name();
    const std::string& where = parent.Name();
    const int32_t right = parent.ClientWidth();
    const int32_t bottom = parent.ClientHeight();
    std::string problem;
    const auto add = [&](std::string text) { problem += (problem.empty() ? "" : "; ") + text; };
    if (now.Left + now.Width > right && was.Left + was.Width <= right)
      add(name + " ends at " + std::to_string(now.Left + now.Width) + " px, past the right edge of " + where + " at " +
          std::to_string(right) + " px");
    if (now.Left < 0 && was.Left >= 0)
      add(name + " starts at " + std::to_string(now.Left) + " px, before the left edge of " + where);
    if (now.Top + now.Height > bottom && was.Top + was.Height <= bottom)
      add(name + " ends at " + std::to_string(now.Top + now.Height) + " px, below the bottom edge of " + where + " at " +
          std::to_string(bottom) + " px");
    return problem;
  }

  const TDesignedLayout& FDesigned;
  std::unordered_map<const TControl*, std::string> FProblems;
};

// The texts of the items of a menu that holds items, in its own picture; its submenus get theirs.
void AddMenu(const TForm& form, const TMenuItem& holder, TWindowTexts& texts) {
  QMenu* menu = holder.Action()->menu();
  if (menu == nullptr) return;
  // The picture is the menu as it pops up: as large as its items need.
  menu->ensurePolished();
  // The menu may never have popped up. It is polished first because its size hint depends on the
  // style and font, and it is resized before the geometry of its items is asked for below.
  menu->resize(menu->sizeHint());
  // Each text of this menu repeats this name in Picture, which ties it to its entry in Pictures.
  const std::string picture = form.Name() + "." + holder.Name();
  texts.Pictures.push_back({picture, menu->width(), menu->height(), true});
  for (int i = 0; i < holder.Count(); ++i) {
    const TMenuItem& item = *holder.Items(i);
    if (item.IsLine()) continue;
    const std::string path = ComponentPath(item);
    TShownText text{.Key = path + ".Caption", .Component = path, .What = "menu item", .Picture = picture};
    text.Text = FromQString(WithoutAccelerators(ToQString(item.Caption())));
    if (!item.Visible()) text.NotShown = "hidden";
    else text.Place = RectOf(menu->actionGeometry(item.Action()));
    SetFonts(text, *menu, {});
    texts.Texts.push_back(text);
    // The hint goes out as a second text under its own key, with the place, picture and font of
    // the caption.
    if (!item.Hint().empty()) {
      text.Key = path + ".Hint";
      text.Text = item.Hint();
      texts.Texts.push_back(text);
    }
  }
  // Submenus follow only after all items of this menu, which gives the depth-first order that
  // PictureWidgets repeats.
  for (int i = 0; i < holder.Count(); ++i)
    if (holder.Items(i)->Count() > 0) AddMenu(form, *holder.Items(i), texts);
}

// The entries of the form's menu bar, in the window's picture; an entry that does not fit the bar
// goes into the bar's overflow, out of the picture.
void AddMenuBar(const TForm& form, TWindowTexts& texts) {
  if (form.Menu() == nullptr) return;
  const QMenuBar* bar = form.Menu()->MenuBar();
  const TMenuItem& root = *form.Menu()->Items();
  const bool shown = bar != nullptr && bar->parentWidget() == form.Widget();
  const int32_t needed = shown ? bar->sizeHint().width() : 0;
  // The width left for entries once the bar's overflow button takes its share.
  const int32_t room = shown ? bar->width() - bar->style()->pixelMetric(QStyle::PM_ToolBarExtensionExtent, nullptr, bar) : 0;
  for (int i = 0; i < root.Count(); ++i) {
    const TMenuItem& item = *root.Items(i);
    if (item.IsLine()) continue;
    const std::string path = ComponentPath(item);
    TShownText text{.Key = path + ".Caption", .Component = path, .What = "menu bar entry", .Picture = form.Name()};
    text.Text = FromQString(WithoutAccelerators(ToQString(item.Caption())));
    if (!shown) {
      text.NotShown = "not in a window";
    } else if (!item.Visible()) {
      text.NotShown = "hidden";
    } else {
      const QRect rect = bar->actionGeometry(item.Action());
      text.Needed = rect.width();
      // The button takes room only when the entries do not all fit. With a bar of 400 and a button
      // of 12, an entry ending at 395 is in the picture if the entries need 390, but in the
      // overflow if they need 450.
      if (needed > bar->width() && rect.x() + rect.width() > room) {
        text.NotShown = "in the overflow of the menu bar";
        text.Problem = "the entries of the menu bar need " + std::to_string(needed) + " px, the window has " +
                       std::to_string(bar->width()) + " px";
      } else {
        // The bar gives positions in its own coordinates; the picture is of the whole window.
        text.Place = RectOf(QRect(bar->mapTo(form.Widget(), rect.topLeft()), rect.size()));
      }
    }
    SetFonts(text, *bar, {});
    texts.Texts.push_back(text);
    if (!item.Hint().empty()) {
      text.Key = path + ".Hint";
      text.Text = item.Hint();
      // The lack of room is reported once, with the caption.
      text.Problem.clear();
      texts.Texts.push_back(text);
    }
  }
}

}  // namespace

// Make the record before the texts change, or there is nothing to compare with. Hidden controls
// are recorded too, so that one shown later can still be checked. The key is the control's
// address, so the record serves only this form, while its controls live.
TDesignedLayout::TDesignedLayout(const TForm& form) {
  std::vector<const TControl*> controls;
  CollectControls(form, controls);
  FBounds.reserve(controls.size());
  for (const TControl* control : controls) FBounds.emplace(control, BoundsOf(*control));
}

// The pointer leads into the record and is valid no longer than it.
const TShownRect* TDesignedLayout::Bounds(const TControl& control) const {
  const auto found = FBounds.find(&control);
  return found == FBounds.end() ? nullptr : &found->second;
}

// Without designed no control is checked for layout problems, but an overflowing menu bar is still
// reported.
TWindowTexts ShownTexts(const TForm& form, const TDesignedLayout* designed) {
  TWindowTexts texts;
  texts.Name = form.Name();
  texts.TitleKey = ComponentPath(form) + ".Caption";
  texts.Title = form.Caption();
  texts.Width = form.Widget()->width();
  texts.Height = form.Widget()->height();
  texts.Pictures.push_back({form.Name(), texts.Width, texts.Height, false});

  std::vector<const TControl*> controls;
  CollectControls(form, controls);
  const std::unique_ptr<TLayoutProblems> problems = designed != nullptr ? std::make_unique<TLayoutProblems>(form, *designed) : nullptr;
  std::vector<TControlText> own;
  for (const TControl* control : controls) {
    own.clear();
    control->AddShownTexts(own);
    if (own.empty()) continue;
    const std::string path = ComponentPath(*control);
    const std::string notShown = NotShownReason(*control);
    const QWidget* widget = control->Widget();
    // Mapped through all the containers to the window, unlike BoundsOf. A control outside the
    // picture gets an empty place.
    const TShownRect place = notShown.empty() ? RectOf(QRect(widget->mapTo(form.Widget(), QPoint(0, 0)), widget->size()))
                                              : TShownRect{};
    // An index rather than an iterator, since the additions below may move the vector's storage.
    const size_t first = texts.Texts.size();
    for (TControlText& each : own) {
      TShownText text{.Key = path + "." + each.Property, .Component = path, .Text = std::move(each.Text),
                      .What = std::move(each.What), .Picture = form.Name(), .Place = place, .Needed = each.Needed, .Available = each.Available,
                      .NotShown = notShown};
      SetFonts(text, *widget, control->Font()->Name());
      texts.Texts.push_back(std::move(text));
    }
    if (problems == nullptr || !notShown.empty()) continue;
    // A caption is what makes a control grow; a tool bar grows with the widest caption of its buttons,
    // which a later control of the list carries.
    if (const std::string problem = problems->Of(*control); !problem.empty()) {
      if (dynamic_cast<const TToolBar*>(control) != nullptr) continue;
      auto caption = std::find_if(texts.Texts.begin() + static_cast<std::ptrdiff_t>(first), texts.Texts.end(),
                                  [](const TShownText& text) { return text.Key.ends_with(".Caption"); });
      // A control without a caption carries the problem on its first text; there is one, as
      // controls without texts were skipped above.
      if (caption == texts.Texts.end()) caption = texts.Texts.begin() + static_cast<std::ptrdiff_t>(first);
      caption->Problem = problem;
    }
    // The bar's problem is put on the caption that sets its width, after any problem of the
    // button's own. A button outside the picture does not get this far.
    if (const auto* button = dynamic_cast<const TToolButton*>(control); button != nullptr && button->ToolBar() != nullptr &&
                                                                         button->ToolBar()->WidestCaption() == button) {
      if (const std::string problem = problems->Of(*button->ToolBar()); !problem.empty())
        for (size_t i = first; i < texts.Texts.size(); ++i)
          if (texts.Texts[i].Key.ends_with(".Caption"))
            texts.Texts[i].Problem += (texts.Texts[i].Problem.empty() ? "" : "; ") + problem;
    }
  }
  AddMenuBar(form, texts);
  if (form.Menu() != nullptr) {
    const TMenuItem& root = *form.Menu()->Items();
    for (int i = 0; i < root.Count(); ++i)
      if (root.Items(i)->Count() > 0) AddMenu(form, *root.Items(i), texts);
  }
  return texts;
}

std::vector<QWidget*> PictureWidgets(const TForm& form) {
  std::vector<QWidget*> widgets{form.Widget()};
  if (form.Menu() == nullptr) return widgets;
  std::vector<const TMenuItem*> holders;
  // A lambda cannot name itself, so it is handed itself as self to go down into submenus.
  const auto collect = [&](const auto& self, const TMenuItem& holder) -> void {
    for (int i = 0; i < holder.Count(); ++i)
      if (holder.Items(i)->Count() > 0) {
        // Added before its submenus: an entry A holding a submenu B, followed by an entry C, gives
        // A, B, C.
        holders.push_back(holder.Items(i));
        self(self, *holder.Items(i));
      }
  };
  // In the order ShownTexts names the pictures: each menu, then the menus inside it.
  const TMenuItem& root = *form.Menu()->Items();
  for (int i = 0; i < root.Count(); ++i)
    if (root.Items(i)->Count() > 0) {
      holders.push_back(root.Items(i));
      collect(collect, *root.Items(i));
    }
  for (const TMenuItem* holder : holders) widgets.push_back(holder->Action()->menu());
  return widgets;
}

}  // namespace VadiLanguage
