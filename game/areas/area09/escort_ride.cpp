// The escort ride of room "16+": once the view's hand-over value is up and the protagonist passes
// x 1088, the gates drop, the train (the Gadget of kind carrier_box) launches at 1000 px/s and
// slows by 3000 a second to 90, carrying the protagonist, the cargo and the NPCs on it while the
// view follows; at x 10944 it stops and the gates rise. The rails flicker and throw sparks, and a
// rolling loop plays on channel 2 (paused while a menu is open).

#include "game/areas/area09/area09_rooms.h"
#include "game/areas/area09/beast_boss.h"

#include <SDL_keycode.h>

#include "game/kit/event_sounds.h"
#include "game/effects/projectile_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/player/movement_box.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/keys.h"

namespace {

namespace G = alt::Gadget::Roadblock;

// The ride's phases, as "escorter" holds them: counting while the gates drop, then rolling, then
// arrived; absent while it waits.
enum class EscortPhase { waiting, gates_dropping, rolling, arrived };
// One number, "escorter", carries both the countdown and the phase: up to about 100 it counts
// ticks, 1000 means rolling and 1100 arrived. The launch window runs from 60 up to, but not
// including, 100.
constexpr double kRolling = 1000, kArrived = 1100, kCountEnd = 100, kLaunchAt = 60;
constexpr double kLaunchSpeed = 1000, kSlowing = 3000, kLowestSpeed = 90;
constexpr double kStartLine = 1088, kGateSide = 1280, kGateDown = 256, kGateUp = 64, kGateSpeed = 1200;
constexpr double kTrainEnd = 10944, kViewLead = 160, kViewLeast = 640, kViewMargin = 24;
// kFeel is how far a body is lowered so that its box touches the gadget it stands on. Lowering and
// lifting must use the same number, or riders drift up or down pass after pass.
constexpr double kBoxBehind = 128, kPushGap = 8, kFeel = 2;
constexpr double kSparkY = 644;
constexpr double kDebugJumpX = 8160;
const sound_channel::SoundChannel kRollChannel = beast_sound::storm_rain;

// The result is dereferenced without a test, here and in scroll, so the room must hold a
// ViewAnchor and a Scroll before the ride's code runs.
FrameObject& view(GameFrame& f) { return *first_of(f, type_id::ViewAnchor); }
FrameObject& scroll(GameFrame& f) { return *first_of(f, type_id::Scroll); }

// The table is read afresh on each call, so a change made earlier in a pass shows at once: after
// escort_launch writes 1000, the next call in that pass answers rolling.
EscortPhase phase(GameFrame& f) {
  const GameTable k = scene_table(f);
  if (!k.has_cached(HT_SLOT(), "escorter")) return EscortPhase::waiting;
  const double e = k.get_number_cached(HT_SLOT(), "escorter");
  if (e < kRolling) return EscortPhase::gates_dropping;
  return e < kArrived ? EscortPhase::rolling : EscortPhase::arrived;
}
double speed(GameFrame& f) { return scene_table(f).get_number_cached(HT_SLOT(), "escorter_vel"); }

bool is_train(const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::carrier_box; }
bool is_gate(const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::roadblock; }
bool is_cargo(const FrameObject& e) { return value(e, alt::Effects::type) == effect_kind::ground_flame; }
FrameObject* first_train(GameFrame& f) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (found == nullptr && is_train(g)) found = &g;
  });
  return found;
}

constexpr auto gadget_sound = kind_sound<type_id::Gadget>;
// The gate's two stored heights are written along with the sprite's, so that the three agree
// wherever the gate stops.
void set_gate_y(FrameObject& gate, double y) {
  gate.set_y(y);
  value(gate, G::y) = y;
  value(gate, G::start_y) = y;
}

// The gates that still move go on; those that reach the end stop there, and the first of them on
// the given side of x 1280 clanks.
template <class Moving, class Side>
void move_gates(GameFrame& f, double step, double end, Moving moving, Side side) {
  // However many gates land in one pass, the first that qualifies is kept for a single clank.
  FrameObject* landed = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    // The test before the step passes over gates at rest, so they do not clank again; the test
    // after it finds those that crossed the end. Dropping 20 pixels from y 250 gives 270, which is
    // no longer above 256, so the gate is put back to exactly 256.
    if (!is_gate(g) || !moving(g.exact_y)) return;
    set_gate_y(g, g.exact_y + step);
    if (moving(g.exact_y)) return;
    set_gate_y(g, end);
    if (landed == nullptr && side(g.exact_x)) landed = &g;
  });
  if (landed != nullptr) gadget_sound(f, sound_id::crash, 1.2, landed->exact_x, 0);
}

