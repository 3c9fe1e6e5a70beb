/*
 * Checks that LoadComponent builds a component tree from a textual form description, and that it
 * refuses bad text with a message giving file, line and property path. The local classes act as a
 * small component library: a root with published fields and handlers, widgets and gadgets to
 * create, and a font that lives inside a widget. A load creates the objects and writes their plain
 * values, binds references and events once the objects exist, and then calls Loaded. The classes
 * record parents, clicks and Loaded calls, which the tests compare with what the description asks
 * for.
 */
#include "vadilanguage/core/form/FormLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "vadilanguage/core/ClassRegistry.h"
#include "vadilanguage/core/Event.h"
#include "vadilanguage/core/Set.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/core/TypeInfo.h"

namespace VadiLanguage {
namespace {

using namespace std::string_literals;

// The values double as indexes into AlignNames, so both lists must keep the same order. The
// one-byte underlying type has to agree with the UByte given in the descriptor below.
enum TLoaderAlign : uint8_t { alNone, alTop, alClient };
constexpr std::string_view AlignNames[] = {"alNone", "alTop", "alClient"};
constexpr TTypeInfo TypeInfoLoaderAlign{
    .Kind = TTypeKind::Enumeration, .Name = "TLoaderAlign", .OrdType = TOrdType::UByte, .ValueNames = AlignNames};

enum TLoaderFontStyle : uint8_t { fsBold, fsItalic, fsUnderline };
using TLoaderFontStyles = TSet<TLoaderFontStyle>;
// A name's position is the ordinal of its member, so this order must follow the enumeration above.
constexpr std::string_view FontStyleNames[] = {"fsBold", "fsItalic", "fsUnderline"};
constexpr TTypeInfo TypeInfoLoaderFontStyles{.Kind = TTypeKind::Set, .Name = "TLoaderFontStyles", .ValueNames = FontStyleNames};

// Two bytes wide, with names a description may write in place of numbers.
constexpr TIdentMapEntry CursorIdents[] = {{0, "crDefault"}, {-21, "crHandPoint"}};
// SWord makes the stored value signed and 16 bits wide, matching the int16_t of the widget's
// Cursor. The names are an addition to plain numbers, which the property still takes.
constexpr TTypeInfo TypeInfoLoaderCursor{
    .Kind = TTypeKind::Integer, .Name = "TLoaderCursor", .OrdType = TOrdType::SWord, .Idents = CursorIdents};

// An event type with the same signature as TNotifyEvent, which a handler of the other must not fit.
constexpr TTypeInfo TypeInfoLoaderOtherEvent{.Kind = TTypeKind::Method, .Name = "TLoaderOtherEvent"};

// A persistent object that is not a component: it has no factory, and a description cannot name it
// as an object. It is reached through the widget that owns it, by dotted names such as
// Font.Height.
class TLoaderFont : public TPersistent {
 public:
  static const TClassInfo& StaticClass() {
    static const TClassInfo info("TLoaderFont", &TPersistent::StaticClass(), []() -> std::span<const TPropInfo> {
      static const TPropInfo properties[] = {
          Property<&TLoaderFont::Name, &TLoaderFont::SetName>("Name", TypeInfoString),
          Property<&TLoaderFont::Height, &TLoaderFont::SetHeight>("Height", TypeInfoInteger),
          Property<&TLoaderFont::Style, &TLoaderFont::SetStyle>("Style", TypeInfoLoaderFontStyles),
      };
      return properties;
    });
    return info;
  }
  const TClassInfo& ClassType() const override { return StaticClass(); }

  std::string Name() const { return FName; }
  void SetName(const std::string& name) { FName = name; }
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t height) { FHeight = height; }
  TLoaderFontStyles Style() const { return FStyle; }
  void SetStyle(TLoaderFontStyles style) { FStyle = style; }

