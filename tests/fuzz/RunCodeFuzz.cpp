// A run's code as anyone may send it in a link. Any text is refused in one
// line or read, with no crash, no hang and nothing allocated beyond what
// the text can hold; a code that is read is exactly the code of the record
// it gives. The first byte picks what the rest is: text, as a link holds it,
// or the bytes of a code, sealed with their check value as the game seals
// its own, so that the fuzzer reaches past the check value into the record.
#include "FuzzCheck.h"
#include "platform/runs/RunCode.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return -1;
    const std::string code =
        data[0] % 2 == 0 ? std::string(data + 1, data + size)
                         : platform::sealRunCode(std::vector<std::uint8_t>(data + 1, data + size));
    const platform::DecodedRun decoded = platform::decodeRunLink(code);
    if (!decoded) {
        const std::string why = decoded.error.text();
        FUZZ_CHECK(!why.empty() && why.find('\n') == std::string::npos, "refused with \"%s\"",
                   why.c_str());
        return 0;
    }
    const std::string read(platform::codeOfLink(code));
    const std::string written = platform::encodeRun(decoded.record);
    FUZZ_CHECK(written == read, "%s read and written again as %s", read.c_str(), written.c_str());
    return 0;
}
