#pragma once

#include <translation/live_translation.h>
#include <translation/translate.h>
#include <translation/walk.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace quorvex::test {

// Random texts dense with codes and with what sits at the edges of codes: line breaks of every
// kind, surrogate halves and pairs, slashes, and the characters codes are made of. The same seed
// gives the same texts.
class TextMaker {
public:
    explicit TextMaker(unsigned seed)
        : random_(seed)
    {
    }

    // A text of at least size characters, made of pieces.
    std::u16string text(Direction direction, std::size_t size);
    // A few letters, as typed into the input of direction, hacker-style text for ToNormal: whole
    // codes, or a bit of one, as typing a code a character at a time gives; now and then a line
    // break, a surrogate or a character that codes are made of.
    std::u16string piece(Direction direction);
    // Characters drawn from characters.
    std::u16string drawn(std::u16string_view characters, std::size_t size);

    // Where an edit of text starts: at either end, next to a line break, a surrogate or a place
    // where a part of the live translation may end, or anywhere.
    std::size_t editPosition(std::u16string_view text);

    // A number from 0 to below - 1.
    std::size_t pick(std::size_t below)
    {
        return std::uniform_int_distribution<std::size_t>(0, below - 1)(random_);
    }

private:
    std::mt19937 random_;
};

// What walk writes for more, or at the end of its text.
template <class Char>
std::basic_string<Char> Fed(Walk<Char> &walk, std::basic_string_view<Char> more)
{
    std::basic_string<Char> written(Walk<Char>::mostWritten(walk.direction(), more.size()), Char());
    written.resize(std::size_t(walk.feed(more, written.data()) - written.data()));
    return written;
}
template <class Char> std::basic_string<Char> Finished(Walk<Char> &walk)
{
    std::basic_string<Char> written(Walk<Char>::mostWritten(walk.direction(), 0), Char());
    written.resize(std::size_t(walk.finish(written.data()) - written.data()));
    return written;
}

// The UTF-8 form of text; a lone surrogate, which has none, becomes U+FFFD.
std::string Utf8Of(std::u16string_view text);

// Every character that hacker-style text is read by: those the letters' codes are made of,
// worked out from the encoder's alphabet, and the space, whose encoded form is two.
std::u16string CodeCharacters();

// Calls check(text, number) with every text of length characters drawn from characters,
// numbered from 0; stops when check returns false.
template <class Check>
void ForEveryText(std::u16string_view characters, std::size_t length, Check check)
{
    std::u16string text(length, u' ');
    std::size_t count = 1;
    for (std::size_t l = 0; l < length; ++l)
        count *= characters.size();
    for (std::size_t number = 0; number < count; ++number) {
        for (std::size_t l = 0, digits = number; l < length; ++l, digits /= characters.size())
            text[l] = characters[digits % characters.size()];
        if (!check(std::u16string_view(text), number))
            return;
    }
}

}
