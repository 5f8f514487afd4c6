// The test library's header comes before the X headers, whose macro None would
// replace one of its names.
#include "temp_root.h"

#include "tour.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "platform/comdlg.h"
#include "platform/dialog.h"
#include "platform/image.h"
#include "platform/rect.h"
#include "resource_ids.h"
#include "wait_until.h"

namespace display_tests {

namespace {

using Clock = std::chrono::steady_clock;

// A standard list's rows and a standard combo box's field (no list of the tour is
// drawn by its owner).
constexpr int kRowHeight = 13;
constexpr int kFieldHeight = 21;
// Where the wheel turns over a list, in its client area.
constexpr int kWheelAt = 20;
// Where a combo box of the tour is pressed, in the combo box: a drop-down list drops
// wherever its field is pressed; a row of the dropped list below the field.
POINT ComboPoint(const TourStep& step) {
    if (step.kind == TourStep::Drop) return POINT{8, kFieldHeight / 2};
    // ComboRow, and a ComboPick's second press
    return POINT{8, kFieldHeight + 1 + step.row * kRowHeight + kRowHeight / 2};
}

RECT Bounds(const std::vector<RECT>& windows) {
    RECT b = windows.front();
    for (const RECT& r : windows)
        UnionRect(&b, &b, &r);
    return b;
}

// Whether an X window is one of the host's: the display library names its program's
// class after the program.
bool HostWindow(Display* display, Window w) {
    XClassHint hint{};
    if (!XGetClassHint(display, w, &hint)) return false;
    const bool ours = hint.res_class && std::string(hint.res_class) == "ppdui";
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return ours;
}

// The host's viewable windows, as they lie on the screen: children of the root, or
// of a window manager's frames around them (whose own windows are left out).
void FindHostWindows(Display* display, Window under, int depth, std::vector<RECT>& found) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return;
    for (unsigned k = 0; k < count; ++k) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(display, children[k], &a) || a.map_state != IsViewable ||
            a.c_class != InputOutput)
            continue;
        if (HostWindow(display, children[k])) {
            int x = 0, y = 0;
            Window child;
            XTranslateCoordinates(display, children[k], root, 0, 0, &x, &y, &child);
            found.push_back(RECT{x, y, x + a.width, y + a.height});
        } else if (depth > 0) {
            FindHostWindows(display, children[k], depth - 1, found);
        }
    }
    if (children) XFree(children);
}

std::vector<RECT> ShownWindows(Display* display) {
    std::vector<RECT> shown;
    FindHostWindows(display, DefaultRootWindow(display), 1, shown);
    return shown;
}

// What the display shows of its windows, composed as the headless screen picture
// is: the bounds of every shown window. The pixels of the bounds that lie in no
// window are left out of the comparison (the headless picture has the desktop's
// colour there, the X server its root).
struct Shown {
    ppdui::Image image;
    RECT bounds{};
    std::vector<RECT> windows;
};

bool GrabShown(Display* display, Shown& shown) {
    shown.windows = ShownWindows(display);
    if (shown.windows.empty()) return false;
    shown.bounds = Bounds(shown.windows);
    return GrabScreen(display, shown.bounds, shown.image);
}

// The pixels that differ inside the shown windows and outside `skipped` (display
// coordinates); -1 when the sizes differ.
int Differing(const Shown& shown, const ppdui::Image& want, const std::vector<RECT>& skipped) {
    const ppdui::Image& got = shown.image;
    if (got.width != want.width || got.height != want.height) return -1;
    std::vector<char> compared(got.pixels.size(), 0);
    auto mark = [&](const RECT& r, char value) {
        for (int y = std::max(r.top, shown.bounds.top); y < std::min(r.bottom, shown.bounds.bottom);
             ++y)
            for (int x = std::max(r.left, shown.bounds.left);
                 x < std::min(r.right, shown.bounds.right); ++x)
                compared[static_cast<std::size_t>(y - shown.bounds.top) * got.width +
                         (x - shown.bounds.left)] = value;
    };
    for (const RECT& r : shown.windows)
        mark(r, 1);
    for (const RECT& r : skipped)
        mark(r, 0);
    int n = 0;
    for (std::size_t i = 0; i < got.pixels.size(); ++i)
        n += compared[i] && got.pixels[i] != want.pixels[i];
    return n;
}