void escort_start(GameFrame& f) {
  Sprite& m = sprite_of(protagonist(f));
  // Standing exactly on the line counts as past it: with a width of 40 the ride starts at x 1108.
  if (m.exact_x < static_cast<float>(static_cast<float>(m.get_width()) * 0.5f + static_cast<float>(kStartLine))) return;
  const GameTable k = scene_table(f);
  // Creating "escorter" is what ends the waiting phase, and its presence keeps
  // area9_escort_room_events from calling this a second time.
  k.set_int_if_absent_cached(HT_SLOT(), "escorter", 0);
  k.set_int_if_absent_cached(HT_SLOT(), "escorter_vel", 0);
  k.remove("swingdom");
  value(view(f), alt::ViewAnchor::camera_mode) = camera_control::slide;
  // This obstacle, 64 by 192 at x 1024, closes the ground behind the start line.
  Sprite& wall = new_sprite(f, type_id::ObstacleBox, 1024, 256, level_layer::collisions);
  wall.set_width(64);
  wall.set_height(192);
  FrameObject* gate = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (gate == nullptr && is_gate(g) && g.exact_x < kGateSide) gate = &g;
  });
  if (gate != nullptr) gadget_sound(f, sound_id::swing, 0.8, gate->exact_x, 0);
}

// The rails are painted white on each pass and tinted again while "flashrails" is 25 or more. At
// 28 the counter loses 8 to 28, leaving 20 to 0, so the next flash comes 5 to 25 ticks later.
// escort_update must advance the counter before this call.
void rail_sparks(GameFrame& f) {
  const GameTable k = scene_table(f);
  k.set_int_if_absent_cached(HT_SLOT(), "flashrails", 0);
  int rails = 0;
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
    const Sprite& s = sprite_of(p);
    if (!s.animation_is("9") || s.get_frame() != 105) return;
    projectile::set_rgb(p, 255, 255, 255);
    rails += 1;
  });
  if (rails > 0) {
    const double flash = k.get_number_cached(HT_SLOT(), "flashrails");
    if (flash >= 25) {
      for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
        const Sprite& s = sprite_of(p);
        if (s.animation_is("9") && s.get_frame() == 105) projectile::set_rgb(p, 14, 198, 254);
      });
    }
    if (flash >= 28) k.sub_int_cached(HT_SLOT(), "flashrails", 8 + random_int(21));
  }
  FrameObject* rail = nullptr;
  for_each_instance(f, type_id::RoomProp, [&](FrameObject& p) {
    if (rail == nullptr && sprite_of(p).animation_is("a") && sprite_of(p).get_frame() == 7) rail = &p;
  });
  // These are references into the global numbers, so the spark range written here lasts into later
  // passes.
  double& counter = global_number(f, global_value::scratch_counter);
  double& span = global_number(f, global_value::scratch_angle);
  if (rail != nullptr) {
    const double half = static_cast<float>(global_number(f, global_value::view_width) * 0.5);
    const double edge = rail->get_box_edge(BoxEdge::left);
    const double sx = scroll(f).exact_x;
    // The range starts at the rail's left edge, held within the view: with a view 1280 wide around
    // x 5000, an edge at 4000 gives 4360 and one at 6000 gives 5640.
    counter = edge > sx + half ? sx + half : std::max(sx - half, edge);
    span = sx + half - edge;
  }
  Area09State& a = f.state<Area09State>();
  double spark = 0;
  // The two timers run at different intervals, which makes the sparks uneven; when both are due in
  // the same pass there is still one spark.
  if (a.escort_spark_fast.due(f.total_time, 0.06)) spark = 1;
  if (a.escort_spark_slow.due(f.total_time, 0.113)) spark = 1;
  // Without a spark rail the spark takes the span the two globals hold from before.
  if (spark != 1) return;
  const int r1 = random_int(13);
  const int r2 = random_int(trunc_i32(span));
  Sprite* s = make_effect(f, trunc_i32(counter) + r2, kSparkY + r1, level_layer::front);
  if (s == nullptr) return;
  // The look is drawn from three frames, 68 to 70, and four quarter turns, 0 to 270 degrees.
  s->force_frame(68 + random_int(3));
  value(*s, alt::Effects::opacity) = 400;
  value(*s, alt::Effects::subopacity) = 3200;
  s->set_angle(random_int(4) * 90);
  s->set_width(static_cast<float>(s->get_width() * 1.5));
  s->set_height(static_cast<float>(s->get_height() * 1.5));
  s->move_to_back();
}

