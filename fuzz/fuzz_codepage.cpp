// The code page: every byte string comes back byte for byte through text, and text comes
// back as the same bytes once it has been through the code page.
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const QByteArrayView input(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    const QString text = platform::FromCodePage(input);
    FUZZ_CHECK(text.size() == input.size());  // one character per byte
    FUZZ_CHECK(platform::ToCodePage(text) == input);

    // The same input read as UTF-8: characters that the code page lacks become '?', one per
    // character, and what comes out is stable.
    const QString any = QString::fromUtf8(input);
    const QByteArray stored = platform::ToCodePage(any);
    FUZZ_CHECK(stored.size() == any.toUcs4().size());
    FUZZ_CHECK(platform::ToCodePage(platform::FromCodePage(stored)) == stored);
    return 0;
}
