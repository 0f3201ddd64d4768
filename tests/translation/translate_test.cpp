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

}
}
