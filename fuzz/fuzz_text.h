#pragma once

#include <support/texts.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex::fuzz {

// A text made from the fuzzer's bytes: most bytes pick one of the characters codes are made of, or
// another that the translators treat apart, so that codes and their near misses come often; a
// byte from 0xE0 to 0xEF repeats one of the runs that offer no place to cut whatever follows as
// many times as the next byte says, up to 1,020 characters; a byte from 0xF0 up takes the next two
// as any UTF-16 character, surrogates included.
inline std::u16string Text(const std::uint8_t *data, std::size_t size)
{
    static const std::u16string Characters
        = test::CodeCharacters() + u"*x\n\r\u00e9aAzZwW\xD83D\xDE00";
    constexpr std::u16string_view Runs[] = { u"|-||_||_|_  ", u"|_|", u"/\\", u" ", u"|----|", u"_",
        u"\\/", u"|_", u"/\\/", u"\xD83D", u"|-", u"|_|_", u"> ", u"( ", u"-|", u"\\/\\/" };
    std::u16string text;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] >= 0xF0 && i + 2 < size) {
            text += char16_t(data[i + 1] << 8 | data[i + 2]);
            i += 2;
        } else if (data[i] >= 0xE0 && data[i] < 0xF0 && i + 1 < size) {
            const std::u16string_view run = Runs[data[i] - 0xE0];
            for (std::size_t n = 0; n <= data[i + 1] && (n + 1) * run.size() <= 1020; ++n)
                text += run;
            ++i;
        } else {
            text += Characters[data[i] % Characters.size()];
        }
    }
    return text;
}

}