// The owner-drawn buttons of a dump last drawn for a focus or selection change, on
// the headless screen: the icon rule draws such a change otherwise than the whole
// item, so what a person sees there is not a full repaint's picture (the paint
// check leaves them out too).
std::vector<RECT> DrawnForChange(const nlohmann::json& dump) {
    std::vector<RECT> found;
    const int ox = dump["origin"][0].get<int>(), oy = dump["origin"][1].get<int>();
    for (const auto& c : dump["controls"]) {
        if (!c.value("drawnForChange", false) || c["visible"] != true) continue;
        const auto& r = c["rect"];
        found.push_back(RECT{ox + r[0].get<int>(), oy + r[1].get<int>(), ox + r[2].get<int>(),
                             oy + r[3].get<int>()});
    }
    return found;
}

// A hand moves to a point and rests a moment before it presses (the host hears the
// pointer arrive before the button), and holds the button a moment.
constexpr auto kRest = std::chrono::milliseconds(30);
constexpr auto kHold = std::chrono::milliseconds(60);

void ClickAt(Display* display, POINT p) {
    MovePointer(display, p.x, p.y);
    std::this_thread::sleep_for(kRest);
    PressButton(display, true);
    std::this_thread::sleep_for(kHold);
    PressButton(display, false);
}

// Whether a step's control acts when the button goes down (a tab, a list, a combo
// box) rather than when it comes up (buttons, check boxes, radio buttons).
bool ActsOnPress(TourStep::Kind kind) {
    return kind == TourStep::Tab || kind == TourStep::Drop || kind == TourStep::ComboRow ||
           kind == TourStep::ComboPick || kind == TourStep::ListRow || kind == TourStep::Wheel;
}

const nlohmann::json* Control(const nlohmann::json& dump, int id) {
    for (const auto& c : dump["controls"])
        if (c["id"] == id && c["visible"] == true) return &c;
    return nullptr;
}

// Where a step clicks on the headless screen, from the dump of the state before it;
// (-1, -1) when the dump has nothing to click for it.
POINT Target(const TourStep& step, const nlohmann::json& before) {
    const int ox = before["origin"][0].get<int>(), oy = before["origin"][1].get<int>();
    if (step.kind == TourStep::Tab) {
        if (!before.contains("sheet")) return POINT{-1, -1};
        for (const auto& t : before["sheet"]["tabs"]) {
            if (t["text"] != step.text) continue;
            const auto& r = t["rect"];
            return POINT{ox + (r[0].get<int>() + r[2].get<int>()) / 2,
                         oy + (r[1].get<int>() + r[3].get<int>()) / 2};
        }
        return POINT{-1, -1};
    }
    const nlohmann::json* c = Control(before, step.id);
    if (!c) return POINT{-1, -1};
    const auto& r = (*c)["rect"];
    const int left = ox + r[0].get<int>(), top = oy + r[1].get<int>();
    const int width = r[2].get<int>() - r[0].get<int>(), height = r[3].get<int>() - r[1].get<int>();
    switch (step.kind) {
        case TourStep::Drop:
        case TourStep::ComboRow:
        case TourStep::ComboPick:
            if (height != kFieldHeight) return POINT{-1, -1};
            return POINT{left + ComboPoint(step).x, top + ComboPoint(step).y};
        case TourStep::Wheel:  // inside the list's sunken edge
            return POINT{left + 2 + kWheelAt, top + 2 + kWheelAt};
        case TourStep::ListRow:  // inside the list's sunken edge
            return POINT{left + 5, top + 2 + step.row * kRowHeight + kRowHeight / 2};
        default:
            return POINT{left + width / 2, top + height / 2};
    }
}

std::string Shot(const std::filesystem::path& root, std::size_t i) {
    return (root / ("headless-" + std::to_string(i) + ".png")).string();
}

bool ReadPicture(const std::string& file, ppdui::Image& image, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return ppdui::DecodeImageFile(bytes, image, error);
}

}  // namespace

