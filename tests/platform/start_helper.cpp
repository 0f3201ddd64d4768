// Started by the system access tests. Waits until the test lets it go, then writes its arguments,
// the path it was started by first, each ended by a zero byte, into the marker file. The test
// names both files in the environment.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

int main(int argc, char *argv[])
{
    const char *go = std::getenv("QUORVEX_HELPER_GO");
    const char *marker = std::getenv("QUORVEX_HELPER_MARKER");
    if (!go || !marker)
        return 2;

    // A launcher that waited for this program would still be waiting here.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(go)) {
        if (std::chrono::steady_clock::now() > giveUp)
            return 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string temporary = std::string(marker) + ".part";
    {
        std::ofstream out(temporary);
        for (int i = 0; i < argc; ++i)
            out << argv[i] << '\0';
    }
    std::filesystem::rename(temporary, marker);
    return 0;
}
