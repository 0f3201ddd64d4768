// The text box's block index held to a plain list of the same blocks, replacement by
// replacement: every place it finds, by index and by a position of either measure.

#include <textbox/block_index.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// One block's two lengths; first() and second() are the two measures the index adds up, and the
// defaulted == lets EXPECT_EQ compare blocks and vectors of them.
struct Block {
    std::size_t documentSize = 0;
    std::size_t exactSize = 0;
    std::size_t first() const { return documentSize; }
    std::size_t second() const { return exactSize; }
    bool operator==(const Block &) const = default;
};

// Takes out count blocks from index on and puts with in their place; index + count must not pass
// the list's current size, since the test slices the plain list with them.
struct Replacement {
    std::size_t index;
    std::size_t count;
    std::vector<Block> with;
};

struct IndexCase {
    const char *name;
    std::vector<Replacement> replacements;
};

void PrintTo(const IndexCase &c, std::ostream *os) { *os << c.name; }

using Index = quorvex::BlockIndex<Block>;

// Where each block starts in both measures, from the plain list.
std::vector<Index::Place> Starts(const std::vector<Block> &blocks)
{
    // Gives size + 1 places, where entry i sums the blocks before block i and the last holds the
    // totals; for blocks {3,3},{1,2} that is (0,0,0), (1,3,3), (2,4,5).
    std::vector<Index::Place> starts;
    Index::Place place;
    for (const Block &block : blocks) {
        starts.push_back(place);
        ++place.index;
        place.first += block.first();
        place.second += block.second();
    }
    starts.push_back(place);
    return starts;
}

// The first block that ends after position `at` of a measure, and where it starts.
Index::Place Holding(const std::vector<Index::Place> &starts, std::size_t at, bool first)
{
    // A linear scan that stops at the first block whose end is past at. A block of length zero in
    // the chosen measure ends where it starts, so it is passed over: with the starts above, second
    // measure, at = 3 fails 3 < 3 at block 0 and returns block 1's start. At or past the total it
    // gives the end place.
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        if (at < (first ? starts[i + 1].first : starts[i + 1].second))
            return starts[i];
    }
    return starts.back();
}

void ExpectSame(const Index &index, const std::vector<Block> &blocks)
{
    const std::vector<Index::Place> starts = Starts(blocks);
    // Asserted so that the loops below never index past the plain list when the sizes differ.
    ASSERT_EQ(index.size(), blocks.size());
    EXPECT_EQ(index.totalFirst(), starts.back().first);
    EXPECT_EQ(index.totalSecond(), starts.back().second);
    // Goes up to blocks.size() inclusive, so that at() one past the last block must also give the
    // totals.
    for (std::size_t i = 0; i <= blocks.size(); ++i) {
        const Index::Place at = index.at(i);
        EXPECT_EQ(at.first, starts[i].first) << "block " << i;
        EXPECT_EQ(at.second, starts[i].second) << "block " << i;
        if (i == blocks.size())
            break;
        EXPECT_EQ(index.item(i), blocks[i]) << "block " << i;
        // From block i on, stopping after two.
        std::vector<Block> visited;
        // The callback returns false once two blocks are in, so the walk should stop there, or
        // sooner at the end of the list; expected is min(2, blocks left).
        index.forEachFrom(i, [&](const Block &block) {
            visited.push_back(block);
            return visited.size() < 2;
        });
        const std::size_t expected = std::min<std::size_t>(2, blocks.size() - i);
        EXPECT_EQ(visited,
            std::vector<Block>(
                blocks.begin() + std::ptrdiff_t(i), blocks.begin() + std::ptrdiff_t(i + expected)))
            << "from block " << i;
    }
    for (const bool first : { true, false }) {
        const std::size_t total = first ? starts.back().first : starts.back().second;
        // Every position below the total in each measure is looked up; the totals themselves are
        // not.
        for (std::size_t at = 0; at < total; ++at) {
            const Index::Place found = first ? index.findFirst(at) : index.findSecond(at);
            const Index::Place expected = Holding(starts, at, first);
            EXPECT_EQ(found.index, expected.index) << (first ? "first " : "second ") << at;
            EXPECT_EQ(found.first, expected.first) << (first ? "first " : "second ") << at;
            EXPECT_EQ(found.second, expected.second) << (first ? "first " : "second ") << at;
        }
    }
}

