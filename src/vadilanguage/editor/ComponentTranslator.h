#pragma once

#include <string>
#include <vector>

#include "vadilanguage/editor/EditedTranslator.h"
#include "vadilanguage/editor/FreeTextLog.h"
#include "vadilanguage/translator/VadiLang.h"

namespace VadiLanguage {

class TComponent;

// The editor's view of a TVadiLanguage and of the class library's controls it writes into. While
// it lives, the translator keeps the designed value of every property it writes, without writing
// any back, and tells it of every free text read.
class TComponentTranslator : public TEditedTranslator, private TFreeTextListener {
 public:
  explicit TComponentTranslator(TVadiLanguage& translator);
  ~TComponentTranslator() override;
  TComponentTranslator(const TComponentTranslator&) = delete;
  TComponentTranslator& operator=(const TComponentTranslator&) = delete;

  std::string ResourceFile() const override;
  std::vector<TEditorText> TextsOf(const QObject& object) const override;
  void Preview(const TEditorText& text, const std::string& value) override;
  void Restore(const TEditorText& text) override;
  void ApplyAgain() override;
  std::vector<std::string> Check(const std::string& section, const std::string& key, const std::string& value,
                                 const std::optional<std::string>& designed) override;
  std::vector<TFreeTextRead> FreeTexts() const override;
  std::vector<QWidget*> Windows() const override;
  TWindowTexts ShownTextsOf(QWidget& window, std::vector<QWidget*>& pictures) const override;
  std::optional<std::string> DesignedOf(const std::string& path) const override;

  // The component behind a control's widget or a menu item's action; null when none.
  static TComponent* ComponentOf(const QObject& object);
  // The texts of a component that a language file names.
  std::vector<TEditorText> TextsOf(const TComponent& component) const;

 private:
  void FreeTextRead(const std::string& Ident, const int64_t* Count, const std::string& Default, const std::string& Text,
                    std::span<const TMessageArg> Args) override;

  TVadiLanguage& FTranslator;
  TFreeTextLog FFreeTexts;
};


}  // namespace VadiLanguage
