/*
 * Checks an image list that fills itself from file names, one image to a line. The names go in
 * through the ImageFiles property, and the tests read back pixmaps, captured standard error or an
 * event counter. Between them they cover the size and transparency of the images, the report of a
 * failed load, and the notice given to registered handlers.
 */
#include "vadilanguage/visual/ImageList.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <memory>

#include "support/EventCounter.h"
#include "support/VisualTestSupport.h"
#include "vadilanguage/core/Strings.h"

namespace VadiLanguage {
namespace {

TEST(ImageListTest, LoadsOneImageALineInOrder) {
  const test::TImageFiles files;
  TImageList list(nullptr);
  test::WriteLines(list, "ImageFiles", {files.Masked, files.Missing, files.Large, ""});
  ASSERT_EQ(list.Count(), 4);
  struct Row {
    int index;
    QColor corner;
    QColor middle;
  };
  // Corner and middle are the pixels at (0, 0) and (8, 8) of each 16 x 16 image.
  const Row rows[] = {
      {0, Qt::transparent, QColor(0, 0, 255)},  // masked by the image's own transparent colour
      {1, Qt::transparent, Qt::transparent},  // a file that does not load: an empty image
      {2, QColor(255, 0, 0), QColor(255, 0, 0)},  // 32 x 32, scaled to the list's size
      {3, Qt::transparent, Qt::transparent},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    const QImage image = list.Pixmap(row.index).toImage();
    EXPECT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), row.corner.alpha());
    // A fully transparent pixel has no colour worth comparing, so only its alpha counts.
    if (row.corner.alpha() > 0) {
      EXPECT_EQ(image.pixelColor(0, 0).rgb(), row.corner.rgb());
    }
    EXPECT_EQ(image.pixelColor(8, 8).alpha(), row.middle.alpha());
    if (row.middle.alpha() > 0) {
      EXPECT_EQ(image.pixelColor(8, 8).rgb(), row.middle.rgb());
    }
  }
  EXPECT_TRUE(list.Pixmap(4).isNull());
}

TEST(ImageListTest, AnImageThatDoesNotLoadIsSaidOnceOnStandardError) {
  const test::TImageFiles files;
  TComponent owner(nullptr);
  owner.SetName("frmShown");
  TImageList list(&owner);
  list.SetName("Images");
  const std::string missing = files.Missing + ".said";  // a name no other test loads
  ::testing::internal::CaptureStderr();
  test::WriteLines(list, "ImageFiles", {files.Masked, missing, ":/no/such.xpm"});
  list.SetWidth(24);  // loads every image again, and says nothing new
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("frmShown.Images.ImageFiles line 2: cannot load image '" + missing + "': no such file\n"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("frmShown.Images.ImageFiles line 3: cannot load image ':/no/such.xpm': no such resource\n"),
            std::string::npos)
      << said;
  // Two line ends mean two messages over both loads, so neither a repeat nor a word about the good
  // file slips in.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
}

TEST(ImageListTest, TellsItsUsersOfEveryChange) {
  const test::TImageFiles files;
  TImageList list(nullptr);
  test::TEventCounter counter;
  const TNotifyEvent link = counter.Handler();
  list.RegisterChanges(link);
  test::WriteLines(list, "ImageFiles", {files.Masked});
  test::WriteOrdinal(list, "Width", 24);
  // One notice for the whole list of lines and one for the width.
  EXPECT_EQ(counter.Count, 2);
  EXPECT_EQ(list.Pixmap(0).size(), QSize(24, 16));
  list.UnRegisterChanges(link);
  // The list still loads the added file after the handler has left; only the notice stops.
  list.ImageFiles()->Add(files.Large);
  EXPECT_EQ(counter.Count, 2);
  EXPECT_EQ(list.Count(), 2);
}

}  // namespace
}  // namespace VadiLanguage