void escort_launch(GameFrame& f) {
  // From y 64 to 256 is 192 pixels, 0.16 s at 1200 a second, so the gates are down well before
  // tick 60. That matters because escort_update stops calling this function once the train
  // launches.
  move_gates(
      f, dt() * kGateSpeed, kGateDown, [](double y) { return y < kGateDown; }, [](double x) { return x < kGateSide; });
  const GameTable k = scene_table(f);
  // The count stops at the first value of 100 or more. A train that appears after that finds the
  // window closed and is not launched.
  if (k.get_number_cached(HT_SLOT(), "escorter") < kCountEnd) k.add_double_cached(HT_SLOT(), "escorter", frame_units());
  FrameObject* train = first_train(f);
  const double e = k.get_number_cached(HT_SLOT(), "escorter");
  if (train == nullptr || e < kLaunchAt || e >= kCountEnd) return;
  k.add_double_cached(HT_SLOT(), "escorter_vel", kLaunchSpeed);
  shake_view(f, 15, 15);
  // Writing 1000 takes "escorter" out of the countdown; later in the same pass escort_update sees
  // the rolling phase and moves the train for the first time.
  k.set_double_cached(HT_SLOT(), "escorter", kRolling);
  gadget_sound(f, sound_id::armour_shift, 0.8, train->exact_x, -9);
  gadget_sound(f, sound_id::crash, 0.7, train->exact_x, 2);
}

void escort_arrival(GameFrame& f) {
  const GameTable k = scene_table(f);
  FrameObject* arrived = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (arrived == nullptr && is_train(g) && g.exact_x >= kTrainEnd) arrived = &g;
  });
  // This block runs once, because it raises "escorter" to 1100 itself. The train may have rolled
  // past the end on the previous pass, since arrival is tested before motion, and it is pulled
  // back to exactly 10944.
  if (arrived != nullptr && k.get_number_cached(HT_SLOT(), "escorter") < kArrived) {
    arrived->set_x(kTrainEnd);
    k.set_double_cached(HT_SLOT(), "escorter", kArrived);
    shake_view(f, 15, 15);
    gadget_sound(f, sound_id::crash, 0.7, arrived->exact_x, 2);
    const float middle = static_cast<float>(arrived->get_box_edge(BoxEdge::left) + arrived->get_box_edge(BoxEdge::right)) * 0.5f;
    gadget_sound(f, sound_id::discovery, 1.8, middle, -4);
    pause_channel(kRollChannel);
    value(view(f), alt::ViewAnchor::camera_mode) = camera_control::follow;
  }
  // The key is read again so that the gates begin to rise in the very pass of the arrival.
  if (k.get_number_cached(HT_SLOT(), "escorter") >= kArrived) {
    move_gates(
        f, -dt() * kGateSpeed, kGateUp, [](double y) { return y > kGateUp; }, [](double x) { return x > kGateSide; });
  }
}

// Whether the protagonist rides: carried on while airborne, until he lands off the train.
void riding_test(GameFrame& f) {
  const GameTable k = scene_table(f);
  FrameObject& m = protagonist(f);
  // On the ground the ride must be proved anew by touching a gadget; in the air the key is left
  // alone, so a jump from the train still carries him.
  if (value(m, alt::Mother::air) == air_state::grounded) k.remove("escort_yeska");
  if (player::overlaps_any(f, type_id::Gadget, m, [](const FrameObject&) { return true; })) k.set_int_if_absent_cached(HT_SLOT(), "escort_yeska", 1);
  // This undoes the lowering train_motion did just before the call. The gadget test above needs
  // it, while the wall test below must see him at his own height.
  m.set_y(m.exact_y - kFeel);
  if (!k.has_cached(HT_SLOT(), "escort_yeska")) return;
  const double before = value(m, alt::Mother::x);
  value(m, alt::Mother::x) += speed(f) * dt();
  // The wall test uses whole pixels while the stored x stays exact: 500 plus 550 / 60 is tested at
  // 509 and kept as 509.17. If something solid is there, both go back to the old x.
  m.set_x(round_half_up(value(m, alt::Mother::x)));
  if (player::overlaps_solid(f, m)) k.remove("escort_yeska");
  if (k.has_cached(HT_SLOT(), "escort_yeska")) return;
  value(m, alt::Mother::x) = before;
  m.set_x(round_half_up(before));
}

