// A text translated a part at a time by the walk, as UTF-16 and as UTF-8 (as the filter takes it),
// against the whole text's translation; what is held back between parts stays within a few
// characters, whatever the text.

#include "fuzz_text.h"
#include <translation/translate.h>
#include <translation/walk.h>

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
    const auto walkInParts = [&](auto whole) {
        using Text = decltype(whole);
        using View = std::basic_string_view<typename Text::value_type>;
        quorvex::Walk<typename Text::value_type> walk(direction);
        std::uint32_t partSizes = sizes;
        Text joined;
        for (std::size_t start = 0; start < whole.size();) {
            // Parts of random sizes, from one character to the largest.
            partSizes = partSizes * 1103515245u + 12345u;
            const std::size_t partSize = 1 + (partSizes >> 16) % mostPart;
            joined += quorvex::test::Fed(walk, View(whole).substr(start, partSize));
            start += partSize;
            if (walk.held() > walk.MostHeld)
                std::abort();
        }
        return joined += quorvex::test::Finished(walk);
    };
    const std::u16string translation = quorvex::Translate(direction, text);
    if (walkInParts(text) != translation)
        std::abort();
    if (walkInParts(quorvex::test::Utf8Of(text)) != quorvex::test::Utf8Of(translation))
        std::abort();
    return 0;
}
