/*
 * A write first follows links to the real destination, then fills a fresh temporary file in that
 * same folder, and the commit step flushes, closes and renames it. Keeping both names in one
 * folder matters because a rename cannot cross file systems. The descriptor passes from creation
 * to commit, which closes it whether or not it succeeds. Failures return false, -1 or nullopt with
 * a text in `error`.
 */
#include "engine/storage/AtomicFile.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

// Linux's own limit on links followed in one lookup.
constexpr int kMaxLinkHops = 40;

// A bare name such as "save.json" has an empty parent path, which cannot be opened as a folder;
// "." stands for it.
std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

} // namespace

std::optional<std::filesystem::path> ResolveWriteTarget(const std::filesystem::path& target, std::string& error) {
    std::filesystem::path path = target;
    for (int hop = 0;; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno == ENOENT) return path;  // a new file (possibly the end of a dangling link)
            error = fmt::format("cannot inspect {}: {}", path.string(), std::strerror(errno));
            return std::nullopt;
        }
        if (S_ISREG(st.st_mode)) return path;
        if (!S_ISLNK(st.st_mode)) {
            error = fmt::format("{} exists and is not a regular file", path.string());
            return std::nullopt;
        }
        // Hops 0 to 39 follow up to 40 links; a link still found at hop 40 ends the walk, which
        // also breaks cycles.
        if (hop == kMaxLinkHops) {
            error = fmt::format("{}: too many levels of symbolic links", target.string());
            return std::nullopt;
        }
        std::error_code ec;
        const std::filesystem::path next = std::filesystem::read_symlink(path, ec);
        if (ec) {
            error = fmt::format("cannot read the link {}: {}", path.string(), ec.message());
            return std::nullopt;
        }
        // A relative link counts from the folder that holds the link, not from the working
        // directory: a/b pointing to c gives a/c.
        path = next.is_absolute() ? next : folderOf(path) / next;
    }
}

int CreateTempBeside(const std::filesystem::path& target, std::filesystem::path& temp, std::string& error) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target;
        // Process id and counter keep names apart between processes and between calls, as in
        // save.json.tmp.812.0; a leftover file of that name just moves on to the next number.
        temp += fmt::format(".tmp.{}.{}", ::getpid(), counter++);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    error = fmt::format("cannot create {}: {}", temp.string(), std::strerror(errno));
    return -1;
}

bool CommitTemp(int fd, const std::filesystem::path& temp, const std::filesystem::path& target, std::string& error) {
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = fmt::format("cannot write {}: {}", temp.string(), std::strerror(errno));
    // close runs even after a failed fsync, so the descriptor is released, but the first error's
    // text is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = fmt::format("cannot write {}: {}", temp.string(), std::strerror(errno));
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = fmt::format("cannot replace {}: {}", target.string(), std::strerror(errno));
    }
    if (!ok) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return false;
    }
    // Make the rename itself durable.
    if (const int dir = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& requested, std::string_view content, std::string& error) {
    const auto target = ResolveWriteTarget(requested, error);
    if (!target) return false;
    std::error_code ec;
    // Without a parent path `ec` stays clear, so the check below passes.
    if (target->has_parent_path()) std::filesystem::create_directories(target->parent_path(), ec);
    if (ec) {
        error = fmt::format("cannot create {}: {}", target->parent_path().string(), ec.message());
        return false;
    }
    std::filesystem::path temp;
    const int fd = CreateTempBeside(*target, temp, error);
    if (fd < 0) return false;
    const char* p = content.data();
    std::size_t left = content.size();
    // write may accept fewer bytes than asked, so the loop continues from where it stopped; empty
    // content skips it and commits an empty file.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = fmt::format("cannot write {}: {}", temp.string(), std::strerror(errno));
            ::close(fd);
            std::filesystem::remove(temp, ec);
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return CommitTemp(fd, temp, *target, error);
}

} // namespace engine
