#include "vadilanguage/qt/QtObjectTree.h"

#include <QDialogButtonBox>
#include <QMetaEnum>
#include <QPushButton>
#include <QWidget>

#include "vadilanguage/qtstrings/QtStrings.h"

namespace VadiLanguage {

namespace {

void IndexDescendants(const QObject& parent, TQtObjectTree::TObjectsByName& index) {
  for (QObject* child : parent.children()) {
    const QString name = child->objectName();
    // try_emplace keeps the first of a name, depth first.
    if (!name.isEmpty()) index.try_emplace(FromQString(name), child);
    IndexDescendants(*child, index);
  }
}

}  // namespace

bool TQtObjectTree::NameIs(const QObject& object, std::string_view name) {
  const QByteArray objectName = object.objectName().toUtf8();
  return SameText(std::string_view(objectName.constData(), static_cast<size_t>(objectName.size())), name);
}

void TQtObjectTree::Reset(QList<QWidget*> windows) {
  FWindows.clear();
  for (QWidget* window : windows) FWindows.append(window);
  for (auto& [window, index] : FIndexes) index.Fresh = false;
  std::erase_if(FIndexes, [](const auto& entry) { return entry.second.Window == nullptr; });
}

void TQtObjectTree::Index(QObject& window, TIndex& index) {
  index.ByName.clear();
  index.Window = &window;
  index.Fresh = true;
  IndexDescendants(window, index.ByName);
}

QObject* TQtObjectTree::FindDescendant(const QObject& root, std::string_view name) {
  if (name.empty()) return nullptr;
  for (QObject* child : root.children()) {
    if (NameIs(*child, name)) return child;
    if (QObject* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

bool TQtObjectTree::CanBeNamed(std::string_view name) {
  return !name.empty() && name.find('.') == std::string_view::npos && TrimView(name).size() == name.size();
}

QObject* TQtObjectTree::FindBelow(const QObject& node, std::string_view name) {
  if (QObject* found = FindDescendant(node, name)) return found;
  return qobject_cast<const QDialogButtonBox*>(&node) != nullptr ? StandardButton(node, name) : nullptr;
}

QObject* TQtObjectTree::StandardButton(const QObject& box, std::string_view role) {
  const auto& buttons = static_cast<const QDialogButtonBox&>(box);
  const QMetaEnum roles = QMetaEnum::fromType<QDialogButtonBox::StandardButtons>();
  for (int i = 0; i < roles.keyCount(); ++i)
    if (roles.value(i) != QDialogButtonBox::NoButton && SameText(role, roles.key(i)))
      return buttons.button(static_cast<QDialogButtonBox::StandardButton>(roles.value(i)));
  return nullptr;
}

QObject* TQtObjectTree::FindInWindow(QObject& window, std::string_view name) {
  if (name.empty()) return nullptr;
  TIndex& index = FIndexes[&window];
  if (index.Window != &window) Index(window, index);
  const auto find = [&]() -> std::pair<bool, QObject*> {
    const auto found = index.ByName.find(name);
    if (found == index.ByName.end()) return {false, nullptr};
    QObject* object = found->second;
    // Still there, still of that name, still below the window.
    if (object == nullptr || !NameIs(*object, name)) return {true, nullptr};
    const QObject* above = object->parent();
    while (above != nullptr && above != &window) above = above->parent();
    return {true, above == &window ? object : nullptr};
  };
  const auto [listed, object] = find();
  if (object != nullptr) return object;
  // Found astray, or not listed by an index of an earlier file: a fresh walk decides.
  if (!listed && index.Fresh) return nullptr;
  Index(window, index);
  return find().second;
}

}  // namespace VadiLanguage
