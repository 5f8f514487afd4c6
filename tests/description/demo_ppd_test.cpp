// The demo printer's PPD file beside the host is the model description itself.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "description_test_support.h"

namespace {

TEST(DemoPpd, IsTheModelDescription) {
    std::ifstream in(std::string(PPDUI_SOURCE_DIR) + "/host/demo/CV7350.PPD", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), description_test::FixtureText("model-7350.ppd"));
}

}  // namespace
