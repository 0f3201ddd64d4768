#include "translation_case.h"
#include <support/decode_by_rules.h>
#include <support/texts.h>
#include <translation/decoder.h>
#include <translation/decoder_steps.h>
#include <translation/translate.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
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
            // DEL and the characters beyond ASCII, which the tables take as one class.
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

    std::string CodeUnits(std::u16string_view text)
    {
        std::string codes;
        for (const char16_t c : text)
            codes += std::to_string(int(c)) + " ";
        return codes;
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
        return testing::AssertionFailure() << "text as code units: " << CodeUnits(text);
    }

    // Every character a code is made of, and one of each other kind: a letter, the sentinel, a line
    // feed, DEL and characters outside ASCII, which the tables take as one class.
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

    // Runs of one pattern, which the walk may copy a stretch at a time where a stretch repeats the
    // one before from the same state: the codes, spaces and slashes repeated, after each of a few
    // starts that the first stretch is taken in from; among them patterns that take in the same
    // stretch from two states (the bar held before it or not), and patterns whose length divides
    // no stretch.
    TEST(Decoder, RunsDecodeAsTheRules)
    {
        std::vector<std::u16string> patterns { u" ", u"/\\", u"|-||_||_|_  ", u"|_|3 ",
            u"_|" + std::u16string(45, u'x') + u"|", u"_|" + std::u16string(93, u' ') + u"|",
            u"|_|_|" };
        for (const std::u16string_view code : HackerAlphabet)
            patterns.emplace_back(code);
        for (const std::u16string &pattern : patterns) {
            for (const std::u16string_view start : { u"", u"|", u" ", u"/", u"\\", u"|_" }) {
                std::u16string text(start);
                while (text.size() < 400)
                    text += pattern;
                for (const std::size_t cut : { 0, 1, 2 })
                    ASSERT_TRUE(
                        DecodesAsByRules(std::u16string_view(text).substr(0, text.size() - cut)))
                        << "pattern " << CodeUnits(pattern) << ", start " << CodeUnits(start);
            }
        }
    }

    // Every transition the tables can be asked for, against the rules: from the start of a text,
    // every character that can come next (every ASCII character, and characters outside ASCII,
    // which the tables take as one), in every state a text can bring the walk to. The state of the
    // rules is the cells seen and not yet decided, with the one before them; for each, the tables'
    // state must hold as many cells, write at the end what the rules write before the sentinels,
    // resume as the rules do at the first of those cells, and, for each next character, write what
    // the rules settle and move to the state of the cells left undecided. Also in pairs of
    // characters, as the walk looks them up.
    TEST(DecoderTables, EveryTransitionStepsAsTheRules)
    {
        using decoding::ClassCount;
        using decoding::SettleSteps;
        const decoding::StepTables &tables = decoding::StepTables::get();
        std::u16string characters;
        for (char16_t c = 0; c < 128; ++c)
            characters += c;
        characters += u"\u00e9\xD83D\xDE00\uFFFF";

        // The states of the rules seen so far, each with the tables' state it came with.
        std::map<std::pair<std::u16string, std::size_t>, bool> seen;
        std::vector<std::pair<std::u16string, std::size_t>> toVisit;
        const auto visit = [&](std::u16string cells, std::size_t state) {
            if (seen.emplace(std::pair(cells, state), true).second)
                toVisit.emplace_back(std::move(cells), state);
        };
        visit(std::u16string(1, Cells::NoCell), decoding::StepTables::Start);
        while (!toVisit.empty()) {
            const auto [cells, state] = toVisit.back();
            toVisit.pop_back();
            const std::string trace
                = "cells " + CodeUnits(cells) + ", state " + std::to_string(state);
            ASSERT_EQ(tables.held(state), cells.size() - 1) << trace;
            const std::u16string atEnd = SettleSteps(cells, true).output;
            ASSERT_EQ(std::u16string(tables.atEnd(state).begin(), tables.atEnd(state).end()), atEnd)
                << trace;
            visit(cells.substr(0, 1), tables.resumed(state));
            for (const char16_t c : characters) {
                const std::u16string more = cells + c;
                const decoding::Settled settled = SettleSteps(more, false);
                const auto &t = tables.at(state, decoding::ClassOfCharacter(c));
                std::u16string written(t.text, t.text + t.size);
                if (t.advance > t.size)
                    written += c;
                ASSERT_EQ(written, settled.output) << trace << ", then " << int(c);
                ASSERT_EQ(t.next % ClassCount, 0u);
                visit(more.substr(settled.taken), t.next / ClassCount);
            }
        }
        for (std::size_t state = 0; state < tables.stateCount(); ++state) {
            for (std::size_t c0 = 0; c0 < ClassCount; ++c0) {
                for (std::size_t c1 = 0; c1 < ClassCount; ++c1) {
                    const std::size_t after
                        = tables.at(tables.at(state, c0).next / ClassCount, c1).next;
                    ASSERT_EQ(tables.pairs()[(state * ClassCount + c0) * ClassCount + c1],
                        after * ClassCount);
                }
            }
        }
    }

}
}
