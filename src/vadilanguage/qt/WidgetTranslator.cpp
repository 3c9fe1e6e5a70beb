/*
 * Carries out a translator's work on live Qt objects: it applies entries to windows, looks up free
 * texts and reapplies a file that changes on disk. Applying a file builds a short-lived
 * TApplyTarget on the stack and hands it to ApplyFile, which calls back into it for objects,
 * properties, signals and writes. The target borrows the translator's Private, which lasts between
 * applications and holds the text cache, the policy, the served windows and the designed values.
 * Slots run in the middle of this work and may destroy the translator, so code that goes on after
 * an emission or a property write first checks a QPointer to it. File watching leads back into the
 * same path through a timer.
 */
#include "vadilanguage/qt/WidgetTranslator.h"

#include <QApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMetaMethod>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <optional>
#include <map>
#include <set>
#include <vector>

#include "vadilanguage/core/IniDocument.h"
#include "vadilanguage/qt/QtObjectTree.h"
#include "vadilanguage/qt/QtProperty.h"
#include "vadilanguage/qtstrings/QtStrings.h"
#include "vadilanguage/translator/ApplyFile.h"
#include "vadilanguage/translator/FreeTextListener.h"
#include "vadilanguage/translator/LanguageFileWords.h"
#include "vadilanguage/translator/LanguageTexts.h"

namespace VadiLanguage {

namespace {

// The arguments of a message, with the texts kept for as long as the call: the first count, when
// there is one, then values. A few are kept in place, so that a message of a few arguments
// allocates nothing for them.
class MessageArgs {
 public:
  // Sizes the storage once, before any text is stored, because the arguments hold views into the
  // strings and a later reallocation would leave those views dangling. The count takes a place of
  // its own: four values alone stay in the arrays, while a count and four values make five and go
  // to the vectors. Texts and arguments share one index, so the string beside the count stays
  // empty.
  explicit MessageArgs(const QVariantList& values, std::optional<int64_t> count = std::nullopt) {
    const size_t size = static_cast<size_t>(values.size()) + (count ? 1 : 0);
    if (size > Kept) {
      m_moreTexts.resize(size);
      m_moreArgs.resize(size);
    }
    std::string* texts = size > Kept ? m_moreTexts.data() : m_texts.data();
    TMessageArg* args = size > Kept ? m_moreArgs.data() : m_args.data();
    size_t at = 0;
    if (count) args[at++] = TMessageArg(*count);
    for (const QVariant& value : values) {
      args[at] = Arg(value, texts[at]);
      ++at;
    }
    m_span = {args, size};
  }
  // The span and the text views point into this very object, so a copy would refer to the storage
  // of the one it was copied from.
  MessageArgs(const MessageArgs&) = delete;
  MessageArgs& operator=(const MessageArgs&) = delete;
  std::span<const TMessageArg> Span() const { return m_span; }

 private:
  static constexpr size_t Kept = 4;

  // Turns one value into an argument. Integers are widened to 64 bits with their signedness kept,
  // so that large unsigned values don't turn negative. Anything without a case of its own goes
  // through QVariant::toString(), which gives an empty text for a type it cannot convert. The view
  // returned refers to text, which must therefore outlive the argument.
  static TMessageArg Arg(const QVariant& value, std::string& text) {
    switch (value.typeId()) {
      case QMetaType::Bool: return value.toBool();
      case QMetaType::Int:
      case QMetaType::Long:
      case QMetaType::LongLong:
      case QMetaType::Short: return static_cast<int64_t>(value.toLongLong());
      case QMetaType::UInt:
      case QMetaType::ULong:
      case QMetaType::ULongLong:
      case QMetaType::UShort: return static_cast<uint64_t>(value.toULongLong());
      case QMetaType::Double:
      case QMetaType::Float: return value.toDouble();
      // The type is known here, so the string is read in place, without the QString copy that
      // toString() would make.
      case QMetaType::QString: text = FromQString(*static_cast<const QString*>(value.constData())); break;
      default: text = FromQString(value.toString()); break;
    }
    return std::string_view(text);
  }