 private:
  std::string FName;
  int32_t FHeight = 0;
  // Starts non-empty so that the tests can tell a written set from an untouched one: an empty set
  // in the description must remove fsItalic, and [fsBold, fsUnderline] must replace it, not add to
  // it.
  TLoaderFontStyles FStyle{fsItalic};
};

// Records where the loader places it and when it is told the description is read.
class TLoaderRecorder : public TComponent {
 public:
  using TComponent::TComponent;
  static const TClassInfo& StaticClass() {
    static const TClassInfo info("TLoaderRecorder", &TComponent::StaticClass());
    return info;
  }
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Counts the calls as well as keeping the parent, so that a test can see a component being
  // placed twice even when the parent is the same both times.
  void SetParentComponent(TComponent* parent) override {
    FParent = parent;
    ++FParentCalls;
  }
  TComponent* GetParentComponent() const override { return FParent; }
  int ParentCalls() const { return FParentCalls; }
  // Defined further down, because its body needs the complete TLoaderRoot.
  void Loaded() override;

 private:
  // A plain link without ownership. The parent follows the nesting in the description, while the
  // owner is the root at any depth.
  TComponent* FParent = nullptr;
  int FParentCalls = 0;
};

// One published property of each kind.
class TLoaderWidget : public TLoaderRecorder {
 public:
  using TLoaderRecorder::TLoaderRecorder;
  static const TClassInfo& StaticClass() {
    static const TClassInfo info(
        "TLoaderWidget", &TLoaderRecorder::StaticClass(),
        []() -> std::span<const TPropInfo> {
          // The Buddy entry asks for the class info of this very class. The table must therefore
          // be built only after info is constructed: running this function during that
          // construction would enter the initialisation of the same static again, which C++ leaves
          // undefined.
          static const TPropInfo properties[] = {
              Property<&TLoaderWidget::Left, &TLoaderWidget::SetLeft>("Left", TypeInfoInteger),
              Property<&TLoaderWidget::Cursor, &TLoaderWidget::SetCursor>("Cursor", TypeInfoLoaderCursor),
              Property<&TLoaderWidget::Caption, &TLoaderWidget::SetCaption>("Caption", TypeInfoString),
              Property<&TLoaderWidget::Visible, &TLoaderWidget::SetVisible>("Visible", TypeInfoBoolean),
              Property<&TLoaderWidget::Align, &TLoaderWidget::SetAlign>("Align", TypeInfoLoaderAlign),
              Property<&TLoaderWidget::Scale, &TLoaderWidget::SetScale>("Scale", TypeInfoDouble),
              Property<&TLoaderWidget::Accel, &TLoaderWidget::SetAccel>("Accel", TypeInfoChar),
              Property<&TLoaderWidget::Font, &TLoaderWidget::SetFont>("Font", TLoaderFont::StaticClass().TypeInfo),
              Property<&TLoaderWidget::Lines, &TLoaderWidget::SetLines>("Lines", TStrings::StaticClass().TypeInfo),
              Property<&TLoaderWidget::Buddy, &TLoaderWidget::SetBuddy>("Buddy",
                                                                        TLoaderWidget::StaticClass().TypeInfo),
              Property<&TLoaderWidget::OnClick, &TLoaderWidget::SetOnClick>("OnClick", TypeInfoNotifyEvent),
          };
          return properties;
        },
        &CreateComponent<TLoaderWidget>);
    return info;
  }
  const TClassInfo& ClassType() const override { return StaticClass(); }

  int32_t Left() const { return FLeft; }
  void SetLeft(int32_t left) { FLeft = left; }
  int16_t Cursor() const { return FCursor; }
  void SetCursor(int16_t cursor) { FCursor = cursor; }
  std::string Caption() const { return FCaption; }
  void SetCaption(const std::string& caption) { FCaption = caption; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool visible) { FVisible = visible; }
  TLoaderAlign Align() const { return FAlign; }
  void SetAlign(TLoaderAlign align) { FAlign = align; }
  double Scale() const { return FScale; }
  void SetScale(double scale) { FScale = scale; }
  char Accel() const { return FAccel; }
  void SetAccel(char accel) { FAccel = accel; }
  TLoaderFont* Font() const { return FFont.get(); }
  // Copies the contents into the widget's own font, so the pointer that Font() returns stays the
  // same and the caller keeps its object. The argument is dereferenced and must not be null.
  void SetFont(TLoaderFont* font) { *FFont = *font; }
  TStrings* Lines() const { return FLines.get(); }
  // Copies the lines, as SetFont does with the font, and likewise needs a non-null argument.
  void SetLines(TStrings* lines) { FLines->Assign(*lines); }
  TLoaderWidget* Buddy() const { return FBuddy; }
  // Unlike Font and Lines, this stores the pointer itself. The widget refers to another component
  // without owning it, which is why a description may assign Buddy but not write Buddy.Caption.
  void SetBuddy(TLoaderWidget* buddy) { FBuddy = buddy; }
  TNotifyEvent OnClick() const { return FOnClick; }
  void SetOnClick(const TNotifyEvent& handler) { FOnClick = handler; }

