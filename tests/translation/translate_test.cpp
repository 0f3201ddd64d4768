#include <support/texts.h>
#include <translation/decoder.h>
#include <translation/encoder.h>
#include <translation/translate.h>
#include <translation/walk.h>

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

    using Walk16 = quorvex::Walk<char16_t>;

    // A text fed to a walk in parts of partSize characters, and what comes out joined.
    template <class Char>
    std::basic_string<Char> Streamed(
        Direction direction, std::basic_string_view<Char> text, std::size_t partSize)
    {
        quorvex::Walk<Char> walk(direction);
        std::basic_string<Char> joined;
        for (std::size_t start = 0; start < text.size(); start += partSize)
            joined += Fed(walk, text.substr(start, partSize));
        return joined += Finished(walk);
    }

    // Every text of seven characters from those that steer the decoder's look-ahead and
    // look-behind, and one other: seven cells are a step's own, the one before it and the five
    // after it, the most any step reads. Fed as six and one, so that the walk decides on a
    // cut with all of them in view.
    TEST(Walk, EveryShortTextDecodesAsTheWhole)
    {
        Walk16 walk(Direction::ToNormal);
        ForEveryText(u"|_/\\-3>x", 7, [&](std::u16string_view text, std::size_t number) {
            // One walk for all, each text ended with finish.
            std::u16string streamed = Fed(walk, text.substr(0, 6));
            streamed += Fed(walk, text.substr(6));
            streamed += Finished(walk);
            EXPECT_EQ(streamed, Translate(Direction::ToNormal, text)) << "text number " << number;
            return !HasFailure();
        });
    }

    // Long texts of every kind of character, surrogates among them, in parts of many sizes.
    TEST(Walk, LongTextsInPartsOfAnySizeComeOutAsTranslatedWhole)
    {
        // The bars, slashes, underscores and spaces of the codes that look furthest around twice as
        // often as the rest.
        const std::u16string Characters
            = CodeCharacters() + u"*xA\n\r\xD83D\xDE00\u00e9" + u"|_/\\ ";
        std::mt19937 random(10);
        for (int t = 0; t < 300; ++t) {
            std::u16string text(std::uniform_int_distribution(0, 3000)(random), u' ');
            for (char16_t &c : text)
                c = Characters[std::uniform_int_distribution<std::size_t>(0, Characters.size() - 1)(
                    random)];
            const std::size_t partSize = std::uniform_int_distribution<std::size_t>(1, 200)(random);
            for (const Direction direction : { Direction::ToHacker, Direction::ToNormal }) {
                ASSERT_EQ(Streamed<char16_t>(direction, text, partSize), Translate(direction, text))
                    << "direction " << int(direction) << ", text " << t << ", parts of "
                    << partSize;
                // The same walk over the text's UTF-8 bytes, as the filter takes it.
                const std::string bytes = Utf8Of(text);
                ASSERT_EQ(
                    Streamed<char>(direction, bytes, partSize), Utf8Of(Translate(direction, text)))
                    << "UTF-8, direction " << int(direction) << ", text " << t << ", parts of "
                    << partSize;
            }
        }
    }

    // The walk over UTF-8 bytes, as the filter takes them, cut into two at every place: the last
    // and first code points of each length of UTF-8 (U+007F, U+0080, U+07FF, U+0800, U+FFFF,
    // U+10000, U+10FFFF), those on either side of the surrogates and those whose halves are the
    // first and last of each surrogate range, between codes and slashes, which pass them unchanged
    // or wrap each whole.
    TEST(Walk, Utf8CutAnywhereTranslatesAsTheText)
    {
        const std::u16string text = u"|_\x7F\x80|\u07FF\u0800/\uD7FF\\\uE000\uFFFF"
                                    u"\U00010000\U000103FF(\U0010FC00\U0010FFFF|_|";
        const std::string bytes = Utf8Of(text);
        for (const Direction direction : { Direction::ToHacker, Direction::ToNormal }) {
            const std::string whole = Utf8Of(Translate(direction, text));
            for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
                quorvex::Walk<char> walk(direction);
                std::string joined = Fed<char>(walk, std::string_view(bytes).substr(0, cut));
                joined += Fed<char>(walk, std::string_view(bytes).substr(cut));
                joined += Finished(walk);
                EXPECT_EQ(joined, whole) << "direction " << int(direction) << ", cut at " << cut;
            }
        }
    }

    // Runs that offer no place where the text could be cut whatever follows: codes of ordinary
    // words with no line feed ("hull hull ..."), table borders and rules, ASCII art, spaces, and a
    // high surrogate for normal text. Each is fed in parts of one character, of random sizes and
    // of sizes that split the run's pattern everywhere; what is held back between parts stays
    // within a few characters, what comes out is at every point the start of the whole
    // translation, and all of it is the whole translation.
    TEST(Walk, RunsWithNoPlaceToCutAreHeldAFewCharactersAtATime)
    {
        constexpr std::u16string_view Runs[] = { u"|-||_||_|_  ", u"|_|", u"/\\", u"/\\/", u" ",
            u"|----|----|", u"_____", u"\\/", u"|_", u"|-", u"\xD83D" };
        std::mt19937 random(24);
        for (const std::u16string_view run : Runs) {
            std::u16string text;
            while (text.size() < 6000)
                text += run;
            for (const Direction direction : { Direction::ToHacker, Direction::ToNormal }) {
                const std::u16string whole = Translate(direction, text);
                const std::size_t mostHeld
                    = direction == Direction::ToHacker ? 1 : Walk16::MostHeld;
                for (const std::size_t partSize : { 0, 1, 2, 3, 7, 64 }) {
                    Walk16 walk(direction);
                    std::u16string joined;
                    for (std::size_t start = 0; start < text.size();) {
                        const std::size_t size = partSize != 0
                            ? partSize
                            : std::uniform_int_distribution<std::size_t>(1, 40)(random);
                        joined += Fed(walk, std::u16string_view(text).substr(start, size));
                        start += size;
                        ASSERT_LE(walk.held(), mostHeld) << start;
                        ASSERT_TRUE(std::u16string_view(whole).starts_with(joined)) << start;
                    }
                    joined += Finished(walk);
                    EXPECT_EQ(joined, whole) << int(direction) << ", parts of " << partSize;
                    EXPECT_EQ(walk.held(), 0u);
                }
            }
        }
    }

    // Everything that what has arrived decides is handed out: a part that ends in a line feed,
    // which no rule reads on after, leaves nothing held, so a line comes out as soon as it ends.
    TEST(Walk, HoldsBackNothingThatWhatHasArrivedDecides)
    {
        TextMaker maker(3);
        for (const Direction direction : { Direction::ToHacker, Direction::ToNormal }) {
            Walk16 walk(direction);
            std::u16string text;
            std::u16string joined;
            for (int part = 0; part < 2000; ++part) {
                std::u16string more = maker.text(direction, 1 + maker.pick(40));
                if (maker.pick(4) == 0)
                    more += u'\n';
                joined += Fed<char16_t>(walk, more);
                text += more;
                ASSERT_LE(walk.held(), Walk16::MostHeld) << part;
                if (more.back() == u'\n') {
                    ASSERT_EQ(walk.held(), 0u) << part;
                    ASSERT_EQ(joined, Translate(direction, text)) << part;
                }
            }
            joined += Finished(walk);
            EXPECT_EQ(joined, Translate(direction, text));
        }
    }

}
}
