// The boat ride's root and what every section shares: the Omega Eye's rig built on request, the
// ride's keys kept as numbers, the eye's spin and motion, then each section's group behind its
// section test, the boat pieces and the rig placed from the keys.

#include "game/areas/area06/boat_ride.h"

#include <array>
#include <cmath>

#include "game/areas/area06/area06.h"
#include "game/kit/event_kit.h"
#include "game/kit/event_sounds.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/story_flag_names.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

using boat_ride_keys::Key;
using namespace fight_keys::verbs;

namespace boat_ride_keys {
// Entries that name no table take the default one of KeyName; the last six name the story table.
// key_entry looks a Key up here, so a Key the ride uses needs its row.
constexpr fight_keys::KeyName<Key> kKeyNames[] = {
    {Key::add, "add"},
    {Key::behave, "behave"},
    {Key::behave2, "behave2"},
    {Key::boat_a, "boat_a"},
    {Key::boat_dir, "boat_dir"},
    {Key::boat_go1, "boat_go1"},
    {Key::boat_go2, "boat_go2"},
    {Key::boat_go3, "boat_go3"},
    {Key::boat_move, "boat_move"},
    {Key::boat_player, "boat_player"},
    {Key::boat_x, "boat_x"},
    {Key::boat_y, "boat_y"},
    {Key::bossy, "bossy"},
    {Key::floormove, "floormove"},
    {Key::make_controller, "make_controller"},
    {Key::move, "move"},
    {Key::moveaccel, "moveaccel"},
    {Key::movedir, "movedir"},
    {Key::movespeed, "movespeed"},
    {Key::o_x, "o_x"},
    {Key::o_y, "o_y"},
    {Key::section, "section"},
    {Key::spin, "spin"},
    {Key::spinaccel, "spinaccel"},
    {Key::spinspeed, "spinspeed"},
    {Key::trainy2, "trainy2"},
    {Key::butts, "butts"},
    {Key::alarm, "alarm"},
    {Key::alarm2, "alarm2"},
    {Key::alarm3, "alarm3"},
    {Key::boat_bob, "boat_bob"},
    {Key::boatfloat, "boatfloat"},
    {Key::buttjuice, "buttjuice"},
    {Key::buttsauce, "buttsauce"},
    {Key::buttspray, "buttspray"},
    {Key::buum, "buum"},
    {Key::buum2, "buum2"},
    {Key::bossy2, "bossy2"},
    {Key::crushy, "crushy"},
    {Key::floora, "floora"},
    {Key::floorw, "floorw"},
    {Key::floorx, "floorx"},
    {Key::floorx2, "floorx2"},
    {Key::keysteal, "keysteal"},
    {Key::makewaves, "makewaves"},
    {Key::roofie, "roofie"},
    {Key::rswap1, "rswap1"},
    {Key::rswap2, "rswap2"},
    {Key::shaker, "shaker"},
    {Key::smasho, "smasho"},
    {Key::smasho2, "smasho2"},
    {Key::thrower, "thrower"},
    {Key::waves, "waves"},
    {Key::omega_controller, story_flag::omega_controller, fight_keys::Table::story},
    {Key::capmount, story_flag::capmount, fight_keys::Table::story},
    {Key::pitbat, "pitbat", fight_keys::Table::story},
    {Key::accept_pimbrel, story_flag::accept_pimbrel, fight_keys::Table::story},
    {Key::accept_pimbrel2, story_flag::accept_pimbrel2, fight_keys::Table::story},
    {Key::skipped_to_room, story_flag::skipped_to_room, fight_keys::Table::story},
};
const fight_keys::FightKey& key_entry(Key k) { return fight_keys::key_in<kKeyNames>(k); }
}  // namespace boat_ride_keys

