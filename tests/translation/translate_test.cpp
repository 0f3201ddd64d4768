#include <translation/decoder.h>
#include <translation/encoder.h>
#include <translation/translate.h>

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::test {
namespace {

    TEST(Translate, EmptyTextGivesEmptyResult)
    {
        EXPECT_EQ(Translate(Direction::ToHacker, u""), u"");
        EXPECT_EQ(Translate(Direction::ToNormal, u""), u"");
    }

    TEST(Translate, SameInputGivesSameOutputWhateverCameBefore)
    {
        const std::u16string_view normal = u"Hello, World!\r\nx\U0001F600";
        const std::u16string_view hacker = u"|_|3|_|_|_/\\/\\/|-";
        const std::u16string firstHacker = Translate(Direction::ToHacker, normal);
        const std::u16string firstNormal = Translate(Direction::ToNormal, hacker);
        for (const std::u16string_view other : { u"|_|", u"\xD83D", u"/\\/\\/\\/\\", u"zz" }) {
            Translate(Direction::ToHacker, other);
            Translate(Direction::ToNormal, other);
            EXPECT_EQ(Translate(Direction::ToHacker, normal), firstHacker);
            EXPECT_EQ(Translate(Direction::ToNormal, hacker), firstNormal);
        }
        Translate(Direction::ToNormal, std::u16string(5000, u'|'));
        EXPECT_EQ(Translate(Direction::ToNormal, hacker), firstNormal);
    }

    std::u16string RoundTrip(std::u16string_view text)
    {
        return Translate(Direction::ToNormal, Translate(Direction::ToHacker, text));
    }

    TEST(Translate, LettersComeBackInLowerCase)
    {
        std::u16string lettersApart;
        std::u16string lowerApart;
        for (char16_t i = 0; i < 26; ++i) {
            const std::u16string lower(1, char16_t(u'a' + i));
            const std::u16string upper(1, char16_t(u'A' + i));
            EXPECT_EQ(RoundTrip(lower), lower);
            EXPECT_EQ(RoundTrip(upper), lower);
            lettersApart += lower + u" " + upper + u" ";
            lowerApart += lower + u" " + lower + u" ";
        }
        EXPECT_EQ(RoundTrip(lettersApart), lowerApart);
    }

    TEST(Translate, SentencesComeBack)
    {
        for (const std::u16string_view text :
            { u"hello world", u"the quick brown fox jumps over the lazy dog", u"Quorvex" }) {
            std::u16string lower(text);
            for (char16_t &c : lower)
                if (c >= u'A' && c <= u'Z')
                    c += u'a' - u'A';
            EXPECT_EQ(RoundTrip(text), lower);
        }
    }

    // A long text: a unit repeated past what 16-bit counters hold, and past the blocks the
    // translators work in, then an ending, whose codes look ahead into the sentinels after the
    // text.
    struct LongCase {
        const char *name;
        Direction direction;
        std::u16string_view unit;
        std::u16string_view unitTranslated;
        std::u16string_view ending;
        std::u16string_view endingTranslated;
    };
    void PrintTo(const LongCase &c, std::ostream *os) { *os << c.name; }

    class LongText : public testing::TestWithParam<LongCase> { };

    TEST_P(LongText, IsTranslatedInFull)
    {
        const LongCase &c = GetParam();
        std::u16string text;
        std::u16string expected;
        while (text.size() <= 70000) {
            text += c.unit;
            expected += c.unitTranslated;
        }
        text += c.ending;
        expected += c.endingTranslated;
        EXPECT_EQ(Translate(c.direction, text), expected);
    }

    INSTANTIATE_TEST_SUITE_P(Cases, LongText,
        testing::Values(LongCase { "Encoded", Direction::ToHacker, u"Hi, 7! ", u"|-|1 ,    7  !   ",
                            u"hell", u"|-|3|_|_" },
            LongCase { "DecodedUpToU", Direction::ToNormal, u"|-|3|_|_()  \\/\\/()|?|_|)  ",
                u"hello world ", u"|_|", u"u" },
            LongCase { "DecodedUpToM", Direction::ToNormal, u"|-|3|_|_()  \\/\\/()|?|_|)  ",
                u"hello world ", u"/\\/\\", u"m" }),
        [](const testing::TestParamInfo<LongCase> &info) { return std::string(info.param.name); });

    // Texts heavy in the characters that codes are made of, with line breaks among them.
    std::vector<std::u16string> CodeSoup()
    {
        constexpr std::u16string_view Characters = u"|_-/\\<>()3#?@ *jxA\n\n\r";
        std::mt19937 random(2024);
        std::vector<std::u16string> texts;
        for (int t = 0; t < 3000; ++t) {
            std::u16string text(std::uniform_int_distribution(0, 30)(random), u' ');
            for (char16_t &c : text)
                c = Characters[std::uniform_int_distribution<std::size_t>(0, Characters.size() - 1)(
                    random)];
            texts.push_back(text);
        }
        return texts;
    }

    TEST(Translate, PartsCutBeforeLineFeedsTranslateAsTheWhole)
    {
        for (const std::u16string &text : CodeSoup()) {
            for (const Direction direction : { Direction::ToHacker, Direction::ToNormal }) {
                std::u16string joined;
                for (std::size_t start = 0; start < text.size();) {
                    std::size_t end = text.find(PartStart, start + 1);
                    end = end == std::u16string::npos ? text.size() : end;
                    joined += Translate(
                        direction, std::u16string_view(text).substr(start, end - start));
                    start = end;
                }
                ASSERT_EQ(joined, Translate(direction, text))
                    << "direction " << int(direction) << ", text of " << text.size()
                    << " characters";
            }
        }
    }

    // One translator for text after text, long and short, empty ones among them, in both
    // directions: nothing of a text carries over into the next.
    TEST(Translator, TranslatesEachTextAsTranslateDoes)
    {
        std::vector<std::u16string> texts = CodeSoup();
        texts.insert(texts.begin() + 10, std::u16string(20000, u'|'));
        texts.insert(texts.begin() + 20, u"");
        Translator translator;
        for (const std::u16string &text : texts) {
            for (const Direction direction : { Direction::ToHacker, Direction::ToNormal })
                ASSERT_EQ(translator.translate(direction, text), Translate(direction, text));
        }
    }

    // Where each cell's piece ends: a code's letter is the piece of its first cell, a follower's
    // piece is empty, and the pieces end to end are the translation.
    TEST(PieceEnds, MarkEachCellsOwnPiece)
    {
        struct Row {
            Direction direction;
            std::u16string_view text;
            std::vector<std::u16string_view> pieces;
        };
        const Row rows[] = {
            { Direction::ToHacker, u"a\U0001F600 ?",
                { u"@", u" \U0001F600 ", u"", u"  ", u" ? " } },
            { Direction::ToHacker, u"\xDE00h", { u" \xDE00 ", u"|-|" } },
            { Direction::ToNormal, u"()|_|3@", { u"o", u"", u" LB*or*UE ", u"", u"", u"", u"a" } },
            { Direction::ToNormal, u"|-|1/\\/", { u"h", u"", u"", u"i", u"n", u"", u"" } },
        };
        for (const Row &row : rows) {
            Cells cells;
            Pieces pieces;
            std::vector<std::size_t> ends;
            SplitCells(row.text, cells);
            if (row.direction == Direction::ToHacker)
                TranslateToHacker(cells, pieces, ends);
            else
                TranslateToNormal(cells, pieces, ends);
            const std::u16string_view joined = JoinPieces(pieces);
            EXPECT_EQ(joined, Translate(row.direction, row.text));
            ASSERT_EQ(ends.size(), row.text.size() + 1);
            EXPECT_EQ(ends[0], 0u);
            for (std::size_t k = 1; k <= row.text.size(); ++k) {
                ASSERT_LE(ends[k - 1], ends[k]);
                EXPECT_EQ(joined.substr(ends[k - 1], ends[k] - ends[k - 1]), row.pieces[k - 1])
                    << "cell " << k << " of text " << (&row - rows);
            }
        }
    }

    // A text fed to a StreamTranslator in parts of partSize characters, and what comes out joined.
    std::u16string Streamed(Direction direction, std::u16string_view text, std::size_t partSize)
    {
        quorvex::StreamTranslator translator(direction);
        std::u16string joined;
        for (std::size_t start = 0; start < text.size(); start += partSize)
            joined += translator.translate(text.substr(start, partSize));
        return joined += translator.finish();
    }

    // Calls check(text, number) with every text of length characters drawn from characters,
    // numbered from 0; stops at the first fatal failure.
    template <class Check>
    void ForEveryText(std::u16string_view characters, std::size_t length, Check check)
    {
        std::u16string text(length, u' ');
        std::size_t count = 1;
        for (std::size_t l = 0; l < length; ++l)
            count *= characters.size();
        for (std::size_t number = 0; number < count; ++number) {
            for (std::size_t l = 0, digits = number; l < length; ++l, digits /= characters.size())
                text[l] = characters[digits % characters.size()];
            check(std::u16string_view(text), number);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }

    // The encoder may cut a text anywhere but inside a surrogate pair: each character's piece is
    // its own, a pair's the pair's.
    TEST(Translate, PartsCutAnywhereButInsideASurrogatePairEncodeAsTheWhole)
    {
        ForEveryText(
            u"a \xD83D\xDE00\xD83Dx\xDE00", 5, [](std::u16string_view text, std::size_t number) {
                const std::u16string whole = Translate(Direction::ToHacker, text);
                for (std::size_t cut = 1; cut < text.size(); ++cut) {
                    const std::u16string_view before = text.substr(0, cut);
                    const std::u16string_view after = text.substr(cut);
                    const bool insidePair = before.back() >= 0xD800 && before.back() < 0xDC00
                        && after.front() >= 0xDC00 && after.front() < 0xE000;
                    if (insidePair)
                        continue;
                    ASSERT_EQ(Translate(Direction::ToHacker, before)
                            + Translate(Direction::ToHacker, after),
                        whole)
                        << "cut " << cut << " of text number " << number;
                }
            });
    }

    // Every text of seven characters from those that steer the decoder's look-ahead and
    // look-behind, and one other: seven cells are a step's own, the one before it and the five
    // after it, the most any step reads. Fed as six and one, so that the translator decides on a
    // cut with all of them in view.
    TEST(StreamTranslator, EveryShortTextDecodesAsTheWhole)
    {
        quorvex::StreamTranslator translator(Direction::ToNormal);
        quorvex::Translator whole;
        ForEveryText(u"|_/\\-3>x", 7, [&](std::u16string_view text, std::size_t number) {
            // One translator for all, each text ended with finish.
            std::u16string streamed(translator.translate(text.substr(0, 6)));
            streamed += translator.translate(text.substr(6));
            streamed += translator.finish();
            ASSERT_EQ(streamed, whole.translate(Direction::ToNormal, text))
                << "text number " << number;
        });
    }

    // Long texts of every kind of character, surrogates among them, in parts of many sizes.
    TEST(StreamTranslator, LongTextsInPartsOfAnySizeComeOutAsTranslatedWhole)
    {
        constexpr std::u16string_view Characters
            = u"|_-/\\<>()3#?@ *jxA\n\r\xD83D\xDE00\u00e9|_/\\ ";
        std::mt19937 random(10);
        for (int t = 0; t < 300; ++t) {
            std::u16string text(std::uniform_int_distribution(0, 3000)(random), u' ');
            for (char16_t &c : text)
                c = Characters[std::uniform_int_distribution<std::size_t>(0, Characters.size() - 1)(
                    random)];
            const std::size_t partSize = std::uniform_int_distribution<std::size_t>(1, 200)(random);
            for (const Direction direction : { Direction::ToHacker, Direction::ToNormal })
                ASSERT_EQ(Streamed(direction, text, partSize), Translate(direction, text))
                    << "direction " << int(direction) << ", text " << t << ", parts of "
                    << partSize;
        }
    }

    // Runs of the codes that look furthest around, with no other character to cut before: what is
    // held back stays a few characters, however long the run.
    TEST(StreamTranslator, HoldsBackOnlyAFewCharactersOfAnyText)
    {
        for (const std::u16string_view pattern : { u"/\\", u"\\/", u"|_", u"|_|3", u"|_|_/", u"|-",
                 u" ", u"\\/\\/", u"/\\/\\/", u"x" }) {
            std::u16string text;
            while (text.size() < 20000)
                text += pattern;
            for (const Direction direction : { Direction::ToHacker, Direction::ToNormal }) {
                quorvex::StreamTranslator translator(direction);
                std::u16string joined;
                for (std::size_t start = 0; start < text.size(); start += 97) {
                    joined += translator.translate(std::u16string_view(text).substr(start, 97));
                    ASSERT_LE(translator.held(), 12u);
                }
                joined += translator.finish();
                EXPECT_EQ(joined, Translate(direction, text));
            }
        }
    }

}
}
