#pragma once

// Whether this test program runs under AddressSanitizer. There, every block
// of memory past 128 kB is mapped, its shadow poisoned and unmapped again on
// its own, and Qt's PDF writer takes two blocks of 10 MB for every page it
// finishes: a page costs some 50 ms of which half in the kernel. Tests of
// thousands of pages run their shapes at a smaller size there; the normal
// build keeps the full size.

namespace mostarium::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool UnderAddressSanitizer = true;
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif

}  // namespace mostarium::test
