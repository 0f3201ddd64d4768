/*
 * Checks encoding from normal text to the hacker style through Translate with Direction::ToHacker.
 * A table of named cases runs as a parameterized suite, then every letter is tried in both cases
 * against the published codes, then a long text full of surrogate pairs. The cases show letters
 * becoming their codes whatever their case and a space becoming two. Every other character is
 * wrapped in a space on each side. A high half followed by a low half is wrapped as one unit,
 * while lone or misordered halves are wrapped one by one.
 */
#include "translation_case.h"
#include <translation/encoder.h>
#include <translation/translate.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace quorvex::test {
namespace {

    // Runs the whole text through Translate in the hacker direction and returns the joined result.
    std::u16string Encode(std::u16string_view text) { return Translate(Direction::ToHacker, text); }

    // Fixture through which each Case in the list below becomes its own test.
    class Encoder : public testing::TestWithParam<Case> { };

    TEST_P(Encoder, Encodes) { EXPECT_EQ(Encode(GetParam().input), GetParam().expected); }

    // Worked example: "hi!" gives "|-|" for h, "1" for i and " ! " for the wrapped "!", which
    // makes "|-|1 ! ". The characters just outside the letter ranges (` { @ [) are wrapped. So are
    // the units just outside the surrogate ranges (D7FF, E000), which are not halves and so never
    // pair.
    INSTANTIATE_TEST_SUITE_P(Cases, Encoder,
        testing::Values(Case { "Empty", u"", u"" },
            Case { "HelloWorld", u"hello world", u"|-|3|_|_()  \\/\\/()|?|_|)" },
            Case { "CaseIsNotKept", u"Hacker Alphabet", u"|-|@(|<3|?  @|_|>|-|@|337" },
            Case { "UpperA", u"A", u"@" }, Case { "LowerA", u"a", u"@" },
            Case { "DigitsAreWrapped", u"1200", u" 1  2  0  0 " },
            Case { "Punctuation", u"hi!", u"|-|1 ! " },
            Case { "LineBreakHalvesWrappedApart", u"\r\n", u" \r  \n " },
            Case { "OneSpace", u" ", u"  " }, Case { "TwoSpaces", u"  ", u"    " },
            Case { "Tab", u"\t", u" \t " }, Case { "Asterisk", u"*", u" * " },
            Case { "AccentedLetter", u"\u00e9", u" \u00e9 " },
            Case { "BeforeLowerA", u"`", u" ` " }, Case { "AfterLowerZ", u"{", u" { " },
            Case { "BeforeUpperA", u"@", u" @ " }, Case { "AfterUpperZ", u"[", u" [ " },
            Case { "SurrogatePairWrappedWhole", u"x\U0001F600",
                u"><"
                u" \U0001F600 " },
            Case { "TwoSurrogatePairs", u"\U0001F600\U0001F600", u" \U0001F600  \U0001F600 " },
            Case { "LoneHighSurrogate", u"\xD83D", u" \xD83D " },
            Case { "HighSurrogateBeforeLetter",
                u"\xD83D"
                u"a",
                u" \xD83D @" },
            Case { "HighSurrogateAtEnd", u"a\xD83D", u"@ \xD83D " },
            Case { "LoneLowSurrogate", u"\xDE00", u" \xDE00 " },
            Case { "LowSurrogateBeforeHigh", u"\xDE00\xD83D", u" \xDE00  \xD83D " },
            // The first and last unit of each range of halves, and the characters beside them.
            Case { "FirstPair", u"\xD800\xDC00", u" \xD800\xDC00 " },
            Case { "LastPair", u"\xDBFF\xDFFF", u" \xDBFF\xDFFF " },
            Case { "FirstHighWithLastLow", u"\xD800\xDFFF", u" \xD800\xDFFF " },
            Case { "LastHighWithFirstLow", u"\xDBFF\xDC00", u" \xDBFF\xDC00 " },
            Case { "BeforeHighsIsNoHalf", u"\xD7FF\xDC00", u" \xD7FF  \xDC00 " },
            Case { "TwoLastHighs", u"\xDBFF\xDBFF", u" \xDBFF  \xDBFF " },
            Case { "AfterLowsIsNoHalf", u"\xDBFF\xE000", u" \xDBFF  \xE000 " },
            Case { "LastAsciiAndFirstBeyond", u"\x7F\x80\uFFFF", u" \x7F  \x80  \uFFFF " }),
        CaseName);

    // The hacker alphabet as published, letter by letter: the one statement of it among the tests.
    // The alphabet window's test holds its lines to the encoder.
    constexpr std::array<std::u16string_view, 26> PublishedCodes { u"@", u"|3", u"(", u"|)", u"3",
        u"|#", u"9", u"|-|", u"1", u"_/", u"|<", u"|_", u"/\\/\\", u"/\\/", u"()", u"|>", u"6",
        u"|?", u"$", u"7", u"|_|", u"\\/", u"\\/\\/", u"><", u"j", u"2" };

    TEST(Encoder, EveryLetterInBothCasesGivesItsCode)
    {
        // Index i picks both the letter and its code, so "a" and "A" must both give
        // PublishedCodes[0].
        for (char16_t i = 0; i < 26; ++i) {
            const char16_t lower = u'a' + i;
            const char16_t upper = u'A' + i;
            EXPECT_EQ(Encode(std::u16string(1, lower)), PublishedCodes[i]) << char(lower);
            EXPECT_EQ(Encode(std::u16string(1, upper)), PublishedCodes[i]) << char(upper);
        }
    }

    // Surrogate pairs at every place relative to where a long text may be cut internally: each pair
    // stays whole, whichever cell it starts at, and so do lone halves.
    TEST(Encoder, SurrogatePairsAnywhereInALongTextStayWhole)
    {
        // Each repeat adds four units. When the length reaches a multiple of seven, a lone high
        // half is appended, which shifts every later pair by one cell. For example, at 28 units
        // the half makes 29, so the next pair starts at index 30 where earlier ones started at odd
        // indices.
        std::u16string text;
        std::u16string expected;
        while (text.size() < 20000) {
            text += u"a\U0001F600b";
            expected += u"@ \U0001F600 |3";
            if (text.size() % 7 == 0) {
                // The half is always followed by the next repeat's "a", which is no low half, so
                // it is wrapped alone.
                text += u'\xD83D';
                expected += u" \xD83D ";
            }
        }
        // About 20000 units, enough to cross the places where a long text may be cut internally. A
        // pair split at such a place would not match the expected text.
        EXPECT_EQ(Encode(text), expected);
    }

}
}
