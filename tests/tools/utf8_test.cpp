// The filter's UTF-8 checking, with the input cut into two chunks at every place.

#include <tools/utf8.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace {

using quorvex::filter::IncompleteUtf8End;
using quorvex::filter::Utf8Checker;

// Where the first bad byte sits, or -1, and the whole characters handed on, up to that byte.
struct Checked {
    std::int64_t errorOffset = -1;
    std::string text;
};

Checked CheckInTwo(std::string_view bytes, std::size_t cut)
{
    Utf8Checker checker;
    Checked checked;
    for (const std::string_view chunk : { bytes.substr(0, cut), bytes.substr(cut) }) {
        const auto characters = checker.take(chunk);
        checked.text += characters.completed;
        checked.text += characters.whole;
    }
    if (!checker.finish())
        checked.errorOffset = std::int64_t(checker.errorOffset());
    return checked;
}

// U+007F, U+0080, U+07FF, U+0800, U+D7FF, U+E000, U+FFFF, U+10000, U+103FF, U+10FC00 and
// U+10FFFF: the last and first code points of each length of UTF-8, those on either side of the
// surrogates, and those whose halves are the first and last of each surrogate range.
constexpr std::string_view Boundaries
    = "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80"
      "\xEF\xBF\xBF\xF0\x90\x80\x80\xF0\x90\x8F\xBF\xF4\x8F\xB0\x80"
      "\xF4\x8F\xBF\xBF";

struct Utf8Case {
    std::string_view bytes;
    std::int64_t errorOffset;
    std::string_view text;
};

TEST(Utf8Checker, ChecksTheSameWhereverTheInputIsCut)
{
    constexpr Utf8Case Cases[] = {
        { "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", -1, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z" },
        { "\xEF\xBB\xBF\xEF\xBF\xBD\xF4\x8F\xBF\xBF", -1,
            "\xEF\xBB\xBF\xEF\xBF\xBD\xF4\x8F\xBF\xBF" },
        { "ab\xFF", 2, "ab" },
        { "\xC3\xA9\xC3(", 2, "\xC3\xA9" },
        { "abcdefghij\xE2\x82", 10, "abcdefghij" },
        { "x\xC0\xAF", 1, "x" },
        { "\xE0\x9F\xBF", 0, "" },
        { "\xED\xA0\x80", 0, "" },
        { "\xF0\x8F\xBF\xBF", 0, "" },
        { "\xF4\x90\x80\x80", 0, "" },
        { "\xF5\x80", 0, "" },
        { "abcdefghijklmnop\x80", 16, "abcdefghijklmnop" },
        { "abcdefghijklmnopqrstuvwxyz0123456789\xC3\xA9!", -1,
            "abcdefghijklmnopqrstuvwxyz0123456789\xC3\xA9!" },
        // The first and last character of each length, and both sides of the surrogates' range.
        { Boundaries, -1, Boundaries },
        { "\xC1\xBF", 0, "" },
        // 0x80 among bytes that are zero: the only byte not ASCII that a block of sixteen may
        // hide when their bits are merged.
        { { "\0\x80\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16 }, 1, { "\0", 1 } },
    };
    for (const Utf8Case &c : Cases) {
        for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            const Checked checked = CheckInTwo(c.bytes, cut);
            EXPECT_EQ(checked.errorOffset, c.errorOffset) << c.bytes << " cut at " << cut;
            // Up to the bad byte, all that came before it.
            EXPECT_EQ(checked.text, c.text) << c.bytes << " cut at " << cut;
        }
    }
}

// A writer that hands text on in parts keeps the first bytes of a character whose rest has not
// come: wherever a text is cut, the part before the cut less its incomplete end is whole.
TEST(IncompleteUtf8End, IsTheStartOfACharacterCutAtTheEnd)
{
    constexpr std::string_view Text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";
    // The characters' first bytes: a, é, €, the emoji, z.
    constexpr std::size_t Starts[] = { 0, 1, 3, 6, 10, 11 };
    std::size_t next = 0;
    for (std::size_t cut = 0; cut <= Text.size(); ++cut) {
        while (next + 1 < std::size(Starts) && Starts[next + 1] <= cut)
            ++next;
        EXPECT_EQ(IncompleteUtf8End(Text.substr(0, cut)), cut - Starts[next]) << "cut at " << cut;
    }
    // Bytes that are not UTF-8 are no character to wait for: the reader replaces them.
    EXPECT_EQ(IncompleteUtf8End("\x80\x80\x80\x80"), 0u);
    EXPECT_EQ(IncompleteUtf8End("a\xFF"), 0u);
    EXPECT_EQ(IncompleteUtf8End("a\xC0"), 0u);
}

// A character that begins with the first or the last first byte of each length, cut after each of
// its bytes but the last.
TEST(IncompleteUtf8End, KnowsEachFirstByte)
{
    constexpr std::string_view Characters[] = { "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80",
        "\xEF\xBF\xBF", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF" };
    for (const std::string_view character : Characters) {
        for (std::size_t cut = 1; cut < character.size(); ++cut)
            EXPECT_EQ(IncompleteUtf8End(std::string("ab").append(character.substr(0, cut))), cut)
                << character << " cut at " << cut;
        EXPECT_EQ(IncompleteUtf8End(character), 0u) << character;
    }
}

}
