// SPDX-License-Identifier: GPL-3.0-or-later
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

// Paths are bytes from end to end: a folder's name need not be UTF-8.
// The folder of the running program, from the executable's own link ("" when
// the link cannot be read).
std::string own_folder();
bool exists(const std::string& path);
bool folder_writable(const std::string& path);
// Makes the folder and its parents; true when it is a folder afterwards.
bool make_folders(const std::string& path);
// An XDG base folder: the variable's value when it is an absolute path, else
// (unset, empty or relative, which the rules say to ignore) `fallback` under
// `home`; "" when there is no home either.
std::string xdg_folder(const char* value, const std::string& home, const std::string& fallback);
// An XDG folder list: the absolute entries of the colon-separated value, or
// `defaults` when there are none.
std::vector<std::string> xdg_folders(const char* value, const std::vector<std::string>& defaults);
// The user's home folder: $HOME when absolute, else the password database's.
std::string home_folder();

}  // namespace pf::files
