// SPDX-License-Identifier: GPL-3.0-or-later
/* A full disk and its relatives on demand, loaded with LD_PRELOAD: for files
 * whose path contains MORVADEL_FAULT_PATH, the system call named by
 * MORVADEL_FAULT fails as a full or failing disk makes it fail.
 *   enospc   every write fails with ENOSPC
 *   short    the first write stores half its bytes, later ones fail with ENOSPC
 *   fsync    fsync and fdatasync fail with EIO (a write-back error)
 *   close    close closes the file, then reports EIO (as on a network disk)
 *   rename   renaming such a file fails with ENOSPC
 *   hold     fsync and fdatasync wait until the file MORVADEL_FAULT_RELEASE
 *            exists (a disk that takes its time), at most a minute
 * Both variables are read at each call, so a test can change them while it
 * runs; with either unset every call goes straight through. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

#define MAX_FD 4096
static unsigned char watched[MAX_FD]; /* 1 = a file of the fault's path, 2 = its short write was made */

/* The shim is there: the tests look this symbol up before trusting a pass. */
int morvadel_fault_shim_loaded(void) { return 1; }

static const char* fault(void) {
    const char* f = getenv("MORVADEL_FAULT");
    return f && getenv("MORVADEL_FAULT_PATH") ? f : NULL;
}

static int matches(const char* path) {
    const char* part = getenv("MORVADEL_FAULT_PATH");
    return fault() && path && part && *part && strstr(path, part) != NULL;
}

static int is_watched(int fd) { return fault() && fd >= 0 && fd < MAX_FD && watched[fd]; }

static void watch(int fd, const char* path) {
    if (fd >= 0 && fd < MAX_FD) watched[fd] = matches(path) ? 1 : 0;
}

typedef int (*open_fn)(const char*, int, ...);
typedef int (*openat_fn)(int, const char*, int, ...);
typedef ssize_t (*write_fn)(int, const void*, size_t);
typedef int (*fd_fn)(int);
typedef int (*rename_fn)(const char*, const char*);

/* The next definition of a call, the C library's; a function pointer copied
 * out of dlsym's object pointer, as ISO C has no cast between the two. */
#define REAL(name, type) \
    static type real_##name; \
    if (!real_##name) { \
        void* p = dlsym(RTLD_NEXT, #name); \
        memcpy(&real_##name, &p, sizeof p); \
    }

static mode_t mode_of(int flags, va_list ap) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(ap, int) : 0;
}

int open(const char* path, int flags, ...) {
    REAL(open, open_fn);
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = mode_of(flags, ap);
    va_end(ap);
    const int fd = real_open(path, flags, mode);
    watch(fd, path);
    return fd;
}

int open64(const char* path, int flags, ...) {
    REAL(open64, open_fn);
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = mode_of(flags, ap);
    va_end(ap);
    const int fd = real_open64(path, flags, mode);
    watch(fd, path);
    return fd;
}

int openat(int dir, const char* path, int flags, ...) {
    REAL(openat, openat_fn);
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = mode_of(flags, ap);
    va_end(ap);
    const int fd = real_openat(dir, path, flags, mode);
    watch(fd, path);
    return fd;
}

int openat64(int dir, const char* path, int flags, ...) {
    REAL(openat64, openat_fn);
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = mode_of(flags, ap);
    va_end(ap);
    const int fd = real_openat64(dir, path, flags, mode);
    watch(fd, path);
    return fd;
}

ssize_t write(int fd, const void* buf, size_t n) {
    REAL(write, write_fn);
    if (is_watched(fd)) {
        const char* f = fault();
        if (strcmp(f, "enospc") == 0 || (strcmp(f, "short") == 0 && (watched[fd] == 2 || n < 2))) {
            errno = ENOSPC;
            return -1;
        }
        if (strcmp(f, "short") == 0) {
            watched[fd] = 2;
            return real_write(fd, buf, n / 2);
        }
    }
    return real_write(fd, buf, n);
}

/* A sync that waits for the test to let it go, as a slow disk holds a save. */
static void sync_holds(int fd) {
    const char* release = getenv("MORVADEL_FAULT_RELEASE");
    if (!is_watched(fd) || strcmp(fault(), "hold") != 0 || !release) return;
    for (int waited = 0; waited < 60000 && access(release, F_OK) != 0; waited += 10) usleep(10000);
}

static int sync_fails(int fd) {
    if (is_watched(fd) && strcmp(fault(), "fsync") == 0) {
        errno = EIO;
        return 1;
    }
    return 0;
}

int fsync(int fd) {
    REAL(fsync, fd_fn);
    sync_holds(fd);
    return sync_fails(fd) ? -1 : real_fsync(fd);
}

int fdatasync(int fd) {
    REAL(fdatasync, fd_fn);
    sync_holds(fd);
    return sync_fails(fd) ? -1 : real_fdatasync(fd);
}

int close(int fd) {
    REAL(close, fd_fn);
    const int fails = is_watched(fd) && strcmp(fault(), "close") == 0;
    if (fd >= 0 && fd < MAX_FD) watched[fd] = 0;
    const int r = real_close(fd);
    if (r == 0 && fails) {
        errno = EIO;
        return -1;
    }
    return r;
}

int rename(const char* from, const char* to) {
    REAL(rename, rename_fn);
    if (matches(from) && strcmp(fault(), "rename") == 0) {
        errno = ENOSPC;
        return -1;
    }
    return real_rename(from, to);
}
