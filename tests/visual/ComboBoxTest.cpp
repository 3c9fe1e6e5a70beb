/*
 * Checks how a combo box keeps its chosen index while its items are replaced, and how an index
 * read before the items is held back until loading ends.
 */
#include "vadilanguage/visual/ComboBox.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <memory>

#include "support/VisualTestSupport.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/visual/Form.h"

// Items are written as a language file writes them: a temporary TStringList handed to the
// property's setter and freed right after.

namespace VadiLanguage {
namespace {

TEST(ComboBoxTest, ItemsWrittenAsAListShowAndKeepTheChosenItem) {
  auto form = std::make_unique<TForm>(nullptr);
  auto* box = new TComboBox(form.get());
  box->SetParent(form.get());
  auto& widget = *static_cast<QComboBox*>(box->Widget());
  test::WriteLines(*box, "Items", {"one", "two", "three"});
  test::WriteOrdinal(*box, "ItemIndex", 1);
  ASSERT_EQ(widget.count(), 3);
  EXPECT_EQ(widget.currentText(), QStringLiteral("two"));

  // A new list of the same length keeps index 1, so the choice moves from "two" to its counterpart
  // "zwei", as a change of language needs.
  test::WriteLines(*box, "Items", {"eins", "zwei", "drei"});
  EXPECT_EQ(box->ItemIndex(), 1);
  EXPECT_EQ(widget.currentText(), QStringLiteral("zwei"));
  EXPECT_EQ(box->Items()->Strings(0), "eins");

  // Index 1 does not exist in a list of one item, so the choice is dropped to -1 rather than moved
  // to another item.
  test::WriteLines(*box, "Items", {"only"});
  EXPECT_EQ(box->ItemIndex(), -1);
  // In this style writing Text chooses the item that has this text, here item 0.
  test::WriteValue(*box, "Style", "csDropDownList");
  test::WriteString(*box, "Text", "only");
  EXPECT_EQ(box->ItemIndex(), 0);
}

TEST(ComboBoxTest, AnIndexStoredBeforeTheItemsChoosesOnceLoaded) {
  auto form = std::make_unique<TForm>(nullptr);
  auto* box = new TComboBox(form.get());
  box->SetParent(form.get());
  box->BeginLoading();
  // No item 2 exists yet at this point; the index takes effect because the write falls between
  // BeginLoading and Loaded.
  test::WriteOrdinal(*box, "ItemIndex", 2);
  test::WriteLines(*box, "Items", {"a", "b", "c"});
  box->Loaded();
  box->EndLoading();
  EXPECT_EQ(box->ItemIndex(), 2);
  EXPECT_EQ(box->Text(), "c");
}

}  // namespace
}  // namespace VadiLanguage
