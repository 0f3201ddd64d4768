/*
 * Tests a row of numbered text slots that must be written in rising order, and the two helpers
 * built on it, SplitCells and JoinPieces. Slot 0 and any slot never written read empty, and a
 * write whose first slot is not past last() throws std::logic_error and leaves every slot as it
 * was. Single texts, lists of parts, one character per slot, runs of empty slots, texts with empty
 * followers and batches of short pieces are each written and read back. SplitCells gives each
 * UTF-16 unit its own cell, and JoinPieces replaces an output string with slots 1 to len joined.
 */
#include "translation/text_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using quorvex::JoinPieces;
using quorvex::ShortText;
using quorvex::SplitCells;
using quorvex::TextSlots;

// Whether slot k reads as expected[k] for every k, slot 0 included, and the slot after the last
// expected reads empty.
testing::AssertionResult ReadsBack(
    const TextSlots &slots, const std::vector<std::u16string> &expected)
{
    // k runs one past the expected entries, so the slot just after the last expected one must also
    // read empty; slot 0 is compared with expected[0], which every caller leaves empty.
    for (std::size_t k = 0; k <= expected.size(); ++k) {
        const std::u16string_view want
            = k < expected.size() ? std::u16string_view(expected[k]) : std::u16string_view();
        if (slots[k] != want)
            return testing::AssertionFailure() << "slot " << k << " differs";
    }
    return testing::AssertionSuccess();
}

TEST(TextSlots, SlotsNeverWrittenReadEmpty)
{
    TextSlots slots;
    EXPECT_EQ(slots[0], u"");
    EXPECT_EQ(slots[1], u"");
    // Reading far past last() does not throw; it gives an empty view.
    EXPECT_EQ(slots[1000], u"");
    EXPECT_EQ(slots.last(), 0u);

    slots.set(1, u"ab");
    slots.set(2, u"c");
    EXPECT_EQ(slots[0], u"");
    EXPECT_EQ(slots[3], u"");
    EXPECT_EQ(slots[1001], u"");
}

TEST(TextSlots, SlotsSkippedReadEmpty)
{
    TextSlots slots;
    slots.set(2, u"x");
    slots.set(5, u"yz");
    EXPECT_EQ(slots[1], u"");
    EXPECT_EQ(slots[2], u"x");
    EXPECT_EQ(slots[3], u"");
    EXPECT_EQ(slots[4], u"");
    EXPECT_EQ(slots[5], u"yz");
    EXPECT_EQ(slots.last(), 5u);
}

TEST(TextSlots, WritesOutOfOrderAreRejectedAndChangeNothing)
{
    TextSlots slots;
    // Slot 0 can never be written; it only ever reads empty.
    EXPECT_THROW(slots.set(0, u"x"), std::logic_error);
    slots.set(1, u"a");
    slots.set(3, u"bc");
    // Writing slot 3 again, going back to slot 2, or writing a list at slot 1 are all rejected,
    // and the checks below show that none of them changed a slot or last().
    EXPECT_THROW(slots.set(3, u"d"), std::logic_error);
    EXPECT_THROW(slots.set(2, u"d"), std::logic_error);
    EXPECT_THROW(slots.set(1, { u"d", u"e" }), std::logic_error);
    EXPECT_EQ(slots[1], u"a");
    EXPECT_EQ(slots[2], u"");
    EXPECT_EQ(slots[3], u"bc");
    EXPECT_EQ(slots.last(), 3u);
    // A rejected write does not block the next slot in order.
    slots.set(4, u"f");
    EXPECT_EQ(slots[4], u"f");
}

TEST(TextSlots, PartsAreConcatenated)
{
    TextSlots slots;
    slots.set(1, { u" ", u"x", u" " });
    // A list made only of empty parts gives an empty slot, which still counts as written.
    slots.set(2, { u"", u"" });
    slots.set(3, { u"y" });
    EXPECT_EQ(slots[1], u" x ");
    EXPECT_EQ(slots[2], u"");
    EXPECT_EQ(slots[3], u"y");
}

