// The island's white-scene walls: rooms "20+" and "28+" raise a wall of blue pieces on the
// script key "white" (14 pieces in room 20, 43 in room 28), each piece growing after its own
// delay; room 20's wall cracks on "white5" and breaks piece by piece, nearest White first. Room
// 20's scene also clears its creatures and runs the gunfire (room20_gunfire.cpp); room 28's sends
// the protagonist on to room "27+". Each "white" raises a wall: a second one stands beside the first.

#include <cmath>
#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/event_helpers.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace E = alt::Effects;
namespace H = alt::HudPiece;

namespace P = alt::Effects::WallPiece;

// The room's solid boxes that go once the wall cracks.
namespace wall_room_box {
inline constexpr int32_t cracking_floor = 36;
}  // namespace wall_room_box

constexpr int kPieceFrame = 112, kCrackedFrame = 114;
constexpr double kPieceHeight = 24, kGrowRate = 15, kPieceStep = 80, kFirstDelay = 4, kDelayStep = 4, kLastDelay = 40;
constexpr double kPuffY = 632;
// kBreakPerPixel divides the distance, so it is the number of pixels that add one tick: a piece
// 180 pixels from White waits 80 + 10 = 90 ticks.
constexpr double kBreakPerPixel = 18, kBreakAfter = 80, kBreakShake = 3;
constexpr int kCrackShards = 2, kBreakShards = 5;
// Room 20.
constexpr double kRoom20Down = 644, kRoom20Entered = 14, kRoom20Scene = 22, kRoom20SceneOn = 23;
constexpr double kRoom20X = 1278, kRoom20Y = 512, kRoom20ScrollX = 640, kScrollAbove = 48, kScrollLowest = 1368;
constexpr double kRoom20WallX = 1160, kRoom20WallY = 1344;
constexpr int kRoom20Pieces = 14, kRoom28Pieces = 43;
// Room 28.
constexpr double kRoom28Scene = 19, kRoom28SceneOn = 20, kRoom28LeftEnd = 21, kRoom28WallX = 3650, kRoom28WallY = 640;
constexpr double kRoom28ScrollX = 3200, kRoom28ScrollY = 360, kRoom28Left = 544;

const std::string kPuff = "Animation,Blue Puff,Width*,1.5,Height*,1.5";
const std::string kFlash = "AnimFrame,23,#Type,16,#SubOpacity,800,Width,1280,Height,720,Back";

bool is_piece(const FrameObject& e) { return value(e, E::type) == isle_effect::wall_piece; }
// Calls `fn` with each wall piece and its running number. The number counts pieces alone, not the
// other effects between them; crack_wall uses it to pair pieces with Whites.
template <class Fn>
void for_each_piece(GameFrame& f, Fn fn) {
  int i = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (is_piece(e)) fn(sprite_of(e), i++);
  });
}
bool wall_standing(GameFrame& f) {
  bool found = false;
  for_each_piece(f, [&](Sprite&, int) { found = true; });
  return found;
}
double vesh(GameFrame& f) { return story_number(f, HT_SLOT(), "vesh"); }
// Dereferences the story table without a check, so the room functions return early when there is
// none.
void set_vesh(GameFrame& f, double v) { f.story_flags()->set_double_cached(HT_SLOT(), "vesh", v); }

// Where a room's wall stands and how its pieces scatter.
struct WallLayout {
  // `first_x` is the rightmost piece's x and the rest follow 80 pixels apart to its left: room
  // 20's fourteen run from 1160 down to 120, before the scatter.
  double first_x, y;
  int count;
  bool room20;  // room 20's pieces scatter 5 up and 6 across, room 28's 8 across
};

// A piece starts with no width, so nothing of it shows until its delay has run out and grow_wall
// widens it.
Sprite& make_piece(GameFrame& f, double x, double y, double delay) {
  Sprite& piece = new_sprite(f, type_id::Effects, x, y, level_layer::front);
  value(piece, E::type) = isle_effect::wall_piece;
  value(piece, P::start_delay) = delay;
  piece.force_frame(kPieceFrame);
  piece.set_width(0);
  piece.set_height(static_cast<float>(kPieceHeight));
  return piece;
}

// The piece itself is hidden and nobody keeps a pointer to it: "white2" finds it again by its
// kind, and takes away any other piece of that kind as well.
void scene_hud_piece(GameFrame& f, double x, double y, double value10) {
  Sprite& p = new_sprite(f, type_id::HudPiece, x, y, level_layer::sprites);
  value(p, H::kind) = hud_piece_kind::laser_emitter;
  value(p, H::value10) = value10;
  value(p, H::value11) = 65;
  value(p, H::value12) = 0;
  value(p, H::value13) = 100;
  value(p, H::value14) = 1;
  p.set_visible(false);
}

