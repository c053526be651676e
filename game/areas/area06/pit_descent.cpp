// The pit room "41+", where the Omega sequence begins: the protagonist lands at the bottom of a
// tall shaft, the floor rises with him up the shaft while the Omega Eye climbs behind it, twelve
// goo emitters spit from the top, the rock wall streams past late in the climb, and at the top an
// exit scene walks him out to the right. The set-up runs once, on the story step
// "-omega_controller" 1, which it moves to 2; the room's clock "bossy" then runs.

#include <algorithm>
#include <cmath>

#include "game/areas/area06/area06.h"
#include "game/areas/area06/boat_ride.h"
#include "game/areas/area06/mountain_rooms.h"
#include "game/areas/area06/pit_room.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/channels.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/layer.h"
#include "runtime/scene/sprite.h"

using boat_ride_keys::Key;
using namespace fight_keys::verbs;

namespace {

// The room's clock "bossy" (ticks).
enum class DescentBeat : int32_t {
  camera_follows = 10,  // from here the camera follows the floor and the exit may start
  actor_gone = 100,     // the companion's actor carried by the floor is removed
  quake = 800,
  quake_end = 810,
  rock_wall = 930,
  rock_wall_end = 940,
};

// Kept between updates: the three timers of the bubbles, the goo and the wall, and the last clock
// value, which lets a long update notice a beat it jumped over.
struct DescentState {
  EverySecondsMemo bubbles{0}, goo{0}, wall{0};
  // As the previous update's beats saw it; below 0 before the room's first, which sees no crossing.
  double bossy_before = -1;
};

// The floor markers' value 6: the floor, the ceiling that follows the view's top, the exit ledge.
constexpr double kFloorMark = 0, kCeilingMark = 1, kExitLedgeMark = 34534;
constexpr double kBottomY = 2784, kLandX = 600, kActorX = 680;
constexpr double kEyeStartY = 3520;
constexpr int kEmitters = 12;
constexpr int kFloorFrame = 73, kCeilingFrame = 34;
constexpr double kFloorWidth = 1280, kFloorHeight = 64, kCeilingMarkWidth = 2;
constexpr double kTopY = 576, kRisePerSecond = 25;
constexpr double kCameraBottom = 2520, kCameraTop = 360, kCameraAboveFloor = 96, kCameraRisePerSecond = 200;
constexpr double kShaftLandingY = 1440;
constexpr double kCeilingAboveView = 24;
constexpr double kExitY = 628, kWalkOutSpeed = 400, kWalkOutX = 1312, kWalkedOut = 995;
constexpr double kLedgeX = 448, kLedgeY = 608, kLedgeWidth = 384;
constexpr double kBubblePeriod = 0.6, kBubbleBelowTop = 750;
constexpr double kGooPeriod = 0.15, kEmitterEase = 5, kWobblePerSecond = 680;
constexpr double kRoomHealthCap = 100;
constexpr double kWallStart = 1280, kWallSpeed = 1600, kWallLap = 2560, kWallLaps = 28, kWallPeriod = 0.05;
constexpr double kScreen = 1280, kPropsSpan = 5120;
constexpr int kDustFrame = 23, kRockFrame = 12;
constexpr int kFrontLayer = level_layer::front;

bool no_menu(GameFrame& f) { return global_number(f, global_value::pause_menu_code) == pause_page::none; }
double beat(DescentBeat b) { return static_cast<int32_t>(b); }
FrameObject& anchor(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }
FrameObject& scroll(GameFrame& f) { return *first_of(f, type_id::Scroll); }

bool on_layer(const FrameObject& o, int layer) { return o.layer != nullptr && o.layer->index == layer; }
// The wall id and the mark together identify a marker; new_marker writes both.
bool marker_is(FrameObject& o, double mark) {
  return value(o, alt::ObstacleBox::wall_id) == omega_ride::floor_marker && value(o, alt::ObstacleBox::elevator_number) == mark;
}
// The home position starts at the spot where the marker is created. Later movement of the floor
// and ceiling is written to home_x and home_y, so those are the values to read for where a marker
// belongs.
Sprite& new_marker(GameFrame& f, double x, double y, double w, double h, double mark) {
  Sprite& m = new_sprite(f, type_id::ObstacleBox, x, y, level_layer::collisions);
  m.set_width(static_cast<float>(w));
  m.set_height(static_cast<float>(h));
  value(m, alt::ObstacleBox::wall_id) = omega_ride::floor_marker;
  value(m, alt::ObstacleBox::elevator_number) = mark;
  value(m, alt::ObstacleBox::home_x) = m.exact_x;
  value(m, alt::ObstacleBox::home_y) = m.exact_y;
  return m;
}

// The floor is made of two objects, a visible sprite and a marker. raise_pit_floor moves the
// marker and copies its height to the sprite, so the two must be created at the same height.
void set_up_pit_descent(GameFrame& f) {
  for (int i = 0; i < kEmitters; ++i) create_goo_emitter(f, 0, 0);
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::rocket) value(g, alt::Gadget::value8) = 1;
  });
  Sprite& floor = new_sprite(f, type_id::Effects, 640, kBottomY, level_layer::sprites);
  floor.move_to_back();
  value(floor, alt::Effects::type) = omega_ride::floor_sprite;
  floor.set_animation("Default2");
  floor.force_frame(kFloorFrame);
  new_marker(f, 0, kBottomY, kFloorWidth, kFloorHeight, kFloorMark);
  Sprite& ceiling = new_marker(f, 0, kBottomY, kCeilingMarkWidth, kFloorHeight, 0);
  value(ceiling, alt::ObstacleBox::elevator_number) = kCeilingMark;
  Sprite& strip = new_sprite(f, type_id::Gadget, 0, kBottomY, level_layer::collisions);
  strip.set_width(static_cast<float>(kFloorWidth));
  strip.set_height(static_cast<float>(kFloorHeight));
  strip.set_visible(false);
  // An invisible gadget as wide as the floor. The room's update holds it just above the view's
  // top, and the exit scene destroys it.
  value(strip, alt::Gadget::kind) = gadget_kind::view_top_ceiling;
  strip.force_frame(kCeilingFrame);
  for_each_instance(f, type_id::Demo, [](FrameObject& d) { d.set_position(kActorX, kBottomY); });
}