// Slots of every width, a run of single characters first, some longer than a byte can count
// and empty ones between, each read back after all are written.
TEST(TextSlots, EverySlotReadsBackAsWritten)
{
    std::vector<std::u16string> written(1);
    for (std::size_t k = 1; k <= 700; ++k) {
        // Slots 1 to 100 are one character wide. After that, (k * 7) % 6 gives widths from 0 to 5,
        // so k = 101 gets 5 and k = 102 gets 0, an empty slot. Every 97th k instead gets 300 + k,
        // so k = 194 is 494 characters wide.
        std::size_t width = k <= 100 ? 1 : (k * 7) % 6;
        if (k % 97 == 0)
            width = 300 + k;
        std::u16string text;
        for (std::size_t i = 0; i < width; ++i)
            text += char16_t(u'a' + (k + i) % 26);
        written.push_back(text);
    }
    TextSlots slots;
    for (std::size_t k = 1; k < written.size(); ++k)
        slots.set(k, written[k]);
    EXPECT_TRUE(ReadsBack(slots, written));
}

TEST(TextSlots, SetEachWritesOneCharacterPerSlot)
{
    TextSlots slots;
    // "abc" fills slots 1 to 3 and "de" fills 4 and 5. A later setEach at 5 is rejected because 5
    // is not past last().
    slots.setEach(1, u"abc");
    slots.setEach(4, u"de");
    EXPECT_EQ(slots.last(), 5u);
    EXPECT_EQ(slots[1], u"a");
    EXPECT_EQ(slots[3], u"c");
    EXPECT_EQ(slots[5], u"e");
    EXPECT_EQ(slots.characters(5), u"abcde");
    EXPECT_THROW(slots.setEach(5, u"x"), std::logic_error);

    TextSlots after;
    after.set(1, u"xy");
    // After a two-character slot 1, "ab" goes to slots 2 and 3. Slot 4 is skipped and reads empty.
    after.setEach(2, u"ab");
    after.setEach(5, u"c");
    EXPECT_EQ(after.last(), 5u);
    const std::u16string_view expected[] = { u"", u"xy", u"a", u"b", u"", u"c" };
    for (std::size_t k = 0; k <= 5; ++k)
        EXPECT_EQ(after[k], expected[k]) << "slot " << k;
}

TEST(TextSlots, SetEmptyWritesEmptySlots)
{
    TextSlots slots;
    slots.set(1, u"ab");
    // setEmpty(2, 3) marks slots 2 to 4 as written and empty, so last() becomes 4. A count of zero
    // moves nothing, and slot 4 can no longer be taken.
    slots.setEmpty(2, 3);
    EXPECT_EQ(slots.last(), 4u);
    slots.setEmpty(5, 0);
    EXPECT_EQ(slots.last(), 4u);
    EXPECT_THROW(slots.setEmpty(4, 1), std::logic_error);
    slots.set(5, u"c");
    EXPECT_EQ(slots[1], u"ab");
    for (std::size_t k = 2; k <= 4; ++k)
        EXPECT_EQ(slots[k], u"") << "slot " << k;
    EXPECT_EQ(slots[5], u"c");
    std::u16string output;
    // Joining up to slot 5 gives "ab", then three empty slots, then "c".
    JoinPieces(slots, 5, output);
    EXPECT_EQ(output, u"abc");
}

// Pieces with their empty followers, as the decoder writes them: short ones and long ones, up
// to and beyond three followers, with skipped slots between, over a row long enough to grow its
// buffers many times. Each slot reads back as written, and one never written reads empty.
TEST(TextSlots, SetWithEmptyFollowersReadsBackAsWritten)
{
    struct Write {
        std::size_t skipped;
        std::u16string_view text;
        std::size_t emptyAfter;
    };
    const Write pattern[] = {
        { 0, u"a", 0 },
        { 0, u"b", 3 },
        { 0, u"cd", 1 },
        { 1, u"efg", 2 },
        { 0, u"", 1 },
        { 0, u"hijk", 3 },
        { 0, u" LB*or*UE ", 3 },
        { 2, u"l", 5 },
        { 0, u"mnopq", 0 },
    };
    std::vector<std::u16string> expected(1);
    TextSlots slots;
    for (std::size_t round = 0; round < 2000; ++round) {
        for (const Write &write : pattern) {
            // Each skipped slot adds an empty entry, so an index into expected always equals its
            // slot number, and k is the next slot after the skipped ones.
            expected.resize(expected.size() + write.skipped);
            const std::size_t k = expected.size();
            // The text goes to slot k and emptyAfter empty slots follow it, so last() becomes k +
            // emptyAfter. In the first round "a" lands in 1; "b" in 2 with 3 to 5 empty; "cd" in 6
            // with 7 empty; then one slot is skipped and "efg" lands in 9 with 10 and 11 empty, so
            // last() is 11.
            slots.set(k, write.text, write.emptyAfter);
            expected.emplace_back(write.text);
            expected.resize(expected.size() + write.emptyAfter);
            ASSERT_EQ(slots.last(), expected.size() - 1) << "slot " << k;
        }
    }
    EXPECT_TRUE(ReadsBack(slots, expected));
    std::u16string output;
    // 2000 rounds of nine writes give a row far longer than any single write.
    JoinPieces(slots, slots.last(), output);
    std::u16string joined;
    for (const auto &piece : expected)
        joined += piece;
    EXPECT_EQ(output, joined);
}

