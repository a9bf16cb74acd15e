// The key-syntax parser: any text is either refused with platform::Error or read as key
// actions, and a text made literal types back exactly its characters, nothing else.
#include <vector>

#include "fuzz_check.h"
#include "platform/error.h"
#include "platform/key_syntax.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const QString text = Utf8Text(data, 4096);

    try {
        (void)platform::ParseKeys(text);
    } catch (const platform::Error&) {
        // Malformed text is refused; anything else escaping is a finding.
    }

    const std::vector<platform::KeyAction> actions =
        platform::ParseKeys(platform::LiteralKeys(text));
    const QList<uint> codePoints = text.toUcs4();
    FUZZ_CHECK(actions.size() == static_cast<std::size_t>(codePoints.size()));
    for (std::size_t i = 0; i < actions.size(); ++i) {
        FUZZ_CHECK(actions[i] == platform::KeyAction::Char(codePoints[static_cast<qsizetype>(i)]));
    }
    return 0;
}
