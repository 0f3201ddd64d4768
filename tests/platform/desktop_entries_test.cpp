/*
 * Checks two functions. SplitExec turns an Exec value into a program and its arguments, expanding
 * or dropping field codes and refusing anything that needs a shell or is badly quoted.
 * FindSystemInformationTool picks a runnable system-information tool from desktop entries. Each is
 * driven by a table of named cases through gtest's value-parameterized tests. For the search, a
 * fixture builds a fresh folder tree per case and moves the current directory into it. It then
 * writes the case's entries with their tokens filled in and compares the command found with the
 * expected one.
 */
#include <platform/desktop_entries.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using quorvex::platform::DesktopEnvironment;
using quorvex::platform::FindSystemInformationTool;
using quorvex::platform::SplitExec;
using Command = std::vector<std::string>;

namespace {

// Splitting an Exec line, its value's escapes already undone.

struct ExecCase {
    // Names the gtest instance and is all operator<< prints, so each must be unique and made only
    // of letters, digits and underscores.
    const char *name;
    std::string exec;
    std::optional<Command> expected; // nothing: refused
};

// Lets gtest show a failing row by its name instead of dumping the struct's bytes.
std::ostream &operator<<(std::ostream &out, const ExecCase &row) { return out << row.name; }

// Every row is split with the name "Tool", the icon "tool-icon" and the entry path
// "/e/tool.desktop". So %c gives Tool, %i gives the two words --icon tool-icon, and %k gives
// /e/tool.desktop; for instance "tool --title=%c %k" becomes tool, --title=Tool, /e/tool.desktop.
// The rows expect these to be refused: a second file code, %i glued to other text, an unknown
// code, a lone % at the end, shell characters or single quotes outside double quotes, backslashes
// outside quotes, tabs and an empty program.
const std::vector<ExecCase> ExecCases = {
    { "ProgramAlone", "hardinfo", Command { "hardinfo" } },
    { "ArgumentsAtSpaces", "tool  --a b ", Command { "tool", "--a", "b" } },
    { "EqualsInArgument", "tool --page=cpu", Command { "tool", "--page=cpu" } },
    { "QuotedProgramWithSpace", "\"/opt/my tool/run\" -x", Command { "/opt/my tool/run", "-x" } },
    { "EmptyQuotedArgument", "tool \"\"", Command { "tool", "" } },
    { "ShellCharactersInQuotesKept", "tool \";\" \"a|b&c>d<e\" \"'x'\" \"*?#~()\"",
        Command { "tool", ";", "a|b&c>d<e", "'x'", "*?#~()" } },
    { "EscapesInQuotes", R"x(tool "\"" "\`" "\$(id)" "\\")x",
        Command { "tool", "\"", "`", "$(id)", "\\" } },
    { "MoreThanOneFileCode", "tool %f %U", std::nullopt },
    { "OneFileCodeGoes", "tool %U --new", Command { "tool", "--new" } },
    { "FileCodeInArgumentLeavesTheRest", "tool --open=%u", Command { "tool", "--open=" } },
    { "DeprecatedCodesGo", "tool %d %D %n %N %v %m x", Command { "tool", "x" } },
    { "PercentEscaped", "tool 100%%", Command { "tool", "100%" } },
    { "NameAndEntry", "tool --title=%c %k", Command { "tool", "--title=Tool", "/e/tool.desktop" } },
    { "IconAsTwoArguments", "tool %i", Command { "tool", "--icon", "tool-icon" } },
    { "CodesInQuotesExpanded", "tool \"%c %%\"", Command { "tool", "Tool %" } },
    { "IconInsideArgument", "tool x%i", std::nullopt },
    { "UnknownCode", "tool %z", std::nullopt },
    { "PercentAtEnd", "tool 5%", std::nullopt },
    { "Semicolon", "tool ; touch x", std::nullopt },
    { "SemicolonInWord", "tool;id", std::nullopt },
    { "CommandSubstitution", "tool $(id)", std::nullopt },
    { "Backticks", "tool `id`", std::nullopt },
    { "Pipe", "tool | sh", std::nullopt },
    { "Redirection", "tool >out", std::nullopt },
    { "SingleQuotes", "tool 'a b'", std::nullopt },
    { "BackslashOutsideQuotes", "tool a\\ b", std::nullopt },
    { "Tab", "tool\t-x", std::nullopt },
    { "UnclosedQuote", "tool \"a b", std::nullopt },
    { "QuoteInsideWord", "tool a\"b c\"", std::nullopt },
    { "TextAfterClosingQuote", "tool \"a\"b", std::nullopt },
    { "BadEscapeInQuotes", "tool \"\\a\"", std::nullopt },
    { "BackslashEndsQuotedLine", "tool \"a\\", std::nullopt },
    { "EqualsInProgram", "VAR=1 tool", std::nullopt },
    { "Empty", "", std::nullopt },
    { "OnlySpaces", "   ", std::nullopt },
    { "OnlyAFileCode", "%U", std::nullopt },
    { "EmptyQuotedProgram", "\"\" x", std::nullopt },
};

