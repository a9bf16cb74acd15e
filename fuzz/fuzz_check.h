#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "platform/codepage.h"

// A broken property ends the run like a crash, so that libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// A text of up to maxBytes bytes of the input, read as UTF-8 (any character, the ones
// above U+FFFF included; malformed bytes become U+FFFD).
inline QString Utf8Text(FuzzedDataProvider& data, std::size_t maxBytes) {
    return QString::fromStdString(data.ConsumeRandomLengthString(maxBytes));
}

// A text of up to maxBytes bytes in the station's code page: every character of it can be
// written to the station's files and read back.
inline QString CodePageText(FuzzedDataProvider& data, std::size_t maxBytes) {
    const std::string bytes = data.ConsumeRandomLengthString(maxBytes);
    return platform::FromCodePage(
        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}
