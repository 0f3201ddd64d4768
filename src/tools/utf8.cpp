#include "utf8.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace quorvex::filter {

namespace {

    // Whether the 16 bytes at at are all ASCII.
    bool AllAscii(const char *at)
    {
        std::uint64_t words[2];
        std::memcpy(words, at, sizeof words);
        return ((words[0] | words[1]) & 0x8080808080808080u) == 0;
    }

}

std::size_t Utf8Checker::checkRest(std::string_view bytes, std::size_t at)
{
    for (; needed_ > 0 && at < bytes.size(); ++at) {
        const std::uint8_t byte = std::uint8_t(bytes[at]);
        if (byte < lower_ || byte > upper_) {
            failed_ = true;
            return at;
        }
        lower_ = 0x80;
        upper_ = 0xBF;
        --needed_;
    }
    return at;
}

Utf8Characters Utf8Checker::take(std::string_view bytes)
{
    if (failed_)
        return {};
    Utf8Characters characters;
    std::size_t at = 0;
    if (needed_ > 0) {
        at = checkRest(bytes, 0);
        if (failed_)
            return {};
        std::copy_n(bytes.begin(), at, cut_.begin() + std::ptrdiff_t(cutSize_));
        cutSize_ += at;
        if (needed_ > 0) {
            offset_ += bytes.size();
            return {};
        }
        characters.completed = std::string_view(cut_.data(), cutSize_);
        cutSize_ = 0;
    }
    const std::size_t first = at;
    while (at < bytes.size()) {
        // ASCII, as most bytes of most text are: many at a time while they all are.
        while (at + 16 <= bytes.size() && AllAscii(bytes.data() + at))
            at += 16;
        if (at == bytes.size())
            break;
        const std::uint8_t byte = std::uint8_t(bytes[at]);
        if (byte < 0x80) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        characterStart_ = offset_ + start;
        lower_ = 0x80;
        upper_ = 0xBF;
        if (byte >= 0xC2 && byte <= 0xDF) {
            needed_ = 1;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            needed_ = 2;
            lower_ = byte == 0xE0 ? 0xA0 : 0x80;
            upper_ = byte == 0xED ? 0x9F : 0xBF;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            needed_ = 3;
            lower_ = byte == 0xF0 ? 0x90 : 0x80;
            upper_ = byte == 0xF4 ? 0x8F : 0xBF;
        } else {
            failed_ = true;
        }
        if (!failed_)
            at = checkRest(bytes, start + 1);
        if (failed_ || needed_ > 0) {
            // A bad byte, or a character cut at the end: the whole ones come before it.
            characters.whole = bytes.substr(first, start - first);
            cutSize_ = std::size_t(at - start);
            std::copy_n(bytes.begin() + std::ptrdiff_t(start), cutSize_, cut_.begin());
            offset_ += bytes.size();
            return characters;
        }
    }
    characters.whole = bytes.substr(first);
    offset_ += bytes.size();
    return characters;
}

bool Utf8Checker::finish()
{
    if (needed_ > 0)
        failed_ = true;
    return !failed_;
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
