// The tour of the document sheet on a real display (tour.h): every step shows on the
// X server's framebuffer what the headless full repaint of that state shows. Once on
// the bare X server, where nothing places, focuses or grabs anything in between, and
// once under a window manager, as a person uses it.
#include <gtest/gtest.h>

#include "temp_root.h"
#include "tour.h"
#include "x_server.h"

namespace {

class Tour : public testing_support::TempRootTest, public testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        TempRootTest::SetUp();
        std::string out;
        ASSERT_EQ(testing_support::RunHost(root(), {"machine", "set", "admin", "yes"}, &out), 0);
        ASSERT_EQ(
            testing_support::RunHost(root(),
                                     {"printer", "add", "Demo", "--ppd",
                                      std::string(PPDUI_SOURCE_DIR) + "/host/demo/CV7350.PPD"},
                                     &out),
            0)
            << out;
    }
};

TEST_P(Tour, EveryStepShowsWhatTheHeadlessRepaintShows) {
    display_tests::XServer server;
    if (!server.Start()) GTEST_SKIP() << server.output();
    if (GetParam()) {
        ASSERT_TRUE(server.StartWindowManager()) << server.output();
    }
    const display_tests::TourResult tour = display_tests::RunTour(server, root());
    EXPECT_EQ(tour.failure, "");
    // Every click of the tour was timed to its settled screen.
    EXPECT_EQ(tour.timings.size(), display_tests::TourSteps().size() - 1);
}

INSTANTIATE_TEST_SUITE_P(Display, Tour, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) {
                             return p.param ? "UnderAWindowManager" : "Bare";
                         });

}  // namespace
