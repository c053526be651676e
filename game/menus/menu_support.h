#pragma once
// What the menu routines share: the scene table the menu state lives in, the menu pieces and
// their roles, the view anchor every position is taken from, the menus' frame step and the
// repeat clocks of the choice cursor. Internal to game/menus.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "game/kit/event_kit.h"
#include "game/hud/hud_pieces.h"
#include "game/objects/sounds.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/interface.h"

namespace menu {

// The roles a menu piece (HudPiece kind 2020) keeps in its value 10 instead of a slide speed.
inline constexpr double kCursorRole = -1;     // the choice controller, which is the cursor sprite
inline constexpr double kSidePanelRole = -2;  // the carrier of a page's yes/no icons
inline constexpr double kGridItemRole = -4;   // an item of the key items page's grid
inline constexpr double kCaptionRole = -10;   // a caption piece of the objective page

// Motion phases of a menu piece (value 8).
inline constexpr double kPhaseWaiting = 0;    // waiting for its delay, or sliding in
inline constexpr double kPhaseArrived = 1;    // 1 up to 2: settling after the overshoot
inline constexpr double kPhaseSettled = 2;
inline constexpr double kPhaseOpening = 3;    // 3 up to 50: its opening animation
inline constexpr double kPhaseDone = 50;

// How a settled menu piece opens (value 15): a slide, or a change of width.
inline constexpr double kSlideOpening = 1;
inline constexpr double kWidthOpening = 2;

// The clock of a page ("menucreation", in ticks): it lays the page out from 5, takes the close keys
// from 10 and choices from 30, holds some pages' input back until 35, and stops at 100.
inline constexpr double kLayoutFrom = 5;
inline constexpr double kKeysFrom = 10;
inline constexpr double kChoicesFrom = 30;
inline constexpr double kHoldInput = 35;
inline constexpr double kClockEnd = 100;
// A page's title line, and the panels that slide in at 3000 pixels a second.
inline constexpr double kTitleY = 76;
inline constexpr double kPanelSpeed = 3000;
// The label of the quit prompt on the pause menu's tabs.
inline constexpr double kQuitLabel = 3559;
// A page's button prompts (ButtonPrompt value 0).
inline constexpr double kPagePrompt = 2;
// A menu element's `advance` that sends it away.
inline constexpr double kLeave = 2;
// The cursor turned to move across a list of icons (its `axis` 1), and its angle then.
inline constexpr double kAcrossList = 1;
inline constexpr float kCursorAngle = -90.0f;
// A pulse ring at full opacity.
inline constexpr double kRingOpacity = 100;
// TweakTable column 1 (1-based): how many of the tweak are owned.
inline constexpr int kOwnedColumn = 1;

// The scene table. The menus run inside frames that always have it; a frame without it (before
// the title's first pass) runs no menu step.
inline Hashtable* scene(GameFrame& f) { return f.scene_variables(); }

// The view anchor: the top-left corner of the visible play area, from which every menu position
// is taken.
inline FrameObject& view(GameFrame& f) { return hud::anchor(f); }

// The menus run in play and on the title, whose layers differ: the objects a menu makes directly
// go on the running frame's "HUD" or "Top" layer, and its sounds through that frame's play-sound
// group.
int hud_layer(const GameFrame& f);
int top_layer(const GameFrame& f);
void play_sound(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume);
void play_channel_sound(GameFrame& f, sound_id::SoundId sound, double frequency, double x, double volume,
                        sound_channel::SoundChannel channel, std::initializer_list<int> saved = {});

// The frame delta time of menu motion and menu clocks. A time scale of 0 would stop every menu
// (and so the pause could never end); like the game's own real-time steps, the menus then run at
// normal speed.
// The stack-slot count of an item (the count in scratch_state) and the debug speech bubble (a
// scene key), through the copy of the frame the menu runs in: the title's in the START frame, the
// Level's in the Level.
void count_stack_slot_item(GameFrame& f, double item);
void show_speech_bubble(GameFrame& f, const std::string& key);
double dt();

inline bool is_menu_piece(const FrameObject& o) {
  return value(o, alt::HudPiece::kind) == hud_piece_kind::menu_piece;
}
inline bool has_role(const FrameObject& o, double role) {
  return is_menu_piece(o) && value(o, alt::HudPiece::MenuPiece::speed) == role;
}

// An "every N seconds" test of the menu events: the kit's timer, which fires at its first test.
struct RepeatClock : EverySecondsMemo {};

// The menus' own state, back to its start at each frame start: the four repeat clocks of the
// choice cursor (each direction of each axis keeps its own).
struct CursorRepeats {
  RepeatClock down;
  RepeatClock up;
  RepeatClock right;
  RepeatClock left;
};
// The menu group runs as one copy in play and as two on the title (one while a page is open, one
// while a page closes); each copy's cursor keeps its own repeat clocks.
enum class MenuCopy : int { open_page = 0, closing_page = 1 };
struct MenuState {
  std::array<CursorRepeats, 2> repeats;
  MenuCopy copy = MenuCopy::open_page;  // the copy running now
  CursorRepeats& cursor() { return repeats[static_cast<size_t>(copy)]; }
  // The StoryFlags key of the loot found in the current area, and the area it was made for.
  std::string loot_area;
  std::string loot_key;
  std::string loots_key;  // the scene key of the area's loot total: the area key + "_loots"
  // The option pulse of each tab (main page, tools, key items): each keeps its own quarter-second
  // clock.
  RepeatClock main_page_pulse;
  RepeatClock tool_page_pulse;
  RepeatClock key_items_pulse;
  // The save page's cursor row and the statue page's chosen option.
  RepeatClock save_row_pulse;
  RepeatClock statue_pulse;
  // The tool number whose description the tool page shows last.
  double tool_shown = 0;

