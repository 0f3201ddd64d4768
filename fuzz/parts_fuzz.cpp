// A text translated a part at a time, as the filter does, against the whole text's translation;
// what is held back between parts stays small.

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
        joined += translator.translate(std::u16string_view(text).substr(start, partSize));
        if (translator.held() > 12)
            std::abort();
    }
    joined += translator.finish();
    if (joined != quorvex::Translate(direction, text))
        std::abort();
    return 0;
}
