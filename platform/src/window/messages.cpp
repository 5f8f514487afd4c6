// Messages: the queue of each thread, send and post, retrieval and dispatch, timers
// and the machine clock with its virtual mode.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <unordered_map>

#include "internal/last_error.h"
#include "internal/window_hooks.h"
#include "platform/error.h"
#include "platform/process.h"
#include "platform/ui_driver.h"
#include "window/window_state.h"

namespace platform::window {
namespace {

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT period;
    std::uint64_t due;
    TIMERPROC proc;
    bool queued;
};

// The part of a thread's queue that other threads may post into.
struct SharedQueue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<MSG> posted;
};

struct ThreadState {
    std::shared_ptr<SharedQueue> queue = std::make_shared<SharedQueue>();
    std::vector<Timer> timers;
    UINT_PTR nextTimerId = 1;
    bool quit = false;
    int quitCode = 0;
    LONG lastTime = 0;
    DWORD lastPos = 0;
    ppdui::ui::IdleHandler idle;
    DWORD threadId = 0;
    bool mouseMoveDue = false;
};

std::mutex queuesMutex;
std::unordered_map<DWORD, std::weak_ptr<SharedQueue>> queues;
std::unordered_map<std::thread::id, DWORD> threadIds;
std::atomic<DWORD> nextThreadId{1};

ThreadState& Self() {
    thread_local ThreadState state;
    if (!state.threadId) {
        state.threadId = nextThreadId++;
        std::lock_guard lock(queuesMutex);
        queues[state.threadId] = state.queue;
        threadIds[std::this_thread::get_id()] = state.threadId;
    }
    return state;
}

std::atomic<bool> virtualMode{false};
std::atomic<std::uint64_t> virtualNow{0};

std::uint64_t RealNow() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return static_cast<std::uint64_t>(
               duration_cast<milliseconds>(steady_clock::now() - start).count()) +
           1000;
}

bool Matches(const MSG& m, HWND hwnd, UINT lo, UINT hi) {
    if (hwnd && m.hwnd != hwnd) return false;
    if (lo == 0 && hi == 0) return true;
    return m.message >= lo && m.message <= hi;
}

std::shared_ptr<SharedQueue> QueueOf(HWND hwnd) {
    std::thread::id owner;
    {
        std::lock_guard lock(Lock());
        Window* w = Find(hwnd);
        if (!w) return nullptr;
        owner = w->thread;
    }
    if (owner == std::this_thread::get_id()) return Self().queue;
    // Windows of other threads: find that thread's queue by its registered state.
    std::lock_guard lock(queuesMutex);
    auto it = threadIds.find(owner);
    if (it == threadIds.end()) return nullptr;
    auto q = queues.find(it->second);
    return q == queues.end() ? nullptr : q->second.lock();
}

void Stamp(MSG& m) {
    m.time = static_cast<DWORD>(Now());
    POINT p{};
    GetCursorPos(&p);
    m.pt = p;
}

// Takes the next posted message that matches.
bool TakePosted(MSG* out, HWND hwnd, UINT lo, UINT hi, bool remove) {
    ThreadState& s = Self();
    std::lock_guard lock(s.queue->mutex);
    auto& q = s.queue->posted;
    for (auto it = q.begin(); it != q.end(); ++it) {
        if (!Matches(*it, hwnd, lo, hi)) continue;
        *out = *it;
        if (remove) q.erase(it);
        return true;
    }
    return false;
}

// The first window of this thread waiting for its paint, in the order a full repaint
// paints: a parent before its children, the lower of two siblings first.
bool TakePaint(MSG* out, HWND hwnd, UINT lo, UINT hi) {
    if (!(lo == 0 && hi == 0) && !(WM_PAINT >= lo && WM_PAINT <= hi)) return false;
    std::lock_guard lock(Lock());
    const std::vector<HWND> tops = TopLevel();
    for (auto top = tops.rbegin(); top != tops.rend(); ++top) {
        for (HWND h : PaintOrder(*top)) {
            if (hwnd && h != hwnd) continue;
            Window* w = Find(h);
            if (!w || !w->updatePending || w->thread != std::this_thread::get_id()) continue;
            *out = MSG{h, WM_PAINT, 0, 0, 0, {}};
            Stamp(*out);
            return true;
        }
    }
    return false;
}