// The wall's pieces from right to left, each with its puff of blue, then the flash and its sound.
void raise_wall(GameFrame& f, const WallLayout& wall) {
  // Both names are references to shared scratch globals, so each step of the loop is written
  // through to them. Room 20's wall leaves 1160 - 14 * 80 = 40 in the counter and 40 in the angle,
  // and a later reader of those globals sees these values.
  double& x = global_number(f, global_value::scratch_counter);
  double& delay = global_number(f, global_value::scratch_angle);
  x = wall.first_x;
  delay = kFirstDelay;
  for (int i = 0; i < wall.count; ++i) {
    double px = 0, py = wall.y;
    if (wall.room20) {
      // Draws are stored one at a time because C++ does not fix the order in which call arguments
      // are evaluated; drawn inside a call, the numbers could change places.
      const int r1 = random_int(5);
      const int r2 = random_int(6);
      px = x - 2 + r2;
      py = wall.y - r1;
    } else {
      px = x - 4 + random_int(8);
    }
    make_piece(f, px, py, delay);
    const int ry = random_int(16);
    const int rx = random_int(16);
    spawn_effect_call(f, "Front", x - 8 + rx, kPuffY + ry, kPuff);
    x -= kPieceStep;
    // The delays run 4, 8, 12 and so on, reaching 40 at the tenth piece. The pieces after it all
    // wait 40 ticks too, so the far end of a long wall rises at once.
    delay = std::min(delay + kDelayStep, kLastDelay);
  }
}

// Called once per wall, after its pieces are made, so the flash and the sound do not repeat for
// each piece.
void announce_wall(GameFrame& f) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "Text", anchor.exact_x, anchor.exact_y, kFlash);
  play_sound_call(f, sound_id::small_burst, 0.8, 0, -4);
}

// Each piece counts its start delay down and, once it has run out, grows toward twice its image.
void grow_wall(GameFrame& f) {
  const double ticks = frame_units();
  for_each_piece(f, [&](Sprite& p, int) {
    // The delay goes on falling below zero after it has run out, so the test below keeps passing
    // and the piece keeps growing.
    value(p, P::start_delay) -= ticks;
    if (value(p, P::start_delay) > 0) return;
    // Each update closes the share dt() * 15 of the remaining gap. With a target of 100 and dt()
    // at 0.02 that is 30 percent, so the width goes 0, 30, 51 and slows as it nears the target. It
    // cannot overshoot while dt() stays below 1/15.
    p.set_width(static_cast<float>(p.get_width() + (2.0 * p.image_width() - p.get_width()) * dt() * kGrowRate));
    p.set_height(static_cast<float>(p.get_height() + (2.0 * p.image_height() - p.get_height()) * dt() * kGrowRate));
  });
}

// Throws one shard from the piece in a random direction. The effect list is built in the area
// state's shared string, which every call overwrites. `tail` ends the list, which lets the
// cracking shards be smaller than the breaking ones.
void shard(GameFrame& f, const Sprite& piece, const char* tail) {
  const int g = random_int(700);
  const int d = random_int(801);
  const int a = random_int(801);
  const int r1 = random_int(17);
  const int r2 = random_int(65);
  std::string& list = f.state<Area03State>().built_list;
  list.assign("AnimFrame,115,#Angle,");
  // The draws are shifted to lie around zero: 0 gives -400 and 400 gives 0. Gravity is pushed the
  // other way and is at most -100, so a draw of 300 gives -400.
  list += std::to_string(a - 400);
  list += ",#MoveSpeed,-1600,#MoveDir,";
  list += std::to_string(d - 400);
  list += ",#Gravity,";
  list += std::to_string(-100 - g);
  list += tail;
  spawn_effect_call(f, "Front", piece.exact_x - 32 + r2, piece.exact_y + 24 + r1, list, {type_id::Effects});
}

