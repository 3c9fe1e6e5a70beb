#include "vadilanguage/qt/WidgetTranslator.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMetaMethod>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/translator/EntryValue.h"
#include "vadilanguage/translator/LanguageTexts.h"
#include "vadilanguage/translator/VadiLang.h"
#include "vadilanguage/qt/QtObjectTree.h"
#include "vadilanguage/qt/QtProperty.h"

namespace VadiLanguage {

namespace {

constexpr std::string_view TranslationsSection = VadiLanguage::TLanguageFileWords::TranslationsSection;

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The arguments of a message, with the texts kept for as long as the call.
class MessageArgs {
 public:
  explicit MessageArgs(const QVariantList& values) {
    m_texts.reserve(static_cast<size_t>(values.size()));
    for (const QVariant& value : values) {
      switch (value.metaType().id()) {
        case QMetaType::Bool: m_args.emplace_back(value.toBool()); break;
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short: m_args.emplace_back(static_cast<int64_t>(value.toLongLong())); break;
        case QMetaType::UInt:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::UShort: m_args.emplace_back(static_cast<uint64_t>(value.toULongLong())); break;
        case QMetaType::Double:
        case QMetaType::Float: m_args.emplace_back(value.toDouble()); break;
        default: m_args.emplace_back(std::string_view(m_texts.emplace_back(value.toString().toStdString()))); break;
      }
    }
  }
  std::span<const VadiLanguage::TMessageArg> Span() const { return m_args; }

 private:
  std::vector<std::string> m_texts;  // reserved: the arguments point into it
  std::vector<VadiLanguage::TMessageArg> m_args;
};

}  // namespace

struct WidgetTranslator::Private {
  // A property's value before this translator first wrote it, while restoreDesigned is on.
  struct Kept {
    QPointer<QObject> object;
    VadiLanguage::TQtProperty property;
    QVariant value;
    uint64_t order;
  };
  using KeptKey = std::pair<const QObject*, int>;

  std::string resourceFile;  // UTF-8, as the INI reader takes it
  VadiLanguage::TLanguageTexts texts;
  VadiLanguage::TQtObjectTree tree;
  VadiLanguage::TQtPropertyFinder properties;
  bool windowsSet = false;
  QList<QPointer<QWidget>> windows;
  std::map<KeptKey, Kept> designed;
  std::set<const QObject*> forgetOnDestroy;
  uint64_t nextOrder = 0;
  QFileSystemWatcher* watcher = nullptr;
  QTimer* reloadTimer = nullptr;
  QDateTime watchedStamp;
  qint64 watchedSize = -1;

