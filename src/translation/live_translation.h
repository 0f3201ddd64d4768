#pragma once

#include "translate.h"
#include "walk.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// What an edit of the input changes in the output: `removed` characters at `position` give way
// to `added`.
struct TextEdit {
    std::size_t position = 0;
    std::size_t removed = 0;
    std::u16string added;

    bool operator==(const TextEdit &) const = default;
};

// Keeps a text and its translation in step while the text is edited, at a cost per edit that
// grows with the edit and the parts it touches, not with the whole text. The text is held in
// parts that each begin where a step of the translator's walk over the whole text begins, so that
// a part's translation is the pieces of the steps that start in it. An edit walks again from the
// start of the part a few characters before it, past the edit, until the walk meets the start of
// a part after it: from there on the walk is the same as before.
class LiveTranslation {
public:
    explicit LiveTranslation(Direction direction);

    // Replaces `removed` characters of the text at `position` with `added`, both within the text;
    // returns the edit that brings the old translation to the new one: the smallest such edit,
    // or all of it where the whole text is replaced.
    TextEdit edit(std::size_t position, std::size_t removed, std::u16string_view added);

    std::size_t textSize() const { return textSize_; }
    std::size_t translationSize() const { return translationSize_; }

    // The whole text and translation, put together afresh.
    std::u16string text() const;
    std::u16string translation() const;

    // The most characters a part is given, but for a step taken in across its end.
    static constexpr std::size_t PartSize = 1024;

private:
    struct Part {
        std::u16string text;
        std::u16string translation;
        // The walk's state where the part begins, to resume it there.
        Walk<char16_t>::State start;
    };
    // Part `index`, and where it starts in the text and in the translation.
    struct Place {
        std::size_t index = 0;
        std::size_t text = 0;
        std::size_t translation = 0;
    };

    // The part that holds character `at` of the text; the end for at == textSize().
    Place placeOf(std::size_t at) const;
    // Walks again from the start of part first, whose text is now `changed` up to the start of
    // part last, and on through the parts after it until the walk begins a step at the start of
    // one of them in the state it began that part in before; replaces the parts walked with new
    // ones and returns their translation, and the old translation of the parts replaced in
    // oldTranslation, unless it is null.
    std::u16string rewalk(std::size_t first, std::size_t last, std::u16string_view changed,
        std::u16string *oldTranslation);

    Direction direction_;
    // About ten thousand at 10 MiB of text: few enough to be walked on each edit.
    std::vector<Part> parts_;
    std::size_t textSize_ = 0;
    std::size_t translationSize_ = 0;
};

}