  std::array<std::string, Kept> m_texts;
  std::array<TMessageArg, Kept> m_args;
  std::vector<std::string> m_moreTexts;
  std::vector<TMessageArg> m_moreArgs;
  std::span<const TMessageArg> m_span;
};

}  // namespace

// What has to last from one application of a file to the next, together with the caches and the
// file watch.
struct WidgetTranslator::Private {
  // A property's value before this translator first wrote it, while restoreDesigned is on.
  struct Kept {
    QPointer<QObject> object;
    TQtProperty property;
    QVariant value;
    // Rises with each value kept. The map sorts by address, so this number is what preserves the
    // sequence in which properties were first written.
    uint64_t order;
  };
  using KeptKey = std::pair<const QObject*, int>;

  std::string resourceFile;  // UTF-8, as the INI reader takes it
  TLanguageTexts texts;
  TApplyState state{"resourceFile"};
  TQtObjectTree tree;
  TQtPropertyFinder properties;
  TEntryPolicy policy{ppTextsAndPresentation};
  // Tells a list never set from one set to nothing: after setWindows() with an empty list no
  // window is served, rather than all top-level ones.
  bool windowsSet = false;
  QList<QPointer<QWidget>> windows;
  // Keyed by the object's address and the property's key. An address can be used again by a later
  // object, so the entries have to go when their object does.
  std::map<KeptKey, Kept> designed;
  // Objects whose destroyed() is already connected. An object stays here even when the designed
  // values are cleared, so keeping it again doesn't add a second connection.
  std::set<const QObject*> forgetOnDestroy;
  uint64_t nextOrder = 0;
  TFreeTextListener* freeTexts = nullptr;
  QFileSystemWatcher* watcher = nullptr;
  // A child of watcher: deleting the watcher deletes the timer too, and with it a reload still
  // pending.
  QTimer* reloadTimer = nullptr;
  QDateTime watchedStamp;
  // -1 stands for a file that does not exist, which keeps it apart from an empty one of size 0.
  qint64 watchedSize = -1;

  // Leaves out the windows destroyed since they were listed, whose QPointer has become null; the
  // list itself is not shortened.
  QWidgetList servedWindows() const {
    if (!windowsSet) return QApplication::topLevelWidgets();
    QWidgetList served;
    for (const QPointer<QWidget>& window : windows)
      if (window != nullptr) served.append(window);
    return served;
  }
  // Keeps the present value of the property, unless one is kept already; forgotten when the
  // object goes.
  void keep(WidgetTranslator& owner, QObject& object, const TQtProperty& property) {
    const KeptKey key{&object, property.Key()};
    // The first value wins. If a text designed as "Open" is written as "Öffnen" and then as
    // "Ouvrir", the second write finds the key present and "Open" stays the designed value.
    if (designed.contains(key)) return;
    designed.emplace(key, Kept{&object, property, property.Read(object), nextOrder++});
    if (!forgetOnDestroy.insert(&object).second) return;
    const QObject* kept = &object;
    // The owner is the connection's context, so the lambda is disconnected with the translator and
    // doesn't run on a destroyed Private. It compares addresses because the QPointer in each entry
    // is already null when destroyed() is emitted.
    connect(&object, &QObject::destroyed, &owner, [this, kept] {
      std::erase_if(designed, [kept](const auto& entry) { return entry.first.first == kept; });
      forgetOnDestroy.erase(kept);
    });
  }
  // Made once: a message formatted then costs no handler of its own, and its text no memory.
  TLanguageTexts::TMessageError messageHandler;
  std::string formatted;
};

// The served windows and the objects below them, their Q_PROPERTYs and pseudo-properties, and this
// translator's signals, as the steps of applying a file (ApplyFile.h) take them. A slot of any
// signal may destroy the translator, an object or a window.
class WidgetTranslator::TApplyTarget {
 public:
  // One entry's path after resolving. The object may vanish while slots run, which the QPointer
  // shows; the name is only a view, so the text behind it must live as long as this value is used.
  struct TResolved {
    QPointer<QObject> Object;
    std::string_view PropertyName;
  };
  using TKept = Private::Kept;
  using TKeptKey = Private::KeptKey;

