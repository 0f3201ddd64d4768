#include "system_streams.h"

#include <cerrno>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace quorvex::filter {

void UseBinaryStandardStreams()
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

std::optional<FileStamp> StampOf(std::FILE *stream)
{
    struct _stat64 status;
    if (_fstat64(_fileno(stream), &status) != 0 || !(status.st_mode & _S_IFREG))
        return std::nullopt;
    return FileStamp { status.st_size, std::int64_t(status.st_mtime) };
}

std::FILE *OpenTemporaryFile()
{
    wchar_t directory[MAX_PATH + 1];
    wchar_t path[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, directory);
    if (length == 0 || length > MAX_PATH || GetTempFileNameW(directory, L"qvx", 0, path) == 0) {
        errno = EACCES;
        return nullptr;
    }
    // "D": removed when closed.
    std::FILE *file = _wfopen(path, L"w+bD");
    if (!file)
        DeleteFileW(path);
    return file;
}

}
