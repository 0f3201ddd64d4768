#include "encoder.h"

namespace quorvex {

namespace {

    bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
    bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}

void TranslateToHacker(const TextSlots &cells, std::size_t len, TextSlots &pieces)
{
    pieces.reserve(len, len * 3);
    for (std::size_t k = 1; k <= len; ++k) {
        const std::u16string_view cell = cells[k];
        const char16_t c = cell[0];
        if (c >= u'a' && c <= u'z') {
            pieces.set(k, HackerAlphabet[c - u'a']);
        } else if (c >= u'A' && c <= u'Z') {
            pieces.set(k, HackerAlphabet[c - u'A']);
        } else if (c == u' ') {
            pieces.set(k, u"  ");
        } else if (isHighSurrogate(c) && k < len && isLowSurrogate(cells[k + 1][0])) {
            pieces.set(k, { u" ", cell, cells[k + 1], u" " });
            pieces.set(++k, u"");
        } else {
            pieces.set(k, { u" ", cell, u" " });
        }
    }
}

}