 private:
  int32_t FLeft = 0;
  int16_t FCursor = 0;
  std::string FCaption;
  // Starts as true so that "Visible = False" in a description makes a difference that a test can
  // see.
  bool FVisible = true;
  TLoaderAlign FAlign = alNone;
  double FScale = 1;
  char FAccel = 0;
  std::unique_ptr<TLoaderFont> FFont = std::make_unique<TLoaderFont>();
  std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
  TLoaderWidget* FBuddy = nullptr;
  TNotifyEvent FOnClick;
};

// Not among the root's fields: found through the registry.
class TLoaderGadget : public TLoaderRecorder {
 public:
  using TLoaderRecorder::TLoaderRecorder;
  static const TClassInfo& StaticClass() {
    static const TClassInfo info(
        "TLoaderGadget", &TLoaderRecorder::StaticClass(),
        []() -> std::span<const TPropInfo> {
          static const TPropInfo properties[] = {
              Property<&TLoaderGadget::Interval, &TLoaderGadget::SetInterval>("Interval", TypeInfoInteger),
          };
          return properties;
        },
        &CreateComponent<TLoaderGadget>);
    return info;
  }
  const TClassInfo& ClassType() const override { return StaticClass(); }

  int32_t Interval() const { return FInterval; }
  void SetInterval(int32_t interval) { FInterval = interval; }

 private:
  int32_t FInterval = 0;
};

// The object that descriptions are loaded into. The tests construct it themselves, so its class
// info has no factory. Its published fields receive the components of the same name, and they also
// make TLoaderWidget known to the loader without registration, which is how lblURL can be created
// although no field bears that name.
class TLoaderRoot : public TComponent {
 public:
  using TComponent::TComponent;
  static const TClassInfo& StaticClass() {
    static const TClassInfo info(
        "TLoaderRoot", &TComponent::StaticClass(),
        []() -> std::span<const TPropInfo> {
          static const TPropInfo properties[] = {
              Property<&TLoaderRoot::Caption, &TLoaderRoot::SetCaption>("Caption", TypeInfoString),
              Property<&TLoaderRoot::Default, &TLoaderRoot::SetDefault>("Default",
                                                                        TLoaderWidget::StaticClass().TypeInfo),
          };
          return properties;
        },
        nullptr,
        []() -> std::span<const TMethodInfo> {
          // Both methods have the same C++ signature and differ only in the event type recorded
          // here. Binding Other to OnClick must therefore fail on the descriptor, as the signature
          // gives no ground for it.
          static const TMethodInfo methods[] = {
              PublishedMethod<&TLoaderRoot::Handler>("Handler", TypeInfoNotifyEvent),
              PublishedMethod<&TLoaderRoot::Other>("Other", TypeInfoLoaderOtherEvent),
          };
          return methods;
        },
        []() -> std::span<const TFieldInfo> {
          // The name given here is matched with the name of an object in the description. A
          // component whose class does not fit the field's type is refused, as the TLoaderGadget
          // named btnOk shows.
          static const TFieldInfo fields[] = {
              PublishedField<&TLoaderRoot::pnlMain>("pnlMain"),
              PublishedField<&TLoaderRoot::btnOk>("btnOk"),
          };
          return fields;
        });
    return info;
  }
  const TClassInfo& ClassType() const override { return StaticClass(); }

  std::string Caption() const { return FCaption; }
  void SetCaption(const std::string& caption) { FCaption = caption; }
  TLoaderWidget* Default() const { return FDefault; }
  void SetDefault(TLoaderWidget* widget) { FDefault = widget; }