  explicit TApplyTarget(WidgetTranslator& translator) : FTranslator(translator), FSelf(&translator), d(*translator.d) {}

  // Once the translator is destroyed, FTranslator and d both dangle and only FSelf may still be
  // read. Ask this after anything that can run a slot and before using either of them.
  bool Gone() const { return FSelf == nullptr; }
  const std::string& ResourceFile() const { return d.resourceFile; }
  std::shared_ptr<const TIniDocument> Document(const std::string& fileName) const { return d.texts.Document(fileName); }
  void BeforeTranslation() const { emit FTranslator.beforeTranslation(); }
  void AfterTranslation() const { emit FTranslator.afterTranslation(); }
  // The windows as they are now, and whether anyone hears of each value, for this file.
  void BeginFile() {
    d.tree.Reset(d.servedWindows());
    FAnnounces = FTranslator.isSignalConnected(QMetaMethod::fromSignal(&WidgetTranslator::translate));
  }
  void SetReadingDirection(TReadingDirection direction) const {
    const Qt::LayoutDirection layout = direction == TReadingDirection::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    // Serving the application's windows, the application's direction: dialogs opened later follow.
    if (!d.windowsSet) QApplication::setLayoutDirection(layout);
    else
      for (QWidget* window : d.servedWindows()) window->setLayoutDirection(layout);
  }
  struct TNothingHeld {};
  static TNothingHeld BeginEntries() { return {}; }

  TResolved Resolve(std::string_view path) {
    const TQtEntryTarget target = d.tree.Resolve(path);
    return {target.Object, target.PropertyName};
  }
  static void LookAhead(const std::vector<TIniDocument::TEntry>&, const TIniDocument::TEntry&) {}
  static bool Reached(const TResolved& resolved) { return resolved.Object != nullptr; }
  static QString Value(const std::string& bytes) { return ToQString(bytes); }
  TQtProperty FindProperty(const TResolved& resolved) { return d.properties.Find(*resolved.Object, resolved.PropertyName); }
  static bool Exists(const TQtProperty& property) { return property.Exists(); }
  // A property that does not exist passes, so an unknown name is not reported as a refusal. This
  // looks at the category and the value alone, whereas Refusal() can also take the designed text
  // into account.
  bool Passes(const TQtProperty& property, std::string_view value) const {
    return !property.Exists() || d.policy.Passes(property.Category(), value);
  }
  std::optional<TEntryRefusal> Refusal(const TResolved& resolved, const TQtProperty& property,
                                       std::string_view value) const {
    // The designed text is passed as a callable, so it is looked up and converted only if the
    // judgement asks for it.
    return JudgeQtEntry(d.policy, *resolved.Object, property, value,
                        [&] { return FromQString(DesignedText(*resolved.Object, property)); });
  }
  // The message is complete before anything is emitted, and the translator is not touched after
  // the emission. For qWarning() it goes through "%s", so that a percent sign in a file's value is
  // not read as a format.
  void Refuse(const TEntrySource& source, const TResolved& resolved, const TEntryRefusal& refusal) const {
    const QString message = ToQString(source.Place() + d.policy.Message(source.Key, refusal));
    if (FTranslator.isSignalConnected(QMetaMethod::fromSignal(&WidgetTranslator::entryRefused)))
      emit FTranslator.entryRefused(resolved.Object, ToQString(refusal.Property), message);
    else
      qWarning("%s", qUtf8Printable(message));
  }
  bool Announces() const { return FAnnounces; }
  // A property that does not exist reads as an empty text.
  QString ReadText(const TResolved& resolved, const TQtProperty& property) const {
    return property.Exists() ? property.ReadText(*resolved.Object, FTranslator.m_separator) : QString();
  }
  void Translate(const TResolved& resolved, const TQtProperty&, const QString& oldValue, QString& value) const {
    emit FTranslator.translate(resolved.Object, ToQString(resolved.PropertyName), oldValue, value);
  }
  // To be asked after translate() was emitted: a slot may have destroyed the translator or just
  // this object. Writable() and Write() dereference the object without a check of their own.
  bool StillThere(const TResolved& resolved) const { return !Gone() && resolved.Object != nullptr; }
  static bool Writable(const TResolved& resolved, const TQtProperty& property) { return property.Writable(*resolved.Object); }
  QVariant Convert(const TResolved&, const TQtProperty& property, const QString& value) const {
    return property.FromText(value, FTranslator.m_separator);
  }
  void Write(const TResolved& resolved, const TQtProperty& property, const QVariant& value) {
    QObject& object = *resolved.Object;
    // Has to precede the write, or the translated value would be kept as the designed one. Either
    // switch is enough to keep values; only restoreDesigned leads to their being written back.
    if (FTranslator.m_restoreDesigned || FTranslator.m_keepDesigned) d.keep(FTranslator, object, property);
    // QObject's first property, objectName: a rename the index must learn of.
    const bool renames = property.Kind() == TQtProperty::TKind::Meta && property.Key() == 0;
    // The setter, or a slot of a signal it emits, may destroy this translator.
    property.Write(object, value);
    if (renames && !Gone()) d.tree.Invalidate();
  }

