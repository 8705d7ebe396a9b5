// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the program's files with each step checked.  A write
// goes to "<name>.<pid>.morvadel-tmp" beside the file, is synced, and only
// then renamed over the file, so a full disk, a failed sync or a kill at any
// moment leaves the old file whole; what a killed write left is removed by
// the next write of that file or the next start, once the process that made
// it is gone (another copy of the program may be saving right now).  Two
// copies writing the same list take turns through a lock file beside it.  Qt's QSaveFile is not used: it reports
// success for buffered writes that never reached the disk, ignores a failed
// sync and replaces a symbolic link by a file.
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <csignal>
#include <ctime>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pf::files {
namespace {

constexpr int MAX_LINK_HOPS = 40;  // the kernel's own limit for a chain of links
const std::string TEMP_SUFFIX = ".morvadel-tmp";
const std::string LOCK_SUFFIX = ".lock";
// How long a write waits for another copy's write of the same file; a copy
// that holds the lock longer is stuck, and the write goes ahead without it.
constexpr int LOCK_WAIT_MS = 10000, LOCK_POLL_MS = 10;

std::string folder_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool write_all(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // a full disk shows here, after a short write or at once
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The rename itself is made durable by syncing the folder; a folder that
// cannot be synced still holds the new file, so this is not judged.
void sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

// "<name>.<digits>.morvadel-tmp": a temporary of `name` left by some run;
// a "*" in `name` stands for any text.  `pid` gets the number in it.
bool is_temporary_of(const std::string& entry, const std::string& name, long& pid) {
    if (entry.size() <= TEMP_SUFFIX.size() ||
        entry.compare(entry.size() - TEMP_SUFFIX.size(), TEMP_SUFFIX.size(), TEMP_SUFFIX) != 0)
        return false;
    const std::string rest = entry.substr(0, entry.size() - TEMP_SUFFIX.size());
    const auto dot = rest.find_last_of('.');
    if (dot == std::string::npos || dot + 1 == rest.size()) return false;
    pid = 0;
    for (std::size_t i = dot + 1; i < rest.size(); ++i) {
        if (rest[i] < '0' || rest[i] > '9') return false;
        pid = pid > INT_MAX / 10 ? INT_MAX : pid * 10 + (rest[i] - '0');  // too large is no process's
    }
    const std::string file = rest.substr(0, dot);
    const auto star = name.find('*');
    if (star == std::string::npos) return file == name;
    const std::string head = name.substr(0, star), tail = name.substr(star + 1);
    return file.size() > head.size() + tail.size() && file.compare(0, head.size(), head) == 0 &&
           file.compare(file.size() - tail.size(), tail.size(), tail) == 0;
}

// A temporary is stale once the process whose number it carries is gone.  Our
// own number means an earlier process that had it, as this one removes its
// temporary whenever a write ends; a process of another user still counts.
bool writer_gone(long pid) {
    if (pid <= 0 || pid >= INT_MAX) return true;
    if (pid == ::getpid()) return true;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void sleep_ms(int ms) {
    struct timespec t{ms / 1000, (ms % 1000) * 1000000L};
    while (::nanosleep(&t, &t) != 0 && errno == EINTR) {}
}

}  // namespace

std::string write_target(const std::string& path) {
    std::string p = path;
    for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;  // missing or not a link: write here
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(p.c_str(), buf, sizeof buf);
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) return "";
        std::string to(buf, static_cast<std::size_t>(n));
        p = to[0] == '/' ? to : folder_of(p) + "/" + to;  // a relative link counts from its own folder
    }
    return "";
}

std::string temporary_of(const std::string& target) {
    return target + "." + std::to_string(::getpid()) + TEMP_SUFFIX;
}

