/*
 * Tests the translation buffers. Cells are filled by SplitCells with one UTF-16 unit per cell,
 * between an empty cell in front and a run of sentinel cells behind. Pieces hold output written in
 * parts, which JoinPieces puts together. The Pieces tests build a plain string from the same
 * writes and compare it with the join. They use both ways of writing (write, or room followed by
 * keep) and both ways of joining (by reference and by move), and they reuse one Pieces across
 * texts through clear.
 */
#include <translation/buffers.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace quorvex::test {
namespace {

    TEST(SplitCells, EachCharacterGetsItsOwnCellBetweenEmptyOnes)
    {
        Cells cells;
        // A longer text is split first, so the second split must size the cells to the new text
        // and leave none of the old cells behind.
        SplitCells(u"an earlier, longer text", cells);
        // Seven units: the emoji is a surrogate pair, and each half gets a cell of its own.
        const std::u16string text = u"a b\r\n\U0001F600";
        SplitCells(text, cells);
        ASSERT_EQ(cells.len(), text.size());
        EXPECT_EQ(cells.all().substr(1, cells.len()), text);
        EXPECT_EQ(cells[0], Cells::NoCell);
        for (std::size_t k = 1; k <= text.size(); ++k)
            EXPECT_EQ(cells[k], text[k - 1]) << "cell " << k;
        for (std::size_t k = text.size() + 1; k <= text.size() + Cells::SentinelCount; ++k)
            EXPECT_EQ(cells[k], Cells::NoCell) << "cell " << k;
        EXPECT_EQ(cells.all().size(), 1 + text.size() + Cells::SentinelCount);
    }

    TEST(Cells, SentinelsFillTheFiveCellsAfterTheText)
    {
        Cells cells;
        SplitCells(u"ab", cells);
        cells.writeSentinels();
        EXPECT_EQ(cells.all(), std::u16string_view(u"\0ab*****", 8));
    }

    // Pieces written one by one and straight into room, short and long, with room left unused,
    // against the same pieces appended to a plain string, over texts one after another: what is
    // joined is exactly what was written, in order, whatever the room did.
    TEST(Pieces, JoinAsTheirConcatenation)
    {
        // The fixed seed makes every run draw the same pieces.
        std::mt19937 random(11);
        const auto number = [&](std::size_t from, std::size_t to) {
            return std::uniform_int_distribution<std::size_t>(from, to)(random);
        };
        Pieces pieces;
        for (int text = 0; text < 20; ++text) {
            pieces.clear();
            std::u16string model;
            for (int write = 0; write < 500; ++write) {
                // Every fiftieth write (writes 0, 50, 100 and so on) may be up to 5000 units long,
                // and the rest at most 12. A length of zero is allowed.
                std::u16string piece(number(0, write % 50 == 0 ? 5000 : 12), u' ');
                for (char16_t &c : piece)
                    c = char16_t(number(0, 0xFFFF));
                if (number(0, 1) == 0) {
                    pieces.write(piece);
                } else {
                    // Asks for up to 3000 more units than the piece needs. Keep is given the end
                    // that std::copy returns, so only the copied units count.
                    char16_t *out = pieces.room(piece.size() + number(0, 3000));
                    pieces.keep(std::copy(piece.begin(), piece.end(), out));
                }
                model += piece;
            }
            ASSERT_EQ(JoinPieces(pieces), model) << "text " << text;
            if (text % 2 == 1) {
                // Odd texts are also joined by move. The next text's clear then checks that a
                // moved-from Pieces can be used again.
                ASSERT_EQ(JoinPieces(std::move(pieces)), model) << "text " << text;
            }
        }
    }

    TEST(Pieces, NoneWrittenJoinEmpty)
    {
        Pieces pieces;
        EXPECT_EQ(JoinPieces(pieces), u"");
        // Room that is never kept adds nothing to the join.
        pieces.room(100);
        EXPECT_EQ(JoinPieces(pieces), u"");
        pieces.write(u"x");
        pieces.clear();
        EXPECT_EQ(JoinPieces(std::move(pieces)), u"");
    }

}
}
