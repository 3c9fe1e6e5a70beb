/*
 * Keeps a set of pixmaps in step with a list of file names. A finished change of the names, or a
 * new width or height, leads to Reload, which loads one pixmap a line through LoadImage, swaps the
 * whole set in and then calls the registered handlers, so that they already find the new images. A
 * line that cannot be loaded still takes its place with a transparent pixmap, and ReportNotLoaded
 * passes the reason to a report shared by the whole program.
 */
#include "vadilanguage/visual/ImageList.h"

#include <QBitmap>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <atomic>
#include <iostream>
#include <mutex>
#include <set>

#include "vadilanguage/core/Application.h"
#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/FileText.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/visual/internal/QtSupport.h"

namespace VadiLanguage {

// The list's file names: every finished change loads the images again.
class TImageFiles : public TStringList {
 public:
  explicit TImageFiles(TImageList& list) : FList(list) {}

 protected:
  void Changed() override {
    TStringList::Changed();
    // While a batch of changes is open the reload is held back, so ten lines added in one batch
    // cost one load, not ten.
    if (!Updating()) FList.Reload();
  }

 private:
  TImageList& FList;
};

struct TImageList::TImpl {
  std::vector<QPixmap> Images;
};

namespace {

// Why an image file does not load, for the message that says so.
std::string WhyNotLoaded(const std::string& name, const std::string& bytes) {
  if (name.starts_with(':')) return QFile::exists(ToQString(name)) ? "not an image Qt can read" : "no such resource";
  if (!StampFile(name).Exists) return "no such file";
  if (bytes.empty()) return "not a readable file, or empty";
  // The file exists and gave bytes, so its format is what remains.
  return "not an image Qt can read";
}

void SayOnStandardError(const std::string& message) { std::cerr << message << std::endl; }

// Atomic, so that it can be replaced while another thread loads images.
std::atomic<TImageList::TNotLoadedReport> NotLoadedReport = &SayOnStandardError;

// A missing image is drawn as nothing, so it is said once per name and program, where a lost
// resource or a misspelt path shows at the first start.
void ReportNotLoaded(const TImageList& list, int line, const std::string& name, const std::string& why) {
  const TImageList::TNotLoadedReport report = NotLoadedReport.load();
  // Left before the name is noted, so a name that failed while no report was set can still be
  // reported later.
  if (report == nullptr) return;
  static std::mutex mutex;
  static std::set<std::string> reported;
  {
    // The lock covers the set alone; the report runs after its release, so one that is slow or
    // loads images itself does not block on it.
    const std::lock_guard lock(mutex);
    if (!reported.insert(name).second) return;
  }
  std::string where = list.Name();
  if (list.Owner() != nullptr && !list.Owner()->Name().empty()) where = list.Owner()->Name() + "." + where;
  report(Application->Title() + ": " + (where.empty() ? std::string("TImageList") : where) + ".ImageFiles line " +
         std::to_string(line) + ": cannot load image '" + name + "': " + why);
}

QPixmap LoadImage(const TImageList& list, int line, const std::string& path, int width, int height) {
  // Also the result for a blank line, which is not reported. Its full size and its place in the
  // list keep the later images at their indexes.
  QPixmap empty(width, height);
  empty.fill(Qt::transparent);
  const std::string name = Trim(path);
  if (name.empty()) return empty;
  // Qt's own resources are read by Qt; a file is read like a language file, so that a path to a
  // FIFO, a device or a directory reads as nothing instead of blocking.
  QImage image;
  std::string bytes;
  if (name.starts_with(':')) {
    image.load(ToQString(name));
  } else {
    bytes = ReadFileBytes(name);
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
  }
  if (image.isNull()) {
    ReportNotLoaded(list, line, name, WhyNotLoaded(name, bytes));
    return empty;
  }
  // Scaled before the mask is made, so that pixel (0, height - 1) exists whatever the size of the
  // file: in a 16 x 16 list it is (0, 15).
  if (image.size() != QSize(width, height))
    image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QPixmap pixmap = QPixmap::fromImage(image);
  if (!image.hasAlphaChannel()) {
    // An image without transparency of its own is masked by its bottom-left pixel's colour.
    const QImage mask = image.createMaskFromColor(image.pixel(0, height - 1), Qt::MaskOutColor);
    // Pixels of that colour become transparent wherever they are, inside the picture as well as
    // around it.
    pixmap.setMask(QBitmap::fromImage(mask));
  }
  return pixmap;
}

}  // namespace

const TClassInfo& TImageList::StaticClass() {
  static const TClassInfo info(
      "TImageList", &TComponent::StaticClass(),
      []() -> std::span<const TPropInfo> {
        static const TPropInfo properties[] = {
            Property<&TImageList::Height, &TImageList::SetHeight>("Height", TypeInfoInteger),
            Property<&TImageList::ImageFiles, &TImageList::SetImageFiles>("ImageFiles",
                                                                          TStrings::StaticClass().TypeInfo),
            Property<&TImageList::Width, &TImageList::SetWidth>("Width", TypeInfoInteger),
        };
        return properties;
      },
      &CreateComponent<TImageList>);
  return info;
}

// TImageFiles may keep the reference but not use the list yet: the members declared after it are
// not initialised at this point.
TImageList::TImageList(TComponent* owner)
    : TComponent(owner), FImpl(std::make_unique<TImpl>()), FImageFiles(std::make_unique<TImageFiles>(*this)) {
  RequireGuiApplication("TImageList");
}

// Defaulted here, where TImpl and TImageFiles are complete types, as their unique_ptr members need
// for deletion.
TImageList::~TImageList() = default;

void TImageList::SetNotLoadedReport(TNotLoadedReport report) { NotLoadedReport = report; }

void TImageList::SetWidth(int32_t width) {
  // Going from 16 x 16 to 32 x 32 takes two calls and loads twice, the first time at 32 x 16 if
  // the width is set first.
  if (width == FWidth) return;
  // Thrown before FWidth is touched, so the old size and images stay.
  if (width <= 0) throw EConvertError("Invalid image width " + std::to_string(width));
  FWidth = width;
  Reload();
}

void TImageList::SetHeight(int32_t height) {
  if (height == FHeight) return;
  if (height <= 0) throw EConvertError("Invalid image height " + std::to_string(height));
  FHeight = height;
  Reload();
}

TStrings* TImageList::ImageFiles() const { return FImageFiles.get(); }

void TImageList::SetImageFiles(TStrings* imageFiles) {
  if (imageFiles == nullptr) RaiseAssignError(nullptr, "TStrings");
  // No Reload here: the change of the lines reaches it through TImageFiles::Changed.
  FImageFiles->Assign(*imageFiles);
}

void TImageList::Reload() {
  // Filled aside and moved in at the end, so if loading throws, the former images stay.
  std::vector<QPixmap> images;
  images.reserve(static_cast<size_t>(FImageFiles->Count()));
  for (int i = 0; i < FImageFiles->Count(); ++i) images.push_back(LoadImage(*this, i + 1, FImageFiles->Strings(i), FWidth, FHeight));
  FImpl->Images = std::move(images);
  // A user may unregister while it hears of the change: walk a copy.
  const std::vector<TNotifyEvent> links = FChangeLinks;
  // A handler unregistered during this walk is still called this once, being in the copy.
  for (const TNotifyEvent& link : links) link(this);
}

int TImageList::Count() const { return static_cast<int>(FImpl->Images.size()); }

QPixmap TImageList::Pixmap(int index) const {
  if (index < 0 || index >= Count()) return {};
  return FImpl->Images[static_cast<size_t>(index)];
}

QIcon TImageList::Icon(int index) const {
  if (index < 0 || index >= Count()) return {};
  return QIcon(FImpl->Images[static_cast<size_t>(index)]);
}

void TImageList::RegisterChanges(const TNotifyEvent& onChange) {
  // Held once however often it is registered, so a single UnRegisterChanges ends it.
  if (std::find(FChangeLinks.begin(), FChangeLinks.end(), onChange) == FChangeLinks.end())
    FChangeLinks.push_back(onChange);
}

void TImageList::UnRegisterChanges(const TNotifyEvent& onChange) {
  const auto found = std::find(FChangeLinks.begin(), FChangeLinks.end(), onChange);
  if (found != FChangeLinks.end()) FChangeLinks.erase(found);
}

}  // namespace VadiLanguage