// Keys written with set change only where they already exist, while insert creates them. Moving
// the step to 2 is what stops a second set-up, and it also lets the clock start in this same
// update.
void start_descent(GameFrame& f) {
  const GameTable st = story_table(f);
  set(f, Key::omega_controller, 2);
  st.set_string_cached(HT_SLOT(), story_flag::party, "3");
  st.set_int_cached(HT_SLOT(), story_flag::subtractive, 15);
  remove(f, Key::pitbat);
  FrameObject& m = protagonist(f);
  value(m, alt::Mother::x) = kLandX;
  value(m, alt::Mother::y) = kBottomY;
  value(m, alt::Mother::stayroom) = 1;
  set(f, Key::o_y, kEyeStartY);
  set(f, Key::section, as_number(RideSection::climb_high));
  set(f, Key::behave2, as_number(FloorRise::standing));
  set(f, Key::shaker, 400);
  set(f, Key::bossy, 0);
  insert(f, Key::make_controller, 0);
  insert(f, Key::crushy, 0);
  // The eye climbs behind the floor: the ride runs in this room as in the others that build its rig.
  set_boat_ride_on(f, true);
  pause_channel(sound_channel::cave_rumble);
  global_number(f, global_value::scratch_counter) = 0;
  set_up_pit_descent(f);
}

}  // namespace

void run_alarm_flash(GameFrame& f) {
  // Counts up to 0, then drops by 50 and flashes, which gives one flash per 50 ticks. At -1 with
  // one tick added it reaches 0, flashes and restarts from -50. Subtracting instead of assigning
  // carries any excess into the next wait.
  add(f, Key::alarm2, frame_units());
  if (get(f, Key::alarm2) < 0) return;
  add(f, Key::alarm2, -50);
  spawn_effect_call(f, "back", anchor(f).exact_x, anchor(f).exact_y,
                    "AnimFrame,23,Width,1280,Height,720,#Type,16,Filter,255,Opacity,40,#Opacity,40,#SubOpacity,90");
}

