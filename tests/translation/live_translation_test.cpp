#include <support/texts.h>
#include <translation/live_translation.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace {

using quorvex::Direction;
using quorvex::LiveTranslation;
using quorvex::TextEdit;
using quorvex::Translate;
using quorvex::test::TextMaker;

std::u16string Applied(std::u16string text, const TextEdit &edit)
{
    return text.replace(edit.position, edit.removed, edit.added);
}

class LiveTranslationTest : public testing::TestWithParam<Direction> { };

// After every edit the translation kept is that of the whole text, and the edit reported turns
// the translation before into it.
TEST_P(LiveTranslationTest, RandomEditsGiveTheWholeTextsTranslation)
{
    const Direction direction = GetParam();
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        TextMaker maker(seed);
        LiveTranslation live(direction);
        // Long enough to be held in several parts, so that edits meet the cuts between them.
        std::u16string text = maker.text(direction, 5000);
        std::u16string shown = Applied({}, live.edit(0, 0, text));
        for (int step = 0; step < 150; ++step) {
            const std::size_t position = maker.editPosition(text);
            const std::size_t removed = maker.pick(4) == 0
                ? maker.pick(text.size() - position + 1)
                : std::min<std::size_t>(maker.pick(3), text.size() - position);
            std::u16string added;
            if (maker.pick(3) != 0)
                added = maker.pick(8) == 0 ? maker.text(direction, 1 + maker.pick(3000))
                                           : maker.piece(direction);

            const TextEdit edit = live.edit(position, removed, added);
            text.replace(position, removed, added);
            shown = Applied(shown, edit);
            const std::u16string whole = Translate(direction, text);
            ASSERT_EQ(live.text(), text) << "step " << step;
            ASSERT_EQ(live.translation(), whole) << "step " << step;
            ASSERT_EQ(shown, whole) << "step " << step;
            ASSERT_EQ(live.textSize(), text.size());
            ASSERT_EQ(live.translationSize(), whole.size());
        }
    }
}

// Texts of long runs where the walk may take steps in another phase after an edit for a long way
// (spaces, "|_|_...") or that offer no place to cut (codes of "hull hull ...", slashes), between
// pieces of codes, edited at random: the walk begun again must meet the old one exactly.
TEST_P(LiveTranslationTest, RandomEditsInLongRuns)
{
    const Direction direction = GetParam();
    constexpr std::u16string_view Runs[] = { u" ", u"|-||_||_|_  ", u"|_|", u"/\\", u"\\/", u"|_",
        u"_/", u"|----|", u"\xD83D\xDE00" };
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        TextMaker maker(seed);
        const auto runs = [&] {
            std::u16string text;
            for (int r = 0; r < 4; ++r) {
                const std::u16string_view run = Runs[maker.pick(std::size(Runs))];
                for (std::size_t n = maker.pick(2500 / run.size()); n > 0; --n)
                    text += run;
                text += maker.piece(direction);
            }
            return text;
        };
        std::u16string text = runs();
        LiveTranslation live(direction);
        std::u16string shown = Applied({}, live.edit(0, 0, text));
        for (int step = 0; step < 200; ++step) {
            const std::size_t position = maker.pick(text.size() + 1);
            const std::size_t removed
                = std::min<std::size_t>(maker.pick(3), text.size() - position);
            const std::u16string added = maker.pick(10) == 0 ? runs()
                : maker.pick(2) == 0                         ? maker.piece(direction)
                                                             : std::u16string(Runs[maker.pick(3)]);
            shown = Applied(shown, live.edit(position, removed, added));
            text.replace(position, removed, added);
            ASSERT_EQ(shown, Translate(direction, text)) << "step " << step;
            ASSERT_EQ(live.text(), text) << "step " << step;
            ASSERT_EQ(live.translationSize(), shown.size());
        }
    }
}

// One character typed into a long text changes only a few characters of its translation, and
// the edit says so: the output box is then edited only there.
TEST_P(LiveTranslationTest, TypingReportsOnlyWhatChanged)
{
    const Direction direction = GetParam();
    TextMaker maker(7);
    std::u16string text = maker.text(direction, 20000);
    LiveTranslation live(direction);
    live.edit(0, 0, text);
    std::u16string shown = Translate(direction, text);
    for (const std::size_t position : { std::size_t(0), text.size() / 2, text.size() }) {
        const TextEdit edit = live.edit(position, 0, u"s");
        text.insert(position, 1, u's');
        shown = Applied(shown, edit);
        EXPECT_EQ(shown, Translate(direction, text));
        EXPECT_LE(edit.removed + edit.added.size(), 16u) << "at " << position;
    }
}

