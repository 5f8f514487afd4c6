#include "x_server.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace display_tests {

bool XServer::Start() {
    int display = 600 + static_cast<int>(getpid() % 500);
    name_ = ":" + std::to_string(display);
    const char* argv[] = {"Xvfb",        name_.c_str(), "-screen", "0",
                          "1024x768x24", "-nolisten",   "tcp",     nullptr};
    // The server keeps none of the test's output streams: were it left behind, the test
    // runner would wait for them to close.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd ? O_WRONLY : O_RDONLY, 0);
    const int spawned =
        posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    // A window of the program under test may go between two requests about it; the
    // default handler would end the test process for that error.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    for (int i = 0; i < 100; ++i) {
        if (std::filesystem::exists(socket)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

XServer::~XServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

ShownHost StartHost(const XServer& server, const std::filesystem::path& root,
                    const std::vector<std::string>& args) {
    ShownHost shown;
    int out[2];
    // Close-on-exec: only the host gets the write end (as its output), never the
    // programs it starts, so the output ends when the host does.
    if (pipe2(out, O_CLOEXEC) != 0) return shown;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> env{"DISPLAY=" + server.name(), "PPDUI_ROOT=" + root.string(),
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
    std::vector<std::string> words = args;
    std::vector<char*> argv{host.data()};
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    if (posix_spawn(&shown.pid, host.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        shown.pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    shown.out = out[0];
    return shown;
}

nlohmann::json ShownHost::FirstDump() {
    std::string text;
    char buf[4096];
    while (text.find("\n}\n") == std::string::npos) {
        ssize_t n = read(out, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    return nlohmann::json::parse(text.substr(0, text.find("\n}\n") + 2), nullptr, false);
}

int ShownHost::Finish() {
    char buf[4096];
    while (read(out, buf, sizeof buf) > 0) {
    }
    close(out);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

bool WaitForWindow(Display* display) {
    for (int i = 0; i < 300; ++i) {
        Window rootWindow, parent, *children = nullptr;
        unsigned count = 0;
        bool mapped = false;
        if (XQueryTree(display, DefaultRootWindow(display), &rootWindow, &parent, &children,
                       &count)) {
            for (unsigned k = 0; k < count; ++k) {
                XWindowAttributes a;
                if (XGetWindowAttributes(display, children[k], &a) && a.map_state == IsViewable)
                    mapped = true;
            }
            if (children) XFree(children);
        }
        if (mapped) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // its first picture
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool GrabShownWindow(Display* display, ppdui::Image& image) {
    Window rootWindow, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &rootWindow, &parent, &children, &count))
        return false;
    bool grabbed = false;
    for (unsigned k = 0; k < count && !grabbed; ++k) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(display, children[k], &a) || a.map_state != IsViewable) continue;
        XImage* shot = XGetImage(display, children[k], 0, 0, static_cast<unsigned>(a.width),
                                 static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
        if (!shot) continue;
        image.width = a.width;
        image.height = a.height;
        image.pixels.resize(static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height));
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                             static_cast<std::size_t>(x)] =
                    static_cast<std::uint32_t>(XGetPixel(shot, x, y) & 0xFFFFFF);
        XDestroyImage(shot);
        grabbed = true;
    }
    if (children) XFree(children);
    return grabbed;
}

void ClickAt(Display* display, int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
}

}  // namespace display_tests