TEST(TextSlots, SetWithEmptyFollowersRejectsWritesOutOfOrder)
{
    TextSlots slots;
    EXPECT_THROW(slots.set(0, u"x", 1), std::logic_error);
    slots.set(1, u"ab", 2);
    // Followers do not exempt a write from the order rule. After slots 1 to 3, both 3 and 2 are
    // rejected.
    EXPECT_THROW(slots.set(3, u"x", 0), std::logic_error);
    EXPECT_THROW(slots.set(2, u"x", 3), std::logic_error);
    EXPECT_EQ(slots.last(), 3u);
    slots.set(4, u"c", 0);
    const std::u16string_view expected[] = { u"", u"ab", u"", u"", u"c", u"" };
    for (std::size_t k = 0; k < std::size(expected); ++k)
        EXPECT_EQ(slots[k], expected[k]) << "slot " << k;
}

// Short pieces of every size, given as ShortText and as single characters, with up to three
// empty slots after each: after slots of one character and after a longer one, with skipped
// slots between, in batches over a row long enough to grow its buffers many times. Each slot
// reads back as a loop of set would have written it.
TEST(TextSlots, ShortPiecesReadBackAsWritten)
{
    for (const std::u16string_view before : { u"a", u"ab" }) {
        TextSlots slots;
        // The batches follow either a one-character slot or a two-character one.
        slots.set(1, before);
        std::vector<std::u16string> expected = { u"", std::u16string(before) };
        for (std::size_t batch = 0; batch < 300; ++batch) {
            // Odd batches leave one skipped slot before their first piece.
            expected.resize(expected.size() + batch % 2);
            const std::size_t k = expected.size();
            // The second argument caps the slots the batch may take, followers included, and the
            // third caps its characters, as the rejection test below shows. 4 * batch is given for
            // both.
            slots.setShort(k, 4 * batch, 4 * batch, [&](auto &add) {
                for (std::size_t r = 0; r < batch; ++r) {
                    const std::size_t size = 1 + (r * 5 + batch) % ShortText::Capacity;
                    const std::size_t emptyAfter = (r * 7 + batch) % TextSlots::MaxShortEmpty;
                    std::u16string text;
                    for (std::size_t c = 0; c < size; ++c)
                        text += char16_t(u'a' + (r + c) % 26);
                    // Half of the one-character pieces go through the single-character form of
                    // add. The checks treat both forms as writing the same slots.
                    if (size == 1 && r % 2 == 0)
                        add(text[0], emptyAfter);
                    else
                        add(ShortText(text), emptyAfter);
                    expected.push_back(text);
                    expected.resize(expected.size() + emptyAfter);
                }
            });
            // Batch 0 adds nothing, so last() stays at k - 1. Every other batch ends at its last
            // follower.
            ASSERT_EQ(slots.last(), std::max(k - 1, expected.size() - 1)) << "batch " << batch;
        }
        EXPECT_TRUE(ReadsBack(slots, expected));
    }
}

