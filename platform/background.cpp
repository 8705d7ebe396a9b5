// SPDX-License-Identifier: GPL-3.0-or-later
// Work beside the user-interface thread: one worker thread at a time, whose
// end each backend turns into a wake-up of its own event loop (a queued call
// in Qt, a signalled wait in the headless backend); the done function then
// runs on the user-interface thread.  Also the threads that computing work
// may fan out to.
#include <sched.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/backend.h"

namespace pf {
namespace {

struct Background {
    std::thread thread;
    BackgroundWork held;            // started but held back until waited for
    std::function<void()> done;
    std::atomic<bool> stop{false};
    std::atomic<bool> ended{false};
    bool busy = false;
    // The program may end while work runs: ask it to stop, then wait for it.
    ~Background() { background_abandon(); }
};

Background& bg() {
    static Background b;
    return b;
}

void run_on_thread(BackgroundWork work) {
    Background& b = bg();
    auto run = [&b](const BackgroundWork& w) {
        w(b.stop);
        b.ended = true;
        view::background_wake();
    };
    try {
        b.thread = std::thread(run, work);
    } catch (const std::system_error&) {
        run(work);  // no thread to be had: the work still gets done, only later
    }
}

}  // namespace

bool background_start(BackgroundWork work, std::function<void()> done) {
    Background& b = bg();
    if (b.busy) return false;
    b.busy = true;
    b.stop = false;
    b.ended = false;
    b.done = std::move(done);
    if (view::background_hold()) b.held = std::move(work);
    else run_on_thread(std::move(work));
    return true;
}

bool background_busy() { return bg().busy; }
bool background_ended_now() { return bg().ended; }

bool background_deliver() {
    Background& b = bg();
    if (!b.busy || !b.ended) return false;
    if (b.thread.joinable()) b.thread.join();
    b.busy = false;
    // The done function may start the next work, so it is taken out first.
    std::function<void()> done = std::move(b.done);
    b.done = nullptr;
    if (done) done();
    return true;
}

bool background_run_held() {
    Background& b = bg();
    if (!b.busy || !b.held) return false;
    BackgroundWork w = std::move(b.held);
    b.held = nullptr;
    w(b.stop);
    b.ended = true;
    return true;
}

void background_abandon() {
    Background& b = bg();
    b.stop = true;
    if (b.thread.joinable()) b.thread.join();
    b.held = nullptr;
    b.done = nullptr;
    b.busy = false;
    b.ended = false;
    b.stop = false;
}

bool background_wait(int ms) {
    if (!background_busy()) return true;
    changes_flush();
    view::background_wait(ms);
    background_deliver();
    return !background_busy();
}

int background_threads() {
    cpu_set_t set;
    int cores = 0;
    if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
    if (cores <= 0) cores = static_cast<int>(std::thread::hardware_concurrency());
    return cores > 1 ? cores - 1 : 1;
}

void parallel_run(int threads, const std::function<void(int)>& f) {
    std::vector<std::thread> others;
    // The callers share their work out by themselves, so when no more
    // threads can be had, fewer do it all.
    for (int i = 1; i < threads; ++i) {
        try {
            others.emplace_back(f, i);
        } catch (const std::system_error&) {
            break;
        }
    }
    f(0);
    for (std::thread& t : others) t.join();
}

}  // namespace pf
