// ppdui ui show: the host's sample dialog in a real window on an X server of the
// test's own; the test clicks the "Collate" check box with the X server's pointer
// and the script, still running in the shown dialog, finds it checked.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "temp_root.h"
#include "wait_until.h"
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

// Waits for the process to end; its status, or nothing after a generous deadline.
std::optional<int> WaitEnded(pid_t pid) {
    std::optional<int> ended;
    testing_support::WaitUntil([&] {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) ended = status;
        return ended.has_value();
    });
    return ended;
}

TEST_F(UiShow, WithoutADisplayItFailsAtOnce) {
    for (const char* display : {"", ":987"}) {
        int out = -1;
        const pid_t pid = SpawnHost(display, {"ui", "show"}, &out);
        const auto status = WaitEnded(pid);
        if (!status) kill(pid, SIGKILL);
        ASSERT_TRUE(status.has_value()) << "still running without a display " << display;
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << display;
        close(out);
    }
}

TEST_F(UiShow, EndsOnTerminationSignals) {
    XServer server;
    ASSERT_TRUE(server.Start()) << server.output();
    Display* display = XOpenDisplay(server.name().c_str());
    ASSERT_NE(display, nullptr);
    for (int signal : {SIGTERM, SIGINT}) {
        const pid_t pid = SpawnHost(server.name(), {"ui", "show"}, nullptr);
        ASSERT_TRUE(display_tests::WaitForWindow(display));
        kill(pid, signal);
        const auto status = WaitEnded(pid);
        if (!status) kill(pid, SIGKILL);
        ASSERT_TRUE(status.has_value()) << "signal " << signal << " was ignored";
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal);
        // The next round waits for a window of its own.
        ASSERT_TRUE(display_tests::WaitForNoWindow(display)) << "the window stayed";
    }
    XCloseDisplay(display);
}

TEST_F(UiShow, CheckBoxClickedOnTheDisplayIsChecked) {
    XServer server;
    ASSERT_TRUE(server.Start()) << server.output();
    auto script = root() / "show.ui";
    // The script's wait for the check is as long as the test's own waits.
    std::ofstream(script) << "dump\nuntil " << testing_support::kPatience.count()
                          << " 111 checked 1\nkey escape\n";
    auto host = display_tests::StartHost(server, root(), {"ui", "show", script.string(), "--json"});
    ASSERT_NE(host.pid, 0);

    // The dump comes first: where the dialog and its check box are on the screen.
    const auto dump = host.FirstDump();
    ASSERT_FALSE(dump.is_discarded());
    int x = -1, y = -1;
    for (const auto& c : dump["controls"]) {
        if (c["id"] == 111) {
            EXPECT_EQ(c["checked"], 0) << "the box starts unchecked";
            x = dump["origin"][0].get<int>() + c["rect"][0].get<int>() + 6;
            y = dump["origin"][1].get<int>() +
                (c["rect"][1].get<int>() + c["rect"][3].get<int>()) / 2;
        }
    }
    ASSERT_GE(x, 0) << dump.dump();

    // Once the dialog's real window is up, click the box with the X server's pointer.
    Display* display = XOpenDisplay(server.name().c_str());
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display_tests::WaitForWindow(display)) << "the dialog never showed on the display";
    display_tests::ClickAt(display, x, y);

    // The script finds the box checked, then Escape closes the dialog and the program.
    const int code = host.Finish();
    XCloseDisplay(display);
    EXPECT_EQ(code, 0) << "the script's expect failed, or the program did not end; clicked at " << x
                       << "," << y;
}

}  // namespace
