#pragma once

namespace VadiLanguage::test {

using namespace lngtool;

// libgettextpo is not built with the sanitizers, but under AddressSanitizer each of its many small
// allocations costs a hundred times as much: a catalogue parse of tens of megabytes would take
// minutes. The sanitized tests parse catalogues a tenth of the size; ./run test parses the full ones.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool SlowAllocations = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool SlowAllocations = true;
#else
inline constexpr bool SlowAllocations = false;
#endif
#else
inline constexpr bool SlowAllocations = false;
#endif

}  // namespace VadiLanguage::test
