// Room 5 of the first area, the bridge arena of the timeline fight: on the first entry a
// checkpoint, the boss marked as met, camera and player locked, the fight music, the story scenes
// switched on (the bridge scene runs the fight's opening) and the floor built: 24 swaying pillar
// columns with solid tops and two slope boxes. Every update the pillar floor moves: the tops that
// take part in the hump follow its tent profile, solids and bodies follow their tops, the bodies
// sway, the player is kept out of the solids and the slopes bridge the hump's flanks.

#include "game/areas/area01/area01.h"
#include "game/areas/area01/timeline_fight.h"

#include "game/areas/home/home_rooms.h"
#include "game/common/player_hold.h"
#include "game/kit/event_sounds.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/sounds.h"
#include "runtime/platform/audio_system.h"
#include "runtime/platform/channels.h"

namespace {

namespace Pillar = alt::Gadget::Pillar;
namespace BoxPillar = alt::ObstacleBox::Pillar;
namespace Hump = alt::ViewAnchor::TimelineFight;

constexpr int kColumns = 24;
// Column i stands at 264 + 32 * i, so the 24 columns run from 264 to 1000, inside the tent
// profile's 128 to 1024.
constexpr double kFirstColumnX = 264, kColumnStep = 32, kSolidOffset = 8;
constexpr double kBodyY = 800, kTopY = 634, kRestY = 640, kSolidWidth = 32, kSolidHeight = 176;
constexpr double kProfileLeft = 128, kProfileRight = 1024;
constexpr double kBodyBelowTop = 176, kSolidBelowTop = 8;
constexpr double kSwayRate = 200, kSwayAmplitude = 20;
constexpr double kFollowRate = 10, kFastFollowRate = 15;
constexpr int kPushSteps = 257;
constexpr double kCeilingY = 32;
// Negative marks keep the slopes apart from the columns, whose solids carry an id drawn from the
// object counter in the same field. keep_player_out relies on both marks being no greater than
// -99.
constexpr int32_t kLeftSlope = -99, kRightSlope = -100;

bool is_top(FrameObject& g) { return value(g, alt::Gadget::kind) == area01_gadget::pillar_top; }
bool is_body(FrameObject& g) { return value(g, alt::Gadget::kind) == area01_gadget::pillar_body; }
bool paused(GameFrame& f) { return global_number(f, global_value::pause_menu_code) != pause_page::none; }
FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }

void room5_ambient_sound(GameFrame& f) {
  AudioSystem& audio = audio_system();
  // Starts the loop only as the room starts, and not over a sound already on that channel or in
  // the boss rush.
  if (!home::room_starts(f) || is_channel_playing(audio, sound_channel::enemy_burst) || story_has(f, HT_SLOT(), story_flag::bossrush)) {
    return;
  }
  play_sound_by_index(audio, area01_sound::smoke_loop, sound_channel::enemy_burst, true);
  const double setting = f.settings() != nullptr ? f.settings()->get_number_cached(HT_SLOT(), "setting3") : 0;
  set_channel_volume(audio, sound_channel::enemy_burst, 4 - effects_attenuation_db(setting));
  mark_channel(audio, sound_channel::enemy_burst);
}

// One column: `toggle` alternates 0 and 1 (the top's frame and depth), `offset` is the column's x
// offset; both move on to the next column.
void build_pillar_column(GameFrame& f, double& toggle, double& offset) {
  // A reference into the global counter, so the increment is kept. The body, the top and the solid
  // all store this one id, which is how pillar_column_follow_top finds the pieces of a column.
  double& next_id = global_number(f, global_value::next_object_id);
  next_id += 1;
  const double id = next_id;
  const double x = trunc_i32(offset + kFirstColumnX);
  Sprite& body = new_sprite(f, type_id::Gadget, x, kBodyY, level_layer::sprites);
  value(body, alt::Gadget::kind) = area01_gadget::pillar_body;
  body.force_frame(8);
  value(body, alt::Gadget::setup_stage) = 1;
  value(body, alt::Gadget::id) = id;
  // A random starting phase keeps the bodies from swaying in step. On a top the same slot is a
  // flag instead: the value 1 makes it part of the hump.
  value(body, Pillar::sway) = random_int(kFullTurn);
  Sprite& top = new_sprite(f, type_id::Gadget, x, kTopY + random_int(13), level_layer::front);
  value(top, alt::Gadget::kind) = area01_gadget::pillar_top;
  top.force_frame(toggle == 0 ? 6 : 5);
  value(top, alt::Gadget::setup_stage) = 1;
  value(top, alt::Gadget::id) = id;
  // Every other top goes to the back of its layer, beginning with the first column.
  if (toggle == 0) top.move_to_back();
  value(top, Pillar::target_y) = kRestY;
  Sprite& solid = new_sprite(f, type_id::ObstacleBox, trunc_i32(offset + kFirstColumnX - kSolidOffset), kRestY,
                             level_layer::front);
  solid.set_width(kSolidWidth);
  solid.set_height(kSolidHeight);
  value(solid, BoxPillar::column) = id;
  offset += kColumnStep;
  toggle = 1 - toggle;
}

