/*
 * Checks which keys click the focused button. Each row gets a new form with two buttons that share
 * one click counter, gives the second the focus and sends it a key press and release.
 */
#include "vadilanguage/visual/Button.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <memory>

#include "support/EventCounter.h"
#include "support/VisualTestSupport.h"
#include "vadilanguage/visual/Form.h"

namespace VadiLanguage {
namespace {

void SendKey(QWidget& widget, int key) {
  // Both halves of the keystroke are needed, because a Qt button clicks on space only when the key
  // is released. sendEvent delivers at once, so the events may live on the stack.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
  QApplication::sendEvent(&widget, &press);
  QApplication::sendEvent(&widget, &release);
}

TEST(ButtonTest, TheFocusedButtonClicksOnEnterAndSpace) {
  struct Row {
    const char* name;
    int key;
    int clicks;
  };
  const Row rows[] = {
      {"Return", Qt::Key_Return, 1},
      {"Enter on the keypad", Qt::Key_Enter, 1},
      {"Space", Qt::Key_Space, 1},
      {"a letter", Qt::Key_A, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto form = std::make_unique<TForm>(nullptr);
    // A second button with the same handler would show up in the count or as LastSender if the key
    // went to the wrong one.
    auto* other = new TButton(form.get());
    auto* button = new TButton(form.get());
    other->SetParent(form.get());
    button->SetParent(form.get());
    button->SetTop(40);
    test::TEventCounter counter;
    button->SetOnClick(counter.Handler());
    other->SetOnClick(counter.Handler());
    form->Show();
    button->SetFocus();
    test::ProcessEvents();
    // Without the focus, focusWidget() could be null, and the next line dereferences it.
    ASSERT_TRUE(button->Focused());
    SendKey(*QApplication::focusWidget(), row.key);
    EXPECT_EQ(counter.Count, row.clicks);
    if (row.clicks > 0) {
      EXPECT_EQ(counter.LastSender, button);
    }
  }
}

}  // namespace
}  // namespace VadiLanguage