namespace {

// --- the rising floor ---

void raise_pit_floor(GameFrame& f, InstanceList& markers) {
  for_each_selected(markers, [](FrameObject& m) {
    // The climb from 2784 to 576 at 25 pixels a second takes about 88 seconds. The last step may
    // pass 576 by less than one step: at 60 updates a second, 576.2 ends near 575.78 and stays
    // there.
    if (value(m, alt::ObstacleBox::home_y) > kTopY) value(m, alt::ObstacleBox::home_y) -= dt() * kRisePerSecond;
  });
  const int n = markers.selected_count();
  auto marker_y = [&](int k) { return value(*markers.get_nth_selected(k % n), alt::ObstacleBox::home_y); };
  int k = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) == omega_ride::floor_sprite) e.set_y(round_half_up(marker_y(k++)));
  });
  const double bossy = get(f, Key::bossy);
  k = 0;
  int carried = 0;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    const double floor_y = marker_y(k++);
    // Actors standing above the floor and actors whose id is not 2 stay where they are. The others
    // are lifted to the floor's rounded height, and after tick 100 they are marked for removal.
    if (d.exact_y <= floor_y || value(d, alt::Demo::id) != 2) return;
    d.set_y(round_half_up(marker_y(carried++)));
    if (bossy >= beat(DescentBeat::actor_gone)) value(d, alt::Demo::destroy) = 1;
  });
  FrameObject& sc = scroll(f);
  const bool in_scene = value(protagonist(f), alt::Mother::cutscene) == 1;
  if (bossy < beat(DescentBeat::camera_follows)) value(sc, alt::Scroll::forcey) = kCameraBottom;
  if (bossy >= beat(DescentBeat::camera_follows) && !in_scene) {
    // The camera stays at 2520 until the floor has risen above 2616, because 2616 - 96 = 2520. At
    // the start, 2784 - 96 = 2688 is clamped to that limit.
    value(sc, alt::Scroll::slidey) = std::min(marker_y(0) - kCameraAboveFloor, kCameraBottom);
  }
  if (bossy >= beat(DescentBeat::camera_follows) && in_scene) {
    // During the exit scene the camera leaves the floor and slides on up at 200 pixels a second,
    // stopping at 360.
    value(sc, alt::Scroll::slidey) = std::max(value(sc, alt::Scroll::slidey) - dt() * kCameraRisePerSecond, kCameraTop);
  }
  const double seen = f.state<DescentState>().bossy_before;
  // On the first update there is no earlier clock value, so the present one stands in for it and
  // no beat counts as crossed.
  const double before = seen < 0 ? bossy : seen;
  // Setting the clock to the end of the band takes it out of the band, so the quake does not
  // repeat on the ticks between. A clock of 803 becomes 810, while one that has already reached
  // 812 is left alone by std::max.
  if (in_band(before, bossy, beat(DescentBeat::quake), beat(DescentBeat::quake_end))) {
    set(f, Key::bossy, std::max(bossy, beat(DescentBeat::quake_end)));
    set(f, Key::shaker, 1);
  }
  if (in_band(before, bossy, beat(DescentBeat::rock_wall), beat(DescentBeat::rock_wall_end))) {
    set(f, Key::bossy, std::max(bossy, beat(DescentBeat::rock_wall_end)));
    // The presence of rswap1 is what switches the wall on in run_mountain_room_41; rswap2 counts
    // the laps.
    insert(f, Key::rswap1, kWallStart);
    insert(f, Key::rswap2, 0);
  }
  // Stores the clock as it was read above, before any jump to the end of a band.
  f.state<DescentState>().bossy_before = bossy;
}

// --- the rock wall ---

void keep_if_on_wall(GameFrame& f, Sprite& o) {
  if (count_where(f, type_id::SolidWall, SelectionStart::select_all, [&](FrameObject& w) { return o.overlaps(w); }) == 0) {
    o.destroy();
  }
}

