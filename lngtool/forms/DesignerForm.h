#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VadiLanguage {
class TFindings;
}  // namespace VadiLanguage

namespace VadiLanguage::lngtool {

// The texts of a form drawn in Qt Designer (.ui), as the Qt bridge reaches them in the widgets
// QUiLoader or uic make of it.
struct TDesignerForm {
  // One text: the path of the bridge (the form's top-level widget, the object, the property) and
  // its designed value; a list (Items, HeaderLabels, VerticalHeaderLabels) has one line each.
  struct TText {
    std::string Key;
    std::vector<std::string> Lines;
    bool List = false;
    uint32_t Line = 0;
    // The developer's notes for the translator: the comment and extracomment of the <string> (or
    // <stringlist>), a line each.
    std::vector<std::string> Comments = {};
  };
  // An object the form creates with a name (widgets, layouts, actions, action and button groups),
  // in the order of the file.
  struct TObject {
    std::string Name;
    std::string ClassName;
    uint32_t Line = 0;
  };

  std::string File;
  std::string Root;  // the objectName of the top-level widget
  uint32_t RootLine = 0;
  std::vector<TText> Texts;
  std::vector<TObject> Objects;  // below the top-level widget
};

// Reads a .ui file with Qt's XML stream reader: every <string> property not marked notr="true" of
// every named object, the items of combo boxes and list widgets (Items), the column and row
// headers of table and tree widgets (HeaderLabels, VerticalHeaderLabels) and the titles of the
// pages of tab widgets (TabText<n>). The texts of an object that no path can name are left out.
// Raises EFileError for a file that cannot be read or is no Designer form.
TDesignerForm ReadDesignerForm(const std::string& file);

// True for a name a path cannot give: empty, holding a dot, or with a blank at either end.
bool IsUnreachableName(const std::string& name);

// Warns of every object of form that no path reaches: a name a path cannot give, or one that an
// object before it has, in any letter case (the bridge takes the first it finds); extracting says
// that their texts are left out of the template.
void WarnOfUnreachableObjects(const TDesignerForm& form, bool extracting, TFindings& findings);

// True for a file name that ends in .ui (in any letter case).
bool IsDesignerFormFile(const std::string& file);

}  // namespace VadiLanguage::lngtool
