// The program's files on disk, shared by both backends: a bounded read of a
// regular file, and a write that replaces the file only with a temporary copy
// holding every byte, made beside the file a path (or its symbolic link) names.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pf::files {

// Where a write of `path` lands: the end of its chain of symbolic links, or
// the path itself; empty when the chain loops or cannot be read.
std::string write_target(const std::string& path);
// The temporary a write of `target` goes through in this process.
std::string temporary_of(const std::string& target);
bool read(const std::string& path, std::vector<std::uint8_t>& out, std::size_t limit);
bool write(const std::string& path, const std::uint8_t* data, std::size_t size);
void remove_stale_temporaries(const std::string& path);
// The lock two copies take in turn around a read and write of `path`; -1
// when there is none to take (the write goes ahead alone).
int lock(const std::string& path);
void unlock(const std::string& path, int fd);

}  // namespace pf::files
