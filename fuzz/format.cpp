// Translations feed the composite formatter, so any format text with any arguments must
// format without a crash. Beyond that: a text with its braces doubled comes back as written,
// and a text built from literal pieces and "{N}" placeholders gives the pieces with each
// placeholder replaced by its argument (or left as written when there is none).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace {

void Fail(const char* what, std::string_view format) {
    std::fprintf(stderr, "format: %s: \"%.*s\"\n", what, static_cast<int>(format.size()), format.data());
    std::abort();
}

std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '{' || c == '}') out += c;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ko::Debug::SetSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<std::string> args(in.ConsumeIntegralInRange<std::size_t>(0, 12));
    for (auto& arg : args) arg = in.ConsumeRandomLengthString(64);
    const std::string format = in.ConsumeRandomLengthString(256);

    (void)ko::FormatList(format, args);
    (void)ko::Format(format, 7, -1LL, 'x', true, 0.25, "text");
    if (ko::FormatList(Escaped(format), args) != format) Fail("escaped text does not come back", format);

    std::string built, expected;
    while (in.remaining_bytes() > 0) {
        if (in.ConsumeBool()) {
            const std::string literal = in.ConsumeRandomLengthString(16);
            built += Escaped(literal);
            expected += literal;
        } else {
            const std::size_t index = in.ConsumeIntegralInRange<std::size_t>(0, 15);
            const std::string placeholder = "{" + std::to_string(index) + "}";
            built += placeholder;
            expected += index < args.size() ? args[index] : placeholder;
        }
    }
    if (ko::FormatList(built, args) != expected) Fail("placeholders are not their arguments", built);
    return 0;
}
