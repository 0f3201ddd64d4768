// A text translated a part at a time, as the filter does, against the whole text's translation;
// what is held back between parts is the end after the last place where the text may be cut.

#include "fuzz_text.h"
#include <translation/translate.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first byte gives the direction and the size of the parts, the rest the text.
    const auto direction
        = data[0] & 1 ? quorvex::Direction::ToNormal : quorvex::Direction::ToHacker;
    const std::size_t partSize = 1 + (data[0] >> 1);
    const std::u16string text = quorvex::fuzz::Text(data + 1, size - 1);
    quorvex::StreamTranslator translator(direction);
    std::u16string joined;
    for (std::size_t start = 0; start < text.size(); start += partSize) {
        const std::u16string_view given = std::u16string_view(text).substr(0, start + partSize);
        joined += translator.translate(given.substr(start));
        const std::u16string_view held = given.substr(given.size() - translator.held());
        if (!held.empty() && quorvex::CutsAfter(direction, held.back()))
            std::abort();
        for (std::size_t at = 1; at < held.size(); ++at) {
            if (quorvex::CutsBetween(direction, held[at - 1], held[at]))
                std::abort();
        }
    }
    joined += translator.finish();
    if (joined != quorvex::Translate(direction, text))
        std::abort();
    return 0;
}