  bool RestoresDesigned() const { return FTranslator.m_restoreDesigned && !d.designed.empty(); }
  // Builds the same pair that keep() uses, so a property named by an entry can be matched with its
  // designed value.
  static TKeptKey KeyOf(const TResolved& resolved, const TQtProperty& property) {
    return {resolved.Object.data(), property.Key()};
  }
  // Returns copies, because the map may change while the caller goes through them: RestoreKept()
  // erases entries, and a slot may destroy objects. Sorting by order puts them back into the
  // sequence of their first writes.
  std::vector<TKept> KeptValues() const {
    std::vector<TKept> kept;
    for (const auto& [key, value] : d.designed) kept.push_back(value);
    std::sort(kept.begin(), kept.end(), [](const TKept& a, const TKept& b) { return a.order < b.order; });
    return kept;
  }
  // A list from KeptValues() can be out of date by the time an entry's turn comes, so both the
  // object and the map entry are checked again. The null check comes first, since the key is built
  // from the object's address.
  bool IsKept(const TKept& kept) const { return kept.object != nullptr && d.designed.contains(KeptKey(kept)); }
  static TKeptKey KeptKey(const TKept& kept) { return {kept.object.data(), kept.property.Key()}; }
  // The text the property was designed with: the value kept, else the present one.
  QString DesignedText(const QObject& object, const TQtProperty& property) const {
    const auto kept = d.designed.find({&object, property.Key()});
    if (kept != d.designed.end()) return DesignedText(kept->second);
    return property.ReadText(object, FTranslator.m_separator);
  }
  // Lists are joined by hand because QVariant::toString() yields a text only for a list of exactly
  // one string. With '|' as separator, Red and Green give "Red|Green", which FromText() can cut
  // again at the same separator.
  QString DesignedText(const TKept& kept) const {
    return kept.value.metaType().id() == QMetaType::QStringList ? kept.value.toStringList().join(FTranslator.m_separator)
                                                                 : kept.value.toString();
  }
  // Reads what the property shows now, not the value kept; DesignedText() gives that one.
  QString KeptText(const TKept& kept) const { return kept.property.ReadText(*kept.object, FTranslator.m_separator); }
  void TranslateKept(const TKept& kept, const QString& oldValue, QString& text) const {
    emit FTranslator.translate(kept.object, kept.property.Name(), oldValue, text);
  }
  // Writes a text in place of the designed value. The map entry stays, so the property still
  // counts as changed and its designed value remains available.
  void WriteKeptText(const TKept& kept, const QString& text) const {
    kept.property.Write(*kept.object, kept.property.FromText(text, FTranslator.m_separator));
  }
  // Writes the original QVariant back, with no detour through text. The entry is erased first
  // because the write may run a slot that destroys the translator and the map with it. The next
  // translation of this property then keeps its value afresh.
  void RestoreKept(const TKept& kept) const {
    d.designed.erase(KeptKey(kept));
    kept.property.Write(*kept.object, kept.value);
  }

