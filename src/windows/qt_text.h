#pragma once

// The one bridge between Qt's strings and the translation core's: both hold UTF-16 code units,
// so a text crosses unchanged, surrogate halves and all.

#include <translation/translate.h>

#include <QString>

#include <string_view>

namespace quorvex {

inline std::u16string_view View(const QString &text)
{
    return { reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()) };
}

inline QString ToQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

}
