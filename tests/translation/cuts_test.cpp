// Where a text may be cut: everywhere the rule allows, the translations of the two sides, one
// after the other, are the translation of the whole; and each character the rule leaves out has a
// text that cutting there changes, so the rule allows as much as the translators do.

#include <support/texts.h>
#include <translation/decoder.h>
#include <translation/encoder.h>
#include <translation/translate.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace quorvex::test {
namespace {

    // Translates text after text in the same buffers, so that millions of short texts cost no
    // allocation each.
    class Translator {
    public:
        std::u16string_view operator()(Direction direction, std::u16string_view text)
        {
            pieces_.clear();
            if (text.empty())
                return {};
            SplitCells(text, cells_);
            if (direction == Direction::ToHacker)
                TranslateToHacker(cells_, pieces_);
            else
                TranslateToNormal(cells_, pieces_);
            return JoinPieces(pieces_);
        }

    private:
        Cells cells_;
        Pieces pieces_;
    };

    // Tries every cut of every text of up to maxLength characters drawn from characters: where
    // the rule allows one, the parts must translate as the whole; where it does not, a cut that
    // changes the translation is a witness for the characters on both sides of it.
    class CutSearch {
    public:
        CutSearch(Direction direction, std::u16string_view characters, std::size_t maxLength)
        {
            for (std::size_t length = 2; length <= maxLength && !failed_; ++length)
                ForEveryText(characters, length, [&](std::u16string_view text, std::size_t) {
                    return tryEveryCut(direction, text);
                });
        }

        // The characters before and after a cut the rule refuses, that changes a translation.
        std::set<char16_t> before;
        std::set<char16_t> after;

    private:
        bool tryEveryCut(Direction direction, std::u16string_view text)
        {
            whole_ = translate_(direction, text);
            for (std::size_t at = 1; at < text.size(); ++at) {
                const bool allowed = CutsBetween(direction, text[at - 1], text[at]);
                if (!allowed && before.contains(text[at - 1]) && after.contains(text[at]))
                    continue;
                const std::u16string_view first = translate_(direction, text.substr(0, at));
                const bool same = whole_.starts_with(first)
                    && translateRest_(direction, text.substr(at)) == whole_.substr(first.size());
                if (allowed && !same) {
                    ADD_FAILURE() << "cut " << at << " of " << Shown(text) << " changes it";
                    return !(failed_ = true);
                }
                if (!same) {
                    before.insert(text[at - 1]);
                    after.insert(text[at]);
                }
            }
            return true;
        }

        static std::string Shown(std::u16string_view text)
        {
            std::string shown = "\"";
            for (const char16_t c : text)
                shown += c < 128 ? std::string(1, char(c)) : "\\u" + std::to_string(int(c));
            return shown + "\"";
        }

        Translator translate_;
        Translator translateRest_;
        std::u16string whole_;
        bool failed_ = false;
    };

    // The characters that the decoder's rules look ahead for, the one code that looks ahead and is
    // looked for nowhere, a one-character code, and a character that no rule names. Six cells
    // hold every step with all the cells it may read: "|_|_/" and the fifth cell after it, a
    // slash code with the cell before it and the four after.
    constexpr std::u16string_view HackerCharacters = u" #)-/3<>?\\_|(@a";

    TEST(Cuts, HackerStyleTextWhereverTheRuleAllowsAndNowhereElse)
    {
        const CutSearch search(Direction::ToNormal, HackerCharacters, QUORVEX_SANITIZED ? 5 : 6);
        if (HasFailure())
            return;
        // Each character the rule refuses to cut before or after has a text where that cut
        // changes the translation.
        for (const char16_t c : HackerCharacters) {
            bool alwaysBefore = true;
            for (const char16_t b : HackerCharacters)
                alwaysBefore = alwaysBefore && CutsBetween(Direction::ToNormal, b, c);
            EXPECT_EQ(search.after.contains(c), !alwaysBefore) << "before " << char(c);
            EXPECT_EQ(search.before.contains(c), !CutsAfter(Direction::ToNormal, c))
                << "after " << char(c);
        }
    }

    // Seven cells of the characters that both make a rule read on and are looked for, where the
    // steps before a cut depend most on those before them.
    TEST(Cuts, HackerStyleTextOfSevenCells)
    {
        if (QUORVEX_SANITIZED)
            GTEST_SKIP() << "the six-cell search covers the rule; this one is slow when sanitized";
        CutSearch(Direction::ToNormal, u" -/>\\_|(a", 7);
    }

    TEST(Cuts, NormalTextAnywhereButInsideASurrogatePair)
    {
        const CutSearch search(Direction::ToHacker, u"a \xD83D\xDE00\xD83Dx\xDE00", 5);
        EXPECT_EQ(search.before, std::set<char16_t> { 0xD83D });
        EXPECT_EQ(search.after, std::set<char16_t> { 0xDE00 });
    }

    // A text may be cut after a character whenever it may be cut between it and any other.
    TEST(Cuts, AfterACharacterOnlyWhereItMayBeCutBeforeAnything)
    {
        std::u16string characters(HackerCharacters);
        characters += u"\n\r*\u00e9\xD83D\xDE00";
        for (const Direction direction : { Direction::ToHacker, Direction::ToNormal }) {
            for (const char16_t b : characters) {
                bool everywhere = true;
                for (const char16_t c : characters)
                    everywhere = everywhere && CutsBetween(direction, b, c);
                EXPECT_EQ(CutsAfter(direction, b), everywhere) << int(direction) << " " << int(b);
            }
        }
    }

}
}
