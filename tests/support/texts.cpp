/*
 * Converts UTF-16 test texts to UTF-8, lists the characters hacker-style codes are built from, and
 * makes random texts and edit positions for tests. Every random choice in TextMaker goes through
 * pick on one shared generator. Each call therefore uses up numbers from it, so the same seed and
 * the same order of calls give the same texts.
 */
#include "texts.h"

#include <translation/encoder.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace quorvex::test {

std::string Utf8Of(std::u16string_view text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        // A high surrogate followed by a low one becomes one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. A lone half becomes U+FFFD.
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i]))
            c = 0xFFFD;
        // The byte count follows the range: one byte below 0x80, two below 0x800, three below
        // 0x10000, otherwise four.
        if (c < 0x80) {
            bytes += char(c);
        } else if (c < 0x800) {
            bytes += char(0xC0 | c >> 6);
            bytes += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += char(0xE0 | c >> 12);
            bytes += char(0x80 | (c >> 6 & 0x3F));
            bytes += char(0x80 | (c & 0x3F));
        } else {
            bytes += char(0xF0 | c >> 18);
            bytes += char(0x80 | (c >> 12 & 0x3F));
            bytes += char(0x80 | (c >> 6 & 0x3F));
            bytes += char(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

std::u16string CodeCharacters()
{
    // Each character is added only once, in the order it is first met.
    std::u16string characters = u" ";
    for (const std::u16string_view code : HackerAlphabet) {
        for (const char16_t c : code) {
            if (characters.find(c) == std::u16string::npos)
                characters += c;
        }
    }
    return characters;
}

std::u16string TextMaker::text(Direction direction, std::size_t size)
{
    std::u16string text;
    while (text.size() < size)
        text += piece(direction);
    return text;
}

std::u16string TextMaker::piece(Direction direction)
{
    static const std::u16string_view odd[] = { u"\r\n", u"\r", u"\n", u"\u2028", u"\u2029",
        u"\U0001F600", u"\xD83D", u"\xDE00", u"*", u" ", u"\\", u"/", u"|", u"()", u"x" };
    // On average one piece in four is an odd one.
    if (pick(4) == 0)
        return std::u16string(odd[pick(std::size(odd))]);
    std::u16string letters;
    for (std::size_t n = 1 + pick(3); n > 0; --n)
        letters += char16_t(u'a' + pick(26));
    if (direction == Direction::ToHacker)
        return letters;
    // Half the time the piece is the whole encoding; otherwise it starts anywhere in it and runs
    // from 1 character to its end.
    const std::u16string codes = Translate(Direction::ToHacker, letters);
    if (pick(2) == 0)
        return codes;
    const std::size_t from = pick(codes.size());
    return codes.substr(from, 1 + pick(codes.size() - from));
}

std::u16string TextMaker::drawn(std::u16string_view characters, std::size_t size)
{
    std::u16string text(size, u' ');
    for (char16_t &c : text)
        c = characters[pick(characters.size())];
    return text;
}

std::size_t TextMaker::editPosition(std::u16string_view text)
{
    std::vector<std::size_t> marked;
    for (std::size_t k = 0; k < text.size(); ++k) {
        // Parts of the live translation end about every PartSize characters.
        const bool partEnd = k % LiveTranslation::PartSize < Cells::SentinelCount;
        // k + pick(2) can equal text.size(), which is why a marked position is capped with
        // std::min below.
        if (text[k] == u'\n' || text[k] == u'\r' || (text[k] >= 0xD800 && text[k] <= 0xDFFF)
            || (partEnd && pick(8) == 0))
            marked.push_back(k + pick(2));
    }
    // Either end one time in four, a marked place one in four, and anywhere from 0 to size
    // otherwise; with nothing marked, the second case falls through to anywhere.
    switch (pick(4)) {
    case 0:
        return pick(2) == 0 ? 0 : text.size();
    case 1:
        if (!marked.empty())
            return std::min(marked[pick(marked.size())], text.size());
        [[fallthrough]];
    default:
        return pick(text.size() + 1);
    }
}

}