namespace {

namespace O = alt::BossPart::Omega;

bool is_boat_piece(FrameObject& o) { return sprite_of(o).animation_is("Random"); }
// Sorted by animation, not by O::kind: the crash room numbers its wreck pieces 1 and 2, and two of
// the ring kinds use those numbers too. Any BossPart not playing "Random" counts as rig, debris
// included.
bool is_rig_piece(FrameObject& o) { return !is_boat_piece(o); }

double section(GameFrame& f) { return get(f, Key::section); }
bool in_section(GameFrame& f, RideSection s) { return section(f) == static_cast<int32_t>(s); }

// The centre keys must be in place before create_omega_rig, which reads them to place the pieces.
// The speeds and their targets begin at 0, so the new rig stands still until a section changes
// them.
void init_boat_ride_keys(GameFrame& f) {
  insert(f, Key::o_x, 640);
  insert(f, Key::o_y, 1558);
  create_omega_rig(f);
  fight_keys::insert_text(f, Key::butts, "lots");
  insert(f, Key::spinspeed, 0);
  insert(f, Key::spin, 0);
  insert(f, Key::spinaccel, 0);
  insert(f, Key::movespeed, 0);
  insert(f, Key::move, 0);
  insert(f, Key::moveaccel, 0);
  // A quarter turn back points up the screen, since y grows downwards: the first movement is a
  // rise.
  insert(f, Key::movedir, -kQuarterTurn);
  insert(f, Key::section, as_number(RideSection::waiting));
  insert(f, Key::behave, as_number(EyeRun::waiting));
  insert(f, Key::behave2, as_number(FloorRise::standing));
}

// Every key the ride does arithmetic on holds a number from here on (a key holding text becomes
// its number; an absent key stays absent).
void normalise_ride_keys(GameFrame& f) {
  for (Key key : {Key::o_x, Key::o_y, Key::spinspeed, Key::spinaccel, Key::spin, Key::movespeed, Key::moveaccel,
                  Key::move, Key::movedir, Key::boat_x, Key::boat_y, Key::boat_a, Key::boat_dir, Key::boat_move}) {
    set(f, key, get(f, key));
  }
}

}  // namespace

// The text lives in slot `i` of the area state and is overwritten by the next call with that slot,
// so texts needed at the same time must use different slots. An index outside the array throws.
const std::string& ride_number_text(GameFrame& f, int i, double x) {
  return number_to_string_into(x, f.state<Area06State>().ride_texts.at(static_cast<size_t>(i)));
}

// The frequency and volume are set after the sound has been started on the channel. A negative
// frequency leaves the channel's own. The volume is in decibels: a base of -10 with 6 dB of
// attenuation plays at -16; without a settings table the setting counts as 0.
void play_tuned_channel(GameFrame& f, int sound, int channel, bool loop, double frequency, double base_db) {
  play_sound_by_index(sound, channel, loop);
  mark_channel(channel);
  if (frequency >= 0) set_channel_frequency(channel, frequency);
  const double setting = f.settings() != nullptr ? f.settings()->get_number_cached(HT_SLOT(), "setting3") : 0;
  set_channel_volume(channel, static_cast<float>(base_db) - effects_attenuation_db(setting));
}

bool boat_ride_on(GameFrame& f) { return f.state<Area06State>().boat_ride; }

// Only the change from on to off stops the hum; switching off a ride that is already off touches
// neither channel nor key.
void set_boat_ride_on(GameFrame& f, bool on) {
  Area06State& area = f.state<Area06State>();
  if (area.boat_ride && !on) {
    // The hum loops on its own channel until something pauses it: the ride's end does.
    pause_channel(omega_ride::hum_channel);
    // update_omega_spin tunes the hum only while this key exists, so it goes together with the
    // pause.
    remove(f, Key::trainy2);
  }
  area.boat_ride = on;
}

