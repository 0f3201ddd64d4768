#include "desktop_entries.h"
#include "system_access.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvex::platform {

namespace {

    // A system without a registry: every key is missing; files and programs are real.
    class PosixSystemAccess final : public SystemAccess {
    public:
        long OpenKey(KeyHandle, const std::string &, std::uint32_t, KeyHandle &) override
        {
            return NotFound;
        }

        long QueryValue(
            KeyHandle, const std::string &, std::uint32_t &, char *, std::uint32_t &) override
        {
            return NotFound;
        }

        void CloseKey(KeyHandle) override { }

        bool IsOrdinaryFile(const std::string &path) override
        {
            if (path.empty())
                return false;
            const std::filesystem::path file(path);
            // Hidden on this system means a name starting with a dot.
            if (file.filename().string().starts_with('.'))
                return false;
            std::error_code error;
            return std::filesystem::is_regular_file(file, error);
        }

        bool StartProgram(const std::string &path) override
        {
            return !path.empty() && StartDetached({ path });
        }

        bool StartDesktopTool() override
        {
            const auto command = FindSystemInformationTool(DesktopEnvironment::OfProcess());
            return !command.empty() && StartDetached(command);
        }

    private:
        // Starts the program command names first (a path, taken as it is) with command as its
        // arguments, without a shell, and returns once it has started or failed to.
        static bool StartDetached(const std::vector<std::string> &command);
    };

    // Writes the errno of a failed start into the pipe and ends the child. Only calls that are
    // safe after fork() in a threaded program.
    [[noreturn]] void ReportFailure(int pipe)
    {
        const int error = errno;
        [[maybe_unused]] const auto written = write(pipe, &error, sizeof error);
        _exit(127);
    }

    bool PosixSystemAccess::StartDetached(const std::vector<std::string> &command)
    {
        // Prepared before fork(): the children must not allocate.
        std::vector<std::string> words = command;
        std::vector<char *> arguments;
        for (auto &word : words)
            arguments.push_back(word.data());
        arguments.push_back(nullptr);

        // The pipe stays empty when exec succeeds (close-on-exec) and carries errno otherwise.
        int report[2];
        if (pipe2(report, O_CLOEXEC) != 0)
            return false;

        // The intermediate child starts the program in a session of its own and ends at once,
        // so the program is adopted by init: nothing waits for it and it leaves no zombie.
        const pid_t child = fork();
        if (child == 0) {
            close(report[0]);
            setsid();
            const pid_t grandchild = fork();
            if (grandchild == 0) {
                sigset_t nothing;
                sigemptyset(&nothing);
                sigprocmask(SIG_SETMASK, &nothing, nullptr);
                execv(arguments[0], arguments.data());
                ReportFailure(report[1]);
            }
            if (grandchild < 0)
                ReportFailure(report[1]);
            _exit(0);
        }
        close(report[1]);
        if (child < 0) {
            close(report[0]);
            return false;
        }

        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }

        int error = 0;
        ssize_t received;
        do {
            received = read(report[0], &error, sizeof error);
        } while (received < 0 && errno == EINTR);
        close(report[0]);
        return received == 0;
    }

}

SystemAccess &System()
{
    static PosixSystemAccess system;
    return system;
}

}