// Inserting at every place of a text held in several parts, and taking it out again: a code
// completed across the place where a part ends, a surrogate pair joined across it, a step four
// cells before the edit that reads it ("|_|_" is l l, "|_|_/" u j).
TEST_P(LiveTranslationTest, EditAtEveryPlace)
{
    const Direction direction = GetParam();
    const std::pair<std::u16string_view, std::u16string_view> cases[]
        = { { u"abc\xD83D", u"\xDE00" }, { u"@|3|\n", u"-|" }, { u"|_|_", u"/" },
              { u"\\/\\ ", u"/" } };
    for (const auto &[line, inserted] : cases) {
        std::u16string text;
        while (text.size() < 3 * LiveTranslation::PartSize)
            text += line;
        LiveTranslation live(direction);
        std::u16string shown = Applied({}, live.edit(0, 0, text));
        for (std::size_t position = 0; position <= text.size(); ++position) {
            shown = Applied(shown, live.edit(position, 0, inserted));
            ASSERT_EQ(shown,
                Translate(direction,
                    text.substr(0, position) + std::u16string(inserted) + text.substr(position)))
                << "at " << position;
            shown = Applied(shown, live.edit(position, inserted.size(), u""));
            ASSERT_EQ(shown, Translate(direction, text)) << "at " << position;
        }
    }
}

// A step that reads five cells ahead ("|_" is l before "|_/\x", u before "|_/x") or four ("/" is
// no code before "\/\/"), at each place around the end of the text's first part: an edit of any
// cell it reads, there and back, is walked again from that step, also where a part ends just
// after it. A long text after the step keeps the part after it from joining the one before.
TEST_P(LiveTranslationTest, EditReadByAStepBeforeTheEndOfAPart)
{
    const Direction direction = GetParam();
    for (const std::u16string_view code : { u"|_|_/\\", u"/\\/\\/" }) {
        for (std::size_t before = LiveTranslation::PartSize - 8;
             before <= LiveTranslation::PartSize + 2; ++before) {
            std::u16string text
                = std::u16string(before, u'x') + std::u16string(code) + std::u16string(300, u'@');
            LiveTranslation live(direction);
            std::u16string shown = Applied({}, live.edit(0, 0, text));
            for (std::size_t position = before; position <= before + code.size(); ++position) {
                const std::u16string cell = text.substr(position, 1);
                shown = Applied(shown, live.edit(position, 1, u""));
                text.erase(position, 1);
                ASSERT_EQ(shown, Translate(direction, text)) << before << ", at " << position;
                shown = Applied(shown, live.edit(position, 0, cell));
                text.insert(position, cell);
                ASSERT_EQ(shown, Translate(direction, text)) << before << ", at " << position;
            }
        }
    }
}

// A text with no cut in it for a long way (one long line of codes) is still kept exactly.
TEST_P(LiveTranslationTest, LongLineWithoutCuts)
{
    const Direction direction = GetParam();
    std::u16string text;
    while (text.size() < 5 * LiveTranslation::PartSize)
        text += direction == Direction::ToHacker ? u"\U0001F600" : u"|-|3|_|_()\\/\\/";
    LiveTranslation live(direction);
    std::u16string shown = Applied({}, live.edit(0, 0, text));
    for (const int where : { 0, 1, 2 }) {
        const std::size_t position = where == 0 ? 1
            : where == 1                        ? text.size() / 2 + 1
                                                : text.size() - 1;
        shown = Applied(shown, live.edit(position, 1, u""));
        text.erase(position, 1);
        EXPECT_EQ(shown, Translate(direction, text)) << "at " << position;
    }
    shown = Applied(shown, live.edit(0, text.size(), u""));
    EXPECT_EQ(shown, u"");
    EXPECT_EQ(live.textSize(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, LiveTranslationTest,
    testing::Values(Direction::ToHacker, Direction::ToNormal),
    [](const testing::TestParamInfo<Direction> &info) {
        return info.param == Direction::ToHacker ? "ToHacker" : "ToNormal";
    });

}