  void Handler(TObject* sender) { Clicked.push_back(sender); }
  void Other(TObject* sender) { (void)sender; }

  // Notes the loading state at the moment of the call, giving entries such as "frmMain loading".
  // The recorder classes write to this same log, so it shows the order across all components.
  void Loaded() override { Log.push_back(Name() + (ComponentState().Contains(csLoading) ? " loading" : " done")); }

  // Null until a load fills them. They only refer to components that the root owns as their owner.
  TLoaderWidget* pnlMain = nullptr;
  TLoaderWidget* btnOk = nullptr;
  std::vector<TObject*> Clicked;
  std::vector<std::string> Log;

 private:
  std::string FCaption;
  TLoaderWidget* FDefault = nullptr;
};

// Finds the log through the owner, not the parent, so a nested component reaches it directly. With
// no owner, or an owner of another class, nothing is logged.
void TLoaderRecorder::Loaded() {
  if (auto* root = dynamic_cast<TLoaderRoot*>(Owner()))
    root->Log.push_back(Name() + (ComponentState().Contains(csLoading) ? " loading" : " done"));
}

class FormLoaderTest : public ::testing::Test {
 protected:
  // Runs before every test, so the same class is registered many times in one process, and the
  // registry has to keep it as a single entry. TLoaderWidget is left out on purpose, as the root's
  // fields supply it.
  void SetUp() override { RegisterClass(TLoaderGadget::StaticClass()); }

  // Throws when the name is missing or belongs to another class, because an ASSERT macro cannot be
  // used in a function that returns a value. The exception fails the calling test.
  TLoaderWidget& Widget(std::string_view name) const {
    auto* widget = dynamic_cast<TLoaderWidget*>(Root.FindComponent(name));
    if (widget == nullptr) throw std::runtime_error("no widget " + std::string(name));
    return *widget;
  }

