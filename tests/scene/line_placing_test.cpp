// Where a line placed by hand lands: inside the frame, off the single-zero trap, snapped to others.
#include "scene/line_placing.h"
#include "tests/support/exe/exe_builder.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

// A plain menu line (action 5 unless told) at a place.
MenuLine Line(int action, const char* key, int x, int y, int type = 11)
{
    // TableLine takes the type before the place; here it comes last so that it can be left out.
    return test::TableLine(action, key, type, x, y);
}

TEST(LinePlacing, PlacesStayInsideTheFrameAndOffZero)
{
    // The frame runs from 1 to 640 across and 1 to 448 down, each axis held on its own. The last
    // case needs the limit applied before any narrowing to 16 bits: 40000 would wrap to -25536 and
    // land on 1, not 640.
    const struct {
        int x, y, wantX, wantY;
    } cases[] = {
        {320, 200, 320, 200}, {0, 200, 1, 200},     {-40, -3, 1, 1},
        {700, 500, 640, 448}, {640, 448, 640, 448}, {40000, -40000, 640, 1},
    };
    for (const auto& c : cases) {
        const LinePlace p = PlaceLine(c.x, c.y, {}, true);
        EXPECT_EQ(p.x, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(p.y, c.wantY) << c.x << "," << c.y;
        EXPECT_FALSE(p.guideX);
        EXPECT_FALSE(p.guideY);
    }
}

TEST(LinePlacing, SnapsToTheNearestTargetWithinThreeUnitsUnlessTurnedOff)
{
    const SnapTargets targets{{100, 104, 300}, {50, 250}};
    // A distance of exactly 3 still snaps: 97 goes to 100 and 253 to 250, while 96 and 254 are 4
    // away and stay. 103 is within reach of both 100 and 104 and takes the nearer. A guide is set
    // only on the axis that snapped.
    const struct {
        int x, y;
        bool snap;
        int wantX, wantY;
        bool guideX, guideY;
    } cases[] = {
        {101, 120, true, 100, 120, true, false}, {103, 120, true, 104, 120, true, false},
        {97, 253, true, 100, 250, true, true},   {96, 254, true, 96, 254, false, false},
        {301, 48, false, 301, 48, false, false},
    };
    for (const auto& c : cases) {
        const LinePlace p = PlaceLine(c.x, c.y, targets, c.snap);
        EXPECT_EQ(p.x, c.wantX) << c.x;
        EXPECT_EQ(p.y, c.wantY) << c.y;
        EXPECT_EQ(p.guideX.has_value(), c.guideX) << c.x;
        EXPECT_EQ(p.guideY.has_value(), c.guideY) << c.y;
    }
}

TEST(LinePlacing, EquallyNearTwoTargetsItTakesTheFirst)
{
    // 102 is 2 away from both.
    const LinePlace p = PlaceLine(102, 120, SnapTargets{{100, 104}, {}}, true);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.guideX, std::optional<int>(100));
}

TEST(LinePlacing, TargetsLeaveOutTheLineItsFollowersTheLabelAndHiddenLines)
{
    MenuTable t;
    t.lines[0] = Line(1, "LABEL", 0, 0, 0);  // the label: no target, not movable
    t.lines[1] = Line(5, "A", 100, 150);
    t.lines[2] = Line(5, "B", 0, 0);  // follows A
    t.lines[3] = Line(5, "C", 0, 0);  // follows B
    t.lines[4] = Line(5, "D", 400, 300);
    t.lines[5] = Line(5, "", 200, 200);  // hidden
    const MenuLayout layout = LayOutMenu(t, 30);
    // B and C move along with A, so snapping A to them would chase its own position. Only D is
    // left.
    const SnapTargets targets = SnapTargetsFor(layout, 1);
    EXPECT_EQ(targets.xs, std::vector<int>{400});
    EXPECT_EQ(targets.ys, std::vector<int>{300});
    const SnapTargets ofD = SnapTargetsFor(layout, 4);
    // B and C have no place of their own and stack 30 apart below A's 150, at 180 and 210. The
    // hidden line's 200 and the label are absent.
    EXPECT_EQ(ofD.ys, (std::vector<int>{150, 180, 210}));
    EXPECT_FALSE(IsMovableLine(layout, 0));
    EXPECT_TRUE(IsMovableLine(layout, 2));
    EXPECT_FALSE(IsMovableLine(layout, 5));
    EXPECT_FALSE(IsMovableLine(LayOutMenu(t, 38), 1));  // a screen the game draws itself
}

}  // namespace
}  // namespace kelvaro
