#include "translation/decoder.h"
#include "translation/translate.h"
#include "translation_case.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace {

using quorvex::Direction;
using quorvex::TextSlots;
using quorvex::Translate;
using quorvex::test::Case;
using quorvex::test::CaseName;

std::u16string Decode(std::u16string_view text) { return Translate(Direction::ToNormal, text); }

class Decoder : public testing::TestWithParam<Case> { };

TEST_P(Decoder, Decodes) { EXPECT_EQ(Decode(GetParam().input), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, Decoder,
    testing::Values(Case { "Empty", u"", u"" },
        Case { "HelloWorld", u"|-|3|_|_()  \\/\\/()|?|_|)", u"hello world" },
        Case { "SingleCodes", u"@3916$7", u"aegiqst" }, Case { "YZ", u"j2", u"yz" },
        Case { "BarCodes", u"|3|)|#|<|>|?", u"bdfkpr" }, Case { "H", u"|-|", u"h" },
        Case { "O", u"()", u"o" }, Case { "X", u"><", u"x" }, Case { "J", u"_/", u"j" },
        Case { "LoneParenIsC", u"(", u"c" }, Case { "LoneCloseParen", u")", u")" },
        Case { "LoneGreater", u">", u">" }, Case { "LoneUnderscore", u"_", u"_" },
        Case { "LoneBar", u"|", u"|" }, Case { "BarDash", u"|-", u"|-" },
        Case { "BarDashThenOther", u"|-x", u"|-x" }, Case { "LoneSlash", u"/", u"/" },
        Case { "LoneBackslash", u"\\", u"\\" }, Case { "M", u"/\\/\\", u"m" },
        Case { "N", u"/\\/", u"n" }, Case { "SlashBackslash", u"/\\", u"/\\" },
        Case { "V", u"\\/", u"v" }, Case { "W", u"\\/\\/", u"w" },
        Case { "BackslashSlashBackslash", u"\\/\\", u"\\/\\" },
        Case { "SlashChainOfFive", u"/\\/\\/", u"/\\/\\/" },
        Case { "BackslashChainOfFive", u"\\/\\/\\", u"\\/\\/\\" },
        Case { "EncodedMM", u"/\\/\\/\\/\\", u"/\\/\\/\\/\\" },
        Case { "EncodedWW", u"\\/\\/\\/\\/", u"\\/\\/\\/\\/" },
        Case { "ChainAfterJ", u"_/\\/", u"j\\/" }, Case { "VThenN", u"\\//\\/", u"vn" },
        Case { "LAtEnd", u"|_", u"l" }, Case { "UAtEnd", u"|_|", u"u" },
        Case { "Ambiguous", u"|_|3", u" LB*or*UE " },
        Case { "AmbiguousAfterL", u"|_|_|3", u"l LB*or*UE " }, Case { "UThenX", u"|_|><", u"ux" },
        Case { "LThenP", u"|_|>", u"lp" }, Case { "LThenD", u"|_|)", u"ld" },
        Case { "LThenH", u"|_|-|", u"lh" }, Case { "LThenF", u"|_|#", u"lf" },
        Case { "LThenK", u"|_|<", u"lk" }, Case { "LThenR", u"|_|?", u"lr" },
        Case { "UThenB", u"|_||3", u"ub" }, Case { "UThenA", u"|_|@", u"ua" },
        Case { "UThenAsterisk", u"|_|*", u"u*" }, Case { "UThenJ", u"|_|_/", u"uj" },
        Case { "LThenL", u"|_|_", u"ll" }, Case { "LThenLThenN", u"|_|_/\\/", u"lln" },
        Case { "LThenLBeforeChain", u"|_|_/\\", u"ll/\\" },
        Case { "TwoSpacesThenX", u"  x", u" x" }, Case { "ThreeSpaces", u"   ", u"  " },
        Case { "EncodedDigits", u" 1  2  0  0 ", u" i z 0 0 " },
        Case { "EncodedPunctuation", u"|-|1 ! ", u"hi ! " },
        Case { "EncodedLineBreak", u" \r  \n ", u" \r \n " },
        Case { "UpperCasePassesThrough", u"A", u"A" },
        Case { "SurrogatePairPassesThrough", u" \U0001F600 ", u" \U0001F600 " },
        Case { "NonAsciiBetweenCodesPassesThrough", u"\u00e9(\u4e2d)|_\u00fc>",
            u"\u00e9c\u4e2d)l\u00fc>" },
        Case { "NulPassesThrough", { u"@\0(\0", 4 }, { u"a\0c\0", 4 } }),
    CaseName);

TEST(Decoder, TextOf995CharactersIsDecodedInFull)
{
    for (const std::u16string_view last : { u"|_|", u"/\\/\\" }) {
        std::u16string text(995 - last.size(), u'@');
        text += last;
        std::u16string expected(995 - last.size(), u'a');
        expected += last.size() == 3 ? u"u" : u"m";
        EXPECT_EQ(Decode(text), expected);
    }
}

TEST(Decoder, TextLongerThanSixteenBitCountersIsDecodedInFull)
{
    std::u16string text;
    std::u16string expected;
    while (text.size() <= 70000) {
        text += u"|-|3|_|_()  \\/\\/()|?|_|)  ";
        expected += u"hello world ";
    }
    EXPECT_EQ(Decode(text), expected);
}

TEST(Decoder, WritesFiveSentinelsAfterTheText)
{
    TextSlots cells;
    TextSlots pieces;
    const std::size_t len = quorvex::SplitCells(u"ab", cells);
    quorvex::TranslateToNormal(cells, len, pieces);
    for (std::size_t k = len + 1; k <= len + 5; ++k)
        EXPECT_EQ(cells[k], u"*") << "cell " << k;
    EXPECT_EQ(cells[len + 6], u"");
    EXPECT_EQ(cells[0], u"");
}

TEST(Decoder, FollowerPiecesAreEmpty)
{
    TextSlots cells;
    TextSlots pieces;
    const std::size_t len = quorvex::SplitCells(u"()|_|3@", cells);
    quorvex::TranslateToNormal(cells, len, pieces);
    EXPECT_EQ(pieces.last(), len);
    const std::u16string_view expected[] = { u"", u"o", u"", u" LB*or*UE ", u"", u"", u"", u"a" };
    for (std::size_t k = 0; k <= len; ++k)
        EXPECT_EQ(pieces[k], expected[k]) << "piece " << k;
}

// Whether TranslateToNormal, which looks steps up in tables, decodes text into the same pieces
// as TranslateToNormalByRules, which follows the rules step by step.
testing::AssertionResult DecodesAsByRules(std::u16string_view text)
{
    TextSlots cells;
    TextSlots cellsForRules;
    TextSlots pieces;
    TextSlots piecesByRules;
    const std::size_t len = quorvex::SplitCells(text, cells);
    quorvex::SplitCells(text, cellsForRules);
    quorvex::TranslateToNormal(cells, len, pieces);
    quorvex::TranslateToNormalByRules(cellsForRules, len, piecesByRules);
    for (std::size_t k = 0; k <= len + 1; ++k) {
        if (pieces[k] != piecesByRules[k]) {
            std::string codes;
            for (const char16_t c : text)
                codes += std::to_string(int(c)) + " ";
            return testing::AssertionFailure()
                << "piece " << k << " differs; text as code units: " << codes;
        }
    }
    return testing::AssertionSuccess();
}

// Every character a code is made of, and one of each other kind: a letter, the sentinel, a line
// feed, DEL and characters outside ASCII, which share DEL's place in the tables.
constexpr std::u16string_view CodeCharacters = u"@39 16$7j2_/\\><()|-#?x*\n\x7f\u00e9\u4e2d";

TEST(Decoder, TablesDecodeEveryShortTextAsTheRules)
{
    const std::size_t n = CodeCharacters.size();
    std::u16string text;
    for (std::size_t length = 1; length <= 4; ++length) {
        text.resize(length);
        std::size_t count = 1;
        for (std::size_t l = 0; l < length; ++l)
            count *= n;
        for (std::size_t number = 0; number < count; ++number) {
            for (std::size_t l = 0, digits = number; l < length; ++l, digits /= n)
                text[l] = CodeCharacters[digits % n];
            ASSERT_TRUE(DecodesAsByRules(text));
        }
    }
}

// Longer texts, the slashes, bars and underscores of the codes that look furthest around most
// often among them, and texts long enough to be decoded in more than one go.
TEST(Decoder, TablesDecodeLongerTextsAsTheRules)
{
    constexpr std::u16string_view Dense = u"|_-/\\<>3|_/\\x";
    std::mt19937 random(7);
    const auto pick = [&](std::u16string_view from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    for (const std::size_t length : { 8, 12, 30000 }) {
        for (int t = 0; t < (length < 100 ? 100000 : 20); ++t) {
            std::u16string text(length, u' ');
            for (char16_t &c : text)
                c = pick(std::uniform_int_distribution(0, 3)(random) == 0 ? CodeCharacters : Dense);
            ASSERT_TRUE(DecodesAsByRules(text));
        }
    }
}

}
