#include "system_streams.h"

#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace quorvex::filter {

void UseBinaryStandardStreams() { }

std::optional<FileStamp> StampOf(std::FILE *stream)
{
    struct stat status;
    if (fstat(fileno(stream), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileStamp { status.st_size,
        std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec };
}

std::FILE *OpenTemporaryFile()
{
    const char *directory = std::getenv("TMPDIR");
    std::string path = directory && *directory ? directory : "/tmp";
    path += "/quorvex-translate-XXXXXX";
    const int descriptor = mkstemp(path.data());
    if (descriptor < 0)
        return nullptr;
    // Without a name it is removed when closed, or when the program ends however it ends.
    unlink(path.c_str());
    std::FILE *file = fdopen(descriptor, "w+b");
    if (!file)
        close(descriptor);
    return file;
}

}