void train_motion(GameFrame& f) {
  const GameTable k = scene_table(f);
  start_rolling_loop(f, kRollChannel);
  // The floor must come before the step is worked out. At 90 the caller's slowing takes off 50 in
  // a pass of 1/60 s, leaving 40, and this line restores 90, so the speed stays above 0 and the
  // motion goes on.
  if (speed(f) < kLowestSpeed) k.set_double_cached(HT_SLOT(), "escorter_vel", kLowestSpeed);
  const double step = speed(f) * dt();
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (is_train(g)) g.set_x(g.exact_x + step);
  });
  FrameObject& m = protagonist(f);
  const float half_width = static_cast<float>(sprite_of(m).get_width() * 0.5);
  {
    SelectionGuard trains(f, type_id::Gadget, SelectionStart::select_all);
    InstanceList& gadgets = f.instances(type_id::Gadget);
    keep_selected(gadgets, [](FrameObject& g) { return is_train(g); });
    if (gadgets.any_selected()) {
      // The n-th box is paired with the n-th selected train and follows it only if their ids
      // match, staying 128 behind. A protagonist it touches is put 8 pixels clear of its right
      // side, and his stored x is updated so that riding_test starts from there.
      for_each_instance(f, type_id::ObstacleBox, [&](FrameObject& box, int n) {
        FrameObject& train = *gadgets.paired(n);
        if (value(box, alt::ObstacleBox::link_id) != value(train, alt::Gadget::id)) return;
        box.set_position(train.exact_x - kBoxBehind, train.exact_y);
        if (!box.overlaps(m)) return;
        m.set_x(box.get_box_edge(BoxEdge::right) + half_width + kPushGap);
        value(m, alt::Mother::x) = m.exact_x;
      });
    }
  }
  m.set_y(m.exact_y + kFeel);
  riding_test(f);
  auto on_gadget = [](const FrameObject&) { return true; };
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!is_cargo(e)) return;
    // Cargo is lowered for the gadget test and lifted again whether or not it was carried.
    e.set_y(e.exact_y + kFeel);
    if (player::overlaps_any(f, type_id::Gadget, e, on_gadget)) e.set_x(e.exact_x + step);
    e.set_y(e.exact_y - kFeel);
  });
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (value(n, alt::NPC::onscreen) != 1 || value(n, alt::NPC::enabled) != 1) return;
    // Only an NPC found on a gadget is lifted back; the others keep the 2 pixels until their own
    // motion places them again from their `y`.
    n.set_y(n.exact_y + kFeel);
    if (!player::overlaps_any(f, type_id::Gadget, n, on_gadget)) return;
    n.set_x(n.exact_x + step);
    n.set_y(n.exact_y - kFeel);
    // The sprite has already moved when walls are tested; the stored x follows only where nothing
    // solid is met.
    if (!player::overlaps_solid(f, n)) value(n, alt::NPC::x) += step;
  });
  // The sprite gets his exact x back, since riding_test may have left it rounded.
  m.set_x(value(m, alt::Mother::x));
}

void escort_view_push(GameFrame& f) {
  // He has just been put at the view's left margin, so touching something solid here means he is
  // squeezed between it and the advancing view.
  if (!player::overlaps_solid(f, protagonist(f))) return;
  value(view(f), alt::ViewAnchor::health) = 0;
  value(protagonist(f), alt::Mother::speed2) = 0;
}

void escort_debug_keys(GameFrame& f) {
  if (is_key_pressed(SDLK_j)) value(protagonist(f), alt::Mother::cutscene) = 0;
  if (!is_key_pressed(SDLK_h) || first_train(f) == nullptr) return;
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (is_train(g)) g.set_x(kDebugJumpX);
  });
  FrameObject& s = scroll(f);
  s.set_x(kDebugJumpX);
  FrameObject& m = protagonist(f);
  m.set_x(s.exact_x);
  value(m, alt::Mother::x) = s.exact_x;
  // The view's stored positions and targets are moved with its sprite, so none of these values
  // still points to the place it left.
  for (alt::ValueSlot slot : {alt::Scroll::forcex, alt::Scroll::slidex, alt::Scroll::x, alt::Scroll::gox}) value(s, slot) = s.exact_x;
  value(m, alt::Mother::cutscene) = 1;
}

