#pragma once

#include <QStringView>

// Every text the windows show, each defined once; the copyright line and the terms, which the
// package states too, come from <quorvex/identity.h>.
namespace quorvex::texts {

inline constexpr QStringView ProgramName = u"Quorvex";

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
inline constexpr QStringView ExitQuestion = u"Are you sure you want to exit Quorvex?";

// The side windows.
inline constexpr QStringView OK = u"OK";
inline constexpr QStringView AlphabetTitle = u"Hacker Alphabet";
inline constexpr QStringView AboutCaption = u"About Quorvex";
inline constexpr QStringView VersionPlaceholder = u"Version";
inline constexpr QStringView Description
    = u"This program translates text you enter into either Normal or Hacker-Style. In both pairs "
      u"of text boxes type or paste your text into the top one. You may enter any type of "
      u"characters but only those recognized will be translated.";
inline constexpr QStringView SystemInfo = u"&System Info...";
inline constexpr QStringView SystemInfoUnavailable
    = u"System Information Is Unavailable At This Time";

}
