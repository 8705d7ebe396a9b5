// SPDX-License-Identifier: GPL-3.0-or-later
// Shared fixture of the headless tests: each test gets its own folder beside
// a program that has just been reset to a fresh process.
#include "tests/fixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "ai/ai.h"
#include "app/app.h"

void Morvadel::SetUp() {
    program_reset();
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& ch : name)
        if (ch == '/') ch = '_';
    // The process id keeps two builds' suites running at once (plain and
    // sanitizer, or two checkouts) out of each other's files.
    folder = (std::filesystem::temp_directory_path() /
              ("morvadel-test-" + std::to_string(getpid()) + "-" + name)).string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    hl::set_folder(folder);
    hl::seed(12345);
}

void Morvadel::TearDown() {
    program_reset();
    std::filesystem::remove_all(folder);
}

void Morvadel::start() {
    hl::set_folder(folder);
    app_start();
}

std::string Morvadel::path(const std::string& file) const { return pf::path_join(folder, file); }

void Morvadel::write_file(const std::string& file, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(path(file), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Morvadel::read_file(const std::string& file) const {
    std::ifstream in(path(file), std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Morvadel::has_file(const std::string& file) const { return std::filesystem::exists(path(file)); }

void tables_for(int mode) {
    std::filesystem::create_directories(MORVADEL_TABLE_DIR);
    strong_tables_make_cached(mode, MORVADEL_TABLE_DIR);
}

std::vector<std::uint8_t> bytes_of(std::initializer_list<int> values) {
    std::vector<std::uint8_t> b;
    for (int v : values) b.push_back(static_cast<std::uint8_t>(v));
    return b;
}
