/*
 * Builds the order form and ties its texts to the translator. The constructor fills the table and
 * sets up the translator before it lists the language files as menu actions, and choosing one
 * hands its file name to the translator. After each translation the status line is composed anew,
 * since its text depends on the number of rows.
 */
#include "OrderWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QTableWidgetItem>
#include <exception>

#include <vadilanguage/translator/LanguageFiles.h>

OrderWindow::OrderWindow(const QString& languageFolder, QWidget* parent)
    : QMainWindow(parent), m_languageFolder(languageFolder) {
  // Creates the widgets that everything below reaches through ui, so it has to come first.
  ui.setupUi(this);
  const char* rows[][3] = {{"A-100", "2", "3.50"}, {"B-220", "1", "12.00"}, {"C-310", "4", "0.75"}};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      ui.tableOrder->setItem(row, column, new QTableWidgetItem(QString::fromLatin1(rows[row][column])));
  ui.tableOrder->horizontalHeader()->setStretchLastSection(true);

  // Only this window: the translator sets its direction, and leaves other programs' windows in a
  // test or a host alone.
  m_translator.setWindows({this});
  // Back to the texts drawn in Designer for whatever a file does not name.
  m_translator.setRestoreDesigned(true);
  m_translator.setAutoTranslate(true);
  connect(&m_translator, &VadiLanguage::WidgetTranslator::afterTranslation, this, &OrderWindow::showOrderStatus);
  connect(ui.actionQuit, &QAction::triggered, this, &QWidget::close);
  connect(ui.buttonOrder, &QPushButton::clicked, this, &OrderWindow::placeOrder);
  fillLanguageMenu();
  showOrderStatus();
}

void OrderWindow::fillLanguageMenu() {
  // An action group is exclusive by default, so checking one language unchecks the one before.
  auto* group = new QActionGroup(this);
  for (const VadiLanguage::TLanguageFileInfo& file : VadiLanguage::ListLanguageFiles(QDir(m_languageFolder).absolutePath().toStdString())) {
    // Each language under its own name, which no file translates.
    QAction* action = ui.menuLanguage->addAction(QString::fromStdString(file.Name));
    action->setCheckable(true);
    // The code is what chooseLanguage searches for.
    action->setData(QString::fromStdString(file.Code));
    group->addAction(action);
    const QString fileName = QString::fromStdString(file.FileName);
    // The file name is captured by value because the list ends with the loop. An exception is
    // shown in the status bar and goes no further.
    connect(action, &QAction::triggered, this, [this, fileName] {
      try {
        m_translator.setResourceFile(fileName);
      } catch (const std::exception& error) {
        statusBar()->showMessage(QString::fromUtf8(error.what()));
      }
    });
  }
}

bool OrderWindow::chooseLanguage(const QString& code) {
  for (QAction* action : ui.menuLanguage->actions()) {
    if (action->data().toString() != code) continue;
    // Takes the same path as a user's choice. The result says only that a file with this code was
    // found, even if applying it failed.
    action->trigger();
    return true;
  }
  return false;
}

void OrderWindow::showOrderStatus() {
  // Counts rows, not the quantities in them: the three sample rows give 3, not 7.
  const int items = ui.tableOrder->rowCount();
  statusBar()->showMessage(
      m_translator.formatPluralText("OrderStatus", items, "{0} item in the order", "{0} items in the order"));
}

void OrderWindow::placeOrder() {
  statusBar()->showMessage(
      m_translator.formatCustomText("Ordered", "Thank you, {0}: your order is placed.", {ui.editName->text()}));
}
