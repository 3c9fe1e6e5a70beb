/*
 * Gives the colour, cursor and font values of a control as numbers known at compile time, and
 * describes them in TTypeInfo constants that carry their storage size and the spelling of their
 * values. Colours, cursors and charsets are sparse numbers, so their info points to a table of
 * value and name pairs; font styles and pitches count up from 0, so theirs points to a list in
 * which the position is the value. A constant added without its table entry has a number but no
 * name. MulDiv at the end stands apart: it scales a number by a fraction.
 */
#pragma once

// Colours, cursors and font attributes as the class library stores them, with the names a stored
// form or a language file may use for their values.

#include <cstdint>
#include <string_view>

#include "vadilanguage/core/Set.h"
#include "vadilanguage/core/TypeInfo.h"

namespace VadiLanguage {

// 0x00BBGGRR for a colour of its own; a system colour has the top bit set and the index of the
// system colour in its low byte, so it is negative as a signed 32-bit number.
using TColor = int32_t;

// The unsigned literal lets the top bit be set before the cast turns it into the sign:
// SystemColor(15) is 0x8000000F, which reads as -2147483633.
constexpr TColor SystemColor(uint8_t index) { return static_cast<TColor>(0x80000000u | index); }

// Index 0 gives 0x80000000, not 0, so this system colour stays apart from clBlack.
inline constexpr TColor clScrollBar = SystemColor(0);
inline constexpr TColor clBackground = SystemColor(1);
inline constexpr TColor clActiveCaption = SystemColor(2);
inline constexpr TColor clInactiveCaption = SystemColor(3);
inline constexpr TColor clMenu = SystemColor(4);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowFrame = SystemColor(6);
inline constexpr TColor clMenuText = SystemColor(7);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clCaptionText = SystemColor(9);
inline constexpr TColor clActiveBorder = SystemColor(10);
inline constexpr TColor clInactiveBorder = SystemColor(11);
inline constexpr TColor clAppWorkSpace = SystemColor(12);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clInactiveCaptionText = SystemColor(19);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor cl3DDkShadow = SystemColor(21);
inline constexpr TColor cl3DLight = SystemColor(22);
inline constexpr TColor clInfoText = SystemColor(23);
inline constexpr TColor clInfoBk = SystemColor(24);
// The index jumps from 24 to 26 here; the numbers are given, not counted, so the gap has to stay.
inline constexpr TColor clHotLight = SystemColor(26);
inline constexpr TColor clGradientActiveCaption = SystemColor(27);
inline constexpr TColor clGradientInactiveCaption = SystemColor(28);
inline constexpr TColor clMenuHighlight = SystemColor(29);
inline constexpr TColor clMenuBar = SystemColor(30);

// Colours of their own from here on, with blue in the highest of the three bytes and red in the
// lowest, the reverse of the order used on the web: clMaroon, 0x000080, is red 0x80 without green
// or blue, and clNavy, 0x800000, is blue alone.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
// The same number as clSilver, as clDkGray is the same as clGray; the value alone cannot tell
// which of the two names was meant.
inline constexpr TColor clLtGray = 0xC0C0C0;
inline constexpr TColor clDkGray = 0x808080;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
// Blue 0xF0, green 0xCA, red 0xA6.
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;
// Draws nothing.
inline constexpr TColor clNone = 0x1FFFFFFF;
// The colour the control would have had without one of its own.
inline constexpr TColor clDefault = 0x20000000;

// Where two names share a value, the order of the rows matters: a search from the front for
// 0xC0C0C0 meets clSilver before clLtGray, and one for 0x808080 meets clGray before clDkGray.
// clNone and clDefault are listed although they are no colours: both are positive and lie above
// 0x00FFFFFF, the largest colour of its own, so they cannot be mistaken for one or for a system
// colour.
inline constexpr TIdentMapEntry ColorIdents[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
};
// SLong matches the int32_t of TColor, sign included: read as unsigned, a system colour such as
// clWindow would be a large positive number instead of a negative one.
inline constexpr TTypeInfo TypeInfoTColor{
    .Kind = TTypeKind::Integer, .Name = "TColor", .OrdType = TOrdType::SLong, .Idents = ColorIdents};

// The mouse pointer over a control: the class library's own cursors are negative.
using TCursor = int16_t;

// Zero, so a cursor that is merely zero-initialised is the default one.
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
// The numbering goes from -4 to -6; -5 has no name here, and the later values depend on that gap.
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

// The rows follow the constants from 0 down to -22. No two share a value, so a number stands for
// one name and a name for one number.
inline constexpr TIdentMapEntry CursorIdents[] = {
    {crDefault, "crDefault"},   {crNone, "crNone"},         {crArrow, "crArrow"},
    {crCross, "crCross"},       {crIBeam, "crIBeam"},       {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},     {crSizeNWSE, "crSizeNWSE"}, {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},   {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},     {crHSplit, "crHSplit"},     {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"}, {crNo, "crNo"},
    {crAppStart, "crAppStart"}, {crHelp, "crHelp"},         {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
};
// SWord is the signed 16-bit size of TCursor; the sign matters, since the values from crNone to
// crSizeAll are negative.
inline constexpr TTypeInfo TypeInfoTCursor{
    .Kind = TTypeKind::Integer, .Name = "TCursor", .OrdType = TOrdType::SWord, .Idents = CursorIdents};

// The character set a font was chosen for; kept with the font, the toolkit needs none.
using TFontCharset = uint8_t;

// 0 is a charset of its own and DEFAULT_CHARSET is 1, so a zero-initialised TFontCharset means
// ANSI_CHARSET and not the default.
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;
inline constexpr TFontCharset SYMBOL_CHARSET = 2;
inline constexpr TFontCharset MAC_CHARSET = 77;
inline constexpr TFontCharset SHIFTJIS_CHARSET = 128;
inline constexpr TFontCharset HANGEUL_CHARSET = 129;
inline constexpr TFontCharset JOHAB_CHARSET = 130;
inline constexpr TFontCharset GB2312_CHARSET = 134;
inline constexpr TFontCharset CHINESEBIG5_CHARSET = 136;
inline constexpr TFontCharset GREEK_CHARSET = 161;
inline constexpr TFontCharset TURKISH_CHARSET = 162;
inline constexpr TFontCharset VIETNAMESE_CHARSET = 163;
inline constexpr TFontCharset HEBREW_CHARSET = 177;
inline constexpr TFontCharset ARABIC_CHARSET = 178;
inline constexpr TFontCharset BALTIC_CHARSET = 186;
inline constexpr TFontCharset RUSSIAN_CHARSET = 204;
inline constexpr TFontCharset THAI_CHARSET = 222;
inline constexpr TFontCharset EASTEUROPE_CHARSET = 238;
// The top of the range of uint8_t: 255 would not fit a signed byte.
inline constexpr TFontCharset OEM_CHARSET = 255;

// Pairs rather than a list by position, since the values are scattered between 0 and 255.
inline constexpr TIdentMapEntry CharsetIdents[] = {
    {ANSI_CHARSET, "ANSI_CHARSET"},
    {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"},
    {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
    {JOHAB_CHARSET, "JOHAB_CHARSET"},
    {GB2312_CHARSET, "GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, "GREEK_CHARSET"},
    {TURKISH_CHARSET, "TURKISH_CHARSET"},
    {VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"},
    {ARABIC_CHARSET, "ARABIC_CHARSET"},
    {BALTIC_CHARSET, "BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {THAI_CHARSET, "THAI_CHARSET"},
    {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
};
inline constexpr TTypeInfo TypeInfoTFontCharset{
    .Kind = TTypeKind::Integer, .Name = "TFontCharset", .OrdType = TOrdType::UByte, .Idents = CharsetIdents};

// The order gives the numbers 0 to 3, which are also the positions in FontStyleNames; a style put
// in anywhere but at the end shifts the numbers of those after it.
enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
// Must stay in step with TFontStyle: the entry at position 2, "fsUnderline", names the value 2.
inline constexpr std::string_view FontStyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
inline constexpr TTypeInfo TypeInfoTFontStyle{
    .Kind = TTypeKind::Enumeration, .Name = "TFontStyle", .OrdType = TOrdType::UByte, .ValueNames = FontStyleNames};
// A set is spelt by the names of its members, so it shares FontStyleNames with the single style.
// UByte has eight bits, enough for one per style.
inline constexpr TTypeInfo TypeInfoTFontStyles{
    .Kind = TTypeKind::Set, .Name = "TFontStyles", .OrdType = TOrdType::UByte, .ValueNames = FontStyleNames};

// Pitches exclude one another, unlike the styles, so they have an enumeration info but no set.
enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };
// Found by the value of TFontPitch: fpFixed is 2 and takes the third entry.
inline constexpr std::string_view FontPitchNames[] = {"fpDefault", "fpVariable", "fpFixed"};
inline constexpr TTypeInfo TypeInfoTFontPitch{
    .Kind = TTypeKind::Enumeration, .Name = "TFontPitch", .OrdType = TOrdType::UByte, .ValueNames = FontPitchNames};

// Text has no number behind it, so neither OrdType nor a table of names is given. The two infos
// differ in Name alone, which tells a font name from a caption.
inline constexpr TTypeInfo TypeInfoTFontName{.Kind = TTypeKind::String, .Name = "TFontName"};
inline constexpr TTypeInfo TypeInfoTCaption{.Kind = TTypeKind::String, .Name = "TCaption"};

// number * numerator / denominator, rounded half away from zero; -1 for a zero denominator.
constexpr int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator) {
  // Tested first because the division below cannot take a zero. A result of -1 does not prove a
  // zero denominator, as MulDiv(-1, 1, 1) gives -1 as well.
  if (denominator == 0) return -1;
  // Widened before the multiplication, since the product of two 32-bit numbers can exceed 32 bits:
  // 100000 * 100000 is 10000000000.
  const int64_t product = static_cast<int64_t>(number) * numerator;
  // Cut down when the denominator is odd, which still rounds correctly: for 3 it is 1, so 7 / 3
  // becomes (7 + 1) / 3 = 2 and 8 / 3 becomes (8 + 1) / 3 = 3.
  const int64_t half = (denominator < 0 ? -denominator : denominator) / 2;
  // The sign is taken off first and put back last, because integer division cuts towards zero and
  // adding half to a negative product would round it the wrong way. A zero product with a negative
  // denominator counts as negative, without effect.
  const bool negative = (product < 0) != (denominator < 0);
  // For 5 * 1 / 2 this is (5 + 1) / 2 = 3; for -5 * 1 / 2 the magnitude is 3 again and the sign
  // makes it -3.
  const int64_t magnitude = ((product < 0 ? -product : product) + half) / (denominator < 0 ? -denominator : denominator);
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace VadiLanguage
