// Arbitrary bytes through the texts-file reader, then lookups of keys taken from the input.
#include "engine/text/LocalizedTexts.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LocalizedTexts.clear();
    ParseLocalizedTexts(reinterpret_cast<const char*>(data), size);
    for (const auto& [key, text] : LocalizedTexts) {
        // Keys never hold separators; texts never hold line ends.
        if (key.empty() || key.find_first_of(" \t\r\n") != std::string::npos) __builtin_trap();
        if (text.find_first_of("\r\n\t") != std::string::npos) __builtin_trap();
    }
    return 0;
}