void spawn_pit_dust(GameFrame& f) {
  // The row counter is shared by dust and rocks and is zeroed before each wall update. Two dusts
  // and a rock thus take rows 0, 1 and 2, which puts them 0, 48 and 144 pixels down the view
  // before the random shift.
  double& row = global_number(f, global_value::scratch_counter);
  const double shade = 88 + random_int(140);
  const int y = trunc_i32(row * 48 + anchor(f).exact_y - 12 + random_int(25));
  const int x = trunc_i32(get(f, Key::rswap1) - 24 + random_int(49));
  Sprite& d = new_sprite(f, type_id::Effects, x, y, level_layer::collisions);
  d.force_frame(kDustFrame);
  set_width_in_proportion(d, 32 + random_int(32768) / 993);
  value(d, alt::Effects::resize) = -300;
  const int s = trunc_i32(shade);
  d.color = Color{static_cast<uint8_t>(s), static_cast<uint8_t>(s), kOpaque, d.color.a};
  row += 1;
  keep_if_on_wall(f, d);
}

void spawn_pit_rock(GameFrame& f) {
  double& row = global_number(f, global_value::scratch_counter);
  const int y = trunc_i32(row * 72 + anchor(f).exact_y - 24 + random_int(49));
  const int x = trunc_i32(get(f, Key::rswap1) - 24 + random_int(49));
  Sprite& r = new_sprite(f, type_id::Effects, x, y, level_layer::collisions);
  r.force_frame(kRockFrame);
  value(r, alt::Effects::variable) = 1;
  r.set_width(100);
  r.set_height(100);
  value(r, alt::Effects::resize) = -500;
  // The row advances even if the rock is then destroyed, so the spacing does not depend on what
  // touches the wall.
  row += 1;
  keep_if_on_wall(f, r);
}

bool wall_prop(FrameObject& p) {
  const int frame = sprite_of(p).get_frame();
  return on_layer(p, kFrontLayer) && frame != 57 && frame != 58 && frame != 59;
}

// rswap1 is a vertical line sweeping left. Front-layer props are shifted one screen to the left as
// the line passes their column, which makes the wall seem to stream by.
void scroll_pit_rock_wall(GameFrame& f) {
  if (f.state<DescentState>().wall.due(f.total_time, kWallPeriod)) {
    spawn_pit_dust(f);
    spawn_pit_dust(f);
    spawn_pit_rock(f);
  }
  const double line = get(f, Key::rswap1);
  // After the first lap the line restarts near 2560, so for about 0.8 seconds it is still right of
  // the screen and no prop moves.
  if (line <= kScreen) {
    for_each_where(
        f, type_id::RoomProp, SelectionStart::select_all,
        [&](FrameObject& p) {
          // A prop's column is its x modulo one screen. The shift leaves that column unchanged, so
          // without the target flag the prop would be moved again on the next update of the same
          // lap.
          return wall_prop(p) && std::fmod(round_half_up(p.exact_x), kScreen) >= line && value(p, alt::RoomProp::target) == 0;
        },
        [](FrameObject& p) {
          p.set_x(p.exact_x - kScreen);
          value(p, alt::RoomProp::target) = 1;
          // Props leaving on the left re-enter at the far end of the 5120-pixel span: 1270 becomes
          // -10 and then 5110.
          if (p.exact_x < 0) p.set_x(p.exact_x + kPropsSpan);
        });
  }
  // Comes after the props so that those in column 0 are still moved on the lap's last update.
  // Clearing the flags makes them all ready for the next lap.
  if (line <= 0) {
    add(f, Key::rswap1, kWallLap);
    add(f, Key::rswap2, 1);
    for_each_instance(f, type_id::RoomProp, [](FrameObject& p) { value(p, alt::RoomProp::target) = 0; });
  }
}

// --- the protagonist in the shaft ---

void hold_camera_at_bottom(GameFrame& f) {
  value(anchor(f), alt::ViewAnchor::camera_mode) = camera_control::slide;
  FrameObject& sc = scroll(f);
  value(sc, alt::Scroll::forcey) = kCameraBottom;
  value(sc, alt::Scroll::slidey) = kCameraBottom;
  sc.set_y(kCameraBottom);
  value(sc, alt::Scroll::y) = value(sc, alt::Scroll::forcey);
  value(sc, alt::Scroll::goy) = value(sc, alt::Scroll::forcey);
}

