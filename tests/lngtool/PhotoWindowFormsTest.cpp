#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUiLoader>
#include <functional>
#include <memory>
#include <sstream>
#include <set>
#include <string>

#include "RunLngtool.h"
#include "support/TempDir.h"
#include "support/PhotoWindow.h"
#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/qt/WidgetTranslator.h"
#include "vadilanguage/tooling/Findings.h"
#include "vadilanguage/tooling/IniWriter.h"
#include "vadilanguage/translator/ValueEscapes.h"

namespace VadiLanguage::test {
namespace {

using VadiLanguage::test::TTempDir;

const std::string PhotoForm = PHOTO_WINDOW_UI;

// Marks every item of the window with its designed texts (with sorting off: a list sorts itself
// again when any data of an item changes), which no language file changes, to tell which is which.
void MarkItems(QWidget& window) {
  auto* list = window.findChild<QListWidget*>("listAlbums");
  auto* tree = window.findChild<QTreeWidget*>("treeFolders");
  auto* table = window.findChild<QTableWidget*>("tableTags");
  list->setSortingEnabled(false);
  tree->setSortingEnabled(false);
  table->setSortingEnabled(false);
  for (auto* each : window.findChildren<QListWidget*>())
    for (int i = 0; i < each->count(); ++i) each->item(i)->setData(Qt::UserRole, each->item(i)->text());
  for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it)
    (*it)->setData(0, Qt::UserRole, QStringList{(*it)->text(0), (*it)->text(1)});
  for (int row = 0; row < table->rowCount(); ++row)
    for (int column = 0; column < table->columnCount(); ++column)
      table->item(row, column)->setData(Qt::UserRole, table->item(row, column)->text());
  auto* combo = window.findChild<QComboBox*>("comboSize");
  for (int i = 0; i < combo->count(); ++i) combo->setItemData(i, combo->itemText(i), Qt::UserRole);
  list->setSortingEnabled(true);
  tree->setSortingEnabled(true);
  table->setSortingEnabled(true);
}

// Each text the window shows, as Qt's getters give it, that is not expected(its designed text): an
// item by the designed texts it was marked with, a tab by its page, as "designed=shown".
std::string WrongTexts(const QWidget& window, const QWidget& designed, const std::function<std::string(const QString&)>& expected) {
  std::string wrong;
  const auto check = [&](const QString& before, const QString& shown) {
    if (shown.toStdString() != expected(before)) wrong += before.toStdString() + "=" + shown.toStdString() + "\n";
  };
  check(designed.windowTitle(), window.windowTitle());
  const auto* tabs = window.findChild<QTabWidget*>("tabs");
  const auto* designedTabs = designed.findChild<QTabWidget*>("tabs");
  for (const char* page : {"pageAlbums", "pageFolders", "pageTags"}) {
    const int at = tabs->indexOf(window.findChild<QWidget*>(page));
    const int was = designedTabs->indexOf(designed.findChild<QWidget*>(page));
    check(designedTabs->tabText(was), tabs->tabText(at));
    check(designedTabs->tabToolTip(was), tabs->tabToolTip(at));
    check(designedTabs->tabWhatsThis(was), tabs->tabWhatsThis(at));
  }
  for (const auto* list : window.findChildren<QListWidget*>())
    for (int i = 0; i < list->count(); ++i) check(list->item(i)->data(Qt::UserRole).toString(), list->item(i)->text());
  const auto* tree = window.findChild<QTreeWidget*>("treeFolders");
  const auto* designedTree = designed.findChild<QTreeWidget*>("treeFolders");
  for (int column = 0; column < tree->columnCount(); ++column)
    check(designedTree->headerItem()->text(column), tree->headerItem()->text(column));
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it != nullptr; ++it)
    for (int column = 0; column < tree->columnCount(); ++column)
      check((*it)->data(0, Qt::UserRole).toStringList().value(column), (*it)->text(column));
  const auto* table = window.findChild<QTableWidget*>("tableTags");
  const auto* designedTable = designed.findChild<QTableWidget*>("tableTags");
  for (int column = 0; column < table->columnCount(); ++column)
    check(designedTable->horizontalHeaderItem(column)->text(), table->horizontalHeaderItem(column)->text());
  for (int row = 0; row < table->rowCount(); ++row) {
    check(designedTable->verticalHeaderItem(row)->text(), table->verticalHeaderItem(row)->text());
    for (int column = 0; column < table->columnCount(); ++column)
      check(table->item(row, column)->data(Qt::UserRole).toString(), table->item(row, column)->text());
  }
  const auto* combo = window.findChild<QComboBox*>("comboSize");
  for (int i = 0; i < combo->count(); ++i) check(combo->itemData(i, Qt::UserRole).toString(), combo->itemText(i));
  check(designed.findChild<QLabel*>("labelHelp")->text(), window.findChild<QLabel*>("labelHelp")->text());
  check(designed.findChild<QLineEdit*>("editFolder")->placeholderText(), window.findChild<QLineEdit*>("editFolder")->placeholderText());
  const auto* box = window.findChild<QDialogButtonBox*>("buttonBox");
  const auto* designedBox = designed.findChild<QDialogButtonBox*>("buttonBox");
  for (const QDialogButtonBox::StandardButton role : {QDialogButtonBox::Save, QDialogButtonBox::Cancel})
    check(designedBox->button(role)->text(), box->button(role)->text());
  return wrong;
}

