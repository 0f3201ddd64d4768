#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex::filter {

// Checks bytes for UTF-8 as they come, a chunk at a time, and decodes them into UTF-16. A
// character cut across two chunks is carried over. Knows where the first byte that is not UTF-8
// sits: the first byte of the character it spoils, counted from the start of the input.
class Utf8Reader {
public:
    // Takes in the next bytes and appends their characters to text. False when they hold a byte
    // that is not UTF-8: the characters before it are appended, and nothing more is taken in.
    bool take(std::string_view bytes, std::u16string &text);
    // At the end of the input: false when its last character was cut short.
    bool finish();

    // Where the first bad byte sits, once take or finish has returned false.
    std::uint64_t errorOffset() const { return characterStart_; }

private:
    bool fail(std::uint64_t at);

    std::uint64_t offset_ = 0;
    std::uint64_t characterStart_ = 0;
    // The character being read: its bits so far, the bytes still to come, and the range the next
    // of them must fall in (narrower after some first bytes, against overlong forms and
    // surrogates).
    std::uint32_t code_ = 0;
    int needed_ = 0;
    std::uint8_t lower_ = 0x80;
    std::uint8_t upper_ = 0xBF;
    bool failed_ = false;
};

// Encodes UTF-16 into UTF-8. A surrogate pair cut across two texts is carried over; text that
// comes from valid UTF-8 holds no lone surrogate.
class Utf8Writer {
public:
    // Writes the UTF-8 form of text at the start of bytes, which it makes longer when it must;
    // returns the number of bytes written.
    std::size_t put(std::u16string_view text, std::string &bytes);

private:
    char16_t high_ = 0;
};

// How many bytes at the end of bytes begin a UTF-8 character whose other bytes have not come yet
// (0 to 3): a writer that hands text on a part at a time keeps them for the next part.
std::size_t IncompleteUtf8End(std::string_view bytes);

}
