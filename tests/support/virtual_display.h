#pragma once
// Window tests run themselves again under a virtual X server (xvfb-run with Mesa's software
// rasteriser): the outer run spawns the inner one, which finds `childFlag` set and opens the
// window.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace test_support {

inline bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

// This test executable again, limited to `filter`, under xvfb-run; its exit status, or -1.
inline int RunUnderVirtualDisplay(const std::string& filter, const char* childFlag) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args{
        "xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", self, "--gtest_filter=" + filter};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv(childFlag, "1", 1);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, "xvfb-run", nullptr, nullptr, argv.data(), environ);
    unsetenv(childFlag);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The outer half of a window test. Outside the virtual display it runs the current test again
// under one and reports that run's result (or skips the test where Xvfb is missing), and
// returns true: the test returns at once. Inside it, it returns false and the test goes on.
inline bool RanUnderVirtualDisplay(const char* childFlag) {
    if (std::getenv(childFlag)) return false;
    if (!OnPath("xvfb-run") || !OnPath("Xvfb")) {
        [] { GTEST_SKIP() << "Xvfb is not installed"; }();
        return true;
    }
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    EXPECT_EQ(RunUnderVirtualDisplay(std::string(info->test_suite_name()) + "." + info->name(), childFlag), 0)
        << "the test failed under the virtual display (its output is above)";
    return true;
}

}  // namespace test_support
