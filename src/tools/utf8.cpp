#include "utf8.h"

#include <cstring>

namespace quorvex::filter {

namespace {

    // Whether the eight bytes at bytes are all ASCII, as most bytes of most text are.
    bool eightAscii(const char *bytes)
    {
        std::uint64_t word;
        std::memcpy(&word, bytes, sizeof word);
        return (word & 0x8080808080808080) == 0;
    }

}

bool Utf8Reader::fail(std::uint64_t at)
{
    characterStart_ = at;
    failed_ = true;
    return false;
}

bool Utf8Reader::take(std::string_view bytes, std::u16string *text)
{
    if (failed_)
        return false;
    const char *const begin = bytes.data();
    const char *const end = begin + bytes.size();
    for (const char *at = begin; at < end;) {
        const std::uint8_t byte = std::uint8_t(*at);
        if (needed_ == 0) {
            characterStart_ = offset_ + std::uint64_t(at - begin);
            if (byte < 0x80) {
                const char *run = at + 1;
                while (run + 8 <= end && eightAscii(run))
                    run += 8;
                while (run < end && std::uint8_t(*run) < 0x80)
                    ++run;
                if (text)
                    text->append(at, run);
                at = run;
                continue;
            }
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
                return fail(characterStart_);
            }
        } else {
            if (byte < lower_ || byte > upper_)
                return fail(characterStart_);
            lower_ = 0x80;
            upper_ = 0xBF;
            code_ = code_ << 6 | (byte & 0x3F);
            if (--needed_ == 0 && text) {
                if (code_ < 0x10000) {
                    text->push_back(char16_t(code_));
                } else {
                    text->push_back(char16_t(0xD800 + ((code_ - 0x10000) >> 10)));
                    text->push_back(char16_t(0xDC00 + (code_ & 0x3FF)));
                }
            }
        }
        ++at;
    }
    offset_ += bytes.size();
    return true;
}

bool Utf8Reader::finish()
{
    if (failed_)
        return false;
    return needed_ == 0 || fail(characterStart_);
}

void Utf8Writer::put(std::u16string_view text, std::string &bytes)
{
    // Three bytes at most for each character; a pair's four come with its second half, one more
    // when the first came in the text before.
    const std::size_t used = bytes.size();
    bytes.resize(used + 3 * text.size() + 1);
    char *out = bytes.data() + used;
    for (const char16_t c : text) {
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | c >> 6);
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c < 0xDC00) {
            high_ = c;
        } else if (c >= 0xDC00 && c < 0xE000) {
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
    bytes.resize(std::size_t(out - bytes.data()));
}

}