// Works in separate rounds: first the delays, then the arming and the cracked image, then one
// sound and the shards. Another "white5" while pieces still stand sets their delays afresh.
void crack_wall(GameFrame& f) {
  InstanceList& whites = f.instances(type_id::N_White);
  for_each_piece(f, [&](Sprite& p, int i) {
    // Without N_White the delays come from the default object's place, and still end.
    const FrameObject& w = *partner(f, type_id::N_White, whites.empty() ? 0 : i);
    const float distance = std::fabs(static_cast<float>(w.exact_x) - static_cast<float>(p.exact_x));
    // With White at 1200 and a piece at 1160, this is 40 / 18 + 80, about 82.2 ticks. The division
    // is done in float, and the test compares it in float.
    value(p, P::break_delay) = distance / static_cast<float>(kBreakPerPixel) + static_cast<float>(kBreakAfter);
  });
  for_each_piece(f, [](Sprite& p, int) {
    value(p, P::armed) = 1;
    p.force_frame(kCrackedFrame);
  });
  play_channel_sound_call(f, sound_id::shine, 1.2, 0, -6, isle_sound::wall_channel, {type_id::Effects});
  for_each_piece(f, [&](Sprite& p, int) {
    for (int k = 0; k < kCrackShards; ++k) shard(f, p, ",#Opacity,500,#SubOpacity,900,Width*,0.4,Height*,0.4");
  });
}

void break_wall_piece(GameFrame& f, Sprite& p) {
  // destroy() only marks the piece for removal, so its place can still be read below for the puff
  // and the shards.
  p.destroy();
  shake_view(f, kBreakShake);
  const int r1 = random_int(17);
  const int r2 = random_int(65);
  spawn_effect_call(f, "Front", p.exact_x - 32 + r2, p.exact_y + 24 + r1, kPuff, {type_id::Effects});
  play_channel_sound_call(f, sound_id::shine, 1.5, 0, -9, isle_sound::wall_channel, {type_id::Effects});
  for (int k = 0; k < kBreakShards; ++k) shard(f, p, ",#Opacity,500,#SubOpacity,900");
}

// Cracks first and counts down second, so a wall cracked in this update loses its first tick at
// once. That is the 1 the test takes off the expected delay.
void room20_wall_piece_events(GameFrame& f, Hashtable& scene) {
  if (scene.has_cached(HT_SLOT(), "white5") && wall_standing(f)) crack_wall(f);
  const double ticks = frame_units();
  bool armed = false;
  for_each_piece(f, [&](Sprite& p, int) {
    if (value(p, P::armed) != 1) return;
    armed = true;
    value(p, P::break_delay) -= ticks;
  });
  if (!armed) return;
  for_each_piece(f, [&](Sprite& p, int) {
    // The `armed` check keeps out a wall raised after the crack, whose pieces have been given no
    // break delay.
    if (value(p, P::armed) == 1 && value(p, P::break_delay) <= 0) break_wall_piece(f, p);
  });
  // Reached as soon as a piece is armed, so the boxes go in the update of the crack, about 80
  // ticks before the first piece can break.
  for_each_instance(f, type_id::ObstacleBox, [](FrameObject& o) {
    if (value(o, alt::ObstacleBox::wall_id) == wall_room_box::cracking_floor) o.destroy();
  });
}

// Removes the body and its NPC (the NPCs whose `id` is the body's value 3).
void remove_with_npcs(GameFrame& f, int body_type) {
  for_each_instance(f, body_type, [&](FrameObject& body) {
    body.destroy();
    const double id = value(body, alt::EnemyBody::npc_id);
    for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
      if (value(n, alt::NPC::id) == id) n.destroy();
    });
  });
}

void room20_white_scene_events(GameFrame& f, Hashtable& scene) {
  // Runs on every update while the story stands at 23, so creatures that turn up later in the
  // scene are removed too.
  remove_with_npcs(f, type_id::IsleBiterBody);
  remove_with_npcs(f, type_id::IsleSpitterBody);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  // Y grows downward, so this holds the scroll at 1368 or above. The camera is switched to sliding
  // only when the limit was passed.
  if (scroll.exact_y > kScrollLowest) {
    scroll.set_y(kScrollLowest);
    value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::slide;
  }
  // The key is used up only once there is an emitter to remove. A "white2" that comes too early
  // stays in the table and waits for one, unlike in room 28, where it is dropped either way.
  if (scene.has_cached(HT_SLOT(), "white2") &&
      count_where(f, type_id::HudPiece, SelectionStart::select_all,
                  [](FrameObject& p) { return value(p, H::kind) == hud_piece_kind::laser_emitter; }) > 0) {
    scene.remove("white2");
    for_each_instance(f, type_id::HudPiece, [](FrameObject& p) {
      if (value(p, H::kind) == hud_piece_kind::laser_emitter) p.destroy();
    });
  }
  if (scene.has_cached(HT_SLOT(), "white")) {
    raise_wall(f, {kRoom20WallX, kRoom20WallY, kRoom20Pieces, true});
    scene.remove("white");
    scene_hud_piece(f, 1152, 680, 80);
    announce_wall(f);
  }
}

}  // namespace

