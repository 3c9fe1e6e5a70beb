/*
 * Checks that a language file's entries reach the right tabs, items, windows and dialog buttons
 * after the user or the program has moved, sorted, removed or added them. The tests apply entries
 * through the fixture and compare what Qt then shows, often over a table of rows. The item tests
 * share helpers: ItemEntries writes a language's entries by number, MarkItems puts the English
 * text on each item, and WrongItems uses that mark to look up the expected word. MarkItems has to
 * run before the first entries are applied, while the items still show English.
 */
#include <QHeaderView>
#include <QTabBar>
#include <functional>
#include <vector>

#include "PhotoFixture.h"

namespace VadiLanguage::test {
namespace {

using TabsTest = PhotoWindowTest;
using ItemsTest = PhotoWindowTest;
using WindowsTest = PhotoWindowTest;
using ButtonBoxTest = PhotoWindowTest;
using EscapesTest = PhotoWindowTest;

// The tab of each page, as Qt shows it: "text|tool tip|what's this", "-" for a page that is no tab.
std::string TabOf(const QTabWidget& tabs, QWidget* page) {
  const int index = tabs.indexOf(page);
  // removeTab takes a page out of the tab widget without deleting it, so a removed page still has
  // a valid pointer and indexOf gives -1 for it.
  if (index < 0) return "-";
  return (tabs.tabText(index) + "|" + tabs.tabToolTip(index) + "|" + tabs.tabWhatsThis(index)).toStdString();
}

// Entries that name a page follow it to its new place, while TabText with a number counts places
// at the time of applying. After moveTab(0, 2) the order is Folders, Tags, Albums, so TabText0
// lands on Folders and TabText2 on Albums, and Tags keeps its designed text.
TEST_F(TabsTest, ATabsTextFollowsItsPageWhereverTheTabStands) {
  struct Row {
    const char* name;
    std::function<void(QTabWidget&)> before;
    const char* entries;
    const char* albums;
    const char* folders;
    const char* tags;
  };
  const char* byPage = "pageAlbums.TabText=Alben\npageAlbums.TabToolTip=Ihre Alben\npageAlbums.TabWhatsThis=Die Alben\n"
                       "pageFolders.TabText=Ordner\npageTags.tabtext=Schlagwörter\n";
  const Row rows[] = {
      {"as drawn", [](QTabWidget&) {}, byPage, "Alben|Ihre Alben|Die Alben", "Ordner||", "Schlagwörter||"},
      {"moved by the user", [](QTabWidget& tabs) { tabs.tabBar()->moveTab(0, 2); }, byPage, "Alben|Ihre Alben|Die Alben",
       "Ordner||", "Schlagwörter||"},
      {"the first removed by the program", [](QTabWidget& tabs) { tabs.removeTab(0); }, byPage, "-", "Ordner||",
       "Schlagwörter||"},
      // Kept for the files that use it: by position, whatever page stands there.
      {"by position", [](QTabWidget& tabs) { tabs.tabBar()->moveTab(0, 2); }, "tabs.TabText0=Erste\ntabs.TabText2=Dritte\n",
       "Dritte|Your albums|The albums you made", "Erste||", "Tags||"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // GoogleTest has already run SetUp once; running it again gives each row the designed tabs,
    // which the last row needs after the one before it removed a page.
    SetUp();
    QTabWidget& tabs = *Ui().tabs;
    row.before(tabs);
    Apply(row.entries);
    EXPECT_EQ(TabOf(tabs, Ui().pageAlbums), row.albums);
    EXPECT_EQ(TabOf(tabs, Ui().pageFolders), row.folders);
    EXPECT_EQ(TabOf(tabs, Ui().pageTags), row.tags);
  }
}

// The second file names only Folders, so Albums has to go back to its designed texts. The move in
// between puts Albums at index 1; a text restored by the old index 0 would land on Folders.
TEST_F(TabsTest, TheDesignedTabsComeBackWithRestoreDesigned) {
  Translator->setRestoreDesigned(true);
  Apply("pageAlbums.TabText=Alben\npageAlbums.TabToolTip=Ihre Alben\n");
  Ui().tabs->tabBar()->moveTab(0, 1);
  Apply("pageFolders.TabText=Ordner\n");
  EXPECT_EQ(TabOf(*Ui().tabs, Ui().pageAlbums), "Albums|Your albums|The albums you made");
  EXPECT_EQ(TabOf(*Ui().tabs, Ui().pageFolders), "Ordner||");
}

// The designed texts in the order the bridge numbers them: the widgets sort themselves, so by text.
const std::vector<std::string> Albums{"Autumn", "Summer", "Winter"};
const std::vector<std::string> Folders{"Camera", "Downloads", "Pictures"};
const std::vector<std::string> Subfolders{"Family", "Trips"};
const std::vector<std::string> Tags{"Desert", "Forest", "Sea"};
// Runs parallel to Tags and is not sorted itself: row 0 is Desert with yellow, row 2 Sea with
// blue. Both lists need the same length, since ItemEntries indexes them together.
const std::vector<std::string> Colours{"yellow", "green", "blue"};

// Each language's words, which sort in other orders than the English ones.
const std::map<std::string, std::map<std::string, std::string>> Words{
    {"en", {}},
    {"de", {{"Autumn", "Herbst"}, {"Summer", "Sommer"}, {"Winter", "Winter"}, {"Camera", "Kamera"},
            {"Downloads", "Heruntergeladen"}, {"Pictures", "Bilder"}, {"Family", "Familie"}, {"Trips", "Reisen"},
            {"Desert", "Wüste"}, {"Forest", "Wald"}, {"Sea", "Meer"}, {"yellow", "gelb"}, {"green", "grün"}, {"blue", "blau"}}},
    {"fr", {{"Autumn", "Automne"}, {"Summer", "Été"}, {"Winter", "Hiver"}, {"Camera", "Appareil"},
            {"Downloads", "Téléchargements"}, {"Pictures", "Images"}, {"Family", "Famille"}, {"Trips", "Voyages"},
            {"Desert", "Désert"}, {"Forest", "Forêt"}, {"Sea", "Mer"}, {"yellow", "jaune"}, {"green", "vert"}, {"blue", "bleu"}}},
    {"ar", {{"Autumn", "خريف"}, {"Summer", "صيف"}, {"Winter", "شتاء"}, {"Camera", "الكاميرا"}, {"Downloads", "التنزيلات"},
            {"Pictures", "الصور"}, {"Family", "العائلة"}, {"Trips", "رحلات"}, {"Desert", "صحراء"}, {"Forest", "غابة"},
            {"Sea", "بحر"}, {"yellow", "أصفر"}, {"green", "أخضر"}, {"blue", "أزرق"}}},
};

// A word with no entry comes back unchanged, so the empty table of en makes each English text its
// own translation: Sea gives Meer for de and Sea for en. A language without a table makes at()
// throw.
std::string Word(const std::string& language, const std::string& english) {
  const auto& words = Words.at(language);
  const auto found = words.find(english);
  return found == words.end() ? english : found->second;
}

// The entries of a language for the list, the tree and the table, by the bridge's numbers.
std::string ItemEntries(const std::string& language, bool oneByOne) {
  std::string entries;
  // Either one entry for each album, such as listAlbums.Item0=Herbst, or a single line in number
  // order: listAlbums.Items=Herbst|Sommer|Winter.
  if (oneByOne) {
    for (size_t i = 0; i < Albums.size(); ++i) entries += "listAlbums.Item" + std::to_string(i) + "=" + Word(language, Albums[i]) + "\n";
  } else {
    entries += "listAlbums.Items=";
    for (size_t i = 0; i < Albums.size(); ++i) entries += (i == 0 ? "" : "|") + Word(language, Albums[i]);
    entries += "\n";
  }
  for (size_t i = 0; i < Folders.size(); ++i) entries += "treeFolders.Item" + std::to_string(i) + "=" + Word(language, Folders[i]) + "\n";
  // A child's number follows its parent's after a slash: treeFolders.Item2/0 is Family, the first
  // child of Pictures.
  for (size_t i = 0; i < Subfolders.size(); ++i)
    entries += "treeFolders.Item2/" + std::to_string(i) + "=" + Word(language, Subfolders[i]) + "\n";
  for (size_t i = 0; i < Tags.size(); ++i) {
    entries += "tableTags.Cell" + std::to_string(i) + ",0=" + Word(language, Tags[i]) + "\n";
    entries += "tableTags.Cell" + std::to_string(i) + ",1=" + Word(language, Colours[i]) + "\n";
  }
  return entries;
}

// Each item marked with its English text, which no language file changes, to tell which is which;
// with sorting off, since a list sorts itself again when any data of an item changes.
void MarkItems(const Ui::PhotoWindow& ui) {
  ui.listAlbums->setSortingEnabled(false);
  ui.treeFolders->setSortingEnabled(false);
  ui.tableTags->setSortingEnabled(false);
  for (int i = 0; i < ui.listAlbums->count(); ++i) ui.listAlbums->item(i)->setData(Qt::UserRole, ui.listAlbums->item(i)->text());
  for (QTreeWidgetItemIterator it(ui.treeFolders); *it != nullptr; ++it) (*it)->setData(0, Qt::UserRole, (*it)->text(0));
  for (int row = 0; row < ui.tableTags->rowCount(); ++row)
    for (int column = 0; column < 2; ++column)
      ui.tableTags->item(row, column)->setData(Qt::UserRole, ui.tableTags->item(row, column)->text());
  ui.listAlbums->setSortingEnabled(true);
  ui.treeFolders->setSortingEnabled(true);
  ui.tableTags->setSortingEnabled(true);
}

// The items whose text is not their language's word for them, as "english=shown".
std::string WrongItems(const Ui::PhotoWindow& ui, const std::string& language) {
  std::string wrong;
  // Compares by the mark and not by position, so the order the widgets show has no influence. An
  // item without a mark counts as having an empty English text and would be reported.
  const auto check = [&](const QVariant& mark, const QString& shown) {
    const std::string english = mark.toString().toStdString();
    if (shown.toStdString() != Word(language, english)) wrong += english + "=" + shown.toStdString() + " ";
  };
  for (int i = 0; i < ui.listAlbums->count(); ++i) check(ui.listAlbums->item(i)->data(Qt::UserRole), ui.listAlbums->item(i)->text());
  for (QTreeWidgetItemIterator it(ui.treeFolders); *it != nullptr; ++it) check((*it)->data(0, Qt::UserRole), (*it)->text(0));
  for (int row = 0; row < ui.tableTags->rowCount(); ++row)
    for (int column = 0; column < 2; ++column)
      check(ui.tableTags->item(row, column)->data(Qt::UserRole), ui.tableTags->item(row, column)->text());
  return wrong;
}

// The entries carry the numbers of the designed order while the widgets sort by the texts now
// shown. After de the user's descending sort gives Winter, Sommer, Herbst, and Item0 of the next
// language still has to reach the album marked Autumn, which then stands last.
TEST_F(ItemsTest, EachItemGetsItsOwnTextHoweverTheWidgetsSortThem) {
  struct Row {
    const char* name;
    bool oneByOne;
    std::function<void(const Ui::PhotoWindow&)> between;  // what the user does after each switch
  };
  const Row rows[] = {
      {"Items, sorted by Qt alone", false, [](const Ui::PhotoWindow&) {}},
      {"Item<n>, sorted by Qt alone", true, [](const Ui::PhotoWindow&) {}},
      {"sorted the other way by the user", false,
       [](const Ui::PhotoWindow& ui) {
         ui.listAlbums->sortItems(Qt::DescendingOrder);
         ui.treeFolders->sortByColumn(0, Qt::AscendingOrder);
         ui.tableTags->sortByColumn(1, Qt::DescendingOrder);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    MarkItems(Ui());
    for (const char* language : {"de", "ar", "en", "fr", "de"}) {
      SCOPED_TRACE(language);
      Apply(ItemEntries(language, row.oneByOne));
      EXPECT_EQ(WrongItems(Ui(), language), "");
      // Sorting is on again, as the program had it.
      EXPECT_TRUE(Ui().listAlbums->isSortingEnabled());
      EXPECT_TRUE(Ui().treeFolders->isSortingEnabled());
      EXPECT_TRUE(Ui().tableTags->isSortingEnabled());
      row.between(Ui());
    }
  }
}

TEST_F(ItemsTest, ItemsTheProgramRemovesOrAddsAndAClearedWidget) {
  MarkItems(Ui());
  Apply(ItemEntries("de", false));
  // The program takes Summer away and adds an item of its own: the others keep their numbers.
  delete Ui().listAlbums->findItems("Sommer", Qt::MatchExactly).front();
  Ui().listAlbums->addItem("Spring");
  // Three texts for the three original numbers: Été belongs to number 1, the deleted Summer, and
  // has to be dropped. Counting the rows now present would put it on another item.
  Apply("listAlbums.Items=Automne|Été|Hiver\n");
  QStringList shown;
  for (int i = 0; i < Ui().listAlbums->count(); ++i) shown << Ui().listAlbums->item(i)->text();
  shown.sort();
  EXPECT_EQ(shown, QStringList({"Automne", "Hiver", "Spring"}));
  // A list the program fills anew is numbered anew, in its order then.
  Ui().listAlbums->clear();
  // With sorting off the items stay as added, b at 0 and a at 1, which the two entries count on.
  Ui().listAlbums->setSortingEnabled(false);
  Ui().listAlbums->addItems({"b", "a"});
  Apply("listAlbums.Item0=B\nlistAlbums.Item1=A\n");
  EXPECT_EQ(Ui().listAlbums->item(0)->text(), "B");
  EXPECT_EQ(Ui().listAlbums->item(1)->text(), "A");
}

TEST_F(ItemsTest, TreeItemsAndCellsBackToTheirDesignedTextsWithRestoreDesigned) {
  MarkItems(Ui());
  Translator->setRestoreDesigned(true);
  std::string entries = ItemEntries("fr", true);
  // 25 is the length of the text searched for, line break included. The part after the bar goes to
  // the folder's column 1.
  entries.replace(entries.find("treeFolders.Item2=Images\n"), 25, "treeFolders.Item2=Images|douze\n");
  Apply(entries);
  EXPECT_EQ(WrongItems(Ui(), "fr"), "");
  EXPECT_EQ(Ui().treeFolders->findItems("Images", Qt::MatchExactly).front()->text(1), "douze");
  Ui().tableTags->sortByColumn(1, Qt::AscendingOrder);
  // Names no item, so the items go back to English, and the second column of Pictures from douze
  // to 12.
  Apply("windowTitle=Photos\n");
  EXPECT_EQ(WrongItems(Ui(), "en"), "");
  EXPECT_EQ(Ui().treeFolders->findItems("Pictures", Qt::MatchExactly).front()->text(1), "12");
}

// Numbers start at 0, so Item3 is one past the three folders or albums, Item2/2 one past the two
// children of Pictures, and Cell0,2 one past the two columns. Camera has no children for Item0/0.
// Others lack a number or have an empty step between slashes. An exception from Apply would fail
// the test, so they have to be passed over in silence.
TEST_F(ItemsTest, WhatNamesNoItemChangesNothing) {
  MarkItems(Ui());
  Apply("treeFolders.Item3=x\ntreeFolders.Item2/2=x\ntreeFolders.Item0/0=x\ntableTags.Cell3,0=x\ntableTags.Cell0,2=x\n"
        "listAlbums.Item3=x\ncomboSize.Item3=x\ntreeFolders.Item=x\ntableTags.Cell1=x\ntreeFolders.Item1//0=x\n"
        "treeFolders.Item1234567=x\nlistAlbums.Cell0,0=x\n");
  EXPECT_EQ(WrongItems(Ui(), "en"), "");
  EXPECT_EQ(Ui().listAlbums->count(), 3);
  EXPECT_EQ(Ui().comboSize->count(), 3);
  EXPECT_EQ(Ui().tableTags->rowCount(), 3);
  EXPECT_EQ(Ui().tableTags->columnCount(), 2);
}

TEST_F(WindowsTest, EveryWindowOfTheNameGetsTheEntry) {
  struct Row {
    int windows;
    bool closesTheLast;  // a slot closes the last window while the first is written
  };
  for (const Row& row : {Row{1, false}, Row{3, false}, Row{2, true}}) {
    SCOPED_TRACE(row.windows);
    SetUp();
    std::vector<std::unique_ptr<TPhotoWindow>> more;
    for (int i = 1; i < row.windows; ++i) more.push_back(std::make_unique<TPhotoWindow>());
    // Destroys the other window while entries are still being applied, so the translator must not
    // go on to a window that is gone. The slot holds more by reference, so nothing may be applied
    // with this translator after this round of the loop.
    if (row.closesTheLast)
      QObject::connect(Translator.get(), &WidgetTranslator::translate, [&](QObject*, const QString&, const QString&, QString&) {
        more.clear();
      });
    Apply("windowTitle=Fotos\nlabelHelp.text=Fotos hierher ziehen\n");
    EXPECT_EQ(Window->windowTitle(), "Fotos");
    EXPECT_EQ(Ui().labelHelp->text(), "Fotos hierher ziehen");
    // Once the slot has emptied more there is nothing left to check here; that row is about Apply
    // getting to its end.
    for (const auto& other : more) {
      EXPECT_EQ(other->windowTitle(), "Fotos");
      EXPECT_EQ(other->Ui.labelHelp->text(), "Fotos hierher ziehen");
    }
  }
}

TEST_F(ButtonBoxTest, StandardButtonsByTheirRole) {
  Translator->setRestoreDesigned(true);
  // Qt chooses these texts by platform and language, so they are read before the first file and
  // compared later, not written out.
  const QString save = Button(QDialogButtonBox::Save), cancel = Button(QDialogButtonBox::Cancel);
  // CANCEL checks that case makes no difference. The box has no Ok button and none may be made for
  // the entry, and Save without the box's name reaches nothing.
  Apply("buttonBox.Save.text=&Speichern\nbuttonBox.CANCEL.text=Abbrechen\nbuttonBox.Cancel.toolTip=Nicht speichern\n"
        "buttonBox.Ok.text=Nichts\nSave.text=Nichts\n");
  EXPECT_EQ(Button(QDialogButtonBox::Save), "&Speichern");
  EXPECT_EQ(Button(QDialogButtonBox::Cancel), "Abbrechen");
  EXPECT_EQ(Ui().buttonBox->button(QDialogButtonBox::Cancel)->toolTip(), "Nicht speichern");
  EXPECT_EQ(Ui().buttonBox->buttons().size(), 2);
  Apply("windowTitle=Fotos\n");
  EXPECT_EQ(Button(QDialogButtonBox::Save), save);
  EXPECT_EQ(Button(QDialogButtonBox::Cancel), cancel);
}

TEST_F(EscapesTest, LineBreaksAndTildesOnlyInAFileThatOptsIn) {
  struct Row {
    const char* language;  // the [Language] section's lines
    const char* value;
    const char* shown;
  };
  const Row rows[] = {
      {"", R"(Zwei\nZeilen)", R"(Zwei\nZeilen)"},
      {"", R"(~/Bilder)", "\t/Bilder"},
      {"", R"(C:\Daten\~)", "C:\\Daten\\\t"},
      {"Escapes=Backslash", R"(Zwei\nZeilen)", "Zwei\nZeilen"},
      {"Escapes=backslash", R"(\~/Bilder)", "~/Bilder"},
      {"Escapes=Backslash", R"(a~b\tc)", "a\tb\tc"},
      {"Escapes=Backslash", R"(C:\\Daten\q\)", "C:\\Daten\\q\\"},
      {"Escapes=Backslash", R"(" \n ")", " \n "},
      {"Escapes=Yes", R"(Zwei\nZeilen)", R"(Zwei\nZeilen)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.language) + " " + row.value);
    Apply(std::string("labelHelp.text=") + row.value + "\n", row.language);
    EXPECT_EQ(Ui().labelHelp->text().toStdString(), row.shown);
  }
}

// A plain tilde stays a tilde in free texts, unlike in a property's text, so both ~ and \~ read as
// ~ here. The doubled backslashes are C++ spelling; the file holds single ones.
TEST_F(EscapesTest, FreeTextsReadTheEscapesToo) {
  Translator->setResourceFile(Write("de.lng", "[Language]\nEscapes=Backslash\n[Custom]\nHelp=Zwei\\nZeilen ~ \\~\n"
                                              "Count={0}\\n{1}\n"));
  EXPECT_EQ(Translator->customText("Help"), "Zwei\nZeilen ~ ~");
  EXPECT_EQ(Translator->formatCustomText("Count", "", {1, 2}), "1\n2");
  Translator->setResourceFile(Write("plain.lng", "[Custom]\nHelp=Zwei\\nZeilen ~\n"));
  EXPECT_EQ(Translator->customText("Help"), "Zwei\\nZeilen ~");
}

}  // namespace
}  // namespace VadiLanguage::test