class SplitExecTest : public ::testing::TestWithParam<ExecCase> { };

TEST_P(SplitExecTest, SplitsOrRefuses)
{
    const auto &row = GetParam();
    // A refused row expects std::nullopt, so EXPECT_EQ also checks that no command is given for
    // it.
    EXPECT_EQ(SplitExec(row.exec, "Tool", "tool-icon", "/e/tool.desktop"), row.expected);
}

// Names each instance after its row, so a failure reads, say,
// Exec/SplitExecTest.SplitsOrRefuses/Pipe.
INSTANTIATE_TEST_SUITE_P(Exec, SplitExecTest, ::testing::ValuesIn(ExecCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SplitExec, IconCodeWithoutIconGivesNoArgument)
{
    // An empty icon name makes %i vanish rather than give --icon followed by an empty word.
    EXPECT_EQ(SplitExec("tool %i -x", "Tool", "", "/e"), (Command { "tool", "-x" }));
}

// Finding the tool among desktop entries in data folders of the test's own: "home" stands for
// the user's folder (XDG_DATA_HOME), "dirs1" and "dirs2" for XDG_DATA_DIRS in that order, and
// "relative", named relatively in both XDG_DATA_DIRS and PATH, for none. In entries and in the
// expected command, {tool} is an executable program, {plain} a file that may not be executed, {bin}
// the folder of PATH that holds a program named "sysinfo tool". The tests run in the folder that
// holds them all, where relative paths would lead to them.

struct EntryFile {
    // One of the folders SetUp makes (home, dirs1, dirs2 or relative); the file goes in its
    // applications subfolder.
    std::string folder;
    std::string id;
    // Entry text that may still hold {tool}, {plain} or {bin}, which Fill replaces before writing.
    std::string text;
};

struct FindCase {
    const char *name;
    std::string currentDesktop;
    std::vector<EntryFile> entries;
    Command expected; // empty: none found
};

std::ostream &operator<<(std::ostream &out, const FindCase &row) { return out << row.name; }

// A minimal application entry whose Exec value is exec; more follows it, for extra keys such as
// Hidden=true or TryExec.
std::string Entry(const std::string &exec, const std::string &more = "")
{
    return "[Desktop Entry]\nType=Application\nName=Tool\nExec=" + exec + "\n" + more;
}

// The cases expect the running desktop's own tool first, in the order XDG_CURRENT_DESKTOP lists
// desktops. With no desktop named, they expect kinfocenter before hardinfo, even when hardinfo
// sits in an earlier data folder.
const std::string Hardinfo = "hardinfo.desktop";
const std::string Kinfocenter = "org.kde.kinfocenter.desktop";
const std::string XfceAbout = "xfce4-about.desktop";
const std::string GnomeAbout = "gnome-info-overview-panel.desktop";

// For the same id, the home copy beats dirs1 and dirs1 beats dirs2. An unusable entry only passes
// that tool over, as BadEntryFallsToNextTool expects.
const std::vector<FindCase> FindCases = {
    { "NoEntry", "", {}, {} },
    { "EntryOfAnotherTool", "", { { "dirs1", "org.gnome.Settings.desktop", Entry("{tool}") } },
        {} },
    { "Hardinfo", "", { { "dirs1", Hardinfo, Entry("{tool} --x") } }, { "{tool}", "--x" } },
    { "BareNameThroughPath", "", { { "dirs1", Hardinfo, Entry("\"sysinfo tool\"") } },
        { "{bin}/sysinfo tool" } },
    { "BareNameNotOnPath", "", { { "dirs1", Hardinfo, Entry("no-such-tool") } }, {} },
    { "MissingProgram", "", { { "dirs1", Hardinfo, Entry("/no/such/tool") } }, {} },
    { "NotExecutable", "", { { "dirs1", Hardinfo, Entry("{plain}") } }, {} },
    { "FolderAsProgram", "", { { "dirs1", Hardinfo, Entry("/") } }, {} },
    { "RelativePath", "", { { "dirs1", Hardinfo, Entry("\"bin/sysinfo tool\"") } }, {} },
    { "DotRelativePath", "", { { "dirs1", Hardinfo, Entry("\"./bin/sysinfo tool\"") } }, {} },
    { "BareNameOnlyInRelativePathFolder", "", { { "dirs1", Hardinfo, Entry("relative-tool") } },
        {} },
    { "RelativeDataFolderIgnored", "", { { "relative", Hardinfo, Entry("{tool}") } }, {} },
    { "FieldCodesDropped", "", { { "dirs1", Hardinfo, Entry("{tool} %U") } }, { "{tool}" } },
    { "ValueEscapesUndone", "", { { "dirs1", Hardinfo, Entry("{tool} a\\sb \"c\\\\$d\"") } },
        { "{tool}", "a", "b", "c$d" } },
    { "ShellCommandRefused", "", { { "dirs1", Hardinfo, Entry("{tool} ; touch x") } }, {} },
    { "MalformedQuotingRefused", "", { { "dirs1", Hardinfo, Entry("{tool} \"unclosed") } }, {} },
    { "HiddenEntryPassedOver", "", { { "dirs1", Hardinfo, Entry("{tool}", "Hidden=true\n") } },
        {} },
    { "NoDisplayStillServes", "", { { "dirs1", Hardinfo, Entry("{tool}", "NoDisplay=true\n") } },
        { "{tool}" } },
    { "TryExecNamingNothing", "",
        { { "dirs1", Hardinfo, Entry("{tool}", "TryExec=/no/such/tool\n") } }, {} },
    { "TryExecThroughPath", "",
        { { "dirs1", Hardinfo, Entry("{tool}", "TryExec=sysinfo\\stool\n") } }, { "{tool}" } },
    { "LinkIsNoApplication", "",
        { { "dirs1", Hardinfo, "[Desktop Entry]\nType=Link\nExec={tool}\nURL=file:///\n" } }, {} },
    { "WithoutExec", "", { { "dirs1", Hardinfo, "[Desktop Entry]\nType=Application\n" } }, {} },
    { "NotADesktopEntry", "", { { "dirs1", Hardinfo, "Exec={tool}\n[Other]\nType=Application\n" } },
        {} },
    { "OnlyTheEntryGroupCounts", "",
        { { "dirs1", Hardinfo,
            "# comment\n[Desktop Entry]\nType = Application\nExec[de]=/no/such\nExec = {tool} "
            "main\n\n[Desktop Action other]\nExec={tool} other\n" } },
        { "{tool}", "main" } },
    { "BadEntryFallsToNextTool", "",
        { { "dirs1", Kinfocenter, Entry("/no/such/tool") },
            { "dirs1", Hardinfo, Entry("{tool} next") } },
        { "{tool}", "next" } },
    { "ListOrderWithoutDesktop", "",
        { { "dirs1", Hardinfo, Entry("{tool} hardinfo") },
            { "dirs2", Kinfocenter, Entry("{tool} kde") } },
        { "{tool}", "kde" } },
    { "RunningDesktopFirst", "XFCE",
        { { "dirs1", Kinfocenter, Entry("{tool} kde") },
            { "dirs1", XfceAbout, Entry("{tool} xfce") } },
        { "{tool}", "xfce" } },
    { "DesktopsInTheirOrder", "ubuntu:GNOME:KDE",
        { { "dirs1", Kinfocenter, Entry("{tool} kde") },
            { "dirs1", GnomeAbout, Entry("{tool} gnome") } },
        { "{tool}", "gnome" } },
    { "RunningDesktopWithoutToolGivesAnyOther", "KDE",
        { { "dirs1", Hardinfo, Entry("{tool} hardinfo") } }, { "{tool}", "hardinfo" } },
    { "UsersOwnEntryFirst", "",
        { { "home", Hardinfo, Entry("{tool} home") }, { "dirs1", Hardinfo, Entry("{tool} dirs") } },
        { "{tool}", "home" } },
    { "DataDirsInOrder", "",
        { { "dirs2", Hardinfo, Entry("{tool} second") },
            { "dirs1", Hardinfo, Entry("{tool} first") } },
        { "{tool}", "first" } },
    // A user's hidden copy deletes the entry for that user, wherever else it stands.
    { "UsersHiddenCopyHidesSystemEntry", "",
        { { "home", Hardinfo, Entry("{tool}", "Hidden=true\n") },
            { "dirs1", Hardinfo, Entry("{tool} system") } },
        {} },
};

class FindToolTest : public ::testing::TestWithParam<FindCase> {
protected:
    void SetUp() override
    {
        // Naming the folder after both the case and the process id keeps the cases, and concurrent
        // runs of the test binary, from sharing a tree.
        m_root = fs::temp_directory_path()
            / ("quorvex desktop " + std::string(GetParam().name) + " " + std::to_string(getpid()));
        // Clears anything left by an earlier run that stopped before TearDown.
        fs::remove_all(m_root);
        for (const char *folder : { "home", "dirs1", "dirs2", "bin", "relative" })
            fs::create_directories(m_root / folder / "applications");
        // The executable's name holds a space, so entries must quote it and a PATH lookup must
        // keep the name whole.
        m_tool = MakeFile("bin/sysinfo tool", fs::perms::owner_all);
        // Readable and writable but not executable, for the NotExecutable case.
        m_plain = MakeFile("plain", fs::perms::owner_read | fs::perms::owner_write);
        // Reachable only through the relative entry of PATH, which
        // BareNameOnlyInRelativePathFolder expects the search to ignore.
        MakeFile("relative/relative-tool", fs::perms::owner_all);
        m_previousFolder = fs::current_path();
        // Relative names such as "relative" and "bin/sysinfo tool" now lead into this tree. A
        // search that honoured them would find the files, and the cases expecting nothing would
        // fail.
        fs::current_path(m_root);
    }
    void TearDown() override
    {
        // Leaves the tree before removing it, so the process is not left in a deleted folder.
        fs::current_path(m_previousFolder);
        fs::remove_all(m_root);
    }

    std::string MakeFile(const std::string &name, fs::perms permissions)
    {
        const auto path = m_root / name;
        // The temporary ofstream writes and closes at the end of this statement, before the
        // permissions change.
        std::ofstream(path) << "#!/bin/sh\n";
        fs::permissions(path, permissions);
        return path.string();
    }

    std::string Fill(std::string text) const
    {
        // {tool} and {plain} come quoted because the tree's path holds spaces; {bin} is used only
        // in expected commands, which need no quotes.
        const std::pair<std::string, std::string> tokens[] = {
            { "{tool}", "\"" + m_tool + "\"" },
            { "{plain}", "\"" + m_plain + "\"" },
            { "{bin}", (m_root / "bin").string() },
        };
        for (const auto &[token, value] : tokens) {
            // The next search starts past the inserted value, so text inside a value is never
            // scanned again as a token.
            for (auto at = text.find(token); at != std::string::npos;
                 at = text.find(token, at + value.size()))
                text.replace(at, token.size(), value);
        }
        return text;
    }

    fs::path m_root;
    fs::path m_previousFolder;
    std::string m_tool;
    std::string m_plain;
};

TEST_P(FindToolTest, FindsFirstUsableEntry)
{
    const auto &row = GetParam();
    for (const auto &entry : row.entries)
        std::ofstream(m_root / entry.folder / "applications" / entry.id) << Fill(entry.text);
    DesktopEnvironment environment;
    environment.currentDesktop = row.currentDesktop;
    environment.dataHome = (m_root / "home").string();
    // The relative folder between the two absolute ones must be passed over, while dirs1 still
    // comes before dirs2.
    environment.dataDirs = (m_root / "dirs1").string() + ":relative:" + (m_root / "dirs2").string();
    // PATH also starts with a relative folder, so a bare name should resolve only through the
    // absolute bin folder.
    environment.path = "relative:" + (m_root / "bin").string();

    Command expected;
    for (const auto &word : row.expected) {
        // The expected program is the path itself, without the quotes an entry needs.
        expected.push_back(word == "{tool}" ? m_tool : Fill(word));
    }
    // An empty expected command means the search must return an empty command.
    EXPECT_EQ(FindSystemInformationTool(environment), expected);
}

INSTANTIATE_TEST_SUITE_P(Entries, FindToolTest, ::testing::ValuesIn(FindCases),
    [](const auto &info) { return std::string(info.param.name); });

// Without XDG_DATA_HOME, or with a relative one, the user's folder is ~/.local/share.
TEST(FindSystemInformationTool, UsersFolderDefaultsToHome)
{
    // A home folder of the test's own, so the default ~/.local/share is tried without touching the
    // user's real one.
    const auto home = fs::temp_directory_path() / ("quorvex home " + std::to_string(getpid()));
    fs::create_directories(home / ".local/share/applications");
    const auto tool = home / "tool";
    std::ofstream(tool) << "#!/bin/sh\n";
    fs::permissions(tool, fs::perms::owner_all);
    std::ofstream(home / ".local/share/applications/hardinfo.desktop")
        << "[Desktop Entry]\nType=Application\nExec=\"" << tool.string() << "\"\n";

    // Both an empty and a relative XDG_DATA_HOME must fall back to home/.local/share.
    for (const std::string dataHome : { "", "relative/share" }) {
        DesktopEnvironment environment;
        environment.home = home.string();
        environment.dataHome = dataHome;
        // A data folder that does not exist, so only the entry under the home folder can supply
        // the tool.
        environment.dataDirs = (home / "none").string();
        EXPECT_EQ(FindSystemInformationTool(environment), Command { tool.string() })
            << "XDG_DATA_HOME=" << dataHome;
    }
    // EXPECT_EQ does not end the test on failure, so the folder is still removed when a check
    // fails.
    fs::remove_all(home);
}

}
