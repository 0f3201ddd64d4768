// The text box's exact-text store on its own: the line breaks it tells apart, and where each
// position of the exact text lies in the document.

#include <textbox/exact_text.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using quorvex::ExactText;
using quorvex::LineBreak;

struct BreakCase {
    const char *name;
    std::u16string_view text;
    std::optional<LineBreak> expected;
};

class LineBreakAt : public testing::TestWithParam<BreakCase> { };

// Every kind of line break, found at the start of the text and read back as its characters.
TEST_P(LineBreakAt, TellsTheKindApart)
{
    const BreakCase &c = GetParam();
    EXPECT_EQ(quorvex::LineBreakAt(c.text, 0), c.expected);
    if (c.expected) {
        EXPECT_TRUE(c.text.starts_with(quorvex::Characters(*c.expected)));
    }
    EXPECT_EQ(quorvex::HoldsLineBreak(c.text), c.expected.has_value());
}

INSTANTIATE_TEST_SUITE_P(ExactText, LineBreakAt,
    testing::Values(BreakCase { "CrLf", u"\r\nx", LineBreak::CrLf },
        BreakCase { "CrAtTheEnd", u"\r", LineBreak::Cr },
        BreakCase { "CrBeforeCr", u"\r\r\n", LineBreak::Cr },
        BreakCase { "Lf", u"\nx", LineBreak::Lf },
        BreakCase { "ParagraphSeparator", u"\u2029", LineBreak::ParagraphSeparator },
        BreakCase { "FrameStart", u"\uFDD0", LineBreak::FrameStart },
        BreakCase { "FrameEnd", u"\uFDD1", LineBreak::FrameEnd },
        // A line separator stays within its line, as a character of it.
        BreakCase { "LineSeparator", u"\u2028", std::nullopt },
        BreakCase { "Letter", u"x", std::nullopt }),
    [](const testing::TestParamInfo<BreakCase> &info) { return info.param.name; });

// "a\r\nb\rc": three blocks, their separators one character each in the document.
ExactText ThreeBlocks()
{
    ExactText exact;
    exact.replace(0, 0,
        { ExactText::Measure(1, std::nullopt, false), ExactText::Measure(1, LineBreak::CrLf, false),
            ExactText::Measure(1, LineBreak::Cr, true) });
    return exact;
}

TEST(ExactText, MeasuresBothTexts)
{
    const ExactText exact = ThreeBlocks();
    EXPECT_EQ(exact.size(), 6u);
    EXPECT_EQ(exact.documentSize(), 6u); // a, separator, b, separator, c and the document's end
    EXPECT_EQ(exact.exactStart(1), 1u);
    EXPECT_EQ(exact.exactStart(2), 4u);
    EXPECT_EQ(exact.blockAt(3), 1u);
    EXPECT_EQ(exact.longRuns(), 1u);
}

// Each position of the exact text, and where it lies in the document: the separator stands for
// the whole line break, so a position between the CR and the LF of a pair has no place of its own.
TEST(ExactText, PlacesExactPositionsInTheDocument)
{
    const ExactText exact = ThreeBlocks();
    const ExactText::DocumentPlace expected[] = {
        { 0, true }, // a
        { 1, true }, // the CR of CR LF
        { 1, false }, // its LF
        { 2, true }, // b
        { 3, true }, // the lone CR
        { 4, true }, // c
        { 5, true }, // the end
        { 5, true }, // beyond the end
    };
    for (std::size_t at = 0; at < std::size(expected); ++at) {
        const ExactText::DocumentPlace place = exact.inDocument(at);
        EXPECT_EQ(place.position, expected[at].position) << "exact position " << at;
        EXPECT_EQ(place.exact, expected[at].exact) << "exact position " << at;
    }
}

// Replacing blocks gives the exact size of those replaced and keeps count of the long runs.
TEST(ExactText, ReplacesBlocks)
{
    ExactText exact = ThreeBlocks();
    EXPECT_EQ(exact.replace(1, 2, { ExactText::Measure(4, LineBreak::Lf, false) }), 5u);
    EXPECT_EQ(exact.size(), 6u);
    EXPECT_EQ(exact.blockCount(), 2u);
    EXPECT_EQ(exact.longRuns(), 0u);
    std::u16string lineBreaks;
    exact.forEachLineBreakFrom(1, [&](std::u16string_view lineBreak) {
        lineBreaks += lineBreak;
        return true;
    });
    EXPECT_EQ(lineBreaks, u"\n");
}

}