void build_pillar_floor(GameFrame& f) {
  double toggle = 0, offset = 0;
  for (int i = 0; i < kColumns; ++i) build_pillar_column(f, toggle, offset);
  // Has to follow the columns, so that the room's props end up in front of the pieces just
  // created.
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) { p.move_to_front(); });
  for (auto [x, y, mark] : {std::tuple{264.0, 640.0, kLeftSlope}, std::tuple{1024.0, 656.0, kRightSlope}}) {
    Sprite& slope = new_sprite(f, type_id::ObstacleBox, x, y, level_layer::collisions);
    value(slope, BoxPillar::column) = mark;
    // Collision goes by the slope's pixels, as pillar_slopes stretches and turns these two boxes
    // on each update.
    slope.set_collision_type(collision_type::per_pixel);
  }
}

// Runs once per story: it adds "boss1", and area1_room5_events calls it only while that key is
// absent.
void room5_first_entry(GameFrame& f) {
  save_area01_checkpoint(f, "the bridge arena");
  Hashtable* story = f.story_flags();
  story->set_int_if_absent_cached(HT_SLOT(), "boss1", 0);
  story->set_int_if_absent_cached(HT_SLOT(), "boss11", 1);
  story->set_int_if_absent_cached(HT_SLOT(), "-boss11", 1);
  story->set_int_cached(HT_SLOT(), story_flag::objective, -1);
  value(anchor(f), alt::ViewAnchor::camera_mode) = camera_control::slide;
  // Records the id the first column will get, so it must come before build_pillar_floor: with the
  // counter at 500 it stores 501, provided nothing in between draws an id.
  f.scene_variables()->set_double_if_absent_cached(HT_SLOT(), "b1pillars",
                                                   global_number(f, global_value::next_object_id) + 1);
  FrameObject& camera = *first_of(f, type_id::Scroll);
  const double middle = static_cast<float>(global_number(f, global_value::screen_height)) * 0.5f;
  // Top and bottom get the same value, half the screen height, which leaves no range between them.
  value(camera, alt::Scroll::top) = middle;
  value(camera, alt::Scroll::bottom) = middle;
  camera.set_position(640, camera.exact_y + 48);
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  lock_player(f);
  play_music_layers_call(f, 0, 43, 0, 0);
  change_music_call(f, 0, 1, 0.5, 0);
  set_level_flag(f, level_flag::npc_scenes, true);
  build_pillar_floor(f);
}

// --- the moving floor ---

// The column's solid follows `top`, and its bodies (the Gadgets of column `id`) the height `y`.
void pillar_column_follow_top(GameFrame& f, FrameObject& top, double id, double y) {
  // The solid is matched by the top's own id, the bodies by the id passed in; the caller here
  // passes the same one. A top at 600 puts its solid at 608 and its body at 776.
  const double column = value(top, alt::Gadget::id);
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& b) {
    if (value(b, BoxPillar::column) == column) b.set_y(top.exact_y + kSolidBelowTop);
  });
  // The bodies of the column follow (in the bridge room only, as the room's guarded group).
  if (home::area_key(f) != "blocky" || home::room_key(f) != "5+") return;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (is_body(g) && value(g, alt::Gadget::id) == id) g.set_y(y + kBodyBelowTop);
  });
}

