#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace VadiLanguage::lngtool {

// The fields of a catalogue's header entry, its "Name: value" lines, read in one pass. A field is
// found as libgettextpo's po_header_field finds it (the first line of that name; one blank after the
// colon is not part of the value), but without reading the whole header again for each field: a
// header of many X-Language fields would take a time that grows with its square. Refers to the
// header's text, which must outlive it.
class TCatalogueHeader {
 public:
  struct TField {
    std::string_view Name;
    std::string_view Value;
  };

  explicit TCatalogueHeader(std::string_view text);

  // The value of the first field of that name, compared in its letter case; empty when none.
  std::string_view Field(std::string_view name) const;
  // Every line that has a colon, as a field, in the header's order.
  const std::vector<TField>& Fields() const { return FFields; }

  // How many lines the headers read so far in this process have read, for a test that the work
  // grows with the header and not with its square.
  static size_t LinesRead();

 private:
  std::vector<TField> FFields;
  std::unordered_map<std::string_view, std::string_view> FFirst;
};

}  // namespace VadiLanguage::lngtool
