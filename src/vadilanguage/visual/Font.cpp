/*
 * Keeps a font as plain attribute values and raises OnChange when one of them is altered. The
 * setters of the stored attributes compare with the present value first, so setting the same value
 * again raises nothing and a handler that writes a value back does not loop. Size has no field of
 * its own: it is read from and written through Height at the font's resolution.
 */
#include "vadilanguage/visual/Font.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "vadilanguage/core/TypeInfo.h"

namespace VadiLanguage {

const TClassInfo& TFont::StaticClass() {
  static const TClassInfo info("TFont", &TPersistent::StaticClass(), []() -> std::span<const TPropInfo> {
    static const TPropInfo properties[] = {
        Property<&TFont::Charset, &TFont::SetCharset>("Charset", TypeInfoTFontCharset, pcPresentation),
        Property<&TFont::Color, &TFont::SetColor>("Color", TypeInfoTColor, pcPresentation),
        Property<&TFont::Height, &TFont::SetHeight>("Height", TypeInfoInteger, pcPresentation),
        Property<&TFont::Name, &TFont::SetName>("Name", TypeInfoTFontName, pcPresentation),
        Property<&TFont::Pitch, &TFont::SetPitch>("Pitch", TypeInfoTFontPitch, pcPresentation),
        Property<&TFont::Size, &TFont::SetSize>("Size", TypeInfoInteger, pcPresentation),
        Property<&TFont::Style, &TFont::SetStyle>("Style", TypeInfoTFontStyles, pcPresentation),
    };
    return properties;
  });
  return info;
}

TFont::TFont() {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    FPixelsPerInch = static_cast<int32_t>(std::lround(screen->logicalDotsPerInch()));
}

void TFont::SetName(const std::string& name) {
  // An empty name would leave the font without a family; the class library ignores it too.
  if (name.empty() || name == FName) return;
  FName = name;
  Changed();
}

void TFont::SetHeight(int32_t height) {
  if (height == FHeight) return;
  FHeight = height;
  Changed();
}

// At 96 pixels per inch a Height of -11 gives 11 * 72 / 96 = 8.25, so Size reads 8.
int32_t TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

// Size 8 at 96 pixels per inch gives 8 * 96 / 72 = 10.67, stored as Height -11. A size that rounds
// to the present height raises nothing.
void TFont::SetSize(int32_t size) { SetHeight(-MulDiv(size, FPixelsPerInch, 72)); }

void TFont::SetColor(TColor color) {
  if (color == FColor) return;
  FColor = color;
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
  if (style == FStyle) return;
  FStyle = style;
  Changed();
}

void TFont::SetCharset(TFontCharset charset) {
  if (charset == FCharset) return;
  FCharset = charset;
  Changed();
}

void TFont::SetPitch(TFontPitch pitch) {
  if (pitch == FPitch) return;
  FPitch = pitch;
  Changed();
}

void TFont::Assign(const TPersistent& source) {
  const auto* font = dynamic_cast<const TFont*>(&source);
  if (font == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  if (font == this) return;
  FName = font->FName;
  // The height is what the other font shows; its resolution does not come along.
  FHeight = font->FHeight;
  FColor = font->FColor;
  FStyle = font->FStyle;
  FCharset = font->FCharset;
  FPitch = font->FPitch;
  // Raised once, with every field in place, so that a handler sees no half-copied font; unlike the
  // setters, also when the two fonts were equal.
  Changed();
}

void TFont::Changed() {
  if (OnChange.Assigned()) OnChange(this);
}

}  // namespace VadiLanguage