void section3_room20_events(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || f.story_flags() == nullptr) return;
  FrameObject& m = protagonist(f);
  // The comparison is strict, so y 644 leaves the story alone and 645 raises it to 14. A story
  // already at 14 or beyond is never set back.
  if (vesh(f) < kRoom20Entered && m.exact_y > kRoom20Down) set_vesh(f, kRoom20Entered);
  if (scene->has_cached(HT_SLOT(), "scrolling")) {
    scene->remove("knock2");
    scene->remove("scrolling");
  }
  if (global_number(f, global_value::level_started) == 0 && vesh(f) == kRoom20Scene) {
    load_cutscene_scripts_call2(f, "veshwhite6", "veshwhite7");
    // Raising the value to 23 is what keeps the start from repeating on later updates while
    // `level_started` is still 0. The scene's events below then run in this same update.
    set_vesh(f, kRoom20SceneOn);
    start_cutscene_call(f, 1);
    value(m, alt::Mother::x) = kRoom20X;
    value(m, alt::Mother::y) = kRoom20Y;
    m.set_position(round_half_up(kRoom20X), round_half_up(kRoom20Y));
    // Has to follow the move above, since it reads his new y: 512 - 48 puts the scroll at 464.
    first_of(f, type_id::Scroll)->set_position(kRoom20ScrollX, m.exact_y - kScrollAbove);
  }
  if (vesh(f) == kRoom20SceneOn) room20_white_scene_events(f, *scene);
  // The key is not removed here, so the gunfire runs on each update while it stands, and pauses
  // with the pause menu.
  if (scene->has_cached(HT_SLOT(), "white3") && global_number(f, global_value::pause_menu_code) == pause_page::none) {
    room20_gunfire_events(f);
  }
  // A wall raised above is not counted down in the same update: its first piece still holds the
  // full 4 at the end, as the test checks.
  grow_wall(f);
  room20_wall_piece_events(f, *scene);
  // Dropped whether or not a wall stood, so a "white5" without a wall is lost and cannot crack one
  // raised later.
  scene->remove("white5");
}

void section3_room28_events(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || f.story_flags() == nullptr) return;
  if (global_number(f, global_value::level_started) == 0 && vesh(f) == kRoom28Scene) {
    if (global_number(f, global_value::challenge_level) == 0) {
      // Saved before the story moves on to 20, while the value is still the 19 that starts this
      // scene.
      save_game_call(f, -1);
    }
    load_cutscene_scripts_call2(f, "veshwhite3", "veshwhite4");
    set_vesh(f, kRoom28SceneOn);
    first_of(f, type_id::Scroll)->set_position(kRoom28ScrollX, kRoom28ScrollY);
    start_cutscene_call(f, 1);
  }
  if (scene->has_cached(HT_SLOT(), "white")) {
    raise_wall(f, {kRoom28WallX, kRoom28WallY, kRoom28Pieces, false});
    scene->remove("white");
    const FrameObject& w = *first_of(f, type_id::N_White);
    // Stands 30 pixels left of White and 70 above, cut to whole pixels: White at (3700, 640) gives
    // (3670, 570).
    scene_hud_piece(f, trunc_i32(w.exact_x - 30), trunc_i32(w.exact_y - 70), 133);
    announce_wall(f);
  }
  if (scene->has_cached(HT_SLOT(), "white2")) {
    scene->remove("white2");
    for_each_instance(f, type_id::HudPiece, [](FrameObject& p) {
      if (value(p, H::kind) == hud_piece_kind::laser_emitter) p.destroy();
    });
  }
  // The same key that runs the gunfire in room 20 asks for the room change here, and it is removed
  // so that the request is written once.
  if (scene->has_cached(HT_SLOT(), "white3")) {
    scene->remove("white3");
    FrameObject& location = *first_of(f, type_id::LocationObject);
    value(location, alt::LocationObject::room_change_trigger) = 0;
    text(location, alt::LocationObject::room_change_request) = "99,vesh,27+,1,1";
  }
  grow_wall(f);
  FrameObject& m = protagonist(f);
  // Needs x strictly below 544. The story check makes it happen once, because the first line
  // inside moves the value on to 21.
  if (m.exact_x < kRoom28Left && vesh(f) == kRoom28SceneOn) {
    set_vesh(f, kRoom28LeftEnd);
    value(m, alt::Mother::multix) = 1;
    start_cutscene_call(f, 2);
  }
}
