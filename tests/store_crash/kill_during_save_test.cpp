// A writer that saves in a loop is killed at random moments; every reopen must succeed and
// hold exactly the last state the writer saved (or the one it was saving when it died: a
// commit is all or nothing).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/engine/log.h"
#include "platform/store/store.h"

namespace fs = std::filesystem;

namespace {

// One saved state: three keys that must always agree.
void WriteState(ko::Store& store, int i) {
    store.SetInt("n", i);
    store.SetInt("twice", i * 2);
    store.SetString("label", "state-" + std::to_string(i));
}

// Child: from `start` on, announce the state, save it, report it saved.
[[noreturn]] void Writer(const fs::path& dir, int start, int fd) {
    ko::Store store = ko::Store::Open(dir);
    for (int i = start;; ++i) {
        WriteState(store, i);
        int before = -(i + 1);  // "about to save i"
        if (write(fd, &before, sizeof before) != sizeof before) _exit(3);
        if (!store.Save()) _exit(4);
        if (write(fd, &i, sizeof i) != sizeof i) _exit(3);
    }
}

TEST(StoreCrashTest, KilledWriterLeavesTheLastSavedStateTwoHundredTimes) {
    ko::Debug::SetSink([](std::string_view) {});
    fs::path dir = fs::temp_directory_path() / ("knockout-crash-" + std::to_string(getpid()));
    fs::remove_all(dir);
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> waitMicros(0, 15000);
    int expectedNext = 1;

    for (int round = 0; round < 200; ++round) {
        int pipeFd[2];
        ASSERT_EQ(pipe(pipeFd), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFd[0]);
            Writer(dir, expectedNext, pipeFd[1]);
        }
        close(pipeFd[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(waitMicros(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself, status " << status;

        int lastSaved = expectedNext - 1, saving = -1, v;
        while (read(pipeFd[0], &v, sizeof v) == sizeof v) {
            if (v < 0) {
                saving = -v - 1;
            } else {
                lastSaved = v;
                saving = -1;
            }
        }
        close(pipeFd[0]);

        ko::Store store = ko::Store::Open(dir);
        ASSERT_FALSE(store.File().empty()) << "round " << round << ": the file could not be reopened";
        int n = store.GetInt("n", 0);
        EXPECT_TRUE(n == lastSaved || (saving >= 0 && n == saving))
            << "round " << round << ": holds " << n << ", last saved " << lastSaved << ", saving " << saving;
        // All three keys come from the same commit, or none exists yet.
        bool any = store.HasKey("n");
        EXPECT_EQ(store.HasKey("twice"), any) << "round " << round << ": a torn commit";
        EXPECT_EQ(store.HasKey("label"), any) << "round " << round << ": a torn commit";
        if (any) {
            EXPECT_EQ(store.GetInt("twice", -1), n * 2) << "round " << round << ": a torn commit";
            EXPECT_EQ(store.GetString("label"), "state-" + std::to_string(n)) << "round " << round;
        }
        expectedNext = n + 1;
        if (HasFailure()) break;
    }
    // Nothing was set aside as damaged.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    ko::Debug::SetSink(nullptr);
    fs::remove_all(dir);
}

}  // namespace