  QWidgetList servedWindows() const {
    if (!windowsSet) return QApplication::topLevelWidgets();
    QWidgetList served;
    for (const QPointer<QWidget>& window : windows)
      if (window != nullptr) served.append(window);
    return served;
  }
  VadiLanguage::TLanguageTexts::TMessageError messageHandler(WidgetTranslator* owner) const {
    return [owner](const std::string& ident, const std::string& text, const std::string& problem) {
      emit owner->messageError(QString::fromStdString(ident), QString::fromStdString(text), QString::fromStdString(problem));
    };
  }
};

WidgetTranslator::WidgetTranslator(QObject* parent) : QObject(parent), d(std::make_unique<Private>()) {}

WidgetTranslator::~WidgetTranslator() = default;

QString WidgetTranslator::resourceFile() const { return QString::fromStdString(d->resourceFile); }

void WidgetTranslator::setResourceFile(const QString& fileName) {
  const std::string name = fileName.toStdString();
  if (name == d->resourceFile) return;
  d->resourceFile = name;
  updateWatch();
  QPointer<WidgetTranslator> self(this);
  emit resourceFileChanged(fileName);
  if (self != nullptr && m_autoTranslate) applyLanguageFile();
}

void WidgetTranslator::setStringsSeparator(const QString& separator) {
  m_separator = separator.trimmed().isEmpty() ? QStringLiteral("\r\n") : separator;
}

void WidgetTranslator::setRestoreDesigned(bool on) {
  m_restoreDesigned = on;
  if (!on) d->designed.clear();
}

void WidgetTranslator::setWatchFile(bool on) {
  m_watchFile = on;
  updateWatch();
}

QWidgetList WidgetTranslator::windows() const { return d->servedWindows(); }

void WidgetTranslator::setWindows(const QWidgetList& windows) {
  d->windowsSet = true;
  d->windows.clear();
  for (QWidget* window : windows) d->windows.append(window);
}

void WidgetTranslator::addWindow(QWidget* window) {
  d->windowsSet = true;
  d->windows.append(window);
}

QString WidgetTranslator::languageCode() const { return QString::fromStdString(d->texts.LanguageValue(d->resourceFile, "Code")); }

QString WidgetTranslator::languageName() const { return QString::fromStdString(d->texts.LanguageValue(d->resourceFile, "Name")); }

void WidgetTranslator::applyLanguageFile(const QString& fileName) {
  // A file that sets resourceFile with autoTranslate on applies another from inside this one; two
  // that name each other would do so until the stack runs out.
  if (m_nesting >= MaxNesting)
    throw VadiLanguage::ETranslationError("Language file '" + (fileName.isEmpty() ? d->resourceFile : fileName.toStdString()) +
                                 "' would be applied inside " + std::to_string(MaxNesting) +
                                 " others: language files must not set resourceFile in a cycle");
  // A slot of any signal below may destroy this translator, or the window it is a child of.
  const QPointer<WidgetTranslator> self(this);
  // Counts the files being applied, also when one fails, unless the translator is gone.
  ++m_nesting;
  const auto unnest = qScopeGuard([this, &self] {
    if (self != nullptr) --m_nesting;
  });

  emit beforeTranslation();
  if (self == nullptr) return;
  // Only now: a slot may have changed resourceFile.
  const std::string file = fileName.isEmpty() ? d->resourceFile : fileName.toStdString();
  // Held here: an entry that applies another file replaces the reader's document meanwhile.
  const std::shared_ptr<const VadiLanguage::TIniDocument> document = d->texts.Document(file);
  d->tree.Reset(d->servedWindows());
  applyDirection(*document);
  const bool announce = isSignalConnected(QMetaMethod::fromSignal(&WidgetTranslator::translate));
  if (m_restoreDesigned && !d->designed.empty()) {
    writeBackUnnamed(*document, announce);
    if (self == nullptr) return;
  }
  if (const VadiLanguage::TIniDocument::TSection* section = document->FindSection(TranslationsSection)) {
    VadiLanguage::TIniDocument::VisitValues(*section, [&](std::string_view key, std::string_view text, const auto&) {
      if (self != nullptr) applyEntryText(key, text, announce, self);
    });
    if (self == nullptr) return;
  }
  emit afterTranslation();
}

void WidgetTranslator::applyEntry(const QString& path, const QString& value) {
  d->tree.Reset(d->servedWindows());
  applyEntryText(path.toStdString(), value.toStdString(),
                 isSignalConnected(QMetaMethod::fromSignal(&WidgetTranslator::translate)), this);
}

void WidgetTranslator::applyEntryText(std::string_view path, std::string_view text, bool announce,
                                      const QPointer<WidgetTranslator>& self) {
  const VadiLanguage::TQtEntryTarget target = d->tree.Resolve(path);
  if (target.Object == nullptr || text.empty()) return;
  std::string bytes(text);
  VadiLanguage::TildesToTabs(bytes);
  QString value = QString::fromStdString(bytes);

  const QPointer<QObject> object(target.Object);
  const VadiLanguage::TQtProperty property = d->properties.Find(*object, target.PropertyName);
  if (announce) {
    const QString oldValue = property.Exists() ? property.ReadText(*object, m_separator) : QString();
    emit translate(object, FromUtf8(target.PropertyName), oldValue, value);
    if (self == nullptr || object == nullptr) return;
  }
  if (!property.Writable(*object)) return;
  const QVariant converted = property.FromText(value, m_separator);
  if (m_restoreDesigned) {
    const Private::KeptKey key{object.data(), property.Key()};
    if (!d->designed.contains(key)) {
      d->designed.emplace(key, Private::Kept{object, property, property.Read(*object), d->nextOrder++});
      if (d->forgetOnDestroy.insert(object.data()).second) {
        const QObject* kept = object.data();
        connect(object, &QObject::destroyed, this, [this, kept] {
          std::erase_if(d->designed, [kept](const auto& entry) { return entry.first.first == kept; });
          d->forgetOnDestroy.erase(kept);
        });
      }
    }
  }
  // QObject's first property, objectName: a rename the index must learn of.
  const bool renames = property.Kind() == VadiLanguage::TQtProperty::TKind::Meta && property.Key() == 0;
  // The setter, or a slot of a signal it emits, may destroy this translator.
  property.Write(*object, converted);
  if (renames && self != nullptr) d->tree.Invalidate();
}

void WidgetTranslator::applyDirection(const VadiLanguage::TIniDocument& document) {
  using Direction = VadiLanguage::TLanguageTexts::TDirection;
  const Direction direction = VadiLanguage::TLanguageTexts::Direction(document);
  bool rightToLeft = false;
  if (direction == Direction::RightToLeft) rightToLeft = true;
  else if (direction == Direction::LeftToRight || (direction == Direction::Unnamed && m_rightToLeft)) rightToLeft = false;
  else return;  // none named, or a value that is not known
  const Qt::LayoutDirection layout = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
  // Serving the application's windows, the application's direction: dialogs opened later follow.
  if (!d->windowsSet) QApplication::setLayoutDirection(layout);
  else
    for (QWidget* window : d->servedWindows()) window->setLayoutDirection(layout);
  m_rightToLeft = rightToLeft;
}

void WidgetTranslator::writeBackUnnamed(const VadiLanguage::TIniDocument& document, bool announce) {
  std::set<Private::KeptKey> named;
  if (const VadiLanguage::TIniDocument::TSection* section = document.FindSection(TranslationsSection)) {
    VadiLanguage::TIniDocument::VisitValues(*section, [&](std::string_view key, std::string_view, const auto&) {
      const VadiLanguage::TQtEntryTarget target = d->tree.Resolve(key);
      if (target.Object == nullptr) return;
      const VadiLanguage::TQtProperty property = d->properties.Find(*target.Object, target.PropertyName);
      if (property.Exists()) named.insert({target.Object, property.Key()});
    });
  }
  std::vector<Private::Kept> kept;
  for (const auto& [key, value] : d->designed)
    if (!named.contains(key)) kept.push_back(value);
  std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.order < b.order; });

  const QPointer<WidgetTranslator> self(this);
  for (const Private::Kept& value : kept) {
    // A write-back before this one, or its signal, may have destroyed the object.
    if (value.object == nullptr) continue;
    const Private::KeptKey key{value.object.data(), value.property.Key()};
    if (!d->designed.contains(key)) continue;
    if (announce) {
      const QString designed = value.value.metaType().id() == QMetaType::QStringList
                                   ? value.value.toStringList().join(m_separator)
                                   : value.value.toString();
      QString text = designed;
      emit translate(value.object, value.property.Name(), value.property.ReadText(*value.object, m_separator), text);
      if (self == nullptr) return;
      if (value.object == nullptr || !d->designed.contains(key)) continue;
      if (text != designed) {
        // The slot wants another value: written as a file's would be, and the designed one kept.
        value.property.Write(*value.object, value.property.FromText(text, m_separator));
        if (self == nullptr) return;
        continue;
      }
    }
    d->designed.erase(key);
    value.property.Write(*value.object, value.value);
    if (self == nullptr) return;
  }
}

