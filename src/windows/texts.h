#pragma once

#include <quorvex/identity.h>

#include <QStringView>

#include <algorithm>
#include <cstddef>
#include <iterator>

// Every text the windows show or give assistive technology to read, each defined once; the
// program's name, the copyright line, the terms and the version, which the package states too,
// come from <quorvex/identity.h> and <quorvex/version.h>.
namespace quorvex::texts {

// A text joined from parts as the program is built, such as a sentence that names the program.
template <std::size_t Size> struct Joined {
    char16_t chars[Size] {};
    constexpr QStringView view() const { return { chars, qsizetype(Size - 1) }; }
};

template <std::size_t... Sizes> constexpr auto Join(const char16_t (&...parts)[Sizes])
{
    Joined<(Sizes + ...) - sizeof...(Sizes) + 1> joined;
    char16_t *at = joined.chars;
    ((at = std::copy_n(parts, Sizes - 1, at)), ...);
    return joined;
}

// The texts that name the program, joined from its one name.
namespace named {
    inline constexpr auto ExitQuestion
        = Join(u"Are you sure you want to exit ", quorvex::ProgramName, u"?");
    inline constexpr auto AboutCaption = Join(u"About ", quorvex::ProgramName);
    inline constexpr auto Icon = Join(quorvex::ProgramName, u" program icon");
}

// With its length given: GCC's sanitizers refuse to look for the end of a named array in a
// constant expression.
inline constexpr QStringView ProgramName { quorvex::ProgramName,
    std::size(quorvex::ProgramName) - 1 };

// The main window.
inline constexpr QStringView NormalText = u"Normal Text:";
inline constexpr QStringView HackerText = u"Hacker-Style Text:";
inline constexpr QStringView Clear = u"Clear";
inline constexpr QStringView FileMenu = u"&File";
inline constexpr QStringView ExitItem = u"E&xit";
inline constexpr QStringView HelpMenu = u"&Help";
inline constexpr QStringView DescriptionItem = u"&Description";
inline constexpr QStringView AlphabetItem = u"Hacker &Alphabet";
inline constexpr QStringView ExitTitle = u"Exit?";
inline constexpr QStringView ExitQuestion = named::ExitQuestion.view();

// The side windows.
inline constexpr QStringView OK = u"OK";
inline constexpr QStringView AlphabetTitle = u"Hacker Alphabet";
inline constexpr QStringView AboutCaption = named::AboutCaption.view();
inline constexpr QStringView VersionPlaceholder = u"Version";
inline constexpr QStringView Description
    = u"This program translates text you enter into either Normal or Hacker-Style. In both pairs "
      u"of text boxes type or paste your text into the top one. You may enter any type of "
      u"characters but only those recognized will be translated.";
inline constexpr QStringView SystemInfo = u"&System Info...";
inline constexpr QStringView SystemInfoUnavailable
    = u"System Information Is Unavailable At This Time";

// What assistive technology reads besides the captions: each box names its pair and its part in
// it, each picture what it shows.
namespace spoken {
    inline constexpr QStringView NormalInput = u"Normal Text, input";
    inline constexpr QStringView NormalInputUse
        = u"Type or paste normal text; its hacker-style form shows below";
    inline constexpr QStringView HackerResult = u"Hacker-Style Text, result";
    inline constexpr QStringView HackerResultUse
        = u"The hacker-style form of the normal text above";
    inline constexpr QStringView HackerInput = u"Hacker-Style Text, input";
    inline constexpr QStringView HackerInputUse
        = u"Type or paste hacker-style text; its normal form shows below";
    inline constexpr QStringView NormalResult = u"Normal Text, result";
    inline constexpr QStringView NormalResultUse
        = u"The normal form of the hacker-style text above";
    inline constexpr QStringView Arrow = u"Down arrow";
    inline constexpr QStringView ArrowUse = u"The text above is translated below";
    inline constexpr QStringView Clear1 = u"Clear, Normal to Hacker-Style";
    inline constexpr QStringView Clear1Use = u"Empties the first pair of boxes";
    inline constexpr QStringView Clear2 = u"Clear, Hacker-Style to Normal";
    inline constexpr QStringView Clear2Use = u"Empties the second pair of boxes";
    inline constexpr QStringView Cleared1 = u"Normal to Hacker-Style: both boxes are empty";
    inline constexpr QStringView Cleared2 = u"Hacker-Style to Normal: both boxes are empty";

    inline constexpr QStringView Alphabet = u"Hacker Alphabet, letters and their codes";
    inline constexpr QStringView AlphabetUse
        = u"One line for each letter a to z with its hacker-style code";
    inline constexpr QStringView CloseAlphabet = u"Closes the Hacker Alphabet";

    inline constexpr QStringView Icon = named::Icon.view();
    inline constexpr QStringView IconShows = u"A white speech balloon";
    inline constexpr QStringView CloseAbout = u"Closes this window";
    inline constexpr QStringView StartSystemInfo = u"Starts the System Information tool";
}

}