// One update of the ride. The order carries the data: the keys are made numbers, spin and motion
// change them, the sections adjust them, and only then are the pieces placed, so what is drawn
// matches this update's keys.
void run_boat_ride_group(GameFrame& f) {
  if (f.scene_variables() == nullptr) return;
  // A request builds a rig only when none stands: a second request would lay a second set of
  // pieces over the first.
  if (has(f, Key::make_controller)) {
    // Taken away before the test, so a refused request does not come back on the next update.
    remove(f, Key::make_controller);
    // Debris that is still falling passes this test as well, so a new rig is built only after the
    // last old piece has gone.
    if (count_where(f, type_id::BossPart, SelectionStart::select_all, is_rig_piece) == 0) {
      init_boat_ride_keys(f);
    } else {
      log_write_cstring("Omega rig requested while one stands: the standing rig is kept\n");
    }
  }
  // Comes after a possible build and before the first arithmetic, so the new keys are covered too.
  normalise_ride_keys(f);
  update_omega_spin(f);
  update_omega_motion(f);
  if (section(f) >= as_number(RideSection::climb_low) &&
      section(f) <= as_number(RideSection::climb_high)) {
    // The climb also needs its floor marker in the room: with no such box the body does not run,
    // whatever the section says.
    with_kept(f, type_id::ObstacleBox, SelectionStart::select_all,
              [](FrameObject& o) { return value(o, alt::ObstacleBox::wall_id) == omega_ride::floor_marker; },
              [&](InstanceList&) { run_climb_section(f); });
  }
  for_each_instance(f, type_id::FirstAreaEnemyBody,
                    [](FrameObject& o) { value(o, alt::FirstAreaEnemyBody::variant) = 0; });
  // Each test reads the section key afresh. If the chase moves the ride on to the boat fight, the
  // fight's group already runs in this same update.
  if (in_section(f, RideSection::chase)) run_chase_section(f);
  if (section(f) >= as_number(RideSection::chase)) rock_omega_eye(f);
  if (in_section(f, RideSection::boat_fight)) run_boat_fight_section(f);
  with_kept(f, type_id::BossPart, SelectionStart::select_all, is_boat_piece,
            [&](InstanceList&) { move_boat_pieces(f); });
  if (in_section(f, RideSection::escape)) run_escape_section(f);
  // Placed after the last section group, because the sections may still move the centre or the
  // tilt.
  with_kept(f, type_id::BossPart, SelectionStart::select_all, is_rig_piece,
            [&](InstanceList&) { sync_omega_ring_pieces(f); });
  // Pieces marked as debris are skipped by the layout above and move by their own speeds here.
  with_kept(f, type_id::BossPart, SelectionStart::select_all,
            [](FrameObject& o) { return is_rig_piece(o) && value(o, O::debris) == 1; },
            [&](InstanceList& debris) {
              int n = 0;
              for_each_selected(debris, [&](FrameObject& piece) {
                // Counts from 1, so the first debris piece runs with loop_index 1.
                f.loop_index = ++n;
                move_omega_debris(f, piece);
              });
            });
}

// The Omega Eye's spin and motion: the spin eased to its target turns the three ring kinds, the
// hum loops on its channel while the eye spins, glow flies off a fast spin; the speed eased to its
// target moves the centre along "movedir", and each section keeps the eye within its limits.