// What a translator would make of each designed text: marked, so that a text that reached the
// wrong item shows.
std::string Translated(const std::string& text) { return text.empty() ? text : "<" + text + ">"; }

// The template with every text translated: each list's lines one by one, the escapes kept.
std::string TranslateTemplate(const std::string& text) {
  const VadiLanguage::TIniDocument document(text);
  const VadiLanguage::TValueEscapes escapes = VadiLanguage::EscapesOf(document);
  std::string file = "[Language]\nEscapes=" + std::string(escapes == VadiLanguage::TValueEscapes::Backslash ? "Backslash" : "") +
                     "\n[Translations]\n";
  for (const VadiLanguage::TIniDocument::TEntry& entry : document.FindSection("Translations")->Entries) {
    std::string value(VadiLanguage::TIniDocument::WithoutOuterQuotes(entry.Value));
    VadiLanguage::DecodeValue(value, VadiLanguage::TValueSection::Translations, escapes);
    std::string lines;
    for (size_t at = 0; at <= value.size();) {
      const size_t end = std::min(value.find('|', at), value.size());
      lines += (at == 0 ? "" : "|") + Translated(value.substr(at, end - at));
      at = end + 1;
    }
    file += std::string(entry.Key) + "=" +
            VadiLanguage::IniValue(*VadiLanguage::EncodeValue(lines, VadiLanguage::TValueSection::Translations, escapes)) +
            "\n";
  }
  return file;
}

std::unique_ptr<QWidget> LoadedByQt() {
  QFile file(QString::fromStdString(PhotoForm));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QUiLoader loader;
  return std::unique_ptr<QWidget>(loader.load(&file));
}

std::unique_ptr<QWidget> BuiltByUic() { return std::make_unique<TPhotoWindow>(); }

