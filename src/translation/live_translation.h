#pragma once

#include "translate.h"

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
// parts cut where CutsBetween allows; an edit translates again only the parts it touches.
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

    // The most characters a part is given where the text offers a cut within them.
    static constexpr std::size_t PartSize = 1024;

private:
    struct Part {
        std::u16string text;
        std::u16string translation;
    };
    // Part `index`, and where it starts in the text and in the translation.
    struct Place {
        std::size_t index = 0;
        std::size_t text = 0;
        std::size_t translation = 0;
    };

    // The part that holds character `at` of the text; the end for at == textSize().
    Place placeOf(std::size_t at) const;
    // Replaces parts first .. last - 1 with the parts of text; returns their translation.
    std::u16string replaceParts(std::size_t first, std::size_t last, std::u16string_view text);

    Direction direction_;
    // About ten thousand at 10 MiB of text: few enough to be walked on each edit.
    std::vector<Part> parts_;
    std::size_t textSize_ = 0;
    std::size_t translationSize_ = 0;
};

}
