#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace quorvex {

// The text box's index of its document's blocks, each measured in two lengths: its characters in
// the document (first) and in the exact text it stands for (second). Finds the block that holds a
// position of either measure, with the sums of both before it, and replaces a run of blocks, in
// time that grows with the logarithm of the number of blocks, so that an edit of a long text costs
// no walk over all of it. Item offers first() and second().
template <class Item> class BlockIndex {
public:
    // An item and where it starts in both measures.
    struct Place {
        std::size_t index = 0;
        std::size_t first = 0;
        std::size_t second = 0;
    };

    std::size_t size() const { return Count(root_.get()); }
    std::size_t totalFirst() const { return root_ ? root_->sumFirst : 0; }
    std::size_t totalSecond() const { return root_ ? root_->sumSecond : 0; }

    // The item in which position `at` of the first (or second) measure lies: the first item that
    // ends after it. `at` must lie before the end of the sequence.
    Place findFirst(std::size_t at) const { return find(at, &Node::sumFirst); }
    Place findSecond(std::size_t at) const { return find(at, &Node::sumSecond); }
    // Where item `index` starts; the end of the sequence for index == size().
    Place at(std::size_t index) const
    {
        Place place { index, 0, 0 };
        for (const Node *node = root_.get(); node;) {
            const std::size_t left = Count(node->left.get());
            if (index <= left) {
                node = node->left.get();
                continue;
            }
            place.first += SumFirst(node->left.get()) + node->item.first();
            place.second += SumSecond(node->left.get()) + node->item.second();
            index -= left + 1;
            node = node->right.get();
        }
        return place;
    }
    const Item &item(std::size_t index) const
    {
        const Node *node = root_.get();
        for (;;) {
            const std::size_t left = Count(node->left.get());
            if (index == left)
                return node->item;
            if (index < left) {
                node = node->left.get();
            } else {
                index -= left + 1;
                node = node->right.get();
            }
        }
    }

    // Replaces the `count` items from `index` on with `with`; returns the items taken out.
    std::vector<Item> replace(std::size_t index, std::size_t count, std::vector<Item> with)
    {
        auto [before, rest] = Split(std::move(root_), index);
        auto [taken, after] = Split(std::move(rest), count);
        std::vector<Item> out;
        out.reserve(count);
        Collect(std::move(taken), out);
        NodePtr middle = Build(with, 0, with.size(), 0);
        root_ = Merge(Merge(std::move(before), std::move(middle)), std::move(after));
        return out;
    }

    // Visits the items in order from item `index` on, for as long as visit returns true.
    template <class Visit> void forEachFrom(std::size_t index, Visit &&visit) const
    {
        WalkFrom(root_.get(), index, visit);
    }

private:
    struct Node;
    using NodePtr = std::unique_ptr<Node>;

    struct Node {
        explicit Node(Item value, std::uint32_t rank)
            : item(std::move(value))
            , priority(rank)
        {
        }
        Item item;
        std::uint32_t priority;
        std::size_t count = 1;
        std::size_t sumFirst = 0;
        std::size_t sumSecond = 0;
        NodePtr left;
        NodePtr right;
    };

    static std::size_t Count(const Node *node) { return node ? node->count : 0; }
    static std::size_t SumFirst(const Node *node) { return node ? node->sumFirst : 0; }
    static std::size_t SumSecond(const Node *node) { return node ? node->sumSecond : 0; }

    static void Update(Node *node)
    {
        node->count = 1 + Count(node->left.get()) + Count(node->right.get());
        node->sumFirst
            = node->item.first() + SumFirst(node->left.get()) + SumFirst(node->right.get());
        node->sumSecond
            = node->item.second() + SumSecond(node->left.get()) + SumSecond(node->right.get());
    }

    // A treap: random priorities keep it balanced whatever the order of the edits. A run of new
    // items is built balanced at once, each level's priorities below those of the level above.
    NodePtr Build(std::vector<Item> &items, std::size_t from, std::size_t to, unsigned depth)
    {
        if (from == to)
            return nullptr;
        const std::size_t middle = from + (to - from) / 2;
        seed_ = seed_ * 6364136223846793005u + 1442695040888963407u;
        const std::uint32_t random = std::uint32_t(seed_ >> 32);
        const std::uint32_t ceiling = depth < 32 ? std::uint32_t(0xFFFFFFFFu >> depth) : 0;
        auto node = std::make_unique<Node>(
            std::move(items[middle]), depth < 31 ? ceiling - (random & (ceiling >> 1)) : 0);
        node->left = Build(items, from, middle, depth + 1);
        node->right = Build(items, middle + 1, to, depth + 1);
        Update(node.get());
        return node;
    }

    // The first `index` items, and the rest.
    static std::pair<NodePtr, NodePtr> Split(NodePtr node, std::size_t index)
    {
        if (!node)
            return {};
        const std::size_t left = Count(node->left.get());
        if (index <= left) {
            auto [before, after] = Split(std::move(node->left), index);
            node->left = std::move(after);
            Update(node.get());
            return { std::move(before), std::move(node) };
        }
        auto [before, after] = Split(std::move(node->right), index - left - 1);
        node->right = std::move(before);
        Update(node.get());
        return { std::move(node), std::move(after) };
    }

    static NodePtr Merge(NodePtr a, NodePtr b)
    {
        if (!a)
            return b;
        if (!b)
            return a;
        if (a->priority > b->priority) {
            a->right = Merge(std::move(a->right), std::move(b));
            Update(a.get());
            return a;
        }
        b->left = Merge(std::move(a), std::move(b->left));
        Update(b.get());
        return b;
    }

    static void Collect(NodePtr node, std::vector<Item> &out)
    {
        if (!node)
            return;
        Collect(std::move(node->left), out);
        out.push_back(std::move(node->item));
        Collect(std::move(node->right), out);
    }

    template <class Visit> static bool WalkFrom(const Node *node, std::size_t index, Visit &visit)
    {
        if (!node)
            return true;
        const std::size_t left = Count(node->left.get());
        if (index < left && !WalkFrom(node->left.get(), index, visit))
            return false;
        if (index <= left && !visit(node->item))
            return false;
        return WalkFrom(node->right.get(), index > left ? index - left - 1 : 0, visit);
    }

    Place find(std::size_t at, std::size_t Node::*sum) const
    {
        Place place;
        const Node *node = root_.get();
        while (node) {
            const Node *left = node->left.get();
            const std::size_t leftSum = left ? left->*sum : 0;
            if (at < leftSum) {
                node = left;
                continue;
            }
            const std::size_t own
                = sum == &Node::sumFirst ? node->item.first() : node->item.second();
            if (at < leftSum + own) {
                place.index += Count(left);
                place.first += SumFirst(left);
                place.second += SumSecond(left);
                return place;
            }
            at -= leftSum + own;
            place.index += Count(left) + 1;
            place.first += SumFirst(left) + node->item.first();
            place.second += SumSecond(left) + node->item.second();
            node = node->right.get();
        }
        return place;
    }

    NodePtr root_;
    std::uint64_t seed_ = 0x853c49e6748fea9bu;
};

}