const std::vector<TourStep>& TourSteps() {
    using S = TourStep;
    static const std::vector<TourStep> steps{
        {S::Look, 0, 0, "the sheet as it opens"},
        {S::Drop, ids::kMultiplePageList, 0, "the layout list dropped"},
        {S::ComboRow, ids::kMultiplePageList, 1, "2 in 1 chosen"},
        {S::ComboPick, ids::kPaperSizeList, 7, "User Defined chosen: its size asked"},
        {S::Click, ids::kPaperMmRadio, 0, "millimetres"},
        {S::Button, IDCANCEL, 0, "the size cancelled"},
        {S::Click, ids::kAboutButton, 0, "About opened"},
        {S::Button, IDOK, 0, "About closed"},
        {S::Tab, 0, 0, "Advanced"},
        {S::Click, ids::kIcon2Button, 0, "Duplex"},
        {S::Click, ids::kIcon3Button, 0, "Watermark"},
        {S::Click, ids::kUseWatermarkCheck, 0, "watermarks used"},
        {S::Click, ids::kNewWatermarkButton, 0, "the watermark editor opened"},
        {S::Drop, ids::kFontList, 0, "the editor's font list dropped, with its scroll bar"},
        {S::ComboRow, ids::kFontList, 1, "a font chosen"},
        {S::Drop, ids::kStyleList, 0, "the editor's style list dropped"},
        {S::ComboRow, ids::kStyleList, 1, "a style chosen"},
        {S::ButtonOpensBox, IDCANCEL, 0, "the watermark editor cancelled: saved?"},
        {S::Click, IDNO, 0, "not saved"},
        {S::Click, ids::kIcon4Button, 0, "Page Setting"},
        {S::OpensBox, ids::kFitToPaperRadio, 0, "the scaling question asked"},
        {S::Button, IDCANCEL, 0, "the scaling question answered Cancel"},
        {S::Click, ids::kIcon5Button, 0, "Device Options"},
        {S::ListRow, ids::kPrinterFunctionList, 1, "Quick Print Setup"},
        {S::Click, ids::kQuickPrintSettingButton, 0, "its items opened"},
        {S::Click, ids::kMultiplePageItemCheck, 0, "an item unchecked"},
        {S::Button, IDCANCEL, 0, "the items cancelled"},
        {S::ListRow, ids::kPrinterFunctionList, 6, "Print Date & Time"},
        {S::Click, ids::kDateTimeEnableCheck, 0, "the stamp on"},
        {S::Click, ids::kDateTimeSettingButton, 0, "the stamp's setting opened"},
        {S::Drop, ids::kDateFormatList, 0, "its date list dropped"},
        {S::ComboRow, ids::kDateFormatList, 1, "a date form chosen"},
        {S::Click, ids::kStampFontButton, 0, "the stamp's font asked"},
        {S::Drop, kFontFace, 0, "the families dropped"},
        {S::ComboRow, kFontFace, 2, "a family chosen"},
        {S::Button, IDCANCEL, 0, "the font cancelled"},
        {S::Button, IDCANCEL, 0, "the stamp's setting cancelled"},
        {S::ListRow, ids::kPrinterFunctionList, 4, "Macro"},
        {S::Click, ids::kMacroSettingButton, 0, "the macro setting opened"},
        {S::Click, ids::kSaveMacroCheck, 0, "saving as a macro checked"},
        {S::Button, IDCANCEL, 0, "the macro setting cancelled"},
        {S::ListRow, ids::kPrinterFunctionList, 0, "Job Spooling"},
        {S::Click, ids::kUseReprintCheck, 0, "reprint used"},
        {S::Click, ids::kSecurePrintRadio, 0, "the secure print password asked"},
        {S::ButtonOpensBox, IDOK, 0, "no password: the password error"},
        {S::Button, IDOK, 0, "the password error answered"},
        {S::Button, IDCANCEL, 0, "the password cancelled"},
        {S::Click, ids::kIcon6Button, 0, "Destination"},
        {S::Click, ids::kIcon1Button, 0, "Print Quality"},
        {S::Tab, 0, 0, "Accessories"},
        {S::ListRow, ids::kAvailableList, 1, "an option chosen"},
        {S::Wheel, ids::kAvailableList, -1, "the options turned down a notch"},
        {S::Tab, 0, 0, "Support"},
        {S::Click, ids::kCheckSettingButton, 0, "Check Setting opened"},
        {S::Button, IDOK, 0, "Check Setting closed"},
        {S::Tab, 0, 0, "Basic"},
    };
    return steps;
}

