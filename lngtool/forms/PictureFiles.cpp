/*
 * Turns rendered windows into output: PNG files, a JSON description beside each, and notes that
 * say where a key's text appears. A text and its picture are joined by name alone, and a text with
 * a NotShown reason has no place to report, so it goes another way wherever texts are handled.
 * WritePictureFiles drives the encoding and the JSON; HighlightKey paints into the images
 * themselves, so it has to run before they are written for its frames to show.
 */
#include "lngtool/forms/PictureFiles.h"

#include <QBuffer>
#include <QPainter>
#include <filesystem>
#include <system_error>

#include "lngtool/tool/WrittenFile.h"
#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/tooling/JsonString.h"
#include "vadilanguage/tooling/TextFile.h"

namespace VadiLanguage::lngtool {

namespace {

// Magenta: no system colour and hardly a form's.
const QColor HighlightColour(0xd5, 0x00, 0xf9);

std::string Number(int32_t value) { return std::to_string(value); }

}  // namespace

size_t HighlightKey(std::vector<TWindowPictures>& windows, const std::string& key) {
  size_t framed = 0;
  for (TWindowPictures& window : windows)
    for (const TShownText& text : window.Texts.Texts) {
      if (!VadiLanguage::SameText(text.Key, key) || !text.NotShown.empty() || text.Place.Empty()) continue;
      for (TPicture& picture : window.Pictures) {
        if (picture.Name != text.Picture) continue;
        QPainter painter(&picture.Image);
        // The pen is 2 px wide and centred on the outline, so the rectangle is drawn 1 px in and 2
        // px smaller: a place at 10,20 of 100 × 30 gives 11,21 of 98 × 28, whose frame fills the
        // place to its edge without covering neighbours.
        painter.setPen(QPen(HighlightColour, 2));
        painter.drawRect(QRect(text.Place.Left + 1, text.Place.Top + 1, text.Place.Width - 2, text.Place.Height - 2));
        ++framed;
      }
    }
  return framed;
}

QByteArray PngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

std::string PictureFileName(const TPicture& picture) { return picture.Name + ".png"; }

std::string PictureJson(const TWindowPictures& window, const TPicture& picture, const std::string& language) {
  std::string json = "{\"picture\": " + JsonString(PictureFileName(picture)) + ", \"width\": " +
                     Number(picture.Image.width()) + ", \"height\": " + Number(picture.Image.height()) +
                     ", \"language\": " + (language.empty() ? std::string("null") : JsonString(language)) + ",\n \"texts\": [";
  // Texts without a place are gathered aside, so that one pass over the window fills both arrays.
  // Each array needs its own test for the first comma: first for the shown texts, notShown being
  // empty for the others.
  std::string notShown;
  bool first = true;
  for (const TShownText& text : window.Texts.Texts) {
    if (text.Picture != picture.Name) continue;
    if (!text.NotShown.empty()) {
      notShown += std::string(notShown.empty() ? "\n  " : ",\n  ") + "{\"key\": " + JsonString(text.Key) +
                  ", \"text\": " + JsonString(text.Text) + ", \"why\": " + JsonString(text.NotShown) + "}";
      continue;
    }
    json += std::string(first ? "\n  " : ",\n  ") + "{\"key\": " + JsonString(text.Key) + ", \"text\": " +
            JsonString(text.Text) + ", \"x\": " + Number(text.Place.Left) + ", \"y\": " + Number(text.Place.Top) +
            ", \"width\": " + Number(text.Place.Width) + ", \"height\": " + Number(text.Place.Height) +
            ", \"needed\": " + Number(text.Needed) + ", \"available\": " + Number(text.Available) +
            ", \"font\": " + JsonString(text.Font) + "}";
    first = false;
  }
  json += first ? "]" : "\n ]";
  json += ",\n \"notShown\": [" + notShown + (notShown.empty() ? "]" : "\n ]") + "}\n";
  return json;
}

std::unordered_map<std::string, std::string, VadiLanguage::TTextHash, VadiLanguage::TTextEqual> PlaceNotes(
    const std::vector<TWindowPictures>& windows, const std::string& folder) {
  std::unordered_map<std::string, std::string, VadiLanguage::TTextHash, VadiLanguage::TTextEqual> notes;
  std::unordered_map<std::string, std::string, VadiLanguage::TTextHash, VadiLanguage::TTextEqual> notShown;
  for (const TWindowPictures& window : windows)
    for (const TShownText& text : window.Texts.Texts) {
      if (!text.NotShown.empty()) {
        // emplace keeps the first reason found for a key; later ones are dropped.
        notShown.emplace(text.Key, "not in the pictures: " + text.NotShown + "\n");
        continue;
      }
      const std::string file = (std::filesystem::path(folder) / (text.Picture + ".png")).string();
      // A key shown in several places gets one line for each, in the order of the windows.
      notes[text.Key] += "shown in " + file + " at " + Number(text.Place.Left) + "," + Number(text.Place.Top) + ", " +
                         Number(text.Place.Width) + " × " + Number(text.Place.Height) + " px\n";
    }
  // Merged last, because emplace leaves an existing entry alone: a key that is hidden in one
  // window but shown in another keeps only its places.
  for (auto& [key, note] : notShown) notes.emplace(key, std::move(note));
  return notes;
}

void WritePictureFiles(const std::vector<TWindowPictures>& windows, const std::string& folder, const std::string& language,
                       const VadiLanguage::TWriteOptions& options) {
  MakeOutputFolder(folder);
  for (const TWindowPictures& window : windows)
    for (const TPicture& picture : window.Pictures) {
      const std::string path = (std::filesystem::path(folder) / PictureFileName(picture)).string();
      const QByteArray png = PngOf(picture.Image);
      // The size is passed explicitly because PNG data holds zero bytes, at which a plain C string
      // would end.
      WriteFileAtomically(path, std::string_view(png.constData(), static_cast<size_t>(png.size())), options);
      // Cuts the four characters of ".png" only, so dots within the name stay: frmMain.File1.png
      // gives frmMain.File1.json.
      WriteFileAtomically(path.substr(0, path.size() - 4) + ".json", PictureJson(window, picture, language), options);
    }
}

}  // namespace VadiLanguage::lngtool