// The template of the form, translated and applied to the window as uic's code and as Qt's loader
// build it: every text the window shows is its designed text translated, item by item, whatever
// order the sorted widgets hold them in; a line marked notr keeps its text, and blanks at either
// end stay. The tabs the user moved and the items sorted another way change nothing.
TEST(PhotoWindowForms, TheTemplateTranslatedReachesEachTextOfTheRunningWindow) {
  const TToolRun extracted = RunLngtool({"extract", PhotoForm});
  ASSERT_EQ(extracted.Status, 0) << extracted.Err;
  EXPECT_EQ(extracted.Err, "");
  const TTempDir dir;
  const std::string file = dir.Write("marked.lng", TranslateTemplate(extracted.Out));
  const std::set<QString> fixed{"JPEG", "PNG", "XL", "1", "2", "3"};
  const auto translated = [&](const QString& text) { return fixed.contains(text) ? text.toStdString() : Translated(text.toStdString()); };

  using TMake = std::function<std::unique_ptr<QWidget>()>;
  for (const auto& [name, make] : {std::pair<const char*, TMake>{"uic", BuiltByUic}, std::pair<const char*, TMake>{"QUiLoader", LoadedByQt}}) {
    for (const bool moved : {false, true}) {
      SCOPED_TRACE(std::string(name) + (moved ? ", moved and sorted by the user" : ""));
      const std::unique_ptr<QWidget> designed = make();
      const std::unique_ptr<QWidget> window = make();
      MarkItems(*window);
      if (moved) {
        window->findChild<QTabWidget*>("tabs")->tabBar()->moveTab(0, 2);
        window->findChild<QListWidget*>("listAlbums")->sortItems(Qt::DescendingOrder);
        window->findChild<QTableWidget*>("tableTags")->sortByColumn(1, Qt::AscendingOrder);
      }
      VadiLanguage::WidgetTranslator translator;
      translator.setWindows({window.get()});
      translator.applyLanguageFile(QString::fromStdString(file));
      EXPECT_EQ(WrongTexts(*window, *designed, translated), "");
      EXPECT_EQ(window->findChild<QComboBox*>("comboSize")->itemText(0), "< Auto >");
    }
  }
}

// What check --ui says of entries of the bridge's pseudo-properties the form lacks, and that it
// takes the rest.
TEST(PhotoWindowForms, CheckSaysWhyAnItemTabOrButtonIsNotThere) {
  struct TCase {
    const char* entry;    // below PhotoWindow
    const char* message;  // after "KEY: ", empty when the entry is written
  };
  const TCase cases[] = {
      {"pageAlbums.TabText=Alben", ""},
      {"pageAlbums.TabWhatsThis=Die Alben", ""},
      {"tabs.TabText2=Drei", ""},
      {"labelHelp.TabText=x", "'TabText' is the tab of a page of a tab widget, and labelHelp is no page of one"},
      {"buttonBox.Save.text=Speichern", ""},
      {"buttonBox.cancel.toolTip=Nicht speichern", ""},
      {"buttonBox.Ok.text=x", "buttonBox has no object and no standard button named 'Ok'; its standard buttons are Save, Cancel"},
      {"listAlbums.Item2=x", ""},
      {"listAlbums.Item3=x", "listAlbums has no item 'Item3'; its items are Item0 to Item2"},
      {"listAlbums.Itens=x", "QListWidget has no property 'Itens'; did you mean 'Items'?"},
      {"treeFolders.Item2/1=x|y", ""},
      {"treeFolders.Item2/2=x",
       "treeFolders has no item 'Item2/2'; the numbers of a path are those of the items at each level, from 0"},
      {"tableTags.Cell2,1=x", ""},
      {"tableTags.Cell3,0=x", "tableTags has no cell 'Cell3,0'; it has 3 rows and 2 columns, from Cell0,0"},
      {"tableTags.HeaderLabel2=x", "tableTags has no column 'HeaderLabel2'; its columns are HeaderLabel0 to HeaderLabel1"},
      {"tableTags.VerticalHeaderLabel1=x", ""},
      {"comboSize.Item2=x", ""},
  };
  const TTempDir dir;
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.entry);
    const std::string entry = test.entry;
    const std::string key = "PhotoWindow." + entry.substr(0, entry.find('='));
    const std::string file = dir.Write("one.lng", "[Translations]\nPhotoWindow." + entry + "\n");
    const TToolRun run = RunLngtool({"check", "--ui", PhotoForm, file});
    if (*test.message == 0) {
      EXPECT_EQ(run.Status, 0) << run.Err;
      EXPECT_EQ(run.Err, "");
    } else {
      EXPECT_EQ(run.Status, 1);
      EXPECT_EQ(run.Err, file + ":2: error: " + key + ": " + test.message + "\n");
    }
  }
}

