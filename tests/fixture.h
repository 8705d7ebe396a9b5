// SPDX-License-Identifier: GPL-3.0-or-later
// The common start of every headless test: a fresh program in an empty
// temporary folder, started as a real start would, with seeded dice.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"

class Morvadel : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Start-up as the real program does it, with the files already in the folder.
    void start();
    std::string path(const std::string& file) const;
    void write_file(const std::string& file, const std::vector<std::uint8_t>& bytes) const;
    std::vector<std::uint8_t> read_file(const std::string& file) const;
    bool has_file(const std::string& file) const;
    std::string folder;
};

std::vector<std::uint8_t> bytes_of(std::initializer_list<int> values);
// Every column table of a mode at hand, from the tests' shared cache (made
// by the first test process that needs it).
void tables_for(int mode);
