#pragma once

// AddressSanitizer keeps freed memory in quarantine and adds shadow memory and red zones
// around every allocation, so resident-memory figures of a sanitizer build say nothing about
// the station's own use: memory-bound tests skip themselves there (the leak checker of that
// build watches for leaks instead).
#if defined(__SANITIZE_ADDRESS__)
#define STATION_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STATION_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef STATION_ADDRESS_SANITIZER
inline constexpr bool kAddressSanitizerBuild = true;
#else
inline constexpr bool kAddressSanitizerBuild = false;
#endif

#define SKIP_MEMORY_BOUND_UNDER_ADDRESS_SANITIZER()                                        \
    do {                                                                                   \
        if (kAddressSanitizerBuild) {                                                      \
            GTEST_SKIP() << "AddressSanitizer's own memory makes a resident-memory bound " \
                            "meaningless in this build";                                   \
        }                                                                                  \
    } while (false)
