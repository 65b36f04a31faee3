// Where a window goes on a small screen: its frame counts.
#include <platform/ui/screenfit.h>

#include <gtest/gtest.h>

namespace {

// A 1366x768 display with a title bar of 22 pixels and thin borders.
const platform::ScreenRoom kRoom{QRect(0, 0, 1366, 768), QMargins(1, 22, 1, 4)};

struct PlaceCase {
    const char *name;
    QSize wanted, minimum;
    QPoint centre;
    QRect expected;   // the window's inside
};

const PlaceCase kPlaces[] = {
    {"larger_than_the_screen_fills_it_frame_included", {1400, 900}, {200, 200}, {}, {1, 22, 1364, 742}},
    {"smaller_is_centred", {800, 600}, {200, 200}, {}, {283, 93, 800, 600}},
    {"over_its_parent_near_an_edge_stays_on_screen", {800, 600}, {200, 200}, {1300, 100}, {565, 22, 800, 600}},
    {"a_minimum_larger_than_the_screen_gives_way", {300, 300}, {2000, 1000}, {}, {1, 22, 1364, 742}},
};

class Placing : public testing::TestWithParam<PlaceCase> {};

TEST_P(Placing, KeepsTheWindowAndItsFrameOnTheScreen)
{
    const PlaceCase &c = GetParam();
    const QRect r = platform::fittedGeometry(c.wanted, c.minimum, kRoom, c.centre);
    EXPECT_EQ(r, c.expected) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    EXPECT_TRUE(kRoom.available.contains(r.marginsAdded(kRoom.frame)));
}

INSTANTIATE_TEST_SUITE_P(Screen, Placing, testing::ValuesIn(kPlaces),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
