#pragma once

#include <cstdint>
#include <string>

#include "vadilanguage/core/Event.h"
#include "vadilanguage/core/Persistent.h"
#include "vadilanguage/visual/GraphicsTypes.h"

namespace VadiLanguage {

// The font of a control. Height below zero is the character height in pixels, above zero the
// height of the character cell; Size is the same in points at PixelsPerInch. OnChange is raised
// after every change that alters the font.
class TFont : public TPersistent {
 public:
  TFont();

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  const std::string& Name() const { return FName; }
  void SetName(const std::string& name);
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t height);
  // -Height * 72 / PixelsPerInch, rounded; negative for a cell height.
  int32_t Size() const;
  void SetSize(int32_t size);
  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles style);
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset charset);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch pitch);

  // The resolution Size is counted at: the screen's, or 96 without one. Changing it keeps Height.
  int32_t PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int32_t pixelsPerInch) { FPixelsPerInch = pixelsPerInch; }

  // Takes every attribute of another font, with one change; refuses anything else.
  void Assign(const TPersistent& source) override;

  TNotifyEvent OnChange;

 private:
  void Changed();

  std::string FName = "MS Sans Serif";
  int32_t FHeight = -11;
  TColor FColor = clWindowText;
  TFontStyles FStyle;
  TFontCharset FCharset = DEFAULT_CHARSET;
  TFontPitch FPitch = fpDefault;
  int32_t FPixelsPerInch = 96;
};

}  // namespace VadiLanguage
