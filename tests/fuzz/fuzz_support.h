// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the fuzz targets: a folder of their own, the program started in
// it, the state before each input, and checks that end the run loudly.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Empties the target's folder (created on first use) and writes one file into it.
void fuzz_put_file(const char* name, const std::uint8_t* data, std::size_t size);
std::string fuzz_path(const char* name);
// Puts the program where a fresh start leaves it, with no files read.
void fuzz_fresh_state();
// The headers, panel 1 and the menu's opponent items follow the settings.
void fuzz_check_window();

[[noreturn]] void fuzz_fail(const char* what, const char* file, int line);
#define FUZZ_CHECK(cond) \
    do { \
        if (!(cond)) fuzz_fail(#cond, __FILE__, __LINE__); \
    } while (0)
