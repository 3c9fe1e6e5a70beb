#pragma once

#include <QPointer>
#include <string>
#include <vector>

#include "vadilanguage/editor/EditedTranslator.h"
#include "vadilanguage/editor/FreeTextLog.h"
#include "vadilanguage/qt/WidgetTranslator.h"
#include "vadilanguage/translator/FreeTextListener.h"

namespace VadiLanguage {


// The editor's view of a WidgetTranslator and of a plain Qt program's windows: an object's texts
// are its text Q_PROPERTYs (and Items of a list) that show something, its path the window's
// objectName and its own, as the bridge resolves them. While it lives, the translator keeps the
// designed value of every property it writes and tells it of every free text read.
class TWidgetTranslatorSubject : public TEditedTranslator, private TFreeTextListener {
 public:
  explicit TWidgetTranslatorSubject(WidgetTranslator& translator);
  ~TWidgetTranslatorSubject() override;
  TWidgetTranslatorSubject(const TWidgetTranslatorSubject&) = delete;
  TWidgetTranslatorSubject& operator=(const TWidgetTranslatorSubject&) = delete;

  std::string ResourceFile() const override;
  std::vector<TEditorText> TextsOf(const QObject& object) const override;
  void Preview(const TEditorText& text, const std::string& value) override;
  void Restore(const TEditorText& text) override;
  void ApplyAgain() override;
  std::vector<std::string> Check(const std::string& section, const std::string& key, const std::string& value,
                                 const std::optional<std::string>& designed) override;
  std::vector<TFreeTextRead> FreeTexts() const override { return FFreeTexts.Reads(); }
  std::vector<QWidget*> Windows() const override;
  TWindowTexts ShownTextsOf(QWidget& window, std::vector<QWidget*>& pictures) const override;
  std::optional<std::string> DesignedOf(const std::string& path) const override;

  // The path the bridge reaches object by: Window.object; empty when it reaches another object
  // first, or the object has no name.
  std::string PathOf(const QObject& object) const;

 private:
  void FreeTextRead(const std::string& Ident, const int64_t* Count, const std::string& Default, const std::string& Text,
                    std::span<const TMessageArg> Args) override;

  WidgetTranslator& FTranslator;
  // Null once the translator is being destroyed: it destroys its children after its own fields.
  QPointer<WidgetTranslator> FAlive;
  TFreeTextLog FFreeTexts;
};

}  // namespace VadiLanguage
