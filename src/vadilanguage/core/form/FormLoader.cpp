/*
 * Fills a live root component from a form description: names it, writes its properties, creates
 * its children and binds what they refer to. LoadComponent builds a TFormLoader, which marks the
 * root as loading, and Load then works in two phases. ReadObject walks the syntax tree depth first
 * and writes plain values at once, but queues events and component references in FDeferred;
 * Resolve binds those when every object exists. Loaded is called on each component last, and the
 * marks go with the loader. Locate gives property and conversion errors a line and a path.
 */
#include "vadilanguage/core/form/FormLoader.h"

#include <span>
#include <string>
#include <vector>

#include "vadilanguage/core/ClassRegistry.h"
#include "vadilanguage/core/Exceptions.h"
#include "vadilanguage/core/PropertyText.h"
#include "vadilanguage/core/Strings.h"
#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/core/TypeInfo.h"
#include "vadilanguage/core/form/FormParser.h"
#include "vadilanguage/core/form/FormWords.h"

namespace VadiLanguage {

namespace {

// Marks components as loading and clears every mark again when it goes, also when an exception
// passes.
class TLoadingMarks {
 public:
  TLoadingMarks() = default;
  // A copy would call EndLoading a second time for the same components.
  TLoadingMarks(const TLoadingMarks&) = delete;
  TLoadingMarks& operator=(const TLoadingMarks&) = delete;
  // Only the marks are taken back. After a failed load, the values already written and the
  // children already created are not undone here.
  ~TLoadingMarks() {
    for (TComponent* component : FComponents) component->EndLoading();
  }

  void Add(TComponent& component) {
    // Recorded before it is marked: if push_back throws, no component is left with a mark that
    // nothing would clear.
    FComponents.push_back(&component);
    component.BeginLoading();
  }
  // The root first, then the others in creation order.
  const std::vector<TComponent*>& Components() const { return FComponents; }

 private:
  // Not owned. The destructor calls into each of them, so none may be destroyed while a load is
  // running.
  std::vector<TComponent*> FComponents;
};

std::string JoinPath(std::span<const std::string> segments) {
  std::string path;
  for (const std::string& segment : segments) {
    if (!path.empty()) path += FormWords::PathSeparator;
    path += segment;
  }
  return path;
}

// Writes a parsed set back as text, so that it goes through the same text conversion as a set
// given by any other writer. An empty set gives just the opening and closing characters.
std::string SetText(const TValueSyntax& value) {
  std::string text(1, FormWords::SetOpen);
  for (size_t i = 0; i < value.Elements.size(); ++i) {
    if (i > 0) text += FormWords::SetSeparator;
    text += value.Elements[i];
  }
  text += FormWords::SetClose;
  return text;
}

std::string_view DescribeForm(TValueKind kind) {
  switch (kind) {
    case TValueKind::Integer: return "an integer";
    case TValueKind::Float: return "a floating-point number";
    case TValueKind::String: return "a string";
    case TValueKind::Identifier: return "an identifier";
    case TValueKind::Set: return "a set";
    case TValueKind::List: return "a list";
  }
  return "a value";
}

// A property that a path leads to: the object that has it, and its row.
struct TPropertyTarget {
  // For a path of several segments this is the inner object, not the component the path started
  // from.
  TObject* Instance;
  const TPropInfo* Prop;
};

// Applies a syntax tree to a live root. Writes go through the published properties and the shared
// conversions of PropertyText, like every other writer of property values from text.
class TFormLoader {
 public:
  TFormLoader(TComponent& root, std::string_view fileName, const TLoadOptions& options)
      : FRoot(root), FFileName(fileName), FOptions(options) {
    FMarks.Add(root);
  }

  void Load(const TObjectSyntax& top);

 private:
  // A reference or an event: bound once every object of the description exists.
  struct TDeferred {
    TComponent* Component;
    // Points into the syntax tree, which must therefore stay alive and unchanged until Load
    // returns.
    const TPropertySyntax* Property;
    std::string ObjectPath;
  };

  [[noreturn]] void Fail(int line, const std::string& what) const { throw EReadError(FFileName, line, what); }
  // Runs a write, turning the errors of the property system and the conversions into EReadError
  // at line, with the path of what was written.
  template <class Action>
  void Locate(int line, const std::string& path, Action action) const;