 private:
  WidgetTranslator& FTranslator;
  const QPointer<WidgetTranslator> FSelf;
  Private& d;
  bool FAnnounces = false;
};

namespace {
// Initialised at compile time, so a hook set, or a translator created, while other static objects
// are being constructed finds a valid value, and no later initialiser overwrites it.
constinit WidgetTranslator::CreatedHook createdHook = nullptr;
}  // namespace

void WidgetTranslator::setCreatedHook(CreatedHook hook) { createdHook = hook; }

// The hook runs last, when d and the message handler are in place, so it receives a translator it
// can use at once.
WidgetTranslator::WidgetTranslator(QObject* parent) : QObject(parent), d(std::make_unique<Private>()) {
  d->messageHandler = [this](const std::string& ident, const std::string& text, const std::string& problem) {
    emit messageError(ToQString(ident), ToQString(text), ToQString(problem));
  };
  if (createdHook != nullptr) createdHook(*this);
}

// Defaulted here rather than in the class, because unique_ptr needs the complete Private to delete
// it.
WidgetTranslator::~WidgetTranslator() = default;

QString WidgetTranslator::resourceFile() const { return ToQString(d->resourceFile); }

void WidgetTranslator::setResourceFile(const QString& fileName) {
  const QPointer<WidgetTranslator> self(this);
  // The order of the tests matters: takeResourceFile() emits a signal whose slot may destroy this
  // object, so m_autoTranslate may be read only after self was checked. Setting the name already
  // in force applies nothing.
  if (takeResourceFile(fileName) && self != nullptr && m_autoTranslate) applyLanguageFile();
}

// Names are compared as plain text, so another spelling of the same path counts as a new file. The
// watch is moved before the signal is emitted, and no member is used afterwards, since a slot may
// destroy the translator.
bool WidgetTranslator::takeResourceFile(const QString& fileName) {
  std::string name = FromQString(fileName);
  if (name == d->resourceFile) return false;
  d->resourceFile = std::move(name);
  updateWatch();
  emit resourceFileChanged(fileName);
  return true;
}

void WidgetTranslator::setStringsSeparator(const QString& separator) {
  // Only a separator made up entirely of white space is replaced: " " becomes CR LF, while " , "
  // is stored with its blanks.
  m_separator = separator.trimmed().isEmpty() ? QStringLiteral("\r\n") : separator;
}

void WidgetTranslator::setRestoreDesigned(bool on) {
  m_restoreDesigned = on;
  // Both switches share one store, so the values are dropped only when neither needs them. Once
  // dropped they are lost: a later switch-on keeps whatever the properties hold at their next
  // write.
  if (!on && !m_keepDesigned) d->designed.clear();
}

void WidgetTranslator::setKeepDesigned(bool on) {
  m_keepDesigned = on;
  if (!on && !m_restoreDesigned) d->designed.clear();
}

std::optional<QString> WidgetTranslator::keptDesignedText(const QObject* object, const QString& property) const {
  if (object == nullptr) return std::nullopt;
  const TQtProperty found = TQtProperty::Find(*object, FromQString(property));
  const auto kept = d->designed.find({object, found.Key()});
  // No value and an empty text are different answers: a property that was designed empty returns
  // an empty string, not null.
  if (!found.Exists() || kept == d->designed.end()) return std::nullopt;
  const QVariant& value = kept->second.value;
  if (value.metaType().id() == QMetaType::QStringList) return value.toStringList().join(m_separator);
  return value.toString();
}

// The pointer is stored and called at each free text read, so the listener must live until another
// one, or nullptr, is set.
void WidgetTranslator::setFreeTextListener(TFreeTextListener* listener) { d->freeTexts = listener; }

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

// The first call ends the serving of all top-level windows: from then on only listed windows are
// reached. Duplicates are not filtered, and a null window is passed over by servedWindows().
void WidgetTranslator::addWindow(QWidget* window) {
  d->windowsSet = true;
  d->windows.append(window);
}

// Looked up for the current resourceFile on each call, so it can name a file that was set but not
// yet applied. layoutDirection() reports the state of the applied file instead.
QString WidgetTranslator::languageCode() const {
  return ToQString(d->texts.LanguageValue(d->resourceFile, TLanguageFileWords::LanguageCodeKey));
}

QString WidgetTranslator::languageName() const {
  return ToQString(d->texts.LanguageValue(d->resourceFile, TLanguageFileWords::LanguageNameKey));
}

Qt::LayoutDirection WidgetTranslator::layoutDirection() const {
  return d->state.RightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

void WidgetTranslator::applyLanguageFile(const QString& fileName) {
  // A slot of resourceFileChanged may destroy this translator.
  const QPointer<WidgetTranslator> self(this);
  // Uses takeResourceFile() and not setResourceFile(), which with autoTranslate on would apply the
  // file once here and again below.
  if (!fileName.isEmpty()) takeResourceFile(fileName);
  if (self == nullptr) return;
  TApplyTarget target(*this);
  ApplyFile(target, d->state, std::string());
}

void WidgetTranslator::applyEntry(const QString& path, const QString& value) {
  TApplyTarget target(*this);
  target.BeginFile();
  const std::string key = FromQString(path);
  std::string bytes = FromQString(value);
  ApplyEntryValue(target, target.Resolve(key), bytes, [&] { return TEntrySource{.File = {}, .Line = 0, .Key = key}; });
}

WidgetTranslator::PropertyPolicy WidgetTranslator::propertyPolicy() const {
  switch (d->policy.Level()) {
    case ppAnyProperty: return PropertyPolicy::AnyProperty;
    case ppTextsAndPresentation: return PropertyPolicy::TextsAndPresentation;
    case ppTexts: return PropertyPolicy::Texts;
  }
  // Reached only by a level outside the three cases, and answers with the default.
  return PropertyPolicy::TextsAndPresentation;
}

void WidgetTranslator::setPropertyPolicy(PropertyPolicy policy) {
  // A value outside the enumeration matches no case and leaves the policy as it was.
  switch (policy) {
    case PropertyPolicy::AnyProperty: d->policy.SetLevel(ppAnyProperty); return;
    case PropertyPolicy::TextsAndPresentation: d->policy.SetLevel(ppTextsAndPresentation); return;
    case PropertyPolicy::Texts: d->policy.SetLevel(ppTexts); return;
  }
}

void WidgetTranslator::allowProperty(const QString& className, const QString& propertyName) {
  d->policy.AllowProperty(FromQString(className), FromQString(propertyName));
}

const TEntryPolicy& WidgetTranslator::policy() const { return d->policy; }

QString WidgetTranslator::customText(const QString& ident, const QString& defaultText) const {
  const std::optional<std::string_view> text = d->texts.CustomText(d->resourceFile, FromQString(ident));
  // Without a listener the text goes straight to a QString and the default is returned as it is.
  // With one, the text is copied into a string of its own first, so the result does not depend on
  // the view staying valid through the listener's call. The null count marks a text that is not a
  // plural.
  if (d->freeTexts == nullptr) return text ? ToQString(*text) : defaultText;
  const std::string shown = text ? std::string(*text) : FromQString(defaultText);
  d->freeTexts->FreeTextRead(FromQString(ident), nullptr, FromQString(defaultText), shown, {});
  return ToQString(shown);
}

QString WidgetTranslator::formatCustomText(const QString& ident, const QString& defaultText, const QVariantList& args) {
  // Needs a name: the span handed on below points into this object, both for formatting and for
  // the listener.
  const MessageArgs messageArgs(args);
  const std::string key = FromQString(ident);
  // The default is passed as a callable, so its conversion to UTF-8 is paid for only when it is
  // needed. The result goes into the buffer in d, which each formatted text reuses; the caller
  // gets a copy.
  FormatOrDefault(d->formatted, key, d->texts.CustomText(d->resourceFile, key),
                  [&defaultText] { return FromQString(defaultText); }, messageArgs.Span(), d->messageHandler);
  if (d->freeTexts != nullptr) d->freeTexts->FreeTextRead(key, nullptr, FromQString(defaultText), d->formatted, messageArgs.Span());
  return ToQString(d->formatted);
}

QString WidgetTranslator::pluralText(const QString& ident, qint64 count, const QString& defaultOne,
                                     const QString& defaultOther) const {
  const std::optional<std::string_view> text = d->texts.PluralText(d->resourceFile, FromQString(ident), count);
  // The file's text is chosen by the plural rules of its language, but the program's own default
  // has just two forms and is picked by DefaultIsOne(). The reference avoids copying the one
  // chosen.
  const QString& fallback = TLanguageTexts::DefaultIsOne(count) ? defaultOne : defaultOther;
  if (d->freeTexts == nullptr) return text ? ToQString(*text) : fallback;
  const std::string shown = text ? std::string(*text) : FromQString(fallback);
  // The listener takes the address of an int64_t, which on some platforms is a different type from
  // qint64 though equally wide, so a pointer to count itself would not convert.
  const int64_t counted = count;
  d->freeTexts->FreeTextRead(FromQString(ident), &counted, FromQString(fallback), shown, {});
  return ToQString(shown);
}

QString WidgetTranslator::formatPluralText(const QString& ident, qint64 count, const QString& defaultOne,
                                           const QString& defaultOther, const QVariantList& args) {
  // The count comes first, so the values in args start at {1}: with count 3 and one argument
  // "a.txt", {0} is 3 and {1} is "a.txt".
  const MessageArgs messageArgs(args, count);
  const std::string key = FromQString(ident);
  const QString& fallback = TLanguageTexts::DefaultIsOne(count) ? defaultOne : defaultOther;
  FormatOrDefault(d->formatted, key, d->texts.PluralText(d->resourceFile, key, count),
                  [&fallback] { return FromQString(fallback); }, messageArgs.Span(), d->messageHandler);
  if (d->freeTexts != nullptr) {
    const int64_t counted = count;
    d->freeTexts->FreeTextRead(key, &counted, FromQString(fallback), d->formatted, messageArgs.Span());
  }
  return ToQString(d->formatted);
}

// Brings the watch in line with the switch and the present file name. It can be called repeatedly:
// the watcher is created at the first need, and its paths are replaced each time.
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
    // Starting a running timer begins its interval again. Changes at 0, 40 and 90 ms therefore
    // lead to one reload at about 190 ms, not to three.
    const auto changed = [this] { d->reloadTimer->start(); };
    connect(d->watcher, &QFileSystemWatcher::fileChanged, this, changed);
    connect(d->watcher, &QFileSystemWatcher::directoryChanged, this, changed);
  }
  const QStringList watched = d->watcher->files() + d->watcher->directories();
  // Clears the paths of the previous file before adding new ones. The test is there because
  // removePaths() warns about an empty list.
  if (!watched.isEmpty()) d->watcher->removePaths(watched);
  // The folder too: an editor that saves by renaming a new file over the old one leaves the old
  // file's watch behind.
  const QFileInfo info(file);
  d->watcher->addPath(info.absolutePath());
  // A missing file cannot be watched itself; the watch on its folder reports when it appears.
  if (info.exists()) d->watcher->addPath(info.absoluteFilePath());
  // Remembered for reload(), which compares them to tell a change of this file from one elsewhere
  // in the folder.
  d->watchedStamp = info.lastModified();
  d->watchedSize = info.exists() ? info.size() : -1;
}

void WidgetTranslator::reload() {
  const QFileInfo info(resourceFile());
  const qint64 size = info.exists() ? info.size() : -1;
  // Size and time alone are not enough: QFileSystemWatcher drops a file that was removed or
  // replaced, so a replacement with the same size and time is still noticed by its absence from
  // files().
  if (size == d->watchedSize && info.lastModified() == d->watchedStamp && d->watcher->files().contains(info.absoluteFilePath()))
    return;  // another file of the folder changed
  // Done before applying, so that a write during the application is noticed, and because the
  // translator may no longer exist afterwards. It also records the new time and size.
  updateWatch();
  const QPointer<WidgetTranslator> self(this);
  // This runs from a timer, where no caller could catch the exception and it would pass into Qt's
  // event loop. The error is therefore reported by a signal, provided no slot destroyed the
  // translator before the failure.
  try {
    applyLanguageFile();
  } catch (const std::exception& error) {
    if (self != nullptr) emit translationFailed(ToQString(ExceptionMessage(error)));
  }
}

}  // namespace VadiLanguage
