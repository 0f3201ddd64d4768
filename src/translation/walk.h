#pragma once

#include "translate.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvex {

// The translator's walk from left to right over a text that it is given a piece at a time, in
// UTF-16 (the windows) or in UTF-8 bytes (the filter). Each piece is translated as far as what has
// arrived decides: the walk holds back only the characters of the steps that wait for what comes
// next, and resumes with them when more comes, so the text needs no place where it may be cut and
// the walk's memory does not grow with it. The steps of each direction:
// - the encoder's, one per character: a letter becomes its code, a space two spaces, any other
//   character itself between two spaces; a character cut between two pieces (a surrogate pair, or
//   the bytes of one UTF-8 character) waits for its rest;
// - the decoder's, looked up in tables worked out from its rules (decoder_steps.h): each
//   character is one look-up keyed by what the walk has seen and not yet decided.
template <class Char> class Walk {
public:
    using View = std::basic_string_view<Char>;

    // Where a walk stands between two characters: enough to resume it there.
    struct State {
        // The decoder's state in its tables.
        std::uint16_t decoder = 0;
        // The encoder's: the first characters of one cut between two pieces.
        std::uint8_t heldCount = 0;
        std::array<Char, 3> held {};

        bool operator==(const State &) const = default;
    };

    // The most characters held back: those of a decoder's step that waits for what comes next.
    static constexpr std::size_t MostHeld = 5;

    // A walk from the start of a text, or resumed at state.
    explicit Walk(Direction direction, State state = {})
        : direction_(direction)
        , state_(state)
    {
    }

    // The room to leave after out for feed and finish when count characters are taken in.
    static std::size_t mostWritten(Direction direction, std::size_t count);

    // Takes in the next characters of the text and writes at out the translation of the steps
    // they settle; returns the end of what was written.
    Char *feed(View more, Char *out);
    // At the end of the text: writes the translation of what was held back. The walk then starts
    // a new text.
    Char *finish(Char *out);
    // Takes in characters of text, which holds the whole text from where this walk began, until a
    // step starts at stop or after it; where the text ends (textEnds) before that, finishes it.
    Char *walkTo(View text, std::size_t stop, bool textEnds, Char *out);

    // The characters taken in whose translation waits for more: at most MostHeld.
    std::size_t held() const;
    // The characters taken in since the walk began, and where the step waiting to be decided
    // starts, counted from there.
    std::size_t taken() const { return taken_; }
    std::size_t stepStart() const { return taken_ - held(); }
    // The state of a walk resumed at stepStart(), before the characters held are taken in again.
    State resumeState() const;
    State state() const { return state_; }
    Direction direction() const { return direction_; }

private:
    Char *decode(View more, Char *out);
    Char *encode(View more, Char *out);

    Direction direction_;
    State state_;
    std::size_t taken_ = 0;
};

extern template class Walk<char>;
extern template class Walk<char16_t>;

}
