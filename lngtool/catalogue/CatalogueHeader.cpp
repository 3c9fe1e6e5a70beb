/*
 * Cuts a catalogue header's text into name and value pairs in one pass, held as views both in a
 * list that keeps their order and in a map for lookup by name.
 */
#include "lngtool/catalogue/CatalogueHeader.h"

namespace VadiLanguage::lngtool {

namespace {

size_t TotalLinesRead = 0;

}  // namespace

TCatalogueHeader::TCatalogueHeader(std::string_view text) {
  for (std::string_view rest = text; !rest.empty();) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    ++TotalLinesRead;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view value = line.substr(colon + 1);
    if (value.starts_with(' ')) value.remove_prefix(1);
    FFields.push_back({line.substr(0, colon), value});
    // try_emplace leaves an existing entry alone, so a repeated name answers with its first value
    // while FFields holds both lines.
    FFirst.try_emplace(FFields.back().Name, value);
  }
}

std::string_view TCatalogueHeader::Field(std::string_view name) const {
  const auto found = FFirst.find(name);
  return found == FFirst.end() ? std::string_view() : found->second;
}

size_t TCatalogueHeader::LinesRead() { return TotalLinesRead; }

}  // namespace VadiLanguage::lngtool