// Works in two passes: first the targets from the hump's apex, then the movement. The profile is a
// tent, flat at 640 at both ends and highest at hump_x. With the apex at x 592, y 520, the rise is
// -120; the top at x 360 is halfway up the left flank (232 of 464), so its target is 640 - 60 =
// 580.
void pillar_tops_follow_hump(GameFrame& f) {
  const FrameObject& a = anchor(f);
  const float hump_x = static_cast<float>(value(a, Hump::hump_x));
  const float hump_rise = static_cast<float>(value(a, Hump::hump_top_y) - kRestY);
  auto in_hump = [](FrameObject& g) { return is_top(g) && value(g, Pillar::sway) == 1; };
  for_each_where(f, type_id::Gadget, SelectionStart::select_all, in_hump, [&](FrameObject& g) {
    // A top in the hump that does not follow the apex keeps its last target and still moves
    // towards it in the second pass.
    if (value(g, Pillar::follows_apex) != 1) return;
    const float x = static_cast<float>(g.exact_x);
    const float left = static_cast<float>(kProfileLeft), right = static_cast<float>(kProfileRight);
    const float rise = x < hump_x ? static_cast<float>(divide_or_nan(hump_rise * (x - left), hump_x - left))
                                  : static_cast<float>(divide_or_nan(hump_rise * (right - x), right - hump_x));
    value(g, Pillar::target_y) = rise + kRestY;
  });
  const bool moving = !paused(f);
  for_each_where(f, type_id::Gadget, SelectionStart::select_all, in_hump, [&](FrameObject& g) {
    if (moving) {
      // A top whose target is no number (a hump at the profile's end) stays where it is.
      const double to = value(g, Pillar::target_y);
      if (to == to) {
        // Closes a share of the gap per frame: at 60 frames a second one sixth, so a gap of 60
        // shrinks to 50. The fast step then takes a quarter of what is left, down to 37.5.
        g.set_y(g.exact_y + (to - g.exact_y) * dt() * kFollowRate);
        if (value(g, Pillar::fast_follow) == 1) g.set_y(g.exact_y + (to - g.exact_y) * dt() * kFastFollowRate);
      }
    }
    // Also done while paused, so solids and bodies stay aligned with tops that are standing still.
    pillar_column_follow_top(f, g, value(g, alt::Gadget::id), g.exact_y);
  });
}

// Lifts the protagonist one pixel at a time and tests all obstacle boxes after each step, so the
// result is the first clear height above, at least one pixel up. Only a clear position is copied
// to Mother::y; after 257 steps without one, the sprite stays raised and that field is unchanged.
void push_player_out_of_pillars(GameFrame& f) {
  FrameObject& m = protagonist(f);
  for (int i = 0; i < kPushSteps; ++i) {
    m.set_y(m.exact_y - 1);
    bool inside = false;
    for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& b) { inside = inside || m.overlaps(b); });
    if (!inside) {
      value(m, alt::Mother::y) = m.exact_y;
      return;
    }
  }
}

void keep_player_out(GameFrame& f) {
  // The slopes do not count as raised solids, but the overlap search below does include them.
  const bool raised = count_where(f, type_id::ObstacleBox, SelectionStart::select_all, [](FrameObject& b) {
                        return value(b, BoxPillar::column) > kLeftSlope && b.exact_y > kCeilingY;
                      }) > 0;
  if (!raised) return;
  FrameObject& m = protagonist(f);
  FrameObject* first = nullptr;
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& b) {
    if (first == nullptr && m.overlaps(b)) first = &b;
  });
  if (first == nullptr) return;
  if (value(m, alt::Mother::speed2) < 0) {
    value(m, alt::Mother::speed2) = 0;
    value(m, alt::Mother::y) = first->get_box_edge(BoxEdge::top) - 1;
  }
  // A speed just set to zero passes this test too, so the push follows in both cases. It starts
  // from exact_y, not from the y stored above, and overwrites that y once it finds a clear spot.
  if (value(m, alt::Mother::speed2) >= 0) push_player_out_of_pillars(f);
}

