#pragma once

#include <utility>

#include "vadilanguage/core/Namespace.h"

namespace VadiLanguage {

class TObject;

// An event handler in type-erased form: the code to call and the object to call it on. This is what
// the property system reads and writes, and what a stored form binds to a published method.
struct TMethod {
  using TCode = void (*)();
  TCode Code = nullptr;
  TObject* Data = nullptr;

  explicit operator bool() const { return Code != nullptr; }
  friend bool operator==(const TMethod&, const TMethod&) = default;
};

// An (object, method) pair that may be unassigned; it is called only when assigned.
template <class... Args>
class TEvent {
 public:
  using TThunk = void (*)(TObject* data, Args... args);

  TEvent() = default;
  TEvent(TThunk thunk, TObject* data) : FThunk(thunk), FData(data) {}

  // Binds a method of an object: TNotifyEvent::Of<&TfrmMain::btnClickClick>(this).
  template <auto Method, class C>
  static TEvent Of(C* object) {
    return TEvent(&CallMethod<Method, C>, object);
  }

  static TEvent FromMethod(const TMethod& method) {
    return TEvent(reinterpret_cast<TThunk>(method.Code), method.Data);
  }
  TMethod Method() const { return {reinterpret_cast<TMethod::TCode>(FThunk), FData}; }

  bool Assigned() const { return FThunk != nullptr; }
  explicit operator bool() const { return Assigned(); }

  void operator()(Args... args) const { FThunk(FData, std::forward<Args>(args)...); }

  friend bool operator==(const TEvent&, const TEvent&) = default;

  template <auto Method, class C>
  static void CallMethod(TObject* data, Args... args) {
    (static_cast<C*>(data)->*Method)(std::forward<Args>(args)...);
  }

 private:
  TThunk FThunk = nullptr;
  TObject* FData = nullptr;
};

using TNotifyEvent = TEvent<TObject* /*Sender*/>;

}  // namespace VadiLanguage