namespace {

namespace O = alt::BossPart::Omega;

// The spin that plays the hum at a frequency factor of 1; a spin of 400 gives 0.5.
constexpr double kHumFrequencyScale = 800;
constexpr double kHumBaseDb = -10;
constexpr double kPanPixelsPerDb = 22;
constexpr double kGlowPeriodLow = 0.2, kGlowPeriodHigh = 0.15;
constexpr double kGlowSpin = 200;

// Eases `current` towards `target` by `accel` per second (the two tests of one update, each
// clamped at the target).
void ease(GameFrame& f, Key current, Key target, Key accel) {
  // With current 98, target 100, accel 300 and a step of 1/60 s, the 5 added gives 103, which is
  // cut to 100; the second test then finds the two equal and does nothing. An accel of 0 leaves
  // the value where it is.
  if (get(f, target) > get(f, current)) {
    add(f, current, get(f, accel) * dt());
    if (get(f, target) < get(f, current)) set(f, current, get(f, target));
  }
  if (get(f, target) < get(f, current)) {
    add(f, current, -get(f, accel) * dt());
    if (get(f, target) > get(f, current)) set(f, current, get(f, target));
  }
}

// `rate` is the angle for this update, already multiplied by dt. The sum may leave 0..360 here;
// sync_omega_ring_pieces brings it back.
void turn_ring(GameFrame& f, int kind, double rate) {
  for_each_instance(f, type_id::BossPart, [&](FrameObject& p) {
    if (value(p, O::kind) == kind) value(p, O::ring_angle) += rate;
  });
}

void start_spin_hum(GameFrame& f) {
  const int channel = omega_ride::hum_channel;
  // Called on every update with a spin, so a hum that is already playing must not be started
  // again.
  if (is_channel_playing(channel)) return;
  // The -1 leaves the pitch alone: update_spin_hum sets it in the same update, because the key
  // inserted next lets it run.
  play_tuned_channel(f, sound_id::machine_blades, channel, true, -1, kHumBaseDb);
  insert(f, Key::trainy2, 0);
}

void update_spin_hum(GameFrame& f, double frequency) {
  const int channel = omega_ride::hum_channel;
  for_each_where(f, type_id::BossPart, SelectionStart::select_all,
                 [](FrameObject& p) { return value(p, O::kind) == omega_ride::eye_kind; },
                 [&](FrameObject& eye, int i) {
                   // One channel can follow one eye only, so the first one found decides pitch and
                   // pan.
                   if (i != 0) return;
                   set_channel_frequency(channel, frequency);
                   FrameObject* edge = first_of(f, type_id::ViewEdgeLeft);
                   const double left = edge != nullptr ? edge->get_box_edge(BoxEdge::right) : 0;
                   // The eye's distance from the middle of the view, turned into decibels of pan.
                   // With a 1280 wide view, its left edge at 0 and zoom 1, an eye at x 860 is 220
                   // right of the middle, which gives 10.
                   const float pan = static_cast<float>(
                       (eye.exact_x - left - global_number(f, global_value::view_width) * 0.5) / kPanPixelsPerDb /
                       global_number(f, global_value::view_zoom));
                   // A zoom of 0 would give infinity or no number at all; the channel then keeps
                   // its last pan.
                   if (std::isfinite(pan)) set_channel_pan(channel, pan);
                 });
  // The exact comparison works because ease clamps to its target, so a spin easing to 0 does
  // arrive at 0.
  if (get(f, Key::spin) == 0) {
    remove(f, Key::trainy2);
    pause_channel(channel);
  }
}

// The four numbers use slots 0 to 3, one each, because all the texts must still be intact when
// property_text joins them. The width text serves for the height as well.
const std::string& glow_list(GameFrame& f, double width, double angle, int spread, int opacity) {
  const std::string& w = ride_number_text(f, 0, width);
  return property_text({"Animation,Default2,AnimFrame,28,Filter,255,Width*,", w, ",Height*,", w, ",#Angle,",
                        ride_number_text(f, 1, angle), ",Angle,", ride_number_text(f, 2, spread), ",#Opacity,",
                        ride_number_text(f, 3, opacity), ",#SubOpacity,450"});
}

void spawn_spin_glow(GameFrame& f) {
  Area06State& area = f.state<Area06State>();
  const double x = get(f, Key::o_x), y = get(f, Key::o_y);
  // The period is asked before the section, here and below, so both timers are consulted in every
  // section.
  if (area.glow_low.due(f.total_time, kGlowPeriodLow) &&
      get(f, Key::section) <= as_number(RideSection::climb_high)) {
    // Drawn in separate statements to fix the order of the draws; C++ leaves the order of
    // evaluation of function arguments open. They are passed on in reverse: angle, spread,
    // opacity.
    const int r1 = 100 + random_int(100);
    const int r2 = 225 + random_int(180);
    const int r3 = random_int(300);
    spawn_effect_call(f, "Front", x, y, glow_list(f, 3.2, get(f, Key::spinspeed) - 100 + r3, r2, r1));
  }
  if (area.glow_high.due(f.total_time, kGlowPeriodHigh) &&
      get(f, Key::section) >= as_number(RideSection::chase)) {
    const int r1 = 100 + random_int(100);
    const int r2 = 315 + random_int(360);
    const int r3 = random_int(360);
    spawn_effect_call(f, "Front", x, y, glow_list(f, 1.65, r3, r2, r1));
  }
}

// Called only after the eye has moved, so an eye at rest is not corrected even if the view moves.
// The limits depend on the exact direction: an eye going down is not held by the limit for going
// up. Sections other than 1 to 3 have none.
void apply_section_bounds(GameFrame& f) {
  FrameObject* anchor = first_of(f, type_id::ViewAnchor);
  // Without a ViewAnchor the limits relative to the view are measured from 0.
  const double va_x = anchor != nullptr ? anchor->exact_x : 0, va_y = anchor != nullptr ? anchor->exact_y : 0;
  const double sec = get(f, Key::section);
  const double dir = get(f, Key::movedir);
  if (sec == 1 && dir == kQuarterTurn) {
    if (get(f, Key::behave2) == as_number(FloorRise::standing) && get(f, Key::o_y) > 1274) {
      set(f, Key::o_y, 1274);
    }
    // A pull, not a clamp: an eye more than 980 below the anchor is moved up by 800 per second,
    // about 13 pixels in 1/60 s, so it can stay beyond the limit for several updates.
    if (get(f, Key::behave2) == as_number(FloorRise::rising) && get(f, Key::o_y) > va_y + 980) {
      add(f, Key::o_y, -800 * dt());
    }
  }
  if (sec == 1 && dir == -kQuarterTurn && get(f, Key::o_y) < 798) {
    set(f, Key::o_y, 798);
  }
  if (sec == 2 && dir == kQuarterTurn && get(f, Key::o_y) > va_y + 1030) {
    add(f, Key::o_y, -800 * dt());
  }
  // Moving left, the eye stays at least 64 pixels right of the anchor.
  if (sec == 3 && dir == kHalfTurn && va_x + 64 > get(f, Key::o_x)) {
    set(f, Key::o_x, va_x + 64);
  }
}

}  // namespace