TEST(TextSlots, ShortPiecesOutOfRangeAreRejectedAndChangeNothing)
{
    TextSlots slots;
    slots.set(1, u"xy");
    struct Piece {
        std::u16string_view text;
        std::size_t emptyAfter;
    };
    const auto pieces = [](std::initializer_list<Piece> list) {
        return [list](auto &add) {
            for (const Piece &piece : list)
                add(ShortText(piece.text), piece.emptyAfter);
        };
    };
    // An empty short piece is rejected with std::invalid_argument.
    EXPECT_THROW(
        slots.setShort(2, 10, 10, pieces({ { u"a", 0 }, { u"", 0 } })), std::invalid_argument);
    // A follower count of TextSlots::MaxShortEmpty is too many.
    EXPECT_THROW(
        slots.setShort(2, 10, 10, pieces({ { u"a", 1 }, { u"b", TextSlots::MaxShortEmpty } })),
        std::invalid_argument);
    // The pieces take 1 + 2 + 1 + 2 = 6 slots, one more than the cap of 5.
    EXPECT_THROW(
        slots.setShort(2, 5, 10, pieces({ { u"a", 2 }, { u"b", 2 } })), std::invalid_argument);
    // The pieces hold 3 + 2 + 1 = 6 characters, one more than the cap of 5.
    EXPECT_THROW(slots.setShort(2, 10, 5, pieces({ { u"abc", 0 }, { u"de", 0 }, { u"f", 0 } })),
        std::invalid_argument);
    // Slot 1 is already written, so this out-of-order batch fails with std::logic_error.
    EXPECT_THROW(slots.setShort(1, 10, 10, pieces({ { u"a", 0 } })), std::logic_error);
    EXPECT_THROW(ShortText(u"abcde"), std::length_error);
    // None of the rejected batches wrote anything.
    EXPECT_EQ(slots.last(), 1u);
    EXPECT_EQ(slots[2], u"");
    // This batch meets both caps exactly, with 6 slots and 5 characters, so it ends at slot 2 + 6
    // - 1 = 7.
    slots.setShort(2, 6, 5, pieces({ { u"abc", 2 }, { u"de", 2 } }));
    EXPECT_EQ(slots.last(), 7u);
    const std::u16string_view expected[] = { u"", u"xy", u"abc", u"", u"", u"de", u"", u"", u"" };
    for (std::size_t k = 0; k < std::size(expected); ++k)
        EXPECT_EQ(slots[k], expected[k]) << "slot " << k;
}

TEST(TextSlots, CharactersNeedSlotsOfOneCharacter)
{
    TextSlots slots;
    slots.set(1, u"a");
    slots.set(2, u"bc");
    // characters(n) rejects a range that contains a slot of two characters, but one ending before
    // that slot is accepted.
    EXPECT_THROW(slots.characters(2), std::logic_error);
    EXPECT_EQ(slots.characters(1), u"a");
    TextSlots cells;
    cells.set(1, u"a");
    EXPECT_EQ(cells.characters(1), u"a");
    // Slot 2 was never written, and reading it as a character is also rejected.
    EXPECT_THROW(cells.characters(2), std::logic_error);
}

TEST(SplitCells, EachCharacterGetsItsOwnCell)
{
    TextSlots cells;
    const std::u16string text = u"a b\r\n\U0001F600";
    // The text is seven UTF-16 units, with the emoji as two surrogate halves. Each unit, each half
    // included, gets its own cell, and the returned count is seven.
    EXPECT_EQ(SplitCells(text, cells), text.size());
    EXPECT_EQ(cells.last(), text.size());
    EXPECT_EQ(cells[0], u"");
    for (std::size_t k = 1; k <= text.size(); ++k)
        EXPECT_EQ(cells[k], text.substr(k - 1, 1)) << "cell " << k;
    EXPECT_EQ(cells[text.size() + 1], u"");
}

TEST(JoinPieces, JoinsPiecesOneToLenOnly)
{
    TextSlots pieces;
    pieces.set(1, u"|-|");
    pieces.set(2, u"");
    pieces.set(3, u"1");
    pieces.set(4, u"left out");
    std::u16string output = u"old text";
    // The old contents of output are replaced, not appended to. Slot 4 is left out when len is 3,
    // and len 0 gives an empty string.
    JoinPieces(pieces, 3, output);
    EXPECT_EQ(output, u"|-|1");
    JoinPieces(pieces, 4, output);
    EXPECT_EQ(output, u"|-|1left out");
    JoinPieces(pieces, 0, output);
    EXPECT_EQ(output, u"");
}

TEST(JoinPieces, PiecesHandedOverJoinTheSame)
{
    for (const std::size_t len : { 2, 3 }) {
        TextSlots pieces;
        pieces.set(1, u"ab");
        pieces.set(2, u"c");
        pieces.set(3, u"de");
        std::u16string output = u"old";
        // A row handed over by move joins the same way. With len 2, slot 3 is dropped.
        JoinPieces(std::move(pieces), len, output);
        EXPECT_EQ(output, len == 2 ? u"abc" : u"abcde");
    }
}

}