std::vector<std::string> HeadlessLines(const TourStep& step) {
    const std::string id = std::to_string(step.id);
    switch (step.kind) {
        case TourStep::Look:
            return {"# " + step.text};
        case TourStep::Tab:
            return {"page " + step.text};
        case TourStep::Click:
            return {"click " + id};
        case TourStep::OpensBox:
            return {"answer wait", "click " + id};
        case TourStep::Button:
            return {step.id == IDOK ? "ok" : "cancel"};
        case TourStep::ButtonOpensBox:
            return {"answer wait", step.id == IDOK ? "ok" : "cancel"};
        case TourStep::ListRow:
        case TourStep::ComboPick:
            return {"select " + id + " #" + std::to_string(step.row)};
        case TourStep::Wheel:
            return {"mouse wheel " + id + " " + std::to_string(kWheelAt) + " " +
                    std::to_string(kWheelAt) + " " + std::to_string(step.row)};
        case TourStep::Drop:
        case TourStep::ComboRow:
            break;
    }
    // A press and release at a point of the combo box (its client area is its whole
    // window).
    const POINT p = ComboPoint(step);
    const std::string at = id + " " + std::to_string(p.x) + " " + std::to_string(p.y);
    return {"wait 600", "mouse down " + at, "mouse up " + at};
}

