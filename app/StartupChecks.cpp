/*
 * Tests the two folders the start depends on and answers with an error text, empty on success. The
 * content folder is only inspected, while the data folder may be created and briefly receives a
 * probe file, which is unlinked whether or not the write succeeded.
 */
#include "app/StartupChecks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

std::string CheckContentFolder(const fs::path& folder) {
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (!fs::exists(status)) return "the content folder " + folder.string() + " does not exist";
    if (!fs::is_directory(status)) return "the content folder " + folder.string() + " is not a folder";
    if (!fs::is_regular_file(folder / "build.json", ec))
        return "the content folder " + folder.string() + " has no build.json (it is not the game's content)";
    return {};
}

std::string PrepareDataFolder(const fs::path& folder) {
    const std::string name = folder.string();
    if (folder.empty()) return "the data folder is an empty path";
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (fs::exists(status) && !fs::is_directory(status)) return "the data folder " + name + " is not a folder";
    if (!fs::exists(status)) {
        // Missing parent folders are created as well.
        fs::create_directories(folder, ec);
        if (ec) return "can't create the data folder " + name + ": " + ec.message();
    }
    // Permission bits don't tell (root, read-only mounts): writing a file does.
    const fs::path probe = folder / (".write-check-" + std::to_string(::getpid()));
    // O_EXCL makes the open fail rather than reuse an existing file, and the process id in the
    // name keeps concurrent starts apart.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return "can't write in the data folder " + name + ": " + std::strerror(errno);
    const bool written = ::write(fd, "x", 1) == 1;
    // Kept now, because close and unlink may change errno before the message is built.
    const int writeErrno = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) return "can't write in the data folder " + name + ": " + std::strerror(writeErrno);
    return {};
}
