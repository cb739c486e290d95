/*
 * Works out where a line moved by hand lands on the frame and what it may snap to. SnapTargetsFor
 * gathers the anchors of other lines that pass IsMovableLine, and PlaceLine takes them with the
 * wanted anchor. Nothing is kept between calls, so targets must be gathered again when the layout
 * changes.
 */
#include "line_placing.h"

#include <algorithm>
#include <cstdlib>

namespace kelvaro {

namespace {

// The nearest target within the snap distance, if any.
std::optional<int> Nearest(int value, const std::vector<int>& targets)
{
    std::optional<int> best;
    for (const int t : targets) {
        const int d = std::abs(t - value);
        // A distance of exactly kSnapDistance still snaps, and on a tie the earlier target wins:
        // for 100, targets 98 and 102 give 98.
        if (d <= kSnapDistance && (!best || d < std::abs(*best - value)))
            best = t;
    }
    return best;
}

}  // namespace

bool IsMovableLine(const MenuLayout& layout, int line)
{
    if (line < 0 || line >= kLineCount || layout.note == ScreenNote::DrawnByGame)
        return false;
    const PlacedLine& p = layout.lines[static_cast<std::size_t>(line)];
    return p.drawn && p.kind != LineKind::Label;
}

SnapTargets SnapTargetsFor(const MenuLayout& layout, int line)
{
    int followersEnd = line + 1;  // the auto lines right after it are placed from it
    while (followersEnd < kLineCount && layout.lines[static_cast<std::size_t>(followersEnd)].autoPlaced)
        ++followersEnd;
    SnapTargets targets;
    for (int i = 0; i < kLineCount; ++i) {
        if (i >= line && i < followersEnd)
            continue;
        if (!IsMovableLine(layout, i))
            continue;
        const PlacedLine& p = layout.lines[static_cast<std::size_t>(i)];
        targets.xs.push_back(p.x);
        targets.ys.push_back(p.y);
    }
    return targets;
}

LinePlace PlaceLine(int x, int y, const SnapTargets& targets, bool snap)
{
    LinePlace place;
    place.x = std::clamp(x, 1, kFrameWidth);
    place.y = std::clamp(y, 1, kFrameHeight);
    if (!snap)
        return place;
    // Snapping starts from the clamped value: an x of -5 becomes 1 and can then snap to 4.
    place.guideX = Nearest(place.x, targets.xs);
    place.guideY = Nearest(place.y, targets.ys);
    if (place.guideX)
        place.x = *place.guideX;
    if (place.guideY)
        place.y = *place.guideY;
    return place;
}

}  // namespace kelvaro