// Lays each slope from its own foot to the hump's apex: the width spans the horizontal distance,
// the angle points at the top nearest the apex. Needs the tops already moved for this update.
void pillar_slopes(GameFrame& f) {
  FrameObject* left = nullptr;
  FrameObject* right = nullptr;
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& b) {
    if (value(b, BoxPillar::column) == kLeftSlope && left == nullptr) left = &b;
    if (value(b, BoxPillar::column) == kRightSlope && right == nullptr) right = &b;
  });
  if (left == nullptr && right == nullptr) return;
  const FrameObject& a = anchor(f);
  const double hump_x = value(a, Hump::hump_x), hump_y = value(a, Hump::hump_top_y);
  const double t = value(a, Hump::fight_clock);
  if (left != nullptr) {
    sprite_of(*left).set_width(static_cast<float>(hump_x - left->exact_x));
    // The left slope's foot is raised from 640 to 580 while the fight clock is from 1280 up to,
    // but not including, 1700.
    left->set_y(t >= 1280 && t < 1700 ? 580 : 640);
  }
  if (right != nullptr) sprite_of(*right).set_width(static_cast<float>(right->exact_x - hump_x));
  FrameObject* nearest = nullptr;
  double best = 0;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (!is_top(g)) return;
    // Squared distances are enough for comparing; on a tie the top found first stays.
    const double d = (g.exact_x - hump_x) * (g.exact_x - hump_x) + (g.exact_y - hump_y) * (g.exact_y - hump_y);
    if (nearest == nullptr || d < best) {
      nearest = &g;
      best = d;
    }
  });
  if (nearest != nullptr) {
    for (FrameObject* s : {left, right}) {
      if (s != nullptr) value(*s, BoxPillar::aim_y) = nearest->exact_y;
    }
    // Replaces the value from the loop. The right slope is built 16 lower than the left one (656
    // against 640), and its aim is lowered by the same amount.
    if (right != nullptr) value(*right, BoxPillar::aim_y) = nearest->exact_y + 16;
    // When the nearest top does not follow the apex, both slopes shrink to no width. The widths
    // are worked out afresh on each update, so they return without further help.
    if (value(*nearest, Pillar::follows_apex) == 0) {
      for (FrameObject* s : {left, right}) {
        if (s != nullptr) sprite_of(*s).set_width(0);
      }
    }
  }
  for (FrameObject* s : {left, right}) {
    if (s == nullptr) continue;
    // Uses whole pixels. A left slope at (264, 640) aiming at (592, 520) has dx 328 and dy -120,
    // about -20 degrees. The right slope has a negative dx, so its angle points back to the left.
    const double dy = trunc_i32(value(*s, BoxPillar::aim_y)) - trunc_i32(s->exact_y);
    const double dx = trunc_i32(hump_x) - trunc_i32(s->exact_x);
    sprite_of(*s).set_angle(static_cast<float>(std::atan2(dy, dx) * kDegreesPerRadian));
  }
}

}  // namespace

// The order matters: the tops carry their solids along first, then the player is pushed out of the
// solids where they now stand, then the slopes aim at the moved tops. A pause stops the sway and
// the tops' movement, but not the last two steps.
void pillar_floor_events(GameFrame& f) {
  pillar_tops_follow_hump(f);
  if (!paused(f)) {
    for_each_where(f, type_id::Gadget, SelectionStart::select_all, is_body, [](FrameObject& g) {
      double& phase = value(g, Pillar::sway);
      phase += kSwayRate * dt();
      sprite_of(g).set_angle(static_cast<float>(kSwayAmplitude * sin_deg(phase)));
      // Takes off one turn and keeps the remainder, so the swing does not jump. At 200 degrees a
      // second a full swing takes 1.8 seconds.
      if (phase >= kFullTurn) phase -= kFullTurn;
    });
  }
  keep_player_out(f);
  pillar_slopes(f);
}

void area1_room5_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  if (story == nullptr || scene == nullptr) return;
  // Read once, before room5_first_entry adds the key, so the update that builds the floor still
  // counts as a first visit. The fallen pillar therefore appears only when the room starts again
  // later.
  const bool met = story->has_cached(HT_SLOT(), "boss1");
  if (home::room_starts(f) && met) {
    const double x = trunc_i32(global_number(f, global_value::screen_width) * 0.5);
    Sprite& fallen = new_sprite(f, type_id::Gadget, x, f.height - 136, level_layer::sprites);
    fallen.force_frame(9);
    home::tint_keeping_alpha(fallen, 127, 127, 127);
    value(fallen, alt::Gadget::kind) = area01_gadget::fallen_pillar;
    fallen.set_angle(-22);
    fallen.move_to_back();
  }
  FrameObject& m = protagonist(f);
  if (scene->has_cached(HT_SLOT(), "sdjhbfsued") && m.exact_y > 1260 && m.exact_x < 288) {
    // Removing the key makes the shift of 360 happen once; Mother::y is then brought into line
    // with the sprite.
    scene->remove("sdjhbfsued");
    m.set_y(m.exact_y + 360);
    value(m, alt::Mother::y) = m.exact_y;
  }
  if (!met && effects_volume(f) > 0) room5_ambient_sound(f);
  if (!met) room5_first_entry(f);
  // On a first entry this already works on the floor built just above. On later entries, with no
  // slopes or tops in the room, the loops find nothing to move.
  pillar_floor_events(f);
}
