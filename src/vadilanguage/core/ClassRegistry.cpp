/*
 * Maps class names to their TClassInfo, so that a class can be found by the name in a stored
 * description. The map keeps pointers and views of names, not copies, so a registered TClassInfo
 * must outlive its use here.
 */
#include "vadilanguage/core/ClassRegistry.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/core/TypeInfo.h"

namespace VadiLanguage {

namespace {

// Built on the first call, so registering from another file's static initialiser works in whatever
// order the files are initialised.
std::unordered_map<std::string_view, const TClassInfo*, TTextHash, TTextEqual>& Registry() {
  static std::unordered_map<std::string_view, const TClassInfo*, TTextHash, TTextEqual> classes;
  return classes;
}

}  // namespace

void RegisterClass(const TClassInfo& info) {
  if (info.Create == nullptr) throw EPropertyError("Class " + std::string(info.Name) + " has no creator");
  // emplace leaves an existing entry alone: registering the same object again does nothing,
  // another object under that name throws.
  const auto [found, added] = Registry().emplace(info.Name, &info);
  if (!added && found->second != &info)
    throw EPropertyError("A class named " + std::string(info.Name) + " is already registered");
}

void RegisterClasses(std::initializer_list<const TClassInfo*> classes) {
  for (const TClassInfo* info : classes) RegisterClass(*info);
}

const TClassInfo* FindClass(std::string_view name) {
  const auto found = Registry().find(name);
  return found == Registry().end() ? nullptr : found->second;
}

std::vector<const TClassInfo*> RegisteredClasses() {
  std::vector<const TClassInfo*> classes;
  for (const auto& [name, info] : Registry()) classes.push_back(info);
  // The map has no order of its own.
  std::sort(classes.begin(), classes.end(), [](const TClassInfo* a, const TClassInfo* b) {
    return AsciiLowerCase(a->Name) < AsciiLowerCase(b->Name);
  });
  return classes;
}

}  // namespace VadiLanguage