bool read(const std::string& path, std::vector<std::uint8_t>& out, std::size_t limit) {
    out.clear();
    if (path.empty()) return false;
    // Opening a pipe without a writer would wait for one; no pipe is read anyway.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::uint8_t buf[4096];
    while (ok && out.size() < limit) {
        const std::size_t want = std::min(sizeof buf, limit - out.size());
        const ssize_t n = ::read(fd, buf, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

bool write(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const std::string target = write_target(path);
    if (target.empty() || target.back() == '/') return false;
    struct stat old;
    const bool existed = ::lstat(target.c_str(), &old) == 0;
    // A device, a pipe, a folder or a socket in the file's place is left alone.
    if (existed && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0)) return false;

    // What interrupted writes of this file left, this process's own name too.
    remove_stale_temporaries(target);
    const std::string temp = temporary_of(target);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // The new file keeps the old one's permissions where the file system allows it.
    if (existed) (void)::fchmod(fd, old.st_mode & 07777);
    bool ok = write_all(fd, data, size) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    sync_folder(folder_of(target));
    return true;
}

void remove_stale_temporaries(const std::string& path) {
    const std::string target = write_target(path);
    if (target.empty()) return;
    const std::string name = name_of(target);
    std::error_code ec;
    std::filesystem::directory_iterator it(folder_of(target), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        long pid = 0;
        if (!is_temporary_of(it->path().filename().string(), name, pid) || !writer_gone(pid)) continue;
        std::error_code type_ec;
        if (it->symlink_status(type_ec).type() == std::filesystem::file_type::regular) ::unlink(it->path().c_str());
    }
}

// The lock is the file "<target>.lock", held with flock.  Its holder removes
// it before letting go, so a copy that waited on a removed file finds the
// name gone (or another file under it) and tries again on the new one.
int lock(const std::string& path) {
    const std::string target = write_target(path);
    if (target.empty()) return -1;
    const std::string name = target + LOCK_SUFFIX;
    for (int waited = 0;;) {
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
        if (fd < 0) return -1;  // a folder we cannot write: the write that follows fails as well
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return -1;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat now;
            if (::lstat(name.c_str(), &now) == 0 && now.st_ino == st.st_ino && now.st_dev == st.st_dev) return fd;
            ::close(fd);  // removed by the copy that held it: lock the new one
            continue;
        }
        ::close(fd);
        if (errno != EWOULDBLOCK || waited >= LOCK_WAIT_MS) return -1;
        sleep_ms(LOCK_POLL_MS);
        waited += LOCK_POLL_MS;
    }
}

void unlock(const std::string& path, int fd) {
    if (fd < 0) return;
    const std::string target = write_target(path);
    if (!target.empty()) ::unlink((target + LOCK_SUFFIX).c_str());
    ::close(fd);
}

std::string own_folder() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) return "";
    return folder_of(std::string(buf, static_cast<std::size_t>(n)));
}

bool exists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool folder_writable(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(path.c_str(), W_OK) == 0;
}

bool make_folders(const std::string& path) {
    if (path.empty()) return false;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const std::string up = folder_of(path);
    if (up != path && up != "." && up != "/" && !make_folders(up)) return false;
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return false;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string xdg_folder(const char* value, const std::string& home, const std::string& fallback) {
    if (value && value[0] == '/') return value;
    if (home.empty()) return "";
    return (home.back() == '/' ? home : home + "/") + fallback;
}

std::vector<std::string> xdg_folders(const char* value, const std::vector<std::string>& defaults) {
    std::vector<std::string> out;
    const std::string v = value ? value : "";
    for (std::size_t from = 0; from <= v.size();) {
        std::size_t to = v.find(':', from);
        if (to == std::string::npos) to = v.size();
        if (to > from && v[from] == '/') out.push_back(v.substr(from, to - from));
        from = to + 1;
    }
    return out.empty() ? defaults : out;
}

std::string home_folder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    const struct passwd* pw = ::getpwuid(::getuid());
    return pw && pw->pw_dir && pw->pw_dir[0] == '/' ? pw->pw_dir : "";
}

}  // namespace pf::files