void update_omega_spin(GameFrame& f) {
  ease(f, Key::spin, Key::spinspeed, Key::spinaccel);
  const double spin = get(f, Key::spin);
  // The rings turn against each other: a spin of 240 over 1/60 s turns kind 1 by 4 degrees, kind 2
  // by -3 and kind 3 by 2. Kind 5 is not turned here; it copies kind 1 in sync_omega_ring_pieces.
  turn_ring(f, 1, spin * dt());
  turn_ring(f, 2, -(spin * dt() * 0.75));
  turn_ring(f, 3, spin * dt() * 0.5);
  if (spin != 0 && effects_volume(f) > 0) start_spin_hum(f);
  // Tests the key and not the spin, so the update on which the spin reaches 0 still gets in and
  // pauses the hum.
  if (has(f, Key::trainy2)) {
    update_spin_hum(f, static_cast<float>(std::fabs(spin) / kHumFrequencyScale));
  }
  if (std::fabs(get(f, Key::spin)) > kGlowSpin) spawn_spin_glow(f);
}

void update_omega_motion(GameFrame& f) {
  ease(f, Key::move, Key::movespeed, Key::moveaccel);
  const double move = get(f, Key::move);
  if (move == 0) return;
  // The direction is in degrees: a move of 300 at -90 over 1/60 s takes 5 off o_y and leaves o_x
  // practically unchanged.
  add(f, Key::o_x, move * cos_deg(get(f, Key::movedir)) * dt());
  add(f, Key::o_y, get(f, Key::move) * sin_deg(get(f, Key::movedir)) * dt());
  apply_section_bounds(f);
}

// The Omega rig: fifteen pieces built around the eye's centre, placed and turned from the keys
// each update; the eye rocks in the later sections; pieces broken off fall as debris.

namespace {

namespace O = alt::BossPart::Omega;

constexpr uint8_t kRigGrey = 127;
constexpr double kMidRadius = 180, kOuterRadius = 346;
constexpr double kRockRate = 280, kRockWidth = 6, kRockDecay = 10;
constexpr double kGravity = 1060, kFadeRate = 80, kDebrisFloor = 1440;
constexpr double kShakePeriodA = 0.3, kShakePeriodB = 0.511;

// One kind of piece: its animation, the frame of each (0: the animation plays), its count.
struct PieceKind {
  int kind;
  const char* animation;
  // With frame_per_index the four outer pieces take frames 4, 5, 6 and 7.
  int first_frame;  // frame of index 0; the outer pieces take one frame each from it
  bool frame_per_index;
  int count;
};
// The order is the drawing order. Each new piece is sent to the back, so the outer pieces of kind
// 5 end up in front of the rest of the rig and those of kind 2 behind it.
constexpr PieceKind kRig[] = {
    {5, "Omega", 4, true, 4},
    {omega_ride::eye_kind, "Omega Eye", 0, false, 1},
    {1, "Omega", 1, false, 4},
    {3, "Omega", 3, false, 2},
    {2, "Omega", 2, false, 4},
};

// On debris, rock_phase holds the fall speed and rock_boost the turning speed; on the standing eye
// the same slots hold its rocking.
void bounce_omega_debris(GameFrame& f, Sprite& piece) {
  FrameObject* box = first_of(f, type_id::Mother);
  const double mother_y = box != nullptr ? box->exact_y : 0;
  // The Mother's y serves as the ground, reached when the piece is within a fifth of its height of
  // it. O::bounced allows one bounce only; after it the piece falls on until kDebrisFloor.
  if (piece.exact_y >= mother_y - piece.get_height() / 5 && value(piece, O::bounced) == 0) {
    value(piece, O::bounced) = 1;
    value(piece, O::rock_boost) = value(piece, O::rock_boost) * 0.5 * -1;
    // Half the speed, reversed: a fall of 600 becomes a rise of 300.
    value(piece, O::rock_phase) = static_cast<float>(value(piece, O::rock_phase) * 0.5 * -1);
    shake_view(f, 8);
    const int r = random_int(20);
    // The 20.0 keeps the division in floating point, so the volume starts at 0.2 and grows with
    // the draw; whole numbers would give 0.
    play_sound_call(f, sound_id::boing, (20.0 + r) / 100, 0, 2, {type_id::BossPart});
  }
  if (piece.exact_y >= kDebrisFloor) piece.destroy();
}

}  // namespace

