#pragma once

#include <cstdint>

#include "vadilanguage/core/ReadingDirection.h"
#include "vadilanguage/visual/WinControl.h"

namespace VadiLanguage {

class TMainMenu;
class TFormWindow;

// A top-level window. Left, Top, Width and Height are its outer bounds, frame included; the
// controls inside are placed in its client area, which starts below the menu bar. A program
// derives its forms from this class, and a derived constructor loads the stored description.
// Closing the application's main form ends the application.
class TForm : public TWinControl, public TReadingDirectionTarget {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // A form is a window of its own: placing it inside a control raises EComponentError.
  void SetParent(TWinControl* parent) override;
  // A translator's language file names the direction its texts read in: the form's BiDiMode.
  void SetReadingDirection(TReadingDirection direction) override;

  // The size of the area below the menu bar and inside the frame.
  int32_t ClientWidth() const override;
  void SetClientWidth(int32_t clientWidth);
  int32_t ClientHeight() const override;
  void SetClientHeight(int32_t clientHeight);

  // The menu bar shown at the top of the window; freeing the menu takes it away.
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* menu);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition position);

  // The screen resolution and the height of the form's text the stored description was made
  // with. When the form is loaded on a screen of another resolution, Loaded scales the fonts by
  // the ratio of the resolutions and positions and sizes by the ratio of the text heights.
  int32_t PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int32_t pixelsPerInch) { FPixelsPerInch = pixelsPerInch; }
  int32_t TextHeight() const { return FTextHeight; }
  void SetTextHeight(int32_t textHeight) { FTextHeight = textHeight; }
  bool Scaled() const { return FScaled; }
  void SetScaled(bool scaled) { FScaled = scaled; }

  // Shows the window, where Position says, with the focus on the first control in tab order that
  // takes it.
  void Show();
  void Hide();
  // Hides the window; for the application's main form this ends the application's event loop.
  void Close();

  void Loaded() override;
  QWidget* ClientWidget() const override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  void CaptionChanged() override;
  void ColorChanged() override;
  void VisibleChanged() override;
  void ApplyBounds() override;
  void BoundsChanged() override {}
  void Updated() override;

 private:
  friend class TFormWindow;

  TFormWindow* Window() const;
  void ShowWindow();
  void ArrangeWindow();
  int32_t MenuBarHeight() const;
  void WindowGeometryChanged();
  void WindowClosed();
  void DetachMenuBar();
  void Rescale();

  QWidget* FClient;
  TMainMenu* FMenu = nullptr;
  TPosition FPosition = poDesigned;
  int32_t FPixelsPerInch;
  int32_t FTextHeight;
  bool FScaled = true;
  // The window system's frame around the window, known once the window is shown.
  int32_t FFrameLeft = 0;
  int32_t FFrameTop = 0;
  int32_t FFrameRight = 0;
  int32_t FFrameBottom = 0;
  bool FMovingWindow = false;
};

}  // namespace VadiLanguage