void keep_view_on_train(GameFrame& f, const FrameObject& train) {
  const double vw = global_number(f, global_value::view_width);
  const double room = value(*first_of(f, type_id::LocationObject), alt::LocationObject::room_width_screens);
  const double goal = train.exact_x + kViewLead;
  const double limit = vw * room - static_cast<float>(vw * 0.5);
  // This sets only the target of the view, so it relies on the slide mode chosen in escort_start.
  // A train at 2000 gives 2160 and one at 100 gives the least, 640.
  value(scroll(f), alt::Scroll::slidex) = goal > limit ? limit : std::max(kViewLeast, goal);
}

void keep_player_in_view(GameFrame& f) {
  FrameObject& m = protagonist(f);
  const double left = view(f).exact_x;
  // With the view's left side at 5000 and a width of 1280 he is held between 5024 and 6256. Only
  // the left limit can go on to escort_view_push.
  const double right = global_number(f, global_value::view_width) + left - kViewMargin;
  if (m.exact_x >= right) {
    m.set_x(right);
    value(m, alt::Mother::x) = m.exact_x;
  }
  if (m.exact_x < left + kViewMargin) {
    m.set_x(left + kViewMargin);
    value(m, alt::Mother::x) = m.exact_x;
    escort_view_push(f);
  }
}

// The order carries the ride: the launch comes first so that the train can roll in the same pass,
// arrival is tested before motion, and the protagonist is held in view after the train has carried
// him.
void escort_update(GameFrame& f) {
  const GameTable k = scene_table(f);
  k.add_double_cached(HT_SLOT(), "flashrails", frame_units());
  rail_sparks(f);
  if (phase(f) == EscortPhase::gates_dropping) escort_launch(f);
  FrameObject* train = first_train(f);
  if (train != nullptr && (phase(f) == EscortPhase::gates_dropping || phase(f) == EscortPhase::rolling)) keep_view_on_train(f, *train);
  if (phase(f) == EscortPhase::rolling || phase(f) == EscortPhase::arrived) escort_arrival(f);
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (is_cargo(e)) e.set_layer(level_layer::front);
  });
  const bool before_arrival = phase(f) != EscortPhase::arrived;
  if (first_train(f) != nullptr && speed(f) > 0 && before_arrival) {
    k.sub_double_cached(HT_SLOT(), "escorter_vel", dt() * kSlowing);
    train_motion(f);
  }
  if (phase(f) == EscortPhase::gates_dropping || phase(f) == EscortPhase::rolling) keep_player_in_view(f);
  if (global_number(f, global_value::debug_mode) != 0 && speed(f) > 0) escort_debug_keys(f);
}

}  // namespace

void start_rolling_loop(GameFrame& f, int channel) {
  // train_motion calls this on each of its passes, so a channel already playing is left alone
  // instead of starting the loop over.
  if (is_channel_playing(channel) || effects_volume(f) <= 0) return;
  play_sound_by_index(sound_id::rail_ride, channel, true);
  mark_channel(channel);
  set_channel_frequency(channel, 0.5);
  set_channel_volume(channel, -15 + effects_attenuation_db(f.settings() != nullptr ? f.settings()->get_number_cached(HT_SLOT(), "setting3") : 0.0));
  set_channel_pan(channel, 0);
}

void area9_escort_room_events(GameFrame& f) {
  const GameTable k = scene_table(f);
  const bool ridden = story_has(f, HT_SLOT(), "escortyeska");
  if (area09_rooms::entering(f) && !ridden) k.set_int_if_absent_cached(HT_SLOT(), "swingdom", 0);
  // The start comes before the update, so the pass that creates "escorter" also counts its first
  // tick.
  if (value(view(f), alt::ViewAnchor::health) > 0 && !k.has_cached(HT_SLOT(), "escorter") && !ridden) escort_start(f);
  const bool menu_open = global_number(f, global_value::pause_menu_code) != pause_page::none;
  if (speed(f) > 0 && menu_open && is_channel_playing(kRollChannel)) pause_channel(kRollChannel);
  // While a menu is open the whole update is skipped, which freezes the count, the gates and the
  // train together.
  if (!menu_open) escort_update(f);
}