QString WidgetTranslator::customText(const QString& ident, const QString& defaultText) const {
  return QString::fromStdString(d->texts.ReadCustomText(d->resourceFile, ident.toStdString(), defaultText.toStdString()));
}

QString WidgetTranslator::formatCustomText(const QString& ident, const QString& defaultText, const QVariantList& args) {
  const MessageArgs messageArgs(args);
  return QString::fromStdString(d->texts.FormatCustomText(d->resourceFile, ident.toStdString(), defaultText.toStdString(),
                                                          messageArgs.Span(), d->messageHandler(this)));
}

QString WidgetTranslator::pluralText(const QString& ident, qint64 count, const QString& defaultOne,
                                     const QString& defaultOther) const {
  return QString::fromStdString(
      d->texts.ReadPluralText(d->resourceFile, ident.toStdString(), count, defaultOne.toStdString(), defaultOther.toStdString()));
}

QString WidgetTranslator::formatPluralText(const QString& ident, qint64 count, const QString& defaultOne,
                                           const QString& defaultOther, const QVariantList& args) {
  QVariantList all{QVariant::fromValue(count)};
  all.append(args);
  const MessageArgs messageArgs(all);
  return QString::fromStdString(d->texts.FormatPluralText(d->resourceFile, ident.toStdString(), count,
                                                          defaultOne.toStdString(), defaultOther.toStdString(),
                                                          messageArgs.Span(), d->messageHandler(this)));
}

void WidgetTranslator::updateWatch() {
  if (!m_watchFile || d->resourceFile.empty()) {
    delete d->watcher;
    d->watcher = nullptr;
    return;
  }
  const QString file = resourceFile();
  if (d->watcher == nullptr) {
    d->watcher = new QFileSystemWatcher(this);
    d->reloadTimer = new QTimer(d->watcher);
    d->reloadTimer->setSingleShot(true);
    // Editors write a file in several steps: one application when they are done.
    d->reloadTimer->setInterval(100);
    connect(d->reloadTimer, &QTimer::timeout, this, &WidgetTranslator::reload);
    const auto changed = [this] { d->reloadTimer->start(); };
    connect(d->watcher, &QFileSystemWatcher::fileChanged, this, changed);
    connect(d->watcher, &QFileSystemWatcher::directoryChanged, this, changed);
  }
  const QStringList watched = d->watcher->files() + d->watcher->directories();
  if (!watched.isEmpty()) d->watcher->removePaths(watched);
  // The folder too: an editor that saves by renaming a new file over the old one leaves the old
  // file's watch behind.
  const QFileInfo info(file);
  d->watcher->addPath(info.absolutePath());
  if (info.exists()) d->watcher->addPath(info.absoluteFilePath());
  d->watchedStamp = info.lastModified();
  d->watchedSize = info.exists() ? info.size() : -1;
}

void WidgetTranslator::reload() {
  const QFileInfo info(resourceFile());
  const qint64 size = info.exists() ? info.size() : -1;
  if (size == d->watchedSize && info.lastModified() == d->watchedStamp && d->watcher->files().contains(info.absoluteFilePath()))
    return;  // another file of the folder changed
  updateWatch();
  const QPointer<WidgetTranslator> self(this);
  try {
    applyLanguageFile();
  } catch (const std::exception& error) {
    if (self != nullptr) emit translationFailed(QString::fromStdString(VadiLanguage::ExceptionMessage(error)));
  }
}

}  // namespace VadiLanguage