// A program that shows several windows of one form, or forms of one name: every window of the
// name gets the entry, and check --ui takes an entry that one of them has.
TEST(PhotoWindowForms, CheckTakesAnEntryThatOneWindowOfTheNameHas) {
  const TTempDir dir;
  const std::string other = dir.Write("Other.ui", R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <widget class="QDialog" name="PhotoWindow">
  <widget class="QLabel" name="labelOnlyHere">
   <property name="text"><string>Only here</string></property>
  </widget>
 </widget>
</ui>
)");
  const std::string file = dir.Write("de.lng", "[Translations]\nPhotoWindow.labelHelp.text=Hilfe\nPhotoWindow.labelOnlyHere.text=Nur hier\n"
                                               "PhotoWindow.labelNowhere.text=x\n");
  const TToolRun run = RunLngtool({"check", "--ui", PhotoForm, other, file});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err.find(":2:"), std::string::npos) << run.Err;
  EXPECT_EQ(run.Err.find(":3:"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find(file + ":4: error: PhotoWindow.labelNowhere.text: no object named 'labelNowhere' below PhotoWindow"),
            std::string::npos)
      << run.Err;
}

// The program's own check of its windows as they run, with a label and a dialog made in code: what
// check --ui says against the form, with the run-time paths marked, and the verdict on those too;
// the windows keep their texts, and no slot of the program's translator hears of it.
TEST(PhotoWindowForms, TheProgramsOwnCheckGivesTheToolsFindingsAndReachesWhatIsMadeInCode) {
  const TTempDir dir;
  const std::string file = dir.Write("de.lng", "[Language]\nCode=de\nEscapes=Backslash\n[Translations]\n"
                                               ";@runtime PhotoWindow.labelCount AboutDialog\n"
                                               "PhotoWindow.labelHelp.text=Fotos hierher\\nziehen\n"
                                               "PhotoWindow.listAlbums.Item7=x\n"
                                               "PhotoWindow.labelCount.text=Keine Fotos\n"
                                               "PhotoWindow.labelCount.indent=weit\n"
                                               "AboutDialog.windowTitle=Über\n"
                                               "AboutDialog.labelVersion.text=Version\n"
                                               "PhotoWindow.buttonBox.Save.text=&Speichern\n");
  const TToolRun run = RunLngtool({"check", "--ui", PhotoForm, file});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, file + ":7: error: PhotoWindow.listAlbums.Item7: listAlbums has no item 'Item7'; its items are Item0 to Item2\n");

  TPhotoWindow window;
  auto* count = new QLabel("No photos", window.centralWidget());
  count->setObjectName("labelCount");
  QDialog about;
  about.setObjectName("AboutDialog");
  about.setWindowTitle("About");
  VadiLanguage::WidgetTranslator translator;
  translator.setWindows({&window, &about});
  int heard = 0;
  QObject::connect(&translator, &VadiLanguage::WidgetTranslator::translate, [&] { ++heard; });
  const QString help = window.Ui.labelHelp->text();

  const VadiLanguage::TFindings findings = translator.checkLanguageFile(QString::fromStdString(file));
  std::ostringstream own;
  VadiLanguage::PrintText(findings.All(), own);
  EXPECT_EQ(own.str(), run.Err + file + ":9: error: PhotoWindow.labelCount.indent: 'weit' is not a valid int value\n" +
                           file + ":11: error: AboutDialog.labelVersion.text: no object named 'labelVersion' below AboutDialog\n");
  EXPECT_TRUE(findings.HasErrors());
  EXPECT_EQ(window.Ui.labelHelp->text(), help);
  EXPECT_EQ(count->text(), "No photos");
  EXPECT_EQ(about.windowTitle(), "About");
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace VadiLanguage::test