bool TakeTimer(MSG* out, HWND hwnd, UINT lo, UINT hi, bool remove) {
    if (!(lo == 0 && hi == 0) && !(WM_TIMER >= lo && WM_TIMER <= hi)) return false;
    ThreadState& s = Self();
    std::uint64_t now = Now();
    Timer* best = nullptr;
    for (Timer& t : s.timers) {
        if (hwnd && t.hwnd != hwnd) continue;
        if (t.due <= now && (!best || t.due < best->due)) best = &t;
    }
    if (!best) return false;
    *out = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), 0, {}};
    Stamp(*out);
    if (remove) best->due = now + best->period;
    return true;
}

bool Take(MSG* out, HWND hwnd, UINT lo, UINT hi, bool remove) {
    ThreadState& s = Self();
    if (TakePosted(out, hwnd, lo, hi, remove)) return true;
    if (s.mouseMoveDue) {
        s.mouseMoveDue = false;
        POINT at{};
        GetCursorPos(&at);
        ppdui::ui::MouseMove(at);
        if (TakePosted(out, hwnd, lo, hi, remove)) return true;
    }
    if (s.quit && !hwnd) {
        *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, 0, {}};
        Stamp(*out);
        if (remove) s.quit = false;
        return true;
    }
    if (TakePaint(out, hwnd, lo, hi)) return true;
    return TakeTimer(out, hwnd, lo, hi, remove);
}

std::uint64_t NextTimerDue() {
    std::uint64_t next = UINT64_MAX;
    for (const Timer& t : Self().timers)
        next = std::min(next, t.due);
    return next;
}

// Waits until something may have arrived for this thread.
void Wait() {
    // The queue is empty: a program that started this one may stop waiting for it.
    ppdui::SignalInputIdle();
    ThreadState& s = Self();
    if (s.idle && s.idle()) return;
    std::uint64_t due = NextTimerDue();
    unsigned timeout = 50;
    if (!virtualMode && due != UINT64_MAX) {
        std::uint64_t now = Now();
        timeout = due <= now ? 0 : static_cast<unsigned>(std::min<std::uint64_t>(due - now, 50));
    }
    if (Hooks().waitForInput) {
        Hooks().waitForInput(timeout);
        return;
    }
    std::unique_lock lock(s.queue->mutex);
    if (!s.queue->posted.empty()) return;
    s.queue->wake.wait_for(lock, std::chrono::milliseconds(timeout));
}

}  // namespace

std::uint64_t Now() {
    return virtualMode ? virtualNow.load() : RealNow();
}

void PostInput(const MSG& msg) {
    MSG m = msg;
    Stamp(m);
    ThreadState& s = Self();
    std::lock_guard lock(s.queue->mutex);
    s.queue->posted.push_back(m);
}

void NoteMouseMoveDue() {
    Self().mouseMoveDue = true;
}

void PostInputFront(const MSG& msg) {
    ThreadState& s = Self();
    std::lock_guard lock(s.queue->mutex);
    s.queue->posted.push_front(msg);
}

void ForgetTimers(HWND hwnd) {
    auto& t = Self().timers;
    t.erase(std::remove_if(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == hwnd; }),
            t.end());
}

void ForgetWindow(HWND hwnd) {
    ForgetTimers(hwnd);
    ForgetInput(hwnd);
}

// Registers this thread so that other threads can post to its windows.
void RegisterThread() {
    Self();
}

}  // namespace platform::window

using namespace platform::window;

