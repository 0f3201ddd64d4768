// A text translated a part at a time, as the filter does, against the whole text's translation;
// what is held back between parts stays within a few characters, whatever the text.

#include "fuzz_text.h"
#include <translation/translate.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first byte gives the direction and the largest part, the second how the sizes of the
    // parts vary, the rest the text.
    const auto direction
        = data[0] & 1 ? quorvex::Direction::ToNormal : quorvex::Direction::ToHacker;
    const std::size_t mostPart = 1 + (data[0] >> 1);
    std::uint32_t sizes = 1u + data[1];
    const std::u16string text = quorvex::fuzz::Text(data + 2, size - 2);
    quorvex::StreamTranslator translator(direction);
    std::u16string joined;
    for (std::size_t start = 0; start < text.size();) {
        // Parts of random sizes, from one character to the largest.
        sizes = sizes * 1103515245u + 12345u;
        const std::size_t partSize = 1 + (sizes >> 16) % mostPart;
        joined += translator.translate(std::u16string_view(text).substr(start, partSize));
        start += partSize;
        if (translator.held() > quorvex::StreamTranslator::MostHeld)
            std::abort();
    }
    joined += translator.finish();
    if (joined != quorvex::Translate(direction, text))
        std::abort();
    return 0;
}
