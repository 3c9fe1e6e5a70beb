#pragma once

#include "vadilanguage/core/Event.h"
#include "vadilanguage/core/Object.h"

namespace VadiLanguage::test {

// Counts the calls of a TNotifyEvent and keeps the last sender.
class TEventCounter : public TObject {
 public:
  void Raised(TObject* sender) {
    LastSender = sender;
    ++Count;
  }
  TNotifyEvent Handler() { return TNotifyEvent::Of<&TEventCounter::Raised>(this); }

  int Count = 0;
  TObject* LastSender = nullptr;
};

}  // namespace VadiLanguage::test