extern "C" {

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return Send(hwnd, msg, wParam, lParam);
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    RegisterThread();
    if (!hwnd) return PostThreadMessageW(Self().threadId, msg, wParam, lParam);
    auto q = QueueOf(hwnd);
    if (!q) {
        return platform::FailWith(ERROR_INVALID_WINDOW_HANDLE);
    }
    MSG m{hwnd, msg, wParam, lParam, 0, {}};
    Stamp(m);
    {
        std::lock_guard lock(q->mutex);
        q->posted.push_back(m);
    }
    q->wake.notify_all();
    return TRUE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<SharedQueue> q;
    {
        std::lock_guard lock(queuesMutex);
        auto it = queues.find(threadId);
        if (it != queues.end()) q = it->second.lock();
    }
    if (!q) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    MSG m{nullptr, msg, wParam, lParam, 0, {}};
    Stamp(m);
    {
        std::lock_guard lock(q->mutex);
        q->posted.push_back(m);
    }
    q->wake.notify_all();
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    Self().quit = true;
    Self().quitCode = exitCode;
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
    RegisterThread();
    MSG m{};
    if (!Take(&m, hwnd, filterMin, filterMax, remove & PM_REMOVE)) return FALSE;
    if (remove & PM_REMOVE) NoteRetrieved(m);
    Self().lastTime = static_cast<LONG>(m.time);
    Self().lastPos = MAKELONG(static_cast<WORD>(m.pt.x), static_cast<WORD>(m.pt.y));
    if (msg) *msg = m;
    return TRUE;
}

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    RegisterThread();
    if (!msg) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, -1);
    }
    if (hwnd && !Find(hwnd)) {
        return platform::FailWith(ERROR_INVALID_WINDOW_HANDLE, -1);
    }
    while (!PeekMessageW(msg, hwnd, filterMin, filterMax, PM_REMOVE))
        Wait();
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WaitMessage() {
    MSG m;
    while (!PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE))
        Wait();
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(Now()));
        return 0;
    }
    if (!msg->hwnd) return 0;
    if (!Find(msg->hwnd)) {
        return platform::FailWith(ERROR_INVALID_WINDOW_HANDLE, 0);
    }
    LRESULT r = Send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    if (msg->message == WM_PAINT) {
        // A procedure that does not paint must not get the same message forever.
        std::lock_guard lock(Lock());
        if (Window* w = Find(msg->hwnd); w && w->updatePending && !w->proc)
            w->updatePending = false;
    }
    return r;
}

LONG GetMessageTime() {
    return Self().lastTime;
}

DWORD GetMessagePos() {
    return Self().lastPos;
}

BOOL InSendMessage() {
    return FALSE;
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    RegisterThread();
    if (hwnd && !Check(hwnd)) return 0;
    elapse = std::max<UINT>(elapse, 10);
    ThreadState& s = Self();
    std::uint64_t due = Now() + elapse;
    if (hwnd) {
        for (Timer& t : s.timers)
            if (t.hwnd == hwnd && t.id == id) {
                t.period = elapse;
                t.due = due;
                t.proc = proc;
                return id ? id : 1;
            }
        s.timers.push_back(Timer{hwnd, id, elapse, due, proc, false});
        return id ? id : 1;
    }
    for (Timer& t : s.timers)
        if (!t.hwnd && t.id == id && id) {
            t.period = elapse;
            t.due = due;
            t.proc = proc;
            return id;
        }
    UINT_PTR newId = s.nextTimerId++;
    s.timers.push_back(Timer{nullptr, newId, elapse, due, proc, false});
    return newId;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    ThreadState& s = Self();
    auto it = std::find_if(s.timers.begin(), s.timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == s.timers.end()) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    s.timers.erase(it);
    // A WM_TIMER already in the queue is not delivered after the timer is killed.
    std::lock_guard lock(s.queue->mutex);
    auto& q = s.queue->posted;
    q.erase(std::remove_if(q.begin(), q.end(),
                           [&](const MSG& m) {
                               return m.message == WM_TIMER && m.hwnd == hwnd && m.wParam == id;
                           }),
            q.end());
    return TRUE;
}

}  // extern "C"

namespace ppdui::ui {

void UseVirtualClock(bool on) {
    if (on && !virtualMode) virtualNow = RealNow();
    virtualMode = on;
}

bool VirtualClock() {
    return virtualMode;
}

std::uint64_t ClockNow() {
    return Now();
}

void SetIdleHandler(IdleHandler handler) {
    Self().idle = std::move(handler);
}

void AdvanceClock(unsigned ms) {
    if (!virtualMode) UseVirtualClock(true);
    std::uint64_t target = virtualNow + ms;
    PumpMessages();
    for (;;) {
        std::uint64_t due = NextTimerDue();
        if (due > target) break;
        if (due > virtualNow) virtualNow = due;
        PumpMessages();
    }
    virtualNow = target;
    PumpMessages();
}

}  // namespace ppdui::ui