void move_emitters(GameFrame& f) {
  with_kept(f, type_id::Effects, SelectionStart::select_all,
            [](FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::goo_emitter; },
            [&](InstanceList& emitters) {
              const double top = anchor(f).exact_y;
              // With a view 1280 wide the columns are about 106.7 pixels apart, so emitter 3
              // stands at x 320.
              const float column = static_cast<float>(global_number(f, global_value::view_width)) / kEmitters;
              for_each_selected(emitters, [&](FrameObject& e) {
                e.set_position(column * value(e, alt::Effects::variable),
                               e.exact_y + (value(e, alt::Effects::variable3) + top - e.exact_y) * dt() * kEmitterEase);
                value(e, alt::Effects::variable2) += dt() * kWobblePerSecond;
              });
              spit_goo_every(f, emitters, f.state<DescentState>().goo, kGooPeriod);
            });
}

// Lowers the protagonist by 16 pixels for the overlap test, then puts him back. A return between
// the two moves would leave him displaced. The answer, 0 or 1, goes into the global
// scratch_amount.
void probe_floor_contact(GameFrame& f) {
  double& contact = global_number(f, global_value::scratch_amount);
  contact = 0;
  FrameObject& m = protagonist(f);
  m.set_y(m.exact_y + 16);
  if (count_where(f, type_id::Effects, SelectionStart::select_all, [&](FrameObject& e) {
        return value(e, alt::Effects::type) == omega_ride::floor_sprite && e.overlaps(m);
      }) > 0) {
    contact = 1;
  }
  m.set_y(m.exact_y - 16);
}

void stop_under_ceiling(GameFrame& f) {
  FrameObject& m = protagonist(f);
  const double top = anchor(f).exact_y;
  for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& b) {
    if (!marker_is(b, kCeilingMark)) return;
    value(b, alt::ObstacleBox::home_x) = 0;
    value(b, alt::ObstacleBox::home_y) = top - kCeilingAboveView;
    // Compares with the box where it stands now; the lines above only changed its home position.
    // Zeroing the anchor's health also holds back the exit scene in this update, as its test needs
    // a value above 0.
    if (m.get_box_edge(BoxEdge::top) < b.get_box_edge(BoxEdge::bottom)) {
      value(anchor(f), alt::ViewAnchor::health) = 0;
      value(m, alt::Mother::speed2) = 0;
    }
  });
}

// The caller starts this only outside a cutscene; the flag raised here prevents a second start.
void start_pit_exit_scene(GameFrame& f) {
  load_cutscene_scripts_call(f, "mountain_pit3");
  start_cutscene_call_flag(f, 1, 0);
  set(f, Key::behave2, as_number(FloorRise::risen));
  const int gates = for_each_where(f, type_id::Gadget, SelectionStart::select_all,
                                   [](FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::roadblock; },
                                   [](FrameObject& g) { value(g, alt::Gadget::value15) = 0; });
  // The ledge is added only if the room has a roadblock, and once however many there are.
  if (gates > 0) new_marker(f, kLedgeX, kLedgeY, kLedgeWidth, kFloorHeight, kExitLedgeMark);
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::view_top_ceiling) g.destroy();
  });
}

void spawn_pit_bubbles(GameFrame& f) {
  // The timer is checked before any random number is drawn, so updates without a bubble leave the
  // random sequence untouched.
  if (!f.state<DescentState>().bubbles.due(f.total_time, kBubblePeriod)) return;
  const int n = 200 + random_int(300);
  const int x = 200 + random_int(880);
  // 750 below the view's top is just under a 720-pixel view, so the bubbles start out of sight.
  spawn_random_call(f, "Front", x, anchor(f).exact_y + kBubbleBelowTop,
                    property_text({"#Value2,1,#Value3,-90,#Value4,400,#Value5,", ride_number_text(f, 0, n), ",#Grey,1"}));
}

}  // namespace

