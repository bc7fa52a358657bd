#include "engine/storage/AtomicFile.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace engine {

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content, std::string& error) {
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) {
        error = fmt::format("cannot create {}: {}", target.parent_path().string(), ec.message());
        return false;
    }
    static std::atomic<unsigned> counter{0};
    auto temp = target;
    temp += fmt::format(".tmp.{}.{}", ::getpid(), counter++);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = fmt::format("cannot create {}: {}", temp.string(), std::strerror(errno));
        return false;
    }
    const char* p = content.data();
    std::size_t left = content.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (!ok) error = fmt::format("cannot write {}: {}", temp.string(), std::strerror(errno));
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = fmt::format("cannot write {}: {}", temp.string(), std::strerror(errno));
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = fmt::format("cannot replace {}: {}", target.string(), std::strerror(errno));
    }
    if (!ok) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    // Make the rename itself durable.
    if (const int dir = ::open(target.has_parent_path() ? target.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace engine
