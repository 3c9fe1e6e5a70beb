#pragma once

#include <QMainWindow>
#include <QString>

#include <vadilanguage/qt/WidgetTranslator.h>

#include "ui_OrderWindow.h"

// An order form drawn in Qt Designer (OrderWindow.ui, compiled by uic), with not a single tr() or
// retranslateUi() of its own: its Language menu lists the language files of a folder, and the
// translator writes the chosen file's texts into the running window by object names.
class OrderWindow : public QMainWindow {
  Q_OBJECT

 public:
  // languageFolder holds the .lng files the Language menu lists.
  explicit OrderWindow(const QString& languageFolder, QWidget* parent = nullptr);

  // Applies the file whose [Language] Code is code; false when the folder has none. An error of the
  // file is shown in the status bar and passed on.
  bool chooseLanguage(const QString& code);
  VadiLanguage::WidgetTranslator& translator() { return m_translator; }

  Ui::OrderWindow ui;

 private:
  void fillLanguageMenu();
  void showOrderStatus();
  void placeOrder();

  QString m_languageFolder;
  VadiLanguage::WidgetTranslator m_translator;
};