class BlockIndexTest : public testing::TestWithParam<IndexCase> { };

TEST_P(BlockIndexTest, FindsWhatAPlainListFinds)
{
    // The index and the plain list get each replacement in the same order and must agree after
    // each one.
    Index index;
    std::vector<Block> blocks;
    for (const Replacement &r : GetParam().replacements) {
        // Copied before the list changes: these are the blocks replace() must hand back.
        const std::vector<Block> taken(blocks.begin() + std::ptrdiff_t(r.index),
            blocks.begin() + std::ptrdiff_t(r.index + r.count));
        EXPECT_EQ(index.replace(r.index, r.count, r.with), taken);
        blocks.erase(blocks.begin() + std::ptrdiff_t(r.index),
            blocks.begin() + std::ptrdiff_t(r.index + r.count));
        blocks.insert(blocks.begin() + std::ptrdiff_t(r.index), r.with.begin(), r.with.end());
        // Stops the case at the first fatal failure, since the next replacement's slices rely on
        // both sizes agreeing.
        ASSERT_NO_FATAL_FAILURE(ExpectSame(index, blocks));
    }
}

// Blocks as a text box has them: each at least its line break long in the document; the exact
// text's share may be none (an empty last line) or longer (a line break that stands for CR LF).
IndexCase RandomEdits(unsigned seed)
{
    // Seeded, so each case makes the same edits on every run.
    std::mt19937 random(seed);
    // Uniform over 0 to n - 1; n must be at least 1.
    const auto below = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    IndexCase c { "random edits", {} };
    std::size_t size = 0;
    for (int step = 0; step < 300; ++step) {
        // The index may equal size, to add at the end; the count is at most 4 and never reaches
        // past the end.
        const std::size_t index = below(size + 1);
        const std::size_t count = below(std::min<std::size_t>(size - index, 4) + 1);
        // The first 100 steps add up to five blocks each, later steps up to two.
        std::vector<Block> with(below(step < 100 ? 6 : 3));
        // The document length is 1 to 5, never zero; the exact length is 0 to 6, so blocks empty
        // in the second measure occur.
        for (Block &block : with)
            block = { 1 + below(5), below(7) };
        // When more are taken than added this unsigned sum wraps, but it still comes out as the
        // new length.
        size += with.size() - count;
        c.replacements.push_back({ index, count, with });
    }
    return c;
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockIndexTest,
    testing::Values(IndexCase { "empty", { { 0, 0, {} } } },
        IndexCase { "one block", { { 0, 0, { { 1, 0 } } } } },
        IndexCase { "blocks added, then one in the middle replaced by two",
            { { 0, 0, { { 3, 3 }, { 1, 2 }, { 4, 0 } } }, { 1, 1, { { 2, 2 }, { 5, 5 } } } } },
        IndexCase {
            "all replaced at once", { { 0, 0, { { 2, 1 }, { 2, 3 } } }, { 0, 2, { { 1, 1 } } } } },
        IndexCase { "taken out from the front and the back",
            { { 0, 0, { { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 } } }, { 0, 1, {} }, { 2, 1, {} } } },
        IndexCase { "blocks of no exact text side by side",
            { { 0, 0, { { 1, 0 }, { 1, 0 }, { 2, 2 }, { 1, 0 } } } } },
        RandomEdits(1), RandomEdits(2)),
    [](const testing::TestParamInfo<IndexCase> &info) {
        // Test names allow only letters, digits and underscores, so every other character becomes
        // '_'; the index appended keeps the two random cases, which share a name, apart.
        std::string name;
        for (const char *c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name + "_" + std::to_string(info.index);
    });

}