  void ReadObject(TComponent& component, const TObjectSyntax& object, const std::string& path);
  TComponent& CreateChild(const TObjectSyntax& object, TComponent& enclosing, const std::string& path);
  const TClassInfo* FindChildClass(std::string_view className) const;
  TPropertyTarget FindTarget(TComponent& component, std::span<const std::string> path, const std::string& objectPath,
                             int line) const;
  void WriteProperty(TComponent& component, const TPropertySyntax& property, const std::string& objectPath);
  void WriteLines(TComponent& component, const TPropertySyntax& property, const std::string& objectPath);
  void WriteValue(TObject& instance, const TPropInfo& prop, const TValueSyntax& value, const TComponent& referrer);
  void Resolve(const TDeferred& deferred) const;

  TComponent& FRoot;
  std::string FFileName;
  TLoadOptions FOptions;
  TLoadingMarks FMarks;
  std::vector<TDeferred> FDeferred;
};

template <class Action>
void TFormLoader::Locate(int line, const std::string& path, Action action) const {
  try {
    action();
  } catch (const EConvertError& error) {
    Fail(line, path + ": " + error.Message());
  } catch (const EComponentError& error) {
    Fail(line, path + ": " + error.Message());
  } catch (const EPropertyError& error) {
    Fail(line, path + ": " + error.Message());
  }
}

// The order matters: names and objects come first, then the deferred bindings that look them up,
// then Loaded, so that Loaded finds properties, references and events in place. The marks set by
// this loader are still held while Loaded runs.
void TFormLoader::Load(const TObjectSyntax& top) {
  // Only the exact class name passes, apart from case; the name of an ancestor class is refused
  // unless AnyRootClass is set.
  if (!FOptions.AnyRootClass && !SameText(top.ClassName, FRoot.ClassName()))
    Fail(top.Line, "class " + top.ClassName + " does not match the root's class " + std::string(FRoot.ClassName()));
  Locate(top.Line, top.Name, [&] { FRoot.SetName(top.Name); });
  ReadObject(FRoot, top, top.Name);

  for (const TDeferred& deferred : FDeferred) Resolve(deferred);
  for (TComponent* component : FMarks.Components()) component->Loaded();
}

// An object's own properties are written before its children are created, and each child is
// complete with its descendants before the next sibling starts. References between siblings
// therefore have to wait for Resolve.
void TFormLoader::ReadObject(TComponent& component, const TObjectSyntax& object, const std::string& path) {
  for (const TPropertySyntax& property : object.Properties) WriteProperty(component, property, path);
  for (const TObjectSyntax& child : object.Children) {
    const std::string childPath = path + FormWords::PathSeparator + child.Name;
    ReadObject(CreateChild(child, component, childPath), child, childPath);
  }
}

// Looks first at the classes of the root's published fields, from the most derived class up, so a
// component class that a field declares is found without asking the registry. Field classes
// without a creator are passed over, as no object could be made from them.
const TClassInfo* TFormLoader::FindChildClass(std::string_view className) const {
  for (const TClassInfo* info = &FRoot.ClassType(); info != nullptr; info = info->Parent) {
    if (info->Fields == nullptr) continue;
    for (const TFieldInfo& field : info->Fields())
      if (field.FieldClass->Create != nullptr && SameText(field.FieldClass->Name, className)) return field.FieldClass;
  }
  return FindClass(className);
}

TComponent& TFormLoader::CreateChild(const TObjectSyntax& object, TComponent& enclosing, const std::string& path) {
  const TClassInfo* info = FindChildClass(object.ClassName);
  if (info == nullptr) Fail(object.Line, "class " + object.ClassName + " not found");
  // The root becomes the owner of every child, however deep it is nested; the enclosing object is
  // only made its parent, further down.
  TComponent* created = info->Create(&FRoot);
  if (created == nullptr) Fail(object.Line, "class " + object.ClassName + " created no component");
  TComponent& component = *created;
  // Marked before the first call that changes it, so that naming, parenting and property writes
  // all happen in the loading state.
  FMarks.Add(component);
  Locate(object.Line, path, [&] { component.SetName(object.Name); });

  if (const TFieldInfo* field = FRoot.ClassType().FindField(object.Name)) {
    // The setter of a published field uses dynamic_cast and would store null for an object of the
    // wrong class; checking first turns that into an error with a line.
    if (!component.InheritsFrom(*field->FieldClass))
      Fail(object.Line, path + ": a " + object.ClassName + " does not fit the field " + std::string(field->Name) +
                            " of class " + std::string(field->FieldClass->Name));
    field->Set(FRoot, &component);
  }
  Locate(object.Line, path, [&] { component.SetParentComponent(&enclosing); });
  return component;
}

// Follows a property path one segment at a time and returns the last property with the object that
// has it. For the segments Font and Size, the first turn steps into the object held by Font and
// the second returns that object with Size. The path must have at least one segment, since the
// first is read before any length check.
TPropertyTarget TFormLoader::FindTarget(TComponent& component, std::span<const std::string> path,
                                        const std::string& objectPath, int line) const {
  TObject* instance = &component;
  for (size_t i = 0;; ++i) {
    const std::string reached = objectPath + FormWords::PathSeparator + JoinPath(path.first(i + 1));
    const TPropInfo* prop = GetPropInfo(*instance, path[i]);
    if (prop == nullptr) Fail(line, reached + ": unknown property");
    if (i + 1 == path.size()) return {instance, prop};
    // Every segment but the last must lead into an object the instance holds as its own. Going
    // through a component reference would write to a different component than the one being
    // described.
    if (prop->PropType->Kind != TTypeKind::Class || IsComponentReference(*prop))
      Fail(line, reached + ": not an object of its own, so it has no properties to write");
    TObject* next = GetObjectProp(*instance, *prop);
    if (next == nullptr) Fail(line, reached + ": holds no object");
    instance = next;
  }
}

void TFormLoader::WriteProperty(TComponent& component, const TPropertySyntax& property, const std::string& objectPath) {
  if (property.Value.Kind == TValueKind::List) {
    WriteLines(component, property, objectPath);
    return;
  }
  const TPropertyTarget target = FindTarget(component, property.Path, objectPath, property.Line);
  const TTypeKind kind = target.Prop->PropType->Kind;
  // Only an identifier can name a method or a component. Any other form goes on to WriteValue,
  // which refuses it for these kinds.
  const bool deferred = property.Value.Kind == TValueKind::Identifier &&
                        (kind == TTypeKind::Method || (kind == TTypeKind::Class && IsComponentReference(*target.Prop)));
  if (deferred) {
    // Without BindEvents the event is dropped, but only after FindTarget has found the property:
    // an unknown event property is still an error, while the method name goes unchecked.
    if (kind == TTypeKind::Method && !FOptions.BindEvents) return;
    FDeferred.push_back({&component, &property, objectPath});
    return;
  }
  Locate(property.Line, objectPath + FormWords::PathSeparator + JoinPath(property.Path),
         [&] { WriteValue(*target.Instance, *target.Prop, property.Value, component); });
}

// Writes a list of strings to a property that holds lines. The last segment is a fixed word and is
// never looked up as a property; the segments before it lead to the property itself, which is why
// at least two are needed.
void TFormLoader::WriteLines(TComponent& component, const TPropertySyntax& property, const std::string& objectPath) {
  const std::string path = objectPath + FormWords::PathSeparator + JoinPath(property.Path);
  const std::span<const std::string> segments = property.Path;
  if (segments.size() < 2 || !SameText(segments.back(), FormWords::Strings))
    Fail(property.Line, path + ": a list is only valid for the " + std::string(FormWords::Strings) +
                            " of a list of lines");
  const TPropertyTarget target = FindTarget(component, segments.first(segments.size() - 1), objectPath, property.Line);
  const TTypeInfo& type = *target.Prop->PropType;
  // The declared class of the property is tested, not the object it holds at the moment, so a
  // property that holds null can still be written.
  if (type.Kind != TTypeKind::Class || type.ClassType == nullptr || !type.ClassType->InheritsFrom(TStrings::StaticClass()))
    Fail(property.Line, path + ": " + std::string(target.Prop->Name) + " is not a list of lines");

  // The property's writer copies the lines, or refuses them; the list goes when this returns.
  TStringList lines;
  for (const TValueSyntax& item : property.Value.Items) {
    if (item.Kind != TValueKind::String)
      Fail(item.Line, path + ": a list of lines holds strings only, not " + std::string(DescribeForm(item.Kind)));
    lines.Add(item.Text);
  }
  // A setter that declares a class TStringList does not fit raises an assign error, which Locate
  // reports with this line, as it does for a property that can only be read.
  Locate(property.Line, path, [&] { SetObjectProp(*target.Instance, *target.Prop, &lines); });
}

// Chooses the conversion by the kind of the property and the form of the value. A pair that does
// not fit leaves the switch by break and reaches the throw at the end; the caller runs this inside
// Locate, which adds line and path.
void TFormLoader::WriteValue(TObject& instance, const TPropInfo& prop, const TValueSyntax& value,
                             const TComponent& referrer) {
  const TTypeInfo& type = *prop.PropType;
  const TValueKind form = value.Kind;
  switch (type.Kind) {
    case TTypeKind::Integer:
      if (form == TValueKind::Integer || form == TValueKind::Float) {
        // A Float form is passed on too, so StrToInt decides whether its text is an integer.
        // SetOrdProp then keeps only the low bytes: 300 written to a Byte property arrives as 44.
        SetOrdProp(instance, prop, StrToInt(value.Text));
        return;
      }
      if (form == TValueKind::Identifier) {
        SetOrdProp(instance, prop, IntegerFromIdent(type, value.Text));
        return;
      }
      break;
    case TTypeKind::String:
      if (form == TValueKind::String) {
        SetStrProp(instance, prop, value.Text);
        return;
      }
      break;
    case TTypeKind::Char:
      if (form == TValueKind::String) {
        // Without the cast, a byte such as 0xE9 would become -23 instead of 233 where char is
        // signed.
        SetOrdProp(instance, prop, static_cast<unsigned char>(CharFromText(type, value.Text)));
        return;
      }
      if (form == TValueKind::Identifier) {
        WriteValueText(instance, prop, value.Text, referrer);
        return;
      }
      break;
    case TTypeKind::Enumeration:
      if (form == TValueKind::Identifier) {
        WriteValueText(instance, prop, value.Text, referrer);
        return;
      }
      break;
    case TTypeKind::Set:
      if (form == TValueKind::Set || form == TValueKind::Identifier) {
        // A single identifier is passed as it stands, without the set's opening and closing
        // characters.
        WriteValueText(instance, prop, form == TValueKind::Set ? SetText(value) : value.Text, referrer);
        return;
      }
      break;
    case TTypeKind::Float:
      if (form == TValueKind::Integer || form == TValueKind::Float || form == TValueKind::Identifier) {
        WriteValueText(instance, prop, value.Text, referrer);
        return;
      }
      break;
    // Identifiers for events and component references were queued by WriteProperty, so whatever
    // arrives here has a form or a target that cannot be written.
    case TTypeKind::Class:
    case TTypeKind::Method: break;
  }
  throw EConvertError(std::string(DescribeForm(form)) + " is not a valid value for a property of type " +
                      std::string(type.Name));
}

void TFormLoader::Resolve(const TDeferred& deferred) const {
  const TPropertySyntax& property = *deferred.Property;
  const std::string path = deferred.ObjectPath + FormWords::PathSeparator + JoinPath(property.Path);
  // Found again rather than kept: a write after this one may have replaced the object on the way.
  const TPropertyTarget target = FindTarget(*deferred.Component, property.Path, deferred.ObjectPath, property.Line);
  const TPropInfo& prop = *target.Prop;
  const std::string& name = property.Value.Text;

  if (prop.PropType->Kind == TTypeKind::Method) {
    // Methods are looked up in the root's class only, also for events of nested children, and the
    // root becomes the object they are called on.
    const TMethodInfo* method = FRoot.ClassType().FindMethod(name);
    if (method == nullptr)
      Fail(property.Line, path + ": unknown method " + name + " of class " + std::string(FRoot.ClassName()));
    // Types are compared by address, so method and property must be registered with the same
    // TTypeInfo object. The method's code is stored with its signature erased, and this test keeps
    // an event from calling it with other parameters.
    if (method->EventType != prop.PropType)
      Fail(property.Line, path + ": method " + name + " is a " + std::string(method->EventType->Name) + ", not a " +
                              std::string(prop.PropType->Name));
    Locate(property.Line, path, [&] { SetMethodProp(*target.Instance, prop, TMethod{method->Code, &FRoot}); });
    return;
  }
  Locate(property.Line, path, [&] {
    // The name is resolved on behalf of the component being described, even when the property
    // belongs to an object inside it.
    SetObjectProp(*target.Instance, prop, ComponentFromText(*deferred.Component, *prop.PropType, name));
  });
}

}  // namespace

void LoadComponent(TComponent& root, std::string_view text, std::string_view fileName, const TLoadOptions& options) {
  // The root is marked before the text is read.
  TFormLoader loader(root, fileName, options);
  // Parsing finishes before Load starts, so a syntax error leaves the root's properties as they
  // were, and the loader's destructor clears its mark. The parser and its result are temporaries
  // that last to the end of this statement, which covers the pointers held in FDeferred.
  loader.Load(TFormParser(text, fileName).Parse());
}

// Loads from a tree that is already parsed, which allows one tree to fill several roots. The tree
// is only read and need not outlive the call.
void LoadComponent(TComponent& root, const TObjectSyntax& top, std::string_view fileName,
                   const TLoadOptions& options) {
  TFormLoader loader(root, fileName, options);
  loader.Load(top);
}

}  // namespace VadiLanguage
