#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvex::filter {

// The whole characters of some bytes: the character cut at the end of the bytes before, completed
// now, and those after it.
struct Utf8Characters {
    std::string_view completed;
    std::string_view whole;
};

// Checks bytes for UTF-8 as they come, a chunk at a time, and hands on the whole characters among
// them; a character cut across two chunks is handed on with the second. Knows where the first
// byte that is not UTF-8 sits: the first byte of the character it spoils, counted from the start
// of the input.
class Utf8Checker {
public:
    // Takes in the next bytes: returns their whole characters up to the first byte that is not
    // UTF-8, valid until the next call. After such a byte ok() is false and nothing more is taken
    // in.
    Utf8Characters take(std::string_view bytes);
    // At the end of the input: false when a bad byte was met or the last character was cut short.
    bool finish();

    bool ok() const { return !failed_; }
    // Where the first bad byte sits, once ok() or finish() has said false.
    std::uint64_t errorOffset() const { return characterStart_; }

private:
    // Checks the `needed_` bytes that the character being checked still needs, from at on; stops
    // at the end of bytes, or at a bad byte (failed_). Returns where it stopped.
    std::size_t checkRest(std::string_view bytes, std::size_t at);

    std::uint64_t offset_ = 0;
    std::uint64_t characterStart_ = 0;
    // The character being checked: the bytes still to come, and the range the next of them must
    // fall in (narrower after some first bytes, against overlong forms and surrogates).
    int needed_ = 0;
    std::uint8_t lower_ = 0x80;
    std::uint8_t upper_ = 0xBF;
    bool failed_ = false;
    // The bytes so far of a character cut at the end of a chunk.
    std::array<char, 4> cut_ {};
    std::size_t cutSize_ = 0;
};

// How many bytes at the end of bytes begin a UTF-8 character whose other bytes have not come yet
// (0 to 3): a writer that hands text on a part at a time keeps them for the next part.
std::size_t IncompleteUtf8End(std::string_view bytes);

}