void run_mountain_room_41(GameFrame& f) {
  FrameObject& m = protagonist(f);
  if (has(f, Key::omega_controller) && get(f, Key::omega_controller) == 1) start_descent(f);
  // Read after the set-up, so the update that runs start_descent already sees step 2 and takes the
  // clock from 0 to 1.
  const double step = get(f, Key::omega_controller);
  if (no_menu(f) && step == 2) add(f, Key::bossy, frame_units());
  // create_omega_rig puts its pieces on the sprites layer. They are moved to the back of the front
  // layer here, and pieces already moved fail the layer test and keep their order.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    if (!on_layer(p, level_layer::sprites)) return;
    p.set_layer(level_layer::front);
    p.move_to_back();
  });
  if (has(f, Key::alarm2) && no_menu(f)) run_alarm_flash(f);
  const bool in_scene = value(m, alt::Mother::cutscene) == 1;
  if (in_scene && value(m, alt::Mother::y) > kShaftLandingY) hold_camera_at_bottom(f);
  // The first lap covers 1280 pixels and later ones about 2560, so 28 laps last roughly 0.8 + 27 *
  // 1.6 = 44 seconds. After that the line stays where it is.
  if (has(f, Key::rswap1) && get(f, Key::rswap2) < kWallLaps && no_menu(f)) {
    add(f, Key::rswap1, -dt() * kWallSpeed);
    global_number(f, global_value::scratch_counter) = 0;
    scroll_pit_rock_wall(f);
  }
  if (no_menu(f) && has(f, Key::bossy)) {
    with_kept(f, type_id::ObstacleBox, SelectionStart::select_all, [](FrameObject& o) { return marker_is(o, kFloorMark); },
              [&](InstanceList& markers) { raise_pit_floor(f, markers); });
  }
  if (no_menu(f)) move_emitters(f);
  probe_floor_contact(f);
  stop_under_ceiling(f);
  const bool has_clock = has(f, Key::bossy);
  Sprite* tavik = static_cast<Sprite*>(first_of(f, type_id::Tavik));
  if (has_clock && tavik != nullptr && value(*tavik, alt::Tavik::inground) > 0 && value(m, alt::Mother::air) != air_state::rising &&
      value(m, alt::Mother::speed2) > 10 && value(m, alt::Mother::movestate) == movestate::crouch && !in_scene) {
    value(anchor(f), alt::ViewAnchor::health) = 0;
    value(m, alt::Mother::air) = air_state::rising;
    value(m, alt::Mother::speed2) = 0;
  }
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    // Follows the view's top even while the menu is open. It stops once the exit scene has
    // destroyed the gadget.
    if (value(g, alt::Gadget::kind) == gadget_kind::view_top_ceiling) g.set_position(0, anchor(f).exact_y - kCeilingAboveView);
  });
  // Read again after raise_pit_floor, which may have moved the clock on to the end of a band.
  const double bossy = get(f, Key::bossy);
  if (bossy >= beat(DescentBeat::camera_follows) && m.exact_y <= kExitY && value(anchor(f), alt::ViewAnchor::health) > 0 &&
      value(m, alt::Mother::air) == air_state::grounded && !in_scene) {
    start_pit_exit_scene(f);
  }
  // Reads the cutscene flag afresh instead of using in_scene, so the walk can begin in the very
  // update that starts the scene.
  if (bossy >= beat(DescentBeat::camera_follows) && value(m, alt::Mother::cutscene) == 1 && m.exact_y <= kExitY) {
    value(m, alt::Mother::x) += dt() * kWalkOutSpeed;
    // Passing x 1312, just beyond the 1280-pixel screen, reports the walk as finished.
    if (value(m, alt::Mother::x) >= kWalkOutX) set(f, CutsceneKey::cutscene, kWalkedOut);
  }
  // Undoes the grey of 127 that create_omega_rig gives the pieces, keeping their alpha.
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.color = Color{kOpaque, kOpaque, kOpaque, p.color.a}; });
  if (step == 2 && no_menu(f)) spawn_pit_bubbles(f);
  for_each_instance(f, type_id::NPC, [](FrameObject& n) {
    if (value(n, alt::NPC::type) == npc_kind::first_area_enemy && value(n, alt::NPC::health) > kRoomHealthCap) {
      value(n, alt::NPC::health) = kRoomHealthCap;
    }
  });
}
