#include "menu_screens.h"

#include "game/game_frame.h"

#include <array>

namespace kelvaro {

namespace {

// Where the background sprites stand: most in the top right corner, the audio screen's in the middle.
constexpr Rect kCorner{384, 0, kFrameWidth, 256};
constexpr Rect kMiddle{192, 0, 448, 256};
constexpr Rect kWide{340, 0, kFrameWidth, 200};
constexpr Rect kNone{};

constexpr auto N = ScreenNote::None;
constexpr auto G = ScreenNote::DrawnByGame;
constexpr auto T = ScreenNote::Transient;

// One row a screen, in screen id order.
const std::array<ScreenFacts, 44> kScreens{{
    {"back4", kCorner, N, {300, 50, 600, 360}, true},  //  0 stats: the column of figures, centred at 450
    {"back3", kCorner, N, kNone, true},                //  1 start game
    {"back2", kCorner, N, {70, 100, 570, 310}, true},  //  2 brief: up to four briefs
    {"back5", kMiddle, N, {40, 290, 600, 350}, true},  //  3 audio setup: the radio station icons
    {"back7", kCorner, N, kNone, true},                //  4 display setup
    {"", kNone, N, {60, 60, 580, 388}, false},         //  5 map
    {"back8", kWide, N, kNone, true},                  //  6 new game ask
    {"back8", kWide, N, kNone, true},                  //  7 select game
    {"back8", kWide, N, kNone, true},                  //  8 mission pack ask
    {"back2", kCorner, N, kNone, true},                //  9 load game
    {"back2", kCorner, N, kNone, true},                // 10 delete game
    {"back8", kWide, N, kNone, true},                  // 11 load game ask
    {"back8", kWide, N, kNone, true},                  // 12 delete game ask
    {"back8", kWide, T, kNone, true},                  // 13 loading
    {"back8", kWide, T, kNone, true},                  // 14 deleting
    {"back8", kWide, N, kNone, true},                  // 15 deleted
    {"back2", kCorner, N, kNone, true},                // 16 save list
    {"back8", kWide, N, kNone, true},                  // 17 save ask
    {"back8", kWide, T, kNone, true},                  // 18 saving
    {"back8", kWide, N, kNone, true},                  // 19 saved
    {"back8", kWide, T, kNone, true},                  // 20 load failed (loading or deleting)
    {"back8", kWide, T, kNone, true},                  // 21 save failed
    {"back8", kWide, N, kNone, true},                  // 22 cheat warning: don't save
    {"back8", kWide, N, kNone, true},                  // 23 ask display defaults
    {"back8", kWide, N, kNone, true},                  // 24 ask audio defaults
    {"back8", kWide, N, kNone, true},                  // 25 controls reset
    {"back3", kCorner, N, kNone, true},                // 26 user tracks options
    {"back7", kCorner, N, kNone, true},                // 27 display advanced
    {"back4", kCorner, N, kNone, true},                // 28 language
    {"back8", kWide, N, kNone, true},                  // 29 save game done
    {"back8", kWide, N, kNone, true},                  // 30 save game failed
    {"back8", kWide, N, kNone, true},                  // 31 save write failed
    {"back8", kWide, N, kNone, true},                  // 32 save failed: file error
    {"back3", kCorner, N, kNone, true},                // 33 options
    {"back8", kWide, N, kNone, true},                  // 34 main menu
    {"back4", kCorner, N, kNone, true},                // 35 quit game ask
    {"back6", kCorner, N, kNone, true},                // 36 controller setup
    {"back8", kWide, N, kNone, true},                  // 37 redefine controls
    {"", kNone, G, kNone, false},                      // 38 controls list: its own header instead
    {"back6", kCorner, N, kNone, true},                // 39 mouse settings
    {"back8", kWide, N, kNone, true},                  // 40 joypad settings
    {"back8", kWide, N, kNone, true},                  // 41 pause menu
    {"back8", kWide, G, kNone, true},                  // 42 home
    {"back8", kWide, G, kNone, true},                  // 43 quit
}};

const ScreenFacts kNoFacts{"", kNone, N, kNone, true};

}  // namespace

const ScreenFacts& FactsOfScreen(int screen)
{
    if (screen < 0 || screen >= static_cast<int>(kScreens.size()))
        return kNoFacts;
    return kScreens[static_cast<std::size_t>(screen)];
}

}  // namespace kelvaro
