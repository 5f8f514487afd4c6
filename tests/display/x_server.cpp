#include "x_server.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/display.h"
#include "temp_folder.h"
#include "wait_until.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define PPDUI_LSAN 1
#endif
#endif

extern char** environ;

namespace display_tests {

namespace {

constexpr char kSocketFolder[] = "/tmp/.X11-unix";

// The folder of the servers' sockets, made before the first server starts: a server
// that finds it missing makes it itself, and two doing so at once fail for the one
// that loses. Made sticky and writable by all as every X server expects; another
// process making it at the same moment is no error.
bool MakeSocketFolder(std::string* why) {
    if (mkdir(kSocketFolder, 01777) == 0) {
        // mkdir's mode passed through the umask.
        if (chmod(kSocketFolder, 01777) != 0) {
            *why = std::string("cannot set the mode of ") + kSocketFolder + ": " +
                   std::strerror(errno);
            return false;
        }
        return true;
    }
    const int error = errno;
    struct stat st {};
    if (error == EEXIST && lstat(kSocketFolder, &st) == 0 && S_ISDIR(st.st_mode)) return true;
    *why = std::string("cannot make ") + kSocketFolder + ": " +
           std::strerror(error == EEXIST ? ENOTDIR : error);
    return false;
}

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Descriptor 3 of the server: where it writes the display number it found free.
constexpr int kDisplayFd = 3;

}  // namespace

bool ShowOn(const XServer& server, std::string* error) {
    setenv("DISPLAY", server.name().c_str(), 1);
#ifdef PPDUI_LSAN
    __lsan_disable();
#endif
    const bool started = ppdui::display::StartShowing(error);
#ifdef PPDUI_LSAN
    __lsan_enable();
#endif
    return started;
}

bool XServer::Start() {
    output_.clear();
    std::string why;
    if (!MakeSocketFolder(&why)) {
        output_ = "Xvfb not started: " + why;
        return false;
    }
    folder_ = testing_support::MakeTempFolder("ppdui-xvfb-");
    if (folder_.empty()) {
        output_ = "Xvfb not started: no folder for its log: " + std::string(std::strerror(errno));
        return false;
    }
    const std::string log = (folder_ / "xvfb.log").string();

    int number[2];
    if (pipe2(number, O_CLOEXEC) != 0) {
        output_ = "Xvfb not started: no pipe: " + std::string(std::strerror(errno));
        return false;
    }
    // Kept clear of the descriptor the server is given, so that dup2 below makes a
    // copy without close-on-exec.
    const int writeEnd = fcntl(number[1], F_DUPFD_CLOEXEC, 10);
    close(number[1]);
    const std::string fd = std::to_string(kDisplayFd);
    // -br: a black root, so that a window shows something only once it is drawn.
    const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(),  "-screen", "0",
                          "1024x768x24", "-br",        "-nolisten", "tcp",     nullptr};
    // The server keeps none of the test's output streams: were it left behind, the test
    // runner would wait for them to close. What it prints goes to its log.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_adddup2(&actions, writeEnd, kDisplayFd);
    const int spawned =
        posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(writeEnd);
    if (spawned != 0) {
        pid_ = 0;
        close(number[0]);
        output_ = "Xvfb not started: " + std::string(std::strerror(spawned));
        return false;
    }
    // A window of the program under test may go between two requests about it; the
    // default handler would end the test process for that error.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });

    // The server writes the number once it accepts connections, and closes the pipe
    // when it ends.
    std::string text;
    const auto end = std::chrono::steady_clock::now() + testing_support::kPatience;
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            why = "no display number within " +
                  std::to_string(testing_support::kPatience.count() / 1000) + " s";
            break;
        }
        pollfd p{number[0], POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        char buf[64];
        const ssize_t n = read(number[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = "it ended before it accepted connections";
            break;
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
    close(number[0]);
    if (text.find('\n') != std::string::npos &&
        text.find_first_not_of("0123456789\n") == std::string::npos && text[0] != '\n') {
        name_ = ":" + text.substr(0, text.find('\n'));
        return true;
    }
    if (why.empty()) why = "it reported no display number but '" + text + "'";
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    if (WIFEXITED(status)) why += " (exit code " + std::to_string(WEXITSTATUS(status)) + ")";
    if (WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL)
        why += " (signal " + std::to_string(WTERMSIG(status)) + ")";
    output_ = "Xvfb did not come up: " + why + "; its output:\n" + ReadWhole(log);
    return false;
}

namespace {

// The window a window manager names on `window` as its check window, or 0.
Window CheckWindowOn(Display* display, Window window) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data)
        named = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return named;
}

}  // namespace

bool XServer::StartWindowManager() {
    if (pid_ <= 0) {
        output_ = "no X server to manage";
        return false;
    }
    // Its home, settings and cache in the server's folder: nothing of the user's is
    // read or written.
    const std::string home = folder_.string();
    std::vector<std::string> env{
        "DISPLAY=" + name_, "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config",
        "XDG_CACHE_HOME=" + home + "/cache", "XDG_DATA_HOME=" + home + "/data"};
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("DISPLAY=", 0) && v.rfind("HOME=", 0) && v.rfind("XDG_", 0)) env.push_back(v);
    }
    std::vector<char*> envp;
    for (auto& v : env)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    const std::string log = (folder_ / "window-manager.log").string();
    const char* argv[] = {"openbox", "--sm-disable", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int spawned = posix_spawnp(&managerPid_, "openbox", &actions, nullptr,
                                     const_cast<char**>(argv), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        managerPid_ = 0;
        output_ = "openbox not started: " + std::string(std::strerror(spawned));
        return false;
    }
    // Managing once the root names a check window that names itself.
    Display* display = XOpenDisplay(name_.c_str());
    if (!display) {
        output_ = "cannot open " + name_ + " to wait for the window manager";
        return false;
    }
    bool ended = false;
    const bool managing = testing_support::WaitUntil([&] {
        int status = 0;
        if (waitpid(managerPid_, &status, WNOHANG) == managerPid_) {
            ended = true;
            managerPid_ = 0;
            return true;
        }
        const Window check = CheckWindowOn(display, DefaultRootWindow(display));
        return check && CheckWindowOn(display, check) == check;
    });
    XCloseDisplay(display);
    if (managing && !ended) return true;
    output_ = std::string("openbox ") + (ended ? "ended" : "did not manage the screen in time") +
              "; its output:\n" + ReadWhole(log);
    return false;
}

