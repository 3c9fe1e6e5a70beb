#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vadilanguage/core/Component.h"
#include "vadilanguage/core/Event.h"

class QIcon;
class QPixmap;

namespace VadiLanguage {

class TStrings;
class TImageFiles;

// Images of one size (16 x 16 by default) with a transparency mask, found by index. ImageFiles
// names them one a line, as Qt resource paths (":/images/new.xpm") or file paths; image i is
// loaded from line i. A line that does not load gives an empty image in its place, and standard
// error says which and why, once per name and program:
//   sample: frmMain.ImageList1.ImageFiles line 2: cannot load image ':/images/open.xpm': no such resource
class TImageList : public TComponent {
 public:
  explicit TImageList(TComponent* owner);
  ~TImageList() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t width);
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t height);
  TStrings* ImageFiles() const;
  // Copies the lines of imageFiles and loads the images they name.
  void SetImageFiles(TStrings* imageFiles);

  int Count() const;
  // A null pixmap or icon for an index out of range.
  QPixmap Pixmap(int index) const;
  QIcon Icon(int index) const;

  // Where the message of an image that does not load goes: standard error unless set; nullptr says
  // nothing, for a tool that loads a program's forms without the program's resources.
  using TNotLoadedReport = void (*)(const std::string& message);
  static void SetNotLoadedReport(TNotLoadedReport report);

  // onChange is raised whenever the images change, until it is unregistered.
  void RegisterChanges(const TNotifyEvent& onChange);
  void UnRegisterChanges(const TNotifyEvent& onChange);

 private:
  friend class TImageFiles;

  void Reload();

  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
  std::unique_ptr<TImageFiles> FImageFiles;
  std::vector<TNotifyEvent> FChangeLinks;
  int32_t FWidth = 16;
  int32_t FHeight = 16;
};

}  // namespace VadiLanguage