  // Built anew for each test, so names and log entries from one load cannot disturb the next.
  TLoaderRoot Root{nullptr};
};

// References and events point forward to objects defined later on purpose.
constexpr std::string_view Description = R"(object frmMain: TLoaderRoot
  Caption = 'Main'#9'window'
  Default = btnOk
  object pnlMain: TLoaderWidget
    Align = alClient
    object btnOk: TLoaderWidget
      Left = $10
      Cursor = crHandPoint
      Caption = 'It''s ' +
        'OK'
      Visible = False
      Scale = -2.5e3
      Accel = 'K'
      Font.Name = 'MS Sans Serif'
      Font.Height = -11
      Font.Style = [fsBold, fsUnderline]
      Buddy = lblURL
      OnClick = Handler
      Lines.Strings = (
        'first line'
        'second'#9'tabbed'
        #1087#1088#1080)
    end
  end
  object lblURL: TLoaderWidget
    Font.Style = []
    Buddy = btnOk
    OnClick = HANDLER
  end
  object tmrTick: TLoaderGadget
    Interval = 250
  end
end
)";

TEST_F(FormLoaderTest, LoadsAWholeDescription) {
  LoadComponent(Root, Description, "Main.dfm");

  EXPECT_EQ(Root.Name(), "frmMain");
  EXPECT_EQ(Root.Caption(), "Main\twindow");
  // The root owns nested components too, so btnOk counts here although its parent is pnlMain. The
  // order is that of the object headers in the text.
  ASSERT_EQ(Root.ComponentCount(), 4);
  const char* names[] = {"pnlMain", "btnOk", "lblURL", "tmrTick"};
  for (int i = 0; i < Root.ComponentCount(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(Root.Components(i)->Name(), names[i]);
    EXPECT_EQ(Root.Components(i)->Owner(), &Root);
    // The cast to a reference throws if a component is not a recorder, so no null check is needed.
    EXPECT_EQ(dynamic_cast<TLoaderRecorder&>(*Root.Components(i)).ParentCalls(), 1);
  }
  TLoaderWidget& panel = Widget("pnlMain");
  TLoaderWidget& button = Widget("btnOk");
  TLoaderWidget& label = Widget("lblURL");
  auto* gadget = dynamic_cast<TLoaderGadget*>(Root.FindComponent("tmrTick"));
  ASSERT_NE(gadget, nullptr);
  EXPECT_EQ(Root.pnlMain, &panel);
  EXPECT_EQ(Root.btnOk, &button);
  EXPECT_EQ(panel.GetParentComponent(), &Root);
  EXPECT_EQ(button.GetParentComponent(), &panel);
  EXPECT_EQ(label.GetParentComponent(), &Root);
  EXPECT_EQ(gadget->GetParentComponent(), &Root);

  EXPECT_EQ(panel.Align(), alClient);
  EXPECT_EQ(button.Left(), 16);
  EXPECT_EQ(button.Cursor(), -21);
  // The doubled quote becomes one, and the plus sign joins the two strings across the line end.
  EXPECT_EQ(button.Caption(), "It's OK");
  EXPECT_FALSE(button.Visible());
  EXPECT_DOUBLE_EQ(button.Scale(), -2500);
  EXPECT_EQ(button.Accel(), 'K');
  EXPECT_EQ(button.Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(button.Font()->Height(), -11);
  EXPECT_EQ(button.Font()->Style(), (TLoaderFontStyles{fsBold, fsUnderline}));
  EXPECT_TRUE(label.Font()->Style().Empty());
  // Text() ends every line with a line feed, the last included. The three codes 1087, 1088 and
  // 1080 become two UTF-8 bytes each.
  EXPECT_EQ(button.Lines()->Text(), "first line\nsecond\ttabbed\n\xD0\xBF\xD1\x80\xD0\xB8\n");
  EXPECT_EQ(gadget->Interval(), 250);

  // btnOk is defined after this reference to it, and btnOk and lblURL refer to each other. No
  // order of creation could satisfy them all at once, so references have to wait until the objects
  // exist.
  EXPECT_EQ(Root.Default(), &button);
  EXPECT_EQ(button.Buddy(), &label);
  EXPECT_EQ(label.Buddy(), &button);
  ASSERT_TRUE(button.OnClick().Assigned());
  ASSERT_TRUE(label.OnClick().Assigned());
  // Calling the events proves more than Assigned() does: both must reach this root's Handler and
  // pass on their sender. The label's event was written as HANDLER, so the method name is matched
  // without regard to case.
  button.OnClick()(&button);
  label.OnClick()(&label);
  EXPECT_EQ(Root.Clicked, (std::vector<TObject*>{&button, &label}));
}

TEST_F(FormLoaderTest, CallsLoadedInCreationOrderBeforeClearingTheMarkers) {
  LoadComponent(Root, Description, "Main.dfm");

  // The nested btnOk comes before lblURL, as in the text, and the root comes first. Every entry
  // says "loading", so no marker may be cleared until the last Loaded call has returned.
  EXPECT_EQ(Root.Log, (std::vector<std::string>{"frmMain loading", "pnlMain loading", "btnOk loading",
                                                "lblURL loading", "tmrTick loading"}));
  EXPECT_FALSE(Root.ComponentState().Contains(csLoading));
  for (TComponent* component : Root.ComponentList()) {
    SCOPED_TRACE(component->Name());
    EXPECT_FALSE(component->ComponentState().Contains(csLoading));
  }
}

TEST_F(FormLoaderTest, WritesEachKindFromEachFormItTakes) {
  struct Row {
    std::string assignment;
    std::string property;
    int64_t ordinal;
  };
  // $FFFFFFFF is 4294967295, which as a signed 32-bit value is -1. For Cursor, 70000 - 65536
  // leaves 4464. Names of enumeration values ignore case, and a Char takes a character code or a
  // bare one-letter identifier.
  const Row rows[] = {
      {"Left = -11", "Left", -11},
      {"Left = $FFFFFFFF", "Left", -1},
      {"Cursor = crDefault", "Cursor", 0},
      {"Cursor = 70000", "Cursor", 70000 - 65536},  // two bytes kept
      {"Visible = TRUE", "Visible", 1},
      {"Align = altop", "Align", alTop},
      {"Accel = #65", "Accel", 'A'},
      {"Accel = Z", "Accel", 'Z'},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.assignment);
    // A new root for each row, since a second btnOk under the same owner would be refused as a
    // duplicate name.
    TLoaderRoot root(nullptr);
    LoadComponent(root, "object f: TLoaderRoot\n  object btnOk: TLoaderWidget\n    " + row.assignment + "\n  end\nend",
                  "Main.dfm");
    ASSERT_NE(root.btnOk, nullptr);
    // Ordinals of all kinds come back as int64_t, which lets integers, Booleans, enumeration
    // values and characters share one column of the table.
    EXPECT_EQ(GetOrdProp(*root.btnOk, *GetPropInfo(*root.btnOk, row.property)), row.ordinal);
  }
}

std::string Nested(int depth) {
  std::string text = "object frmMain: TLoaderRoot\n";
  for (int i = 0; i < depth; ++i) text += "object w" + std::to_string(i) + ": TLoaderWidget\n";
  return text;
}

TEST_F(FormLoaderTest, RefusesMalformedDescriptionsWithFileLineAndPath) {
  struct Row {
    std::string text;
    std::string message;
  };
  const std::string top = "object frmMain: TLoaderRoot\n";
  const std::string button = top + "  object btnOk: TLoaderWidget\n";
  const std::string close = "  end\nend\n";
  const Row rows[] = {
      {top + "  object x: TFoo\n  end\nend\n", "Main.dfm:2: class TFoo not found"},
      {"object frmMain: TLoaderWidget\nend\n",
       "Main.dfm:1: class TLoaderWidget does not match the root's class TLoaderRoot"},
      {button + "    Captoin = 'x'\n" + close, "Main.dfm:3: frmMain.btnOk.Captoin: unknown property"},
      {button + "    Font.Nme = 'x'\n" + close, "Main.dfm:3: frmMain.btnOk.Font.Nme: unknown property"},
      {button + "    Fnt.Name = 'x'\n" + close, "Main.dfm:3: frmMain.btnOk.Fnt: unknown property"},
      {button + "    Left.Name = 'x'\n" + close,
       "Main.dfm:3: frmMain.btnOk.Left: not an object of its own, so it has no properties to write"},
      {button + "    Buddy.Caption = 'x'\n" + close,
       "Main.dfm:3: frmMain.btnOk.Buddy: not an object of its own, so it has no properties to write"},
      {button + "    Left = 12x\n" + close, "Main.dfm:3: frmMain.btnOk.Left: '12x' is not a valid integer value"},
      {button + "    Left = 1.5\n" + close, "Main.dfm:3: frmMain.btnOk.Left: '1.5' is not a valid integer value"},
      {button + "    Cursor = crNowhere\n" + close,
       "Main.dfm:3: frmMain.btnOk.Cursor: 'crNowhere' is not a valid TLoaderCursor value"},
      {button + "    Align = alNowhere\n" + close,
       "Main.dfm:3: frmMain.btnOk.Align: 'alNowhere' is not a valid TLoaderAlign value"},
      {button + "    Font.Style = [fsBold, fsStrikeOut]\n" + close,
       "Main.dfm:3: frmMain.btnOk.Font.Style: '[fsBold,fsStrikeOut]' is not a valid TLoaderFontStyles value"},
      {button + "    Scale = 1.5.2\n" + close, "Main.dfm:3: frmMain.btnOk.Scale: '1.5.2' is not a valid Double value"},
      {button + "    Accel = 'KL'\n" + close, "Main.dfm:3: frmMain.btnOk.Accel: 'KL' is not a valid Char value"},
      // The message of the conversion is kept whole, NUL byte and all.
      {button + "    Accel = 'K'#0\n" + close, "Main.dfm:3: frmMain.btnOk.Accel: 'K\0' is not a valid Char value"s},
      {button + "    Caption = 12\n" + close,
       "Main.dfm:3: frmMain.btnOk.Caption: an integer is not a valid value for a property of type string"},
      {button + "    Visible = 'True'\n" + close,
       "Main.dfm:3: frmMain.btnOk.Visible: a string is not a valid value for a property of type Boolean"},
      {button + "    Font = 'x'\n" + close,
       "Main.dfm:3: frmMain.btnOk.Font: a string is not a valid value for a property of type TLoaderFont"},
      {button + "    Caption.Strings = ('x')\n" + close,
       "Main.dfm:3: frmMain.btnOk.Caption.Strings: Caption is not a list of lines"},
      {button + "    Font.Strings = ('x')\n" + close,
       "Main.dfm:3: frmMain.btnOk.Font.Strings: Font is not a list of lines"},
      {button + "    Lines = ('x')\n" + close,
       "Main.dfm:3: frmMain.btnOk.Lines: a list is only valid for the Strings of a list of lines"},
      {button + "    Lines.Strings = (\n      'x'\n      y)\n" + close,
       "Main.dfm:5: frmMain.btnOk.Lines.Strings: a list of lines holds strings only, not an identifier"},
      {button + "    Caption = 'open\n" + close, "Main.dfm:3: unterminated string"},
      {button + "    Left =", "Main.dfm:3: unexpected end of file"},
      {button + "    Left = 1\n  end\n", "Main.dfm:1: missing end of object frmMain"},
      {button + "    OnClick = NoSuchHandler\n" + close,
       "Main.dfm:3: frmMain.btnOk.OnClick: unknown method NoSuchHandler of class TLoaderRoot"},
      {button + "    OnClick = Other\n" + close,
       "Main.dfm:3: frmMain.btnOk.OnClick: method Other is a TLoaderOtherEvent, not a TNotifyEvent"},
      {button + "    OnClick = 'Handler'\n" + close,
       "Main.dfm:3: frmMain.btnOk.OnClick: a string is not a valid value for a property of type TNotifyEvent"},
      {button + "    Buddy = tmrTick\n  end\n  object tmrTick: TLoaderGadget\n" + close,
       "Main.dfm:3: frmMain.btnOk.Buddy: 'tmrTick' is not a valid TLoaderWidget value"},
      {button + "    Buddy = nobody\n" + close,
       "Main.dfm:3: frmMain.btnOk.Buddy: 'nobody' is not a valid TLoaderWidget value"},
      {top + "  object btnOk: TLoaderGadget\n" + close,
       "Main.dfm:2: frmMain.btnOk: a TLoaderGadget does not fit the field btnOk of class TLoaderWidget"},
      {button + "  end\n  object BTNOK: TLoaderGadget\n" + close,
       "Main.dfm:4: frmMain.BTNOK: A component named BTNOK already exists"},
      {Nested(10000), "Main.dfm:257: objects are nested deeper than 256"},
  };
  for (const Row& row : rows) {
    // Cuts the trace short, as the deeply nested row has ten thousand lines.
    SCOPED_TRACE(row.text.substr(0, 200));
    TLoaderRoot root(nullptr);
    try {
      LoadComponent(root, row.text, "Main.dfm");
      ADD_FAILURE() << "no error";
    } catch (const EReadError& error) {
      // Compares whole strings by length, so the NUL byte in one of the expected messages does not
      // hide what follows it.
      EXPECT_EQ(error.Message(), row.message);
    }
  }
}

TEST_F(FormLoaderTest, LoadsAnyRootClassWithoutBindingEventsWhenAsked) {
  // AnyRootClass lets the header name a class other than that of the root passed in, whose own
  // property table is still the one used. With BindEvents off, a handler name is accepted without
  // being looked up, and the event stays unassigned.
  const TLoadOptions options{.AnyRootClass = true, .BindEvents = false};
  // The program's own class and handlers are unknown here; a reference is still bound.
  const std::string text =
      "object frmMain: TfrmProgramOwn\n  Caption = 'Main'\n  Default = btnOk\n  object btnOk: TLoaderWidget\n"
      "    Caption = 'OK'\n    OnClick = ProgramHandler\n  end\nend\n";
  TLoaderRoot root(nullptr);
  LoadComponent(root, text, "Main.dfm", options);
  EXPECT_EQ(root.Name(), "frmMain");
  EXPECT_EQ(root.Caption(), "Main");
  ASSERT_NE(root.btnOk, nullptr);
  EXPECT_EQ(root.btnOk->Caption(), "OK");
  EXPECT_FALSE(root.btnOk->OnClick().Assigned());
  EXPECT_EQ(root.Default(), root.btnOk);

  // What the options do not cover fails as before.
  const std::pair<std::string, std::string> rows[] = {
      {"object frmMain: TfrmProgramOwn\n  object x: TfrmProgramPart\n  end\nend\n",
       "Main.dfm:2: class TfrmProgramPart not found"},
      {"object frmMain: TfrmProgramOwn\n  object btnOk: TLoaderWidget\n    OnClick = 'Handler'\n  end\nend\n",
       "Main.dfm:3: frmMain.btnOk.OnClick: a string is not a valid value for a property of type TNotifyEvent"},
  };
  // The first option covers only the root's header, so an unknown class further in still fails.
  // With events left unbound, the value must still be an identifier, and a string is refused.
  for (const auto& [description, message] : rows) {
    SCOPED_TRACE(description);
    TLoaderRoot other(nullptr);
    try {
      LoadComponent(other, description, "Main.dfm", options);
      ADD_FAILURE() << "no error";
    } catch (const EReadError& error) {
      EXPECT_EQ(error.Message(), message);
    }
  }
}

TEST_F(FormLoaderTest, TheRegistryListsEachClassOnceInNameOrder) {
  // The gadget was already registered in SetUp, so this second registration is what the count of 1
  // below puts to the test.
  RegisterClasses({&TLoaderWidget::StaticClass(), &TLoaderGadget::StaticClass()});
  const std::vector<const TClassInfo*> classes = RegisteredClasses();
  const auto at = [&](const TClassInfo& info) { return std::find(classes.begin(), classes.end(), &info); };
  // Has to come before the order check: a class missing from the list gives end(), and any found
  // position would compare as less than that.
  ASSERT_NE(at(TLoaderGadget::StaticClass()), classes.end());
  ASSERT_NE(at(TLoaderWidget::StaticClass()), classes.end());
  EXPECT_LT(at(TLoaderGadget::StaticClass()), at(TLoaderWidget::StaticClass()));
  EXPECT_EQ(std::count(classes.begin(), classes.end(), &TLoaderGadget::StaticClass()), 1);
  // Covers the whole list, including classes that other code registered. Names are compared in
  // lower case, so capitals do not affect the order.
  EXPECT_TRUE(std::is_sorted(classes.begin(), classes.end(), [](const TClassInfo* a, const TClassInfo* b) {
    return AsciiLowerCase(a->Name) < AsciiLowerCase(b->Name);
  }));
}

TEST_F(FormLoaderTest, ClearsTheMarkersWhenLoadingFails) {
  // The two texts fail at different stages. In the first, x is no integer, and reading stops right
  // there. In the second, the missing handler comes to light only after reading, when btnOk, which
  // follows it in the text, already exists.
  const std::string rows[] = {
      // While the properties are written, with one component created.
      "object frmMain: TLoaderRoot\n  object pnlMain: TLoaderWidget\n    Left = x\n  end\nend\n",
      // While the events are bound, with every component created.
      "object frmMain: TLoaderRoot\n  object pnlMain: TLoaderWidget\n    OnClick = Missing\n"
      "    object btnOk: TLoaderWidget\n    end\n  end\nend\n",
  };
  for (const std::string& text : rows) {
    SCOPED_TRACE(text);
    TLoaderRoot root(nullptr);
    EXPECT_THROW(LoadComponent(root, text, "Main.dfm"), EReadError);
    EXPECT_FALSE(root.ComponentState().Contains(csLoading));
    // Without this, the loop below could pass by having no component to check.
    ASSERT_GT(root.ComponentCount(), 0);
    for (TComponent* component : root.ComponentList()) {
      SCOPED_TRACE(component->Name());
      // A failed load does not take back what it created: the components stay with the root, and
      // only their markers are cleared.
      EXPECT_EQ(component->Owner(), &root);
      EXPECT_FALSE(component->ComponentState().Contains(csLoading));
    }
    // Loaded must not be called on a tree that is only partly set up, not even for components
    // whose own properties were all written.
    EXPECT_TRUE(root.Log.empty());
  }
}

}  // namespace
}  // namespace VadiLanguage