// Adds a full set without looking for an existing one; run_boat_ride_group makes that check. All
// pieces start on the centre and are spread out by sync_omega_ring_pieces later in the same
// update.
void create_omega_rig(GameFrame& f) {
  const int x = trunc_i32(get(f, Key::o_x)), y = trunc_i32(get(f, Key::o_y));
  for (const PieceKind& k : kRig) {
    for (int i = 0; i < k.count; ++i) {
      Sprite& p = new_sprite(f, type_id::BossPart, x, y, level_layer::sprites);
      p.set_animation(k.animation);
      if (k.first_frame != 0) p.force_frame(k.frame_per_index ? k.first_frame + i : k.first_frame);
      p.color = Color{kRigGrey, kRigGrey, kRigGrey, p.color.a};
      value(p, O::index) = i;
      value(p, O::kind) = k.kind;
      p.move_to_back();
    }
  }
}

// Works on the BossPart selection the caller has made, which must hold rig pieces only: a selected
// boat piece would be placed at the eye as well.
void sync_omega_ring_pieces(GameFrame& f) {
  InstanceList& rig = f.instances(type_id::BossPart);
  // The outer ring turns with the inner one, or with its last angle once the inner ring is gone.
  double& inner = f.state<Area06State>().inner_ring_angle;
  with_kept(f, type_id::BossPart, SelectionStart::keep, [](FrameObject& p) { return value(p, O::kind) == 1; },
            [&](InstanceList& ring) { inner = value(*first_selected(ring), O::ring_angle); });
  for_each_where(f, type_id::BossPart, SelectionStart::keep, [](FrameObject& p) { return value(p, O::kind) == 5; },
                 [&](FrameObject& p) { value(p, O::ring_angle) = inner; });
  for_each_selected(rig, [](FrameObject& p) {
    for (alt::ValueSlot slot : {O::offset_x, O::offset_y}) {
      // An offset shrinks by eight times its size per second, so a piece knocked aside glides
      // back: 60 becomes 52 after 1/60 s. Once it is within a pixel of 0 it is set to 1, which is
      // its resting value.
      value(p, slot) -= value(p, slot) * 8 * dt();
      if (trunc_i32(value(p, slot)) == 0) value(p, slot) = 1;
    }
  });
  // The layout: every step from the caller's pieces.
  const double cx = round_half_up(get(f, Key::o_x)), cy = round_half_up(get(f, Key::o_y));
  for_each_selected(rig, [&](FrameObject& o) {
    Sprite& p = sprite_of(o);
    const double kind = value(p, O::kind);
    if (value(p, O::debris) != 0) return;
    if (kind >= 1 && kind <= 2) p.set_angle(static_cast<float>(value(p, O::index) * kQuarterTurn + value(p, O::ring_angle)));
    if (kind == 3) {
      // The two pieces face each other: with a ring angle of 0 they stand at 45 and 225 degrees,
      // 180 pixels from the centre.
      p.set_angle(static_cast<float>(value(p, O::index) * kHalfTurn + 45 + value(p, O::ring_angle)));
      const double a = p.get_angle();
      p.set_position(cx + kMidRadius * cos_deg(a) + value(p, O::offset_x), cy + kMidRadius * sin_deg(a) + value(p, O::offset_y));
    } else if (kind == 5) {
      // The image is turned a quarter further than the place it stands at, and the next line takes
      // that quarter off again. With index 0 and a ring angle of 0 the piece has angle 90 and
      // stands 346 pixels right of the centre.
      p.set_angle(static_cast<float>(value(p, O::index) * kQuarterTurn + value(p, O::ring_angle) + kQuarterTurn));
      const double a = p.get_angle() - kQuarterTurn;
      p.set_position(cx + kOuterRadius * cos_deg(a) + value(p, O::offset_x),
                     cy + kOuterRadius * sin_deg(a) + value(p, O::offset_y));
    } else {
      p.set_position(cx + value(p, O::offset_x), cy + value(p, O::offset_y));
    }
  });
  // One turn at most is taken off per update, so 365 becomes 5. Coming after the layout, this
  // changes nothing that is drawn, as a full turn gives the same angle.
  for_each_selected(rig, [](FrameObject& p) {
    if (value(p, O::ring_angle) >= kFullTurn) value(p, O::ring_angle) -= kFullTurn;
  });
  for_each_selected(rig, [](FrameObject& p) {
    if (value(p, O::ring_angle) < 0) value(p, O::ring_angle) += kFullTurn;
  });
  for_each_selected(rig, [](FrameObject& p) {
    if (value(p, O::kind) == omega_ride::eye_kind) sprite_of(p).set_angle(static_cast<float>(value(p, O::eye_tilt)));
  });
}

