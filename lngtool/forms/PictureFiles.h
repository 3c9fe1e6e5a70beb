#pragma once

#include <QByteArray>
#include <string>
#include <unordered_map>
#include <vector>

#include "vadilanguage/core/SysUtils.h"

#include "lngtool/forms/ProgramForms.h"
#include "vadilanguage/tooling/AtomicFile.h"

namespace VadiLanguage::lngtool {

// Frames every place of key in the pictures, in a colour no form uses; returns how many.
size_t HighlightKey(std::vector<TWindowPictures>& windows, const std::string& key);

// The PNG file of a picture.
QByteArray PngOf(const QImage& image);

// Where each text of a picture is, for lngtool shots and the catalogue comments: one JSON object
//   {"picture": "frmMain.png", "width", "height", "language": "german.lng" or null,
//    "texts": [{"key", "text", "x", "y", "width", "height", "needed", "available", "font"}, ...],
//    "notShown": [{"key", "text", "why"}, ...]}
// for the picture of picture's name among window's. available is -1 for a text that grows with its
// control.
std::string PictureJson(const TWindowPictures& window, const TPicture& picture, const std::string& language);

// The file name of a picture in a folder: its name and ".png" (frmMain.File1.png).
std::string PictureFileName(const TPicture& picture);

// For each key shown in the pictures, the lines that say where, for a translator's catalogue:
//   shown in shots/frmMain.png at 264,218, 177 × 25 px
// (the file as written into folder), or why it is in none: "not in the pictures: hidden".
std::unordered_map<std::string, std::string, VadiLanguage::TTextHash, VadiLanguage::TTextEqual> PlaceNotes(
    const std::vector<TWindowPictures>& windows, const std::string& folder);

// Writes each picture of the windows as NAME.png into folder, the places of its texts beside it as
// NAME.json, each file replaced at once or not at all; creates the folder when it is missing.
// Throws EFileError for a folder or file that cannot be written (the files written before stay
// whole).
void WritePictureFiles(const std::vector<TWindowPictures>& windows, const std::string& folder, const std::string& language,
                       const VadiLanguage::TWriteOptions& options);

}  // namespace VadiLanguage::lngtool
