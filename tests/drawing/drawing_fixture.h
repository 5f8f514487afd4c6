// Drawing items through the pages' drawing operation on a memory context, with a
// context whose settings each test sets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/ui_context.h"
#include "sheets/drawing/draw_item.h"

namespace drawing_test {

class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC dc() const { return dc_; }
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

  private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

class DrawingTest : public ::testing::Test {
  protected:
    DrawingTest();
    settings::DriverDevmode& settings() { return context_->settings; }
    // Draws control `id` (an owner-drawn button of `width` x `height`) and returns what
    // was drawn.
    sheets::DrawTrace Draw(UINT id, const sheets::SubPageView& view = {}, UINT action = 1,
                           UINT state = 0, int width = 200, int height = 250);
    // The bitmap ids of a trace, in drawing order.
    static std::vector<int> Ids(const sheets::DrawTrace& trace);
    bool handled_ = false;
    std::unique_ptr<core::UiContext> context_;
};

}  // namespace drawing_test