// Needs a Scroll in the room. The view shakes on two periods, 0.3 s and 0.511 s, that seldom fall
// together, so the shaking feels uneven. From the boat fight on only the shaking remains, and the
// eye keeps its last tilt.
void rock_omega_eye(GameFrame& f) {
  Area06State& area = f.state<Area06State>();
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  if (area.rock_shake_a.due(f.total_time, kShakePeriodA)) shake_view(scroll, 6);
  if (area.rock_shake_b.due(f.total_time, kShakePeriodB)) shake_view(scroll, 4);
  if (get(f, Key::section) >= as_number(RideSection::boat_fight)) return;
  for_each_where(f, type_id::BossPart, SelectionStart::select_all,
                 [](FrameObject& p) { return value(p, O::kind) == omega_ride::eye_kind; },
                 [](FrameObject& eye) {
                   value(eye, O::rock_phase) += kRockRate * dt();
                   if (value(eye, O::rock_phase) >= kFullTurn) value(eye, O::rock_phase) -= kFullTurn;
                   if (value(eye, O::rock_boost) > 0) {
                     value(eye, O::rock_boost) -= kRockDecay * dt();
                     if (value(eye, O::rock_boost) < 0) value(eye, O::rock_boost) = 0;
                   }
                   // The tilt swings 6 degrees to each side, once in about 1.3 s. A boost of 20
                   // widens that to 26 and wears off over two seconds.
                   value(eye, O::eye_tilt) = (value(eye, O::rock_boost) + kRockWidth) * sin_deg(value(eye, O::rock_phase));
                 });
}

void flash_omega_eye(GameFrame& f) {
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) {
    // Set, not added, so repeated calls start the wide rocking again without making it wider.
    if (value(p, O::kind) == omega_ride::eye_kind) value(p, O::rock_boost) = 20;
  });
}

void move_omega_debris(GameFrame& f, FrameObject& o) {
  Sprite& piece = sprite_of(o);
  piece.set_position(piece.exact_x + static_cast<float>(value(piece, O::vx) * 0.5) * dt(),
                     piece.exact_y + value(piece, O::rock_phase) * dt());
  // Raised after the move, so gravity gained in this update shows in the next one.
  value(piece, O::rock_phase) += kGravity * dt();
  value(piece, O::fade) += kFadeRate * dt();
  piece.set_angle(static_cast<float>(piece.get_angle() + value(piece, O::rock_boost) / 2.5 * dt()));
  // The piece darkens and its alpha is kept: after one second a fade of 80 gives a grey of 175.
  const auto grey = static_cast<uint8_t>(trunc_i32(kOpaque - value(piece, O::fade)) & 0xff);
  piece.color = Color{grey, grey, grey, piece.color.a};
  // Last, so that it judges the new position; the speeds it reverses take effect on the next
  // update.
  bounce_omega_debris(f, piece);
}
