#include "utf8.h"

#include <translation/encoder.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace quorvex::filter {

bool Utf8Reader::fail(std::uint64_t at)
{
    characterStart_ = at;
    failed_ = true;
    return false;
}

bool Utf8Reader::take(std::string_view bytes, std::u16string &text)
{
    if (failed_)
        return false;
    // Room for a character per byte, and one more for a character begun in the bytes before.
    const std::size_t used = text.size();
    text.resize(used + bytes.size() + 1);
    char16_t *out = text.data() + used;
    const auto done = [&](bool valid) {
        text.resize(std::size_t(out - text.data()));
        return valid;
    };

    const char *const begin = bytes.data();
    const char *const end = begin + bytes.size();
    for (const char *at = begin; at < end;) {
        const std::uint8_t byte = std::uint8_t(*at);
        if (needed_ == 0 && byte < 0x80) {
            // ASCII, as most bytes of most text are: many at a time while they all are, through a
            // copy of their own, which nothing written can change.
            std::uint8_t block[16];
            while (at + 16 <= end) {
                std::memcpy(block, at, sizeof block);
                unsigned any = 0;
                for (const std::uint8_t b : block)
                    any |= b;
                if (any >= 0x80)
                    break;
                std::copy(std::begin(block), std::end(block), out);
                at += 16;
                out += 16;
            }
            while (at < end && std::uint8_t(*at) < 0x80)
                *out++ = std::uint8_t(*at++);
            continue;
        }
        if (needed_ == 0) {
            characterStart_ = offset_ + std::uint64_t(at - begin);
            lower_ = 0x80;
            upper_ = 0xBF;
            if (byte >= 0xC2 && byte <= 0xDF) {
                needed_ = 1;
                code_ = byte & 0x1F;
            } else if (byte >= 0xE0 && byte <= 0xEF) {
                needed_ = 2;
                code_ = byte & 0x0F;
                lower_ = byte == 0xE0 ? 0xA0 : 0x80;
                upper_ = byte == 0xED ? 0x9F : 0xBF;
            } else if (byte >= 0xF0 && byte <= 0xF4) {
                needed_ = 3;
                code_ = byte & 0x07;
                lower_ = byte == 0xF0 ? 0x90 : 0x80;
                upper_ = byte == 0xF4 ? 0x8F : 0xBF;
            } else {
                return done(fail(characterStart_));
            }
        } else {
            if (byte < lower_ || byte > upper_)
                return done(fail(characterStart_));
            lower_ = 0x80;
            upper_ = 0xBF;
            code_ = code_ << 6 | (byte & 0x3F);
            if (--needed_ == 0) {
                if (code_ < 0x10000) {
                    *out++ = char16_t(code_);
                } else {
                    *out++ = char16_t(0xD800 + ((code_ - 0x10000) >> 10));
                    *out++ = char16_t(0xDC00 + (code_ & 0x3FF));
                }
            }
        }
        ++at;
    }
    offset_ += bytes.size();
    return done(true);
}

bool Utf8Reader::finish()
{
    if (failed_)
        return false;
    return needed_ == 0 || fail(characterStart_);
}

std::size_t Utf8Writer::put(std::u16string_view text, std::string &bytes)
{
    // Three bytes at most for each character; a pair's four come with its second half, one more
    // when the first came in the text before. Grown only, so that it is not filled each time.
    if (bytes.size() < 3 * text.size() + 1)
        bytes.resize(3 * text.size() + 1);
    char *out = bytes.data();
    for (std::size_t at = 0; at < text.size();) {
        // Most text is ASCII, written many characters at a time while they all are.
        if (at + 16 <= text.size()) {
            // Through a copy of its own, which nothing written can change.
            char16_t block[16];
            std::memcpy(block, text.data() + at, sizeof block);
            unsigned any = 0;
            for (const char16_t c : block)
                any |= c;
            if (any < 0x80) {
                out = std::copy(std::begin(block), std::end(block), out);
                at += 16;
                continue;
            }
        }
        const char16_t c = text[at++];
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | c >> 6);
            *out++ = char(0x80 | (c & 0x3F));
        } else if (IsHighSurrogate(c)) {
            high_ = c;
        } else if (IsLowSurrogate(c)) {
            const std::uint32_t code
                = 0x10000 + ((std::uint32_t(high_) - 0xD800) << 10) + (c - 0xDC00);
            *out++ = char(0xF0 | code >> 18);
            *out++ = char(0x80 | (code >> 12 & 0x3F));
            *out++ = char(0x80 | (code >> 6 & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        } else {
            *out++ = char(0xE0 | c >> 12);
            *out++ = char(0x80 | (c >> 6 & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    return std::size_t(out - bytes.data());
}

namespace {

    // The number of bytes of the character that byte begins; 1 for a byte that begins none.
    std::size_t SequenceLength(std::uint8_t byte)
    {
        if (byte >= 0xC2 && byte <= 0xDF)
            return 2;
        if (byte >= 0xE0 && byte <= 0xEF)
            return 3;
        if (byte >= 0xF0 && byte <= 0xF4)
            return 4;
        return 1;
    }

}

std::size_t IncompleteUtf8End(std::string_view bytes)
{
    // A character is at most four bytes: its first byte is among the last three, or it is whole.
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, bytes.size()); ++back) {
        const std::uint8_t byte = std::uint8_t(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        return SequenceLength(byte) > back ? back : 0;
    }
    return 0;
}

}
