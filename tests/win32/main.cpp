// The Windows suite rewrites keys below HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools and
// Shared Tools Location. It runs only where it is told that the registry is a throwaway one, as
// scripts/wine-tests.sh does in the Wine prefix it makes for the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const char *throwaway = std::getenv("QUORVEX_THROWAWAY_REGISTRY");
    if (!throwaway || std::string(throwaway) != "1") {
        std::fputs("This suite rewrites the System Information registry keys. Run it through "
                   "scripts/wine-tests.sh, in a throwaway Wine prefix.\n",
            stderr);
        return 2;
    }
    return RUN_ALL_TESTS();
}
