// ppdui ui show: the host's sample dialog in a real window on an X server of the
// test's own; the test clicks the "Collate" check box with the X server's pointer
// and the script, still running in the shown dialog, finds it checked.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "temp_root.h"
#include "x_server.h"

extern char** environ;

namespace {

using display_tests::XServer;

class UiShow : public testing_support::TempRootTest {
  protected:
    // Starts the host on `display` with its standard output on `outFd` (when given).
    pid_t SpawnHost(const std::string& display, const std::vector<std::string>& words, int* outFd) {
        int out[2] = {-1, -1};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (outFd) {
            EXPECT_EQ(pipe(out), 0);
            posix_spawn_file_actions_adddup2(&actions, out[1], 1);
            posix_spawn_file_actions_addclose(&actions, out[0]);
        } else {
            // Not the test's own output: a host left behind would hold the runner's pipe.
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        }
        std::vector<std::string> env{"DISPLAY=" + display, "PPDUI_ROOT=" + root().string(),
                                     // The display libraries keep what they allocate at start.
                                     "ASAN_OPTIONS=detect_leaks=0"};
        for (char** e = environ; *e; ++e) {
            std::string v = *e;
            if (v.rfind("DISPLAY=", 0) && v.rfind("PPDUI_ROOT=", 0) && v.rfind("ASAN_OPTIONS=", 0))
                env.push_back(v);
        }
        std::vector<char*> envp;
        for (auto& v : env)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string host = PPDUI_HOST;
        std::vector<std::string> all{host};
        all.insert(all.end(), words.begin(), words.end());
        std::vector<char*> argv;
        for (auto& w : all)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, host.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        if (outFd) {
            close(out[1]);
            *outFd = out[0];
        }
        return pid;
    }
};

// Waits up to `ms` for the process to end; its status, or nothing.
std::optional<int> WaitEnded(pid_t pid, int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

TEST_F(UiShow, WithoutADisplayItFailsAtOnce) {
    for (const char* display : {"", ":987"}) {
        int out = -1;
        const pid_t pid = SpawnHost(display, {"ui", "show"}, &out);
        const auto status = WaitEnded(pid, 10000);
        if (!status) kill(pid, SIGKILL);
        ASSERT_TRUE(status.has_value()) << "still running without a display " << display;
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << display;
        close(out);
    }
}

TEST_F(UiShow, EndsOnTerminationSignals) {
    XServer server;
    if (!server.Start()) GTEST_SKIP() << "Xvfb could not start: no X server to show windows on";
    Display* display = XOpenDisplay(server.name().c_str());
    ASSERT_NE(display, nullptr);
    for (int signal : {SIGTERM, SIGINT}) {
        const pid_t pid = SpawnHost(server.name(), {"ui", "show"}, nullptr);
        ASSERT_TRUE(display_tests::WaitForWindow(display));
        kill(pid, signal);
        const auto status = WaitEnded(pid, 5000);
        if (!status) kill(pid, SIGKILL);
        ASSERT_TRUE(status.has_value()) << "signal " << signal << " was ignored";
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the window goes
    }
    XCloseDisplay(display);
}

TEST_F(UiShow, CheckBoxClickedOnTheDisplayIsChecked) {
    XServer server;
    if (!server.Start()) GTEST_SKIP() << "Xvfb could not start: no X server to show windows on";
    auto script = root() / "show.ui";
    std::ofstream(script) << "dump\nuntil 30000 111 checked 1\nkey escape\n";

    // The host, with the display and its output on a pipe.
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> env{"DISPLAY=" + server.name(), "PPDUI_ROOT=" + root().string(),
                                 // The display libraries keep what they allocate at start.
                                 "ASAN_OPTIONS=detect_leaks=0"};
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("DISPLAY=", 0) && v.rfind("PPDUI_ROOT=", 0) && v.rfind("ASAN_OPTIONS=", 0))
            env.push_back(v);
    }
    std::vector<char*> envp;
    for (auto& v : env)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string host = PPDUI_HOST, scriptPath = script.string();
    std::vector<char*> argv{
        host.data(),       const_cast<char*>("ui"),     const_cast<char*>("show"),
        scriptPath.data(), const_cast<char*>("--json"), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, host.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);

    // The dump comes first: where the dialog and its check box are on the screen.
    std::string text;
    char buf[4096];
    while (text.find("\n}\n") == std::string::npos) {
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    auto dump = nlohmann::json::parse(text.substr(0, text.find("\n}\n") + 2), nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << text;
    int x = -1, y = -1;
    for (const auto& c : dump["controls"]) {
        if (c["id"] == 111) {
            EXPECT_EQ(c["checked"], 0) << "the box starts unchecked";
            x = dump["origin"][0].get<int>() + c["rect"][0].get<int>() + 6;
            y = dump["origin"][1].get<int>() +
                (c["rect"][1].get<int>() + c["rect"][3].get<int>()) / 2;
        }
    }
    ASSERT_GE(x, 0) << text;

    // Once the dialog's real window is up, click the box with the X server's pointer.
    Display* display = XOpenDisplay(server.name().c_str());
    ASSERT_NE(display, nullptr);
    bool mapped = false;
    for (int i = 0; i < 300 && !mapped; ++i) {
        Window rootWindow, parent, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &rootWindow, &parent, &children,
                       &count)) {
            for (unsigned k = 0; k < count; ++k) {
                XWindowAttributes a;
                if (XGetWindowAttributes(display, children[k], &a) && a.map_state == IsViewable)
                    mapped = true;
            }
            if (children) XFree(children);
        }
        if (!mapped) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(mapped) << "the dialog never showed on the display";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // its first picture
    XTestFakeMotionEvent(display, -1, x, y, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);

    // The script finds the box checked, then Escape closes the dialog and the program.
    while (read(out[0], buf, sizeof buf) > 0) {
    }
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    XCloseDisplay(display);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "the script's expect failed, or the program did not end; clicked at " << x << "," << y;
}

}  // namespace
