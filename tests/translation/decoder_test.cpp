#include "translation_case.h"
#include <support/decode_by_rules.h>
#include <support/texts.h>
#include <translation/decoder.h>
#include <translation/decoder_steps.h>
#include <translation/translate.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::test {
namespace {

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
            Case { "AmbiguousAfterL", u"|_|_|3", u"l LB*or*UE " },
            Case { "UThenX", u"|_|><", u"ux" }, Case { "LThenP", u"|_|>", u"lp" },
            Case { "LThenD", u"|_|)", u"ld" }, Case { "LThenH", u"|_|-|", u"lh" },
            Case { "LThenF", u"|_|#", u"lf" }, Case { "LThenK", u"|_|<", u"lk" },
            Case { "LThenR", u"|_|?", u"lr" }, Case { "UThenB", u"|_||3", u"ub" },
            Case { "UThenA", u"|_|@", u"ua" }, Case { "UThenAsterisk", u"|_|*", u"u*" },
            Case { "UThenJ", u"|_|_/", u"uj" }, Case { "LThenL", u"|_|_", u"ll" },
            Case { "LThenLThenN", u"|_|_/\\/", u"lln" },
            Case { "LThenLBeforeChain", u"|_|_/\\", u"ll/\\" },
            Case { "TwoSpacesThenX", u"  x", u" x" }, Case { "ThreeSpaces", u"   ", u"  " },
            Case { "EncodedDigits", u" 1  2  0  0 ", u" i z 0 0 " },
            Case { "EncodedPunctuation", u"|-|1 ! ", u"hi ! " },
            Case { "EncodedLineBreak", u" \r  \n ", u" \r \n " },
            Case { "UpperCasePassesThrough", u"A", u"A" },
            Case { "SurrogatePairPassesThrough", u" \U0001F600 ", u" \U0001F600 " },
            Case { "NonAsciiBetweenCodesPassesThrough", u"\u00e9(\u4e2d)|_\u00fc>",
                u"\u00e9c\u4e2d)l\u00fc>" },
            Case { "NulPassesThrough", { u"@\0(\0", 4 }, { u"a\0c\0", 4 } },
            // DEL and the characters beyond ASCII, which share its place in the tables.
            Case { "LastAsciiAndFirstBeyondPassThrough", u"\x7F(\x80(\x7F\x80)\uFFFF",
                u"\x7F"
                u"c\x80"
                u"c\x7F\x80)\uFFFF" },
            Case { "FollowersWriteNothing", u"()|_|3@", u"o LB*or*UE a" }),
        CaseName);

    TEST(Decoder, WritesFiveSentinelsAfterTheText)
    {
        Cells cells;
        Pieces pieces;
        SplitCells(u"ab", cells);
        TranslateToNormal(cells, pieces);
        EXPECT_EQ(cells.all(), std::u16string_view(u"\0ab*****", 8));
    }

    // Whether TranslateToNormal, which looks steps up in tables, decodes text as
    // TranslateToNormalByRules, which follows the rules step by step.
    testing::AssertionResult DecodesAsByRules(std::u16string_view text)
    {
        Cells cells;
        Pieces pieces;
        Pieces piecesByRules;
        SplitCells(text, cells);
        TranslateToNormal(cells, pieces);
        TranslateToNormalByRules(cells, piecesByRules);
        if (JoinPieces(pieces) == JoinPieces(piecesByRules))
            return testing::AssertionSuccess();
        std::string codes;
        for (const char16_t c : text)
            codes += std::to_string(int(c)) + " ";
        return testing::AssertionFailure() << "text as code units: " << codes;
    }

    // Every character a code is made of, and one of each other kind: a letter, the sentinel, a line
    // feed, DEL and characters outside ASCII, which share DEL's place in the tables.
    const std::u16string Characters = CodeCharacters() + u"x*\n\x7f\u00e9\u4e2d";

    TEST(Decoder, TablesDecodeEveryShortTextAsTheRules)
    {
        for (std::size_t length = 1; length <= 4; ++length) {
            ForEveryText(Characters, length, [](std::u16string_view text, std::size_t) {
                const testing::AssertionResult same = DecodesAsByRules(text);
                EXPECT_TRUE(same);
                return bool(same);
            });
        }
    }

    // Longer texts, the slashes, bars and underscores of the codes that look furthest around most
    // often among them, and texts long enough to be decoded in more than one go.
    TEST(Decoder, TablesDecodeLongerTextsAsTheRules)
    {
        constexpr std::u16string_view Dense = u"|_-/\\<>3|_/\\x";
        TextMaker maker(7);
        for (const std::size_t length : { 8, 12, 30000 }) {
            for (int t = 0; t < (length < 100 ? 100000 : 20); ++t) {
                std::u16string text;
                while (text.size() < length)
                    text += maker.drawn(
                        maker.pick(4) == 0 ? std::u16string_view(Characters) : Dense, 1);
                ASSERT_TRUE(DecodesAsByRules(text));
            }
        }
    }

    // The step at w as the tables hold it: the pair table's, and for an open pair the open
    // table's.
    decoding::TableStep LookedUp(const decoding::StepTables &tables, const decoding::Window &w)
    {
        using decoding::StepTables;
        decoding::TableStep step = tables.pairStepAt(
            StepTables::tableIndex(w.current()), StepTables::tableIndex(w.next(1)));
        if (StepTables::isOpen(step))
            step = tables.openStep(step.output, w.first());
        step.output = StepTables::outputAt(step, w.current());
        return step;
    }

    // Every step the tables hold, against the rules: for each of their keys, a window of cells with
    // that key, and every window that differs from it in one cell, whichever cell the rules may
    // look at, holding any ASCII character or one outside ASCII. The tables leave a step to the
    // rules when it writes other than one character, and settle every other as the rules do.
    TEST(DecoderTables, EveryKeyStepsAsTheRules)
    {
        using decoding::WindowCells;
        const decoding::StepTables &tables = decoding::StepTables::get();
        std::u16string characters;
        for (char16_t c = 0; c < 128; ++c)
            characters += c;
        characters += u'\u00e9';
        // One window for each key: every pair of ASCII characters, and each open pair with a
        // character of each group at the cells its rules look at.
        std::vector<WindowCells> keys;
        for (char16_t current = 0; current < 128; ++current) {
            for (char16_t next1 = 0; next1 < 128; ++next1)
                keys.push_back(decoding::StepTables::pairWindow(current, next1));
        }
        for (std::size_t key = 0; key < decoding::OpenKeyCount; ++key)
            keys.push_back(decoding::StepTables::openKeyWindow(key));
        for (const WindowCells &key : keys) {
            for (std::size_t cell = 0; cell < key.size(); ++cell) {
                WindowCells cells = key;
                for (const char16_t c : characters) {
                    cells[cell] = c;
                    const decoding::Window w = decoding::WindowOn(cells);
                    const decoding::TableStep looked = LookedUp(tables, w);
                    const decoding::Step step = decoding::DecodeStep(w);
                    const bool same = looked.taken == 0 ? step.output.size() != 1
                                                        : step.output.size() == 1
                            && step.output[0] == looked.output && step.taken == looked.taken;
                    ASSERT_TRUE(same)
                        << "cells as code units: " << int(cells[0]) << " " << int(cells[1]) << " "
                        << int(cells[2]) << " " << int(cells[3]) << " " << int(cells[4]) << " "
                        << int(cells[5]) << " " << int(cells[6]);
                }
            }
        }
    }

}
}