TourResult RunTour(const XServer& server, const std::filesystem::path& root) {
    TourResult result;
    Display* display = XOpenDisplay(server.name().c_str());
    if (!display) return {"cannot open the display " + server.name(), {}};
    // Closed before the server goes, whatever step fails.
    const std::unique_ptr<Display, int (*)(Display*)> closeDisplay(display, XCloseDisplay);
    const std::vector<TourStep>& steps = TourSteps();

    // The headless run first: its dumps say where to click.
    std::string script;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        for (const std::string& l : HeadlessLines(steps[i]))
            script += l + "\n";
        script += "wait 400\ndump\nsnapshot " + Shot(root, i) + " screen\n";
    }
    std::ofstream(root / "headless.ui") << script;
    std::string out;
    if (testing_support::RunHost(
            root, {"sheet", "Demo", "--json", "--script", (root / "headless.ui").string()}, &out) !=
        0)
        return {"the headless run failed: " + out, {}};
    const nlohmann::json dumps = nlohmann::json::parse(out, nullptr, false)["dumps"];
    if (dumps.size() != steps.size()) return {"the headless run gave too few dumps: " + out, {}};
    std::vector<POINT> targets{POINT{-1, -1}};
    for (std::size_t i = 1; i < steps.size(); ++i) {
        targets.push_back(Target(steps[i], dumps[i - 1]));
        if (targets.back().x < 0) return {"nothing to click for '" + steps[i].text + "'", {}};
    }
    // On the display the script only tells where the page lies: once as it opens and
    // again once a window manager had the time to place the window.
    std::ofstream(root / "show.ui") << "dump\nwait 500\ndump\n";
    ShownHost host =
        StartHost(server, root,
                  {"sheet", "Demo", "--show", "--json", "--script", (root / "show.ui").string()});
    if (host.pid == 0) return {"the host did not start on the display", {}};
    // A host left on the display by a failed step is ended with the tour.
    struct EndHost {
        ShownHost& host;
        bool finished = false;
        ~EndHost() {
            if (finished) return;
            kill(host.pid, SIGTERM);
            host.Finish();
        }
    } endHost{host};
    if (host.FirstDump().is_discarded()) return {"the shown host printed no dump", {}};

    // Where the display shows what the headless screen shows at a point.
    POINT offset{0, 0};
    // Waits until the display shows the headless picture of step `i`; the time since
    // `since`, when given, goes into the timings.
    auto shows = [&](std::size_t i, const std::string& what, const Clock::time_point* since) {
        std::vector<RECT> skipped = DrawnForChange(dumps[i]);
        for (RECT& r : skipped)
            OffsetRect(&r, offset.x, offset.y);
        ppdui::Image want;
        std::string error;
        if (!ReadPicture(Shot(root, i), want, &error)) return Shot(root, i) + ": " + error;
        Shown got;
        int diff = -1;
        for (auto end = Clock::now() + std::chrono::seconds(15); Clock::now() < end;) {
            if (GrabShown(display, got) && (diff = Differing(got, want, skipped)) == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (diff == 0) {
            if (since)
                result.timings.push_back(
                    {what,
                     std::chrono::duration<double, std::milli>(Clock::now() - *since).count()});
            return std::string();
        }
        ppdui::WritePng((root / "shown.png").string(), got.image, nullptr);
        const std::string why =
            diff < 0 ? "a picture of another size" : std::to_string(diff) + " pixels differ";
        return what + ": the screen differs from " + Shot(root, i) + " (" + why +
               "; see shown.png in " + root.string() + ")";
    };
    if (std::string f = shows(0, steps[0].text, nullptr); !f.empty()) return {f, {}};
    const nlohmann::json placed = host.NextDump();
    if (placed.is_discarded()) return {"the shown host printed no second dump", {}};
    // The display centres the sheet on its own screen: the same layout, moved.
    offset = POINT{placed["origin"][0].get<int>() - dumps[0]["origin"][0].get<int>(),
                   placed["origin"][1].get<int>() - dumps[0]["origin"][1].get<int>()};
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const POINT at{targets[i].x + offset.x, targets[i].y + offset.y};
        // The time to the settled screen counts from the event the control acts on: a
        // control that acts on the press settles while the button is held, and shows
        // the same once it is released.
        if (steps[i].kind == TourStep::ComboPick) {
            // The list is dropped first (by its field, above the row), and the row
            // pressed once its window shows.
            const std::size_t shown = ShownWindows(display).size();
            ClickAt(display, POINT{at.x, at.y - ComboPoint(steps[i]).y + kFieldHeight / 2});
            if (!testing_support::WaitUntil([&] { return ShownWindows(display).size() > shown; }))
                return {steps[i].text + ": the list did not drop", result.timings};
        }
        MovePointer(display, at.x, at.y);
        std::this_thread::sleep_for(kRest);
        const Clock::time_point pressed = Clock::now();
        // A notch of the wheel is a press of its button.
        const unsigned button = steps[i].kind != TourStep::Wheel ? 1 : steps[i].row > 0 ? 4 : 5;
        PressButton(display, true, button);
        const bool onPress = ActsOnPress(steps[i].kind);
        std::string f = onPress ? shows(i, steps[i].text, &pressed) : std::string();
        std::this_thread::sleep_until(pressed + kHold);
        const Clock::time_point released = Clock::now();
        PressButton(display, false, button);
        if (f.empty()) f = shows(i, steps[i].text, onPress ? nullptr : &released);
        if (!f.empty()) {
            result.failure = f;
            return result;
        }
    }

    // Dragged by its caption, the sheet moves with the pointer and shows the same.
    const std::vector<RECT> windows = ShownWindows(display);
    if (windows.size() != 1) return {"the sheet is not alone on the screen", result.timings};
    const RECT before = windows.front();
    const POINT grip{before.left + 120, before.top + 10};
    MovePointer(display, grip.x, grip.y);
    std::this_thread::sleep_for(kRest);
    PressButton(display, true);
    for (int k = 1; k <= 10; ++k) {
        MovePointer(display, grip.x - 12 * k, grip.y - 6 * k);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    PressButton(display, false);
    // A slow host may still be following the pointer: the window is looked for where
    // the drag ends before anything else moves the pointer.
    const bool moved = testing_support::WaitUntil([&] {
        const std::vector<RECT> now = ShownWindows(display);
        return now.size() == 1 && now.front().left == before.left - 120 &&
               now.front().top == before.top - 60;
    });
    if (!moved) return {"the sheet did not follow its caption", result.timings};
    offset.x -= 120;
    offset.y -= 60;
    if (std::string f = shows(steps.size() - 1, "after the drag", nullptr); !f.empty())
        return {f, result.timings};

    // The close box cancels the sheet: the host ends well.
    ClickAt(display, POINT{before.right - 120 - 12, before.top - 60 + 11});
    endHost.finished = true;
    if (const int code = host.Finish(); code != 0)
        result.failure = "the close box ended the host with " + std::to_string(code);
    return result;
}

}  // namespace display_tests
