#pragma once

#include "span_sequence.h"
#include "translate.h"

#include <cstddef>
#include <string>
#include <string_view>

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
// parts cut where the translation of the whole is the translations of the parts one after
// another; an edit translates again only the parts it touches.
class LiveTranslation {
public:
    explicit LiveTranslation(Direction direction);

    // Replaces `removed` characters of the text at `position` with `added`, both within the text;
    // returns the edit that brings the old translation to the new one: the smallest such edit,
    // or all of it where the whole text is replaced.
    TextEdit edit(std::size_t position, std::size_t removed, std::u16string_view added);

    std::size_t textSize() const { return parts_.totalFirst(); }
    std::size_t translationSize() const { return parts_.totalSecond(); }

    // The whole text and translation, put together afresh.
    std::u16string text() const;
    std::u16string translation() const;

    // The most characters a part is given where the text offers a cut within them.
    static constexpr std::size_t PartSize = 1024;

private:
    struct Part {
        std::u16string text;
        std::u16string translation;
        std::size_t first() const { return text.size(); }
        std::size_t second() const { return translation.size(); }
    };

    // Whether the text may be cut just before text[at]: parts on both sides then translate
    // exactly as the whole does.
    bool cutsBefore(std::u16string_view text, std::size_t at) const;
    std::vector<Part> cut(std::u16string_view text) const;

    Direction direction_;
    SpanSequence<Part> parts_;
};

}
