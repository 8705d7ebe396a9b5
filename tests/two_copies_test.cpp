// SPDX-License-Identifier: GPL-3.0-or-later
// Two copies of the game at once on the same files, each a process of its
// own (tests/copies/copy_driver.cpp): what each saves at its quit reaches
// the files whatever the other does, and a copy that starts while the other
// is saving leaves the other's temporary alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "store/store.h"
#include "tests/fixture.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto DEADLINE = std::chrono::seconds(120);

// One running copy, spoken to over its standard input and output.
class Copy {
public:
    Copy(const std::string& folder, const std::vector<std::string>& env_extra = {}) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        // This process's environment with the extra variables set over it; a
        // shim loaded ahead of the sanitizers' runtime is fine for this test.
        std::vector<std::string> env, extra = env_extra;
        const char* asan = getenv("ASAN_OPTIONS");
        extra.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                        "verify_asan_link_order=0");
        auto var = [](const std::string& e) { return e.substr(0, e.find('=') + 1); };
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            if (std::none_of(extra.begin(), extra.end(), [&](const std::string& x) { return var(x) == var(v); }))
                env.push_back(v);
        }
        env.insert(env.end(), extra.begin(), extra.end());
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string driver = MORVADEL_COPY_DRIVER, dir = folder;
        char* argv[] = {driver.data(), dir.data(), nullptr};
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&fa, fd);
        if (posix_spawn(&pid_, driver.c_str(), &fa, nullptr, argv, envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        close(in[0]);
        close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    ~Copy() {
        if (to_ >= 0) close(to_);
        if (from_ >= 0) close(from_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t pid() const { return pid_; }
    void send(const std::string& line) {
        const std::string l = line + "\n";
        ASSERT_EQ(write(to_, l.data(), l.size()), static_cast<ssize_t>(l.size()));
    }
    // The next line the copy says; "" when it said nothing by the deadline.
    std::string line() {
        const auto end = Clock::now() + DEADLINE;
        for (;;) {
            const auto nl = buf_.find('\n');
            if (nl != std::string::npos) {
                std::string l = buf_.substr(0, nl);
                buf_.erase(0, nl + 1);
                return l;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) return "";
            pollfd p{from_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
            char b[256];
            const ssize_t n = read(from_, b, sizeof b);
            if (n <= 0) return "";
            buf_.append(b, static_cast<std::size_t>(n));
        }
    }
    std::string ask(const std::string& cmd) {
        send(cmd);
        return line();
    }
    // Its exit status once it has ended (-1 when it did not by the deadline).
    int finish() {
        const auto end = Clock::now() + DEADLINE;
        int status = 0;
        while (Clock::now() < end) {
            const pid_t r = waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            pollfd p{from_, POLLIN, 0};
            poll(&p, 1, 20);  // wakes early when the copy says something or closes its output
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    std::string buf_;
};

int total_of(const std::string& reply) {
    EXPECT_EQ(reply.rfind("total ", 0), 0u) << reply;
    return reply.rfind("total ", 0) == 0 ? std::stoi(reply.substr(6)) : -1;
}

// Alone, no question at quit, both files saved at exit.
const std::vector<std::uint8_t> ALONE = {0x10, 0x01, 0x06, 0, 3, 1, 0, 0x02};

class TwoCopies : public Morvadel {
protected:
    HsList top_ten() const {
        HsList l;
        EXPECT_TRUE(hs_decode(read_file(HIGHSCORE_FILE), l));
        return l;
    }
    void put_top_ten(const HsList& l) const {
        std::vector<std::uint8_t> b;
        for (std::int32_t p : l.points)
            for (int s = 0; s < 32; s += 8) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(p) >> s));
        for (const std::string& n : l.names) {
            b.insert(b.end(), n.begin(), n.end());
            b.push_back(0xA6);
        }
        write_file(HIGHSCORE_FILE, b);
    }
};

}  // namespace

// Both copies play a game into the list; A quits, then B: both entries are
// in the file once, with the best eight of the old ones, and each copy's
// settings change is kept.
TEST_F(TwoCopies, NeitherCopyLosesTheOthersEntryOrSettings) {
    write_file(SETTINGS_FILE, ALONE);
    HsList old;
    for (int i = 0; i < HS_PLACES; ++i) {
        old.points[i] = HS_PLACES - i;
        old.names[i] = "Alt" + std::to_string(i);
    }
    put_top_ten(old);
    Copy a(folder), b(folder);
    ASSERT_EQ(a.line(), "ready");
    ASSERT_EQ(b.line(), "ready");
    ASSERT_EQ(a.ask("name Anna"), "ok");
    ASSERT_EQ(a.ask("tick pref_au 1"), "ok");       // A asks before each entry from now on
    ASSERT_EQ(b.ask("choose pref_wf 5"), "ok");     // B takes lilac and yellow dice
    ASSERT_EQ(b.ask("name Bert"), "ok");
    const int ta = total_of(a.ask("game 1"));
    const int tb = total_of(b.ask("game 2"));
    ASSERT_GT(ta, old.points[0]);
    ASSERT_GT(tb, old.points[0]);
    EXPECT_EQ(a.ask("quit"), "bye");
    EXPECT_EQ(a.finish(), 0);
    EXPECT_EQ(b.ask("quit"), "bye");
    EXPECT_EQ(b.finish(), 0);

    const HsList l = top_ten();
    // Anna's entry was saved first: at an equal total it keeps the better place.
    const bool anna_first = ta >= tb;
    EXPECT_EQ(l.points[0], anna_first ? ta : tb);
    EXPECT_EQ(l.names[0], anna_first ? "Anna" : "Bert");
    EXPECT_EQ(l.points[1], anna_first ? tb : ta);
    EXPECT_EQ(l.names[1], anna_first ? "Bert" : "Anna");
    for (int i = 2; i < HS_PLACES; ++i) {
        EXPECT_EQ(l.points[i], old.points[i - 2]) << i;
        EXPECT_EQ(l.names[i], old.names[i - 2]) << i;
    }
    const std::vector<std::uint8_t> cnf = read_file(SETTINGS_FILE);
    ASSERT_GE(cnf.size(), 8u);
    EXPECT_EQ(cnf[7] & 0x01, 0x01) << "A's question before each entry";
    EXPECT_EQ(cnf[4], 5) << "B's dice colours";
    EXPECT_EQ(std::string(cnf.begin() + 8, cnf.end()), "Bert") << "the name both changed is the last one saved";
    EXPECT_FALSE(has_file(std::string(HIGHSCORE_FILE) + ".lock"));
}

// A copy started while another is in the middle of saving its top ten (its
// disk holds the sync) keeps its hands off the other's temporary: the save
// ends with the file in place.
TEST_F(TwoCopies, StartDuringASaveKeepsItsTemporary) {
    write_file(SETTINGS_FILE, ALONE);
    const std::string release = folder + "-release";
    std::filesystem::remove(release);
    Copy a(folder, {"LD_PRELOAD=" MORVADEL_FAULT_SHIM, "MORVADEL_FAULT=hold",
                    "MORVADEL_FAULT_PATH=" + path(HIGHSCORE_FILE), "MORVADEL_FAULT_RELEASE=" + release});
    ASSERT_EQ(a.line(), "ready");
    const int ta = total_of(a.ask("game 3"));
    a.send("quit");
    const std::string temp = std::string(HIGHSCORE_FILE) + "." + std::to_string(a.pid()) + ".morvadel-tmp";
    const auto end = Clock::now() + DEADLINE;
    while (!has_file(temp) && Clock::now() < end) {
        pollfd none{-1, 0, 0};
        poll(&none, 0, 10);
    }
    ASSERT_TRUE(has_file(temp)) << "A never began its save";
    {
        Copy b(folder);
        ASSERT_EQ(b.line(), "ready");
        EXPECT_TRUE(has_file(temp)) << "B's start removed A's temporary";
        EXPECT_EQ(b.ask("quit"), "bye");
        EXPECT_EQ(b.finish(), 0);
    }
    write_file("../" + std::filesystem::path(release).filename().string(), {});
    EXPECT_EQ(a.line(), "bye");
    EXPECT_EQ(a.finish(), 0);
    std::filesystem::remove(release);
    const HsList l = top_ten();
    EXPECT_EQ(l.points[0], ta);
    EXPECT_FALSE(has_file(temp));
}