  void reset() { *this = MenuState(); }
};

// The boss rush runs (StoryFlags "bossrush"): the pause pages show no map and ask only to quit.
inline bool boss_rush(GameFrame& f) {
  Hashtable* story = f.story_flags();
  return story != nullptr && story->has_cached(HT_SLOT(), story_flag::bossrush);
}

// The title's menu copies run: the first while a page is open ("menu" 3), the second while one
// closes ("endpause"); neither while the title holds "stop_nodebug".
bool title_menu_copy_runs(GameFrame& f);

// The StoryFlags key of the current area's loot count: the area key + "_loot". Made again only
// when the area changes, so the pages that read it every update allocate nothing.
const std::string& area_loot_key(GameFrame& f);
// The scene key of the current area's loot total: the area key + "_loots".
const std::string& area_loots_key(GameFrame& f);
// The current area's key (LocationObject string 1).
const std::string& area_key(GameFrame& f);

// Sprite sizes in pixels as the game compares them: in single precision.
inline float image_width(FrameObject& o) { return static_cast<float>(sprite_of(o).image_width()); }
inline float image_height(FrameObject& o) { return static_cast<float>(sprite_of(o).image_height()); }
inline float width(FrameObject& o) { return static_cast<float>(sprite_of(o).get_width()); }
// The height that keeps the image's proportions at the sprite's width.
void follow_width(FrameObject& o);

// A pulse ring (HudPiece kind 2021, a frame of "LastInterface") at (x, y): its opacity in percent,
// the opacity it loses and the width it gains per second; the menu group fades and grows it.
Sprite& create_pulse_ring(GameFrame& f, double x, double y, int frame, double opacity, double fade, double growth);

// The pulse of a page's chosen row: from clock 50, every quarter second on its own clock while
// the page marker stands, a ring at (x, y) behind the marker that fades 250 % a second.
inline constexpr double kPulseFrom = 50;
inline constexpr double kPulsePeriod = 0.25;
inline constexpr double kPulseFade = 250;
void pulse_behind_marker(GameFrame& f, RepeatClock& pulse, double x, double y, int frame, double opacity, double growth);

// The horizontal centre of a sprite's box.
double centre_x(const FrameObject& o);
double centre_y(const FrameObject& o);

}  // namespace menu
