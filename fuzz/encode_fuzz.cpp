// Encoding against the encoder's rules, applied character by character.

#include "fuzz_text.h"
#include <translation/encoder.h>
#include <translation/translate.h>

#include <cstdlib>

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// Each letter its code whatever its case, a space two spaces, anything else itself between two
// spaces, a surrogate pair as one character.
std::u16string EncodeByRules(std::u16string_view text)
{
    std::u16string encoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= u'a' && c <= u'z')
            encoded += quorvex::HackerAlphabet[c - u'a'];
        else if (c >= u'A' && c <= u'Z')
            encoded += quorvex::HackerAlphabet[c - u'A'];
        else if (c == u' ')
            encoded += u"  ";
        else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
            encoded += std::u16string { u' ', c, text[++i], u' ' };
        else
            encoded += std::u16string { u' ', c, u' ' };
    }
    return encoded;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::u16string text = quorvex::fuzz::Text(data, size);
    if (quorvex::Translate(quorvex::Direction::ToHacker, text) != EncodeByRules(text))
        std::abort();
    return 0;
}