XServer::~XServer() {
    if (managerPid_ > 0) {
        kill(managerPid_, SIGTERM);
        waitpid(managerPid_, nullptr, 0);
    }
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (!folder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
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

nlohmann::json ShownHost::NextDump() {
    char buf[4096];
    while (read_.find("\n}\n") == std::string::npos) {
        ssize_t n = read(out, buf, sizeof buf);
        if (n <= 0) break;
        read_.append(buf, static_cast<std::size_t>(n));
    }
    const std::size_t end = read_.find("\n}\n");
    if (end == std::string::npos) return nlohmann::json::parse(read_, nullptr, false);
    auto dump = nlohmann::json::parse(read_.substr(0, end + 2), nullptr, false);
    read_.erase(0, end + 3);
    return dump;
}

int ShownHost::Finish() {
    // The output until the host closes it, within the tests' patience: a host that
    // does not end by then is killed, and the step that should have ended it fails.
    char buf[4096];
    const auto end = std::chrono::steady_clock::now() + testing_support::kPatience;
    bool killed = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd p{out, POLLIN, 0};
        const int ready = left.count() > 0 ? poll(&p, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            kill(pid, SIGKILL);
            killed = true;
            break;
        }
        const ssize_t n = read(out, buf, sizeof buf);
        if (n <= 0) break;
        read_.append(buf, static_cast<std::size_t>(n));
    }
    close(out);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || killed || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

namespace {

// Whether a top-level window is viewable, and whether one shows anything but the
// black of the root.
struct Shown {
    bool mapped = false, drawn = false;
};

Shown LookAtWindows(Display* display) {
    Shown shown;
    Window rootWindow, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &rootWindow, &parent, &children, &count))
        return shown;
    for (unsigned k = 0; k < count && !shown.drawn; ++k) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(display, children[k], &a) || a.map_state != IsViewable) continue;
        shown.mapped = true;
        XImage* shot = XGetImage(display, children[k], 0, 0, static_cast<unsigned>(a.width),
                                 static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
        if (!shot) continue;
        for (int y = 0; y < a.height && !shown.drawn; ++y)
            for (int x = 0; x < a.width && !shown.drawn; ++x)
                shown.drawn = (XGetPixel(shot, x, y) & 0xFFFFFF) != 0;
        XDestroyImage(shot);
    }
    if (children) XFree(children);
    return shown;
}

}  // namespace

bool WindowShown(Display* display) {
    return LookAtWindows(display).drawn;
}

bool WaitForWindow(Display* display) {
    return testing_support::WaitUntil([&] { return WindowShown(display); });
}

bool WaitForNoWindow(Display* display) {
    return testing_support::WaitUntil([&] { return !LookAtWindows(display).mapped; });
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

bool GrabScreen(Display* display, const RECT& r, ppdui::Image& image) {
    XImage* shot = XGetImage(display, DefaultRootWindow(display), r.left, r.top,
                             static_cast<unsigned>(r.right - r.left),
                             static_cast<unsigned>(r.bottom - r.top), AllPlanes, ZPixmap);
    if (!shot) return false;
    image.width = shot->width;
    image.height = shot->height;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels[static_cast<std::size_t>(y) * image.width + x] =
                static_cast<std::uint32_t>(XGetPixel(shot, x, y) & 0xFFFFFF);
    XDestroyImage(shot);
    return true;
}

int DifferingPixels(const ppdui::Image& a, const ppdui::Image& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        n += a.pixels[i] != b.pixels[i];
    return n;
}

bool PlaceOf(Display* display, Window window, RECT* placed) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable) return false;
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    *placed = RECT{x, y, x + a.width, y + a.height};
    return true;
}

Window FindWindowNamed(Display* display, Window under, const std::string& title) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned k = 0; k < count && !found; ++k) {
        char* name = nullptr;
        if (XFetchName(display, children[k], &name) && name) {
            if (title == name) found = children[k];
            XFree(name);
        }
        if (!found) found = FindWindowNamed(display, children[k], title);
    }
    if (children) XFree(children);
    return found;
}

Window WaitForWindowNamed(Display* display, const std::string& title, RECT* placed) {
    if (!WaitForWindow(display)) return 0;
    Window found = 0;
    RECT place{};
    const bool shown = testing_support::WaitUntil([&] {
        found = FindWindowNamed(display, DefaultRootWindow(display), title);
        return found && PlaceOf(display, found, &place);
    });
    if (!shown) return 0;
    if (placed) *placed = place;
    return found;
}

void MovePointer(Display* display, int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XFlush(display);
}

void PressButton(Display* display, bool down, unsigned button) {
    XTestFakeButtonEvent(display, button, down ? True : False, CurrentTime);
    XFlush(display);
}

void TypeKey(Display* display, KeySym key) {
    const KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

void ClickAt(Display* display, int x, int y) {
    MovePointer(display, x, y);
    PressButton(display, true);
    PressButton(display, false);
}

}  // namespace display_tests
