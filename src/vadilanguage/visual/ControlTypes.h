/*
 * Pairs each enumeration with an array of its value names and a constant TTypeInfo that refers to
 * the array; property tables such as the one in TControl::StaticClass pass these descriptors
 * along. The names stand in the order of the enumerators, so a value is the index of its own name:
 * alClient is 5 and AlignNames[5] is "alClient". A new enumerator therefore needs its name at the
 * same position. The two integer types at the end have a descriptor but no names. Being inline,
 * each constant is one object for the whole program, however many sources include it.
 */
#pragma once

// The enumerations and small types of the visual classes' published properties, with their value
// names.

#include <cstdint>
#include <string_view>

#include "vadilanguage/core/Set.h"
#include "vadilanguage/core/TypeInfo.h"

namespace VadiLanguage {

// Where a control sits in its parent: stacked against an edge, filling what is left, or where its
// bounds say.
enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
inline constexpr std::string_view AlignNames[] = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"};
// OrdType repeats the uint8_t the enumeration is declared with; the compiler does not compare the
// two, so they have to be changed together.
inline constexpr TTypeInfo TypeInfoTAlign{
    .Kind = TTypeKind::Enumeration, .Name = "TAlign", .OrdType = TOrdType::UByte, .ValueNames = AlignNames};

// The order is not the one on screen: taCenter is 2 and comes after taRightJustify.
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
inline constexpr std::string_view AlignmentNames[] = {"taLeftJustify", "taRightJustify", "taCenter"};
inline constexpr TTypeInfo TypeInfoTAlignment{
    .Kind = TTypeKind::Enumeration, .Name = "TAlignment", .OrdType = TOrdType::UByte, .ValueNames = AlignmentNames};

// The reading direction of a control's texts. Right to left also mirrors where the controls inside
// a control are shown and where its texts align.
enum TBiDiMode : uint8_t { bdLeftToRight, bdRightToLeft };
inline constexpr std::string_view BiDiModeNames[] = {"bdLeftToRight", "bdRightToLeft"};
inline constexpr TTypeInfo TypeInfoTBiDiMode{
    .Kind = TTypeKind::Enumeration, .Name = "TBiDiMode", .OrdType = TOrdType::UByte, .ValueNames = BiDiModeNames};

// Where a form appears when it is shown.
enum TPosition : uint8_t {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
// Laid out three to a row, so the last row starts at index 6, poMainFormCenter.
inline constexpr std::string_view PositionNames[] = {"poDesigned",     "poDefault",       "poDefaultPosOnly",
                                                     "poDefaultSizeOnly", "poScreenCenter", "poDesktopCenter",
                                                     "poMainFormCenter",  "poOwnerFormCenter"};
inline constexpr TTypeInfo TypeInfoTPosition{
    .Kind = TTypeKind::Enumeration, .Name = "TPosition", .OrdType = TOrdType::UByte, .ValueNames = PositionNames};

enum TToolButtonStyle : uint8_t { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };
inline constexpr std::string_view ToolButtonStyleNames[] = {"tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator",
                                                            "tbsDivider"};
inline constexpr TTypeInfo TypeInfoTToolButtonStyle{.Kind = TTypeKind::Enumeration,
                                                    .Name = "TToolButtonStyle",
                                                    .OrdType = TOrdType::UByte,
                                                    .ValueNames = ToolButtonStyleNames};

enum TEdgeBorder : uint8_t { ebLeft, ebTop, ebRight, ebBottom };
using TEdgeBorders = TSet<TEdgeBorder>;
inline constexpr std::string_view EdgeBorderNames[] = {"ebLeft", "ebTop", "ebRight", "ebBottom"};
// Describes the set, not a single edge, so ValueNames lists the possible members: a set of ebLeft
// and ebBottom uses names 0 and 3. At one bit a member, a byte has room for eight, of which four
// are used.
inline constexpr TTypeInfo TypeInfoTEdgeBorders{
    .Kind = TTypeKind::Set, .Name = "TEdgeBorders", .OrdType = TOrdType::UByte, .ValueNames = EdgeBorderNames};

enum TEdgeStyle : uint8_t { esNone, esRaised, esLowered };
inline constexpr std::string_view EdgeStyleNames[] = {"esNone", "esRaised", "esLowered"};
inline constexpr TTypeInfo TypeInfoTEdgeStyle{
    .Kind = TTypeKind::Enumeration, .Name = "TEdgeStyle", .OrdType = TOrdType::UByte, .ValueNames = EdgeStyleNames};

// These enumerators are unscoped and share the namespace with others of the same prefix, such as
// csLoading, so a new name must not clash with those.
enum TComboBoxStyle : uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
inline constexpr std::string_view ComboBoxStyleNames[] = {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                                                          "csOwnerDrawVariable"};
inline constexpr TTypeInfo TypeInfoTComboBoxStyle{.Kind = TTypeKind::Enumeration,
                                                  .Name = "TComboBoxStyle",
                                                  .OrdType = TOrdType::UByte,
                                                  .ValueNames = ComboBoxStyleNames};

// cbGrayed is 2, so a test for non-zero is true for it as well as for cbChecked; compare with the
// enumerator instead.
enum TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };
inline constexpr std::string_view CheckBoxStateNames[] = {"cbUnchecked", "cbChecked", "cbGrayed"};
inline constexpr TTypeInfo TypeInfoTCheckBoxState{.Kind = TTypeKind::Enumeration,
                                                  .Name = "TCheckBoxState",
                                                  .OrdType = TOrdType::UByte,
                                                  .ValueNames = CheckBoxStateNames};

// The numbers combine as bits: ssHorizontal is 1, ssVertical is 2 and ssBoth is 3, their union.
// Reordering the list would lose that.
enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
inline constexpr std::string_view ScrollStyleNames[] = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
inline constexpr TTypeInfo TypeInfoTScrollStyle{
    .Kind = TTypeKind::Enumeration, .Name = "TScrollStyle", .OrdType = TOrdType::UByte, .ValueNames = ScrollStyleNames};

// A control's place in its parent's tab order; -1 stands for none.
using TTabOrder = int16_t;
// Signed to match int16_t; read as an unsigned word, -1 would turn into 65535.
inline constexpr TTypeInfo TypeInfoTTabOrder{.Kind = TTypeKind::Integer, .Name = "TTabOrder", .OrdType = TOrdType::SWord};

// A key with modifiers: a virtual-key code in the low byte, plus scShift, scCtrl and scAlt.
using TShortCut = uint16_t;
// Each modifier is a single bit above the low byte, so they can be added to a key without
// disturbing it: Ctrl+Shift+S, with key code 0x53, is 0x4000 + 0x2000 + 0x53 = 0x6053.
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scNone = 0;
// Unsigned because scAlt occupies the top bit, which would make a signed word negative.
inline constexpr TTypeInfo TypeInfoTShortCut{.Kind = TTypeKind::Integer, .Name = "TShortCut", .OrdType = TOrdType::UWord};

}  // namespace VadiLanguage
