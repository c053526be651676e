// The warp room ("9+" of the home village): a wheel and a ring of markers turn round a hub; the
// scene "warp" spins them ("spin"), and while it spins every exit points at the destination the
// selector sign shows. Standing in the room unlocks the destination shown when it is locked.

#include <array>
#include <cmath>

#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/log.h"
#include "runtime/platform/tokens.h"

namespace {

namespace W = alt::Gadget::Warp;

// The room's own effect kinds.
namespace warp_effect {
// create_warp_wheel_spokes writes this number out as "#Type,-444" in its spawn strings, so a
// change here has to be made there too.
inline constexpr int32_t spoke = -444;
inline constexpr int32_t particle = -446;
// marker and holder must stay neighbours with nothing else between them: is_ring_piece tests the
// range -448 to -447, and particle at -446 lies just outside it.
inline constexpr int32_t marker = -447;
inline constexpr int32_t holder = -448;
}  // namespace warp_effect

// create_signs writes only the selector's role. The arrival sign relies on a new gadget starting
// with role 0, which is how sync_warp_destination finds it.
enum class SignRole : int { arrival = 0, selector = 1 };

// The exits' request for each destination (the selector's index 1..8).
constexpr std::array<const char*, 8> kWarpRequests = {
    "blocky,21+,0,1", "desert,29+,0,1", "vesh,35+,0,1",     "wood,40+,0,1",
    "tower,23+,0,1",  "mountain,48+,0,1", "veldrane,53+,0,1", "descent,8+,0,1",
};
// Where the exits lead when the room the protagonist came from is unknown: the first
// destination, which is never locked. Only an exit records that room, and the exits are the
// room's only way out: entered by a door or a scene's "room" line with the key absent, every exit
// would name no place, and the dial, which starts on the area the exits name, would start on none,
// so that even a warp would leave the exits pointing nowhere and the player stuck in the room.
constexpr const char* kFallbackReturn = "blocky,21+";
// Completes an "area,room" pair to the four fields of a kWarpRequests row: "desert,29+" becomes
// "desert,29+,0,1".
constexpr const char* kReturnFields = ",0,1";

constexpr double kHubX = 1920;
constexpr double kHubY = 3424;
constexpr double kArrivalSignX = 1920, kArrivalSignY = 306;
constexpr double kSelectorSignX = 1696, kSelectorSignY = 496;
// Count and step belong together: 8 pairs at 45 degrees fill the circle, as do the 24 ring pairs
// at 15 degrees below. Changing one alone leaves a gap or an overlap.
constexpr int kSpokePairs = 8;
constexpr int kSpokeStep = 45;
constexpr int kRingPairs = 24;
constexpr int kRingStep = 15;
constexpr double kRingRadius = 520;
constexpr int kMarkerFrame = 53;
constexpr double kRingDegreesPerSecond = 10;
constexpr double kMarkerBaseTurn = 50;
constexpr double kSpinShake = 4;
constexpr double kSpinDecayFloor = 50;
constexpr double kPulsePeriod = 0.24, kParticlePeriod = 0.05, kSmallParticlePeriod = 0.04;
constexpr int kPulseFrame = 7;
constexpr double kPulseResize = 1600, kPulseOpacity = 350, kPulseFade = 600;
constexpr int kParticleFrame = 17;
constexpr int kParticleSpread = 1280;
constexpr double kParticleFade = 60;
constexpr double kParticleShrink = -20, kSmallParticleShrink = -11;
constexpr float kSmallParticleScale = 0.6f;
constexpr double kGoopX = 1920, kGoopY = 592;

bool is_warp_sign(const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::warp; }
bool is_selector(const FrameObject& g) {
  return is_warp_sign(g) && value(g, W::role) == static_cast<int>(SignRole::selector);
}
// Every gadget of this kind in the room counts as an exit, so point_exits_back and
// sync_warp_destination rewrite the request of each of them.
bool is_exit(const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::place_gadget; }
bool is_kind(const FrameObject& e, int32_t kind) { return value(e, alt::Effects::type) == kind; }
bool is_ring_piece(const FrameObject& e) {
  return value(e, alt::Effects::type) >= warp_effect::holder && value(e, alt::Effects::type) <= warp_effect::marker;
}

// "spin" as the room reads it: 0 when absent.
double spin(GameFrame& f) { return scene_number(f, HT_SLOT(), "spin"); }

// A story text replaced where it exists: a save without the key keeps it absent.
void write_story_text(GameFrame& f, std::string_view key, const std::string& text) {
  if (Hashtable* story = f.story_flags()) story->set_string(key, text);
}

void create_signs(GameFrame& f) {
  Sprite& arrival = new_sprite(f, type_id::Gadget, kArrivalSignX, kArrivalSignY, level_layer::front);
  value(arrival, alt::Gadget::kind) = gadget_kind::warp;
  arrival.set_animation("Warp Sign");
  Sprite& selector = new_sprite(f, type_id::Gadget, kSelectorSignX, kSelectorSignY, level_layer::back);
  value(selector, alt::Gadget::kind) = gadget_kind::warp;
  selector.set_animation("Warp Sign");
  value(selector, W::role) = static_cast<int>(SignRole::selector);
}

// The exits lead back to the room the protagonist came from.
void point_exits_back(GameFrame& f) {
  // This runs at the room's start only. A later spin overwrites the requests through
  // sync_warp_destination.
  std::string back = f.story_flags() != nullptr ? f.story_flags()->get_string_cached(HT_SLOT(), "transition_wasroom")
                                                : std::string();
  if (back.empty()) {
    log_write_string("Warp room: no \"transition_wasroom\", the exits lead to ");
    log_write_string(kFallbackReturn);
    log_write_char('\n');
    back = kFallbackReturn;
  }
  const std::string request = back + kReturnFields;
  for_each_where(f, type_id::Gadget, SelectionStart::select_all, is_exit,
                 [&](FrameObject& exit) { text(exit, alt::Gadget::params) = request; });
}

// While the scene spins: the arrival sign and the exits follow the selector. With no selector
// nothing follows (a stale index would send the exits nowhere).
void sync_warp_destination(GameFrame& f) {
  FrameObject* selector = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (selector == nullptr && is_selector(g)) selector = &g;
  });
  if (selector == nullptr) return;
  const double index = value(*selector, W::destination);
  // The sign's frame uses the truncated index, while the request loop below compares the index
  // exactly. An index of 3 shows frame 3 and picks the "vesh" row; 3.5 would show frame 3 too but
  // match no row and leave the exits as they were.
  const int frame = trunc_i32(index);
  for_each_where(
      f, type_id::Gadget, SelectionStart::select_all,
      [](FrameObject& g) { return is_warp_sign(g) && value(g, W::role) == static_cast<int>(SignRole::arrival); },
      [&](FrameObject& g) {
        sprite_of(g).force_frame(frame);
        sprite_of(g).stop_animation();
      });
  FrameObject* first_exit = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (first_exit == nullptr && is_exit(g)) first_exit = &g;
  });
  if (first_exit == nullptr) return;
  for (int k = 1; k <= static_cast<int>(kWarpRequests.size()); ++k) {
    if (index != k) continue;
    for_each_where(f, type_id::Gadget, SelectionStart::select_all, is_exit, [&](FrameObject& exit) {
      text(exit, alt::Gadget::params) = kWarpRequests[static_cast<size_t>(k - 1)];
    });
  }
  // Read after the exits were rewritten, so the story records the new destination:
  // "desert,29+,0,1" is stored as "desert,29+". That is the form point_exits_back expects, so a
  // later entry with this value unchanged leads to the same place.
  const std::string& row = text(*first_exit, alt::Gadget::params);
  write_story_text(f, "transition_wasroom", get_token_default(row, 1) + "," + get_token_default(row, 2));
}

// Makes two spokes at the same angle, the second mirrored by a width of -1 and marked with
// Variable3. Variable4 keeps the resting angle, to which run_warp_wheel_events adds the spin;
// index 3, for instance, rests at 135 degrees.
void create_warp_wheel_spokes(GameFrame& f, int angle, int index) {
  const std::string a = number_to_string(angle);
  const std::string i = number_to_string(index);
  spawn_effect_call(f, "Back", kHubX, kHubY,
                    "Animation,Default2,AnimFrame,52,Angle," + a + ",#Type,-444,#Variable2," + i + ",#Variable4," + a);
  spawn_effect_call(f, "Back", kHubX, kHubY,
                    "Animation,Default2,AnimFrame,52,Width*,-1,Angle," + a + ",#Type,-444,#Variable3,1,#Variable2," +
                        i + ",#Variable4," + a);
}

// Each marker shares its radius and angle with a holder, so turn_warp_ring moves the two as one
// piece. Both start hidden at the hub and are shown only once that method has put them on the
// ring.
void create_warp_ring(GameFrame& f) {
  for (int n = 0; n < kRingPairs; ++n) {
    const double angle = n * kRingStep;
    Sprite* marker = make_effect(f, kHubX, kHubY, level_layer::front);
    marker->set_animation("Default2");
    marker->force_frame(kMarkerFrame);
    value(*marker, alt::Effects::type) = warp_effect::marker;
    value(*marker, alt::Effects::variable3) = kRingRadius;
    value(*marker, alt::Effects::variable4) = angle;
    const int a = random_int(100);
    const int b = random_int(100);
    // The difference of two draws scatters the markers' own turning speeds to both sides of 50
    // degrees per second, with small deviations more likely than large ones.
    value(*marker, alt::Effects::variable7) = kMarkerBaseTurn + a - b;
    marker->set_visible(false);
    Sprite* holder = make_effect(f, kHubX, kHubY, level_layer::front);
    holder->set_animation("Alien Controller");
    value(*holder, alt::Effects::type) = warp_effect::holder;
    value(*holder, alt::Effects::variable3) = kRingRadius;
    value(*holder, alt::Effects::variable4) = angle;
    holder->set_visible(false);
  }
}

void decay_warp_spin(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene->get_number_cached(HT_SLOT(), "spin") <= 0) scene->remove("spin");
  const double s = scene->get_number_cached(HT_SLOT(), "spin");
  scene->set_double_cached(HT_SLOT(), "spin", s - (2 * s + kSpinDecayFloor) * dt());
  shake_view(f, kSpinShake);
}

void run_warp_wheel_events(GameFrame& f) {
  if (home::room_starts(f)) {
    for (int n = 0; n < kSpokePairs; ++n) create_warp_wheel_spokes(f, n * kSpokeStep, n);
    create_warp_ring(f);
  }
  // The decay comes before any drawing, so spokes, particles and ring all read the same spin in
  // one update.
  if (scene_has(f, HT_SLOT(), "spin")) decay_warp_spin(f);
  // "endut" is a one-time signal: removing it keeps the scripts from being reloaded and the two
  // bursts from being spawned on every update. The bursts differ only in #Value3, 0 and 180.
  if (scene_has(f, HT_SLOT(), "endut")) {
    load_cutscene_scripts_call(f, "warp");
    f.scene_variables()->remove("endut");
    spawn_random_call(f, "Front", kGoopX, kGoopY,
                      "#Value2,1,#Value3,0,#Value4,700,#Value5,160,#Value8,100,#Value9,-90,#Value11,0.35,#Grey,1");
    spawn_random_call(f, "Front", kGoopX, kGoopY,
                      "#Value2,1,#Value3,180,#Value4,700,#Value5,160,#Value8,100,#Value9,-90,#Value11,0.35,#Grey,1");
  }
  const bool spinning = scene_has(f, HT_SLOT(), "spin");
  const double s = spin(f);
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!is_kind(e, warp_effect::spoke)) return;
    const double base = value(e, alt::Effects::variable6) + value(e, alt::Effects::variable4);
    sprite_of(e).set_angle(static_cast<float>(spinning ? s + value(e, alt::Effects::variable4) +
                                                             value(e, alt::Effects::variable6)
                                                       : base));
  });
}

// Subtracting one draw from another spreads the particles to both sides of the hub, densest near
// it. The position is then kept as a distance and an angle, so the spin can carry the particle
// round. The angle points from the particle towards the hub: an offset of (300, 400) gives a
// distance of 500 and about -126.9 degrees, which emit_warp_particles places at (-300, -400) when
// there is no spin.
void make_particle(GameFrame& f, double shrink, bool small) {
  const int r1 = random_int(kParticleSpread);
  const int r2 = random_int(kParticleSpread);
  const int r3 = random_int(kParticleSpread);
  const int r4 = random_int(kParticleSpread);
  const double x = kHubX + r4 - r3;
  const double y = kHubY + r2 - r1;
  Sprite* p = make_effect(f, x, y, level_layer::front);
  p->force_frame(kParticleFrame);
  value(*p, alt::Effects::type) = warp_effect::particle;
  value(*p, alt::Effects::resize) = shrink;
  value(*p, alt::Effects::subopacity) = kParticleFade;
  value(*p, alt::Effects::variable3) = std::hypot(x - kHubX, y - kHubY);
  value(*p, alt::Effects::variable4) = std::atan2(kHubY - trunc_i32(y), kHubX - trunc_i32(x)) * kDegreesPerRadian;
  // Hidden until emit_warp_particles has moved it to its place on the orbit; otherwise it could
  // show for a moment at the drawn position.
  p->set_visible(false);
  if (small) {
    p->set_width(static_cast<float>(p->get_width()) * kSmallParticleScale);
    p->set_height(static_cast<float>(p->get_height()) * kSmallParticleScale);
  }
}

// Three separate timers in HomeRoomsState pace the pulse and the two particle sizes. The particles
// are also moved only here, so once the caller's cutscene test fails, the spin no longer carries
// those still present round the hub.
void emit_warp_particles(GameFrame& f) {
  HomeRoomsState& state = f.state<HomeRoomsState>();
  const double now = f.total_time;
  if (state.warp_pulse.due(now, kPulsePeriod)) {
    Sprite* pulse = make_effect(f, kHubX, kHubY, level_layer::front);
    pulse->force_frame(kPulseFrame);
    value(*pulse, alt::Effects::resize) = kPulseResize;
    value(*pulse, alt::Effects::opacity) = kPulseOpacity;
    value(*pulse, alt::Effects::subopacity) = kPulseFade;
    home::tint_keeping_alpha(*pulse, 14, 134, 254);
  }
  if (state.warp_particle.due(now, kParticlePeriod)) make_particle(f, kParticleShrink, false);
  if (state.warp_particle_small.due(now, kSmallParticlePeriod)) make_particle(f, kSmallParticleShrink, true);
  const double s = spin(f);
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!is_kind(e, warp_effect::particle)) return;
    const double d = value(e, alt::Effects::variable3);
    const double a = value(e, alt::Effects::variable4) + s;
    e.set_position(kHubX + d * cos_deg(a), kHubY + d * sin_deg(a));
  });
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (is_kind(e, warp_effect::particle)) e.set_visible(true);
  });
}

// A piece's place is its fixed angle, plus its drift, plus the spin: 30 - 20 + 100 puts it at 110
// degrees. The drift in variable6 falls by 10 degrees per second, so the resting ring needs 36
// seconds for a turn.
void turn_warp_ring(GameFrame& f) {
  if (count_where(f, type_id::Effects, SelectionStart::select_all, is_ring_piece) == 0) return;
  const double s = spin(f);
  const double step = dt();
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!is_ring_piece(e)) return;
    const double r = value(e, alt::Effects::variable3);
    const double a = value(e, alt::Effects::variable4) + value(e, alt::Effects::variable6) + s;
    e.set_position(kHubX + r * cos_deg(a), kHubY + r * sin_deg(a));
    e.set_visible(true);
    sprite_of(e).set_angle(static_cast<float>(s));
    value(e, alt::Effects::variable6) -= kRingDegreesPerSecond * step;
  });
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    // Adding a full turn keeps the drift small without moving the piece: -360.3 becomes -0.3, the
    // same direction.
    if (is_ring_piece(e) && value(e, alt::Effects::variable6) <= -kFullTurn) value(e, alt::Effects::variable6) += kFullTurn;
  });
  // Has to follow the first loop, which gives every ring piece the plain spin as its angle. Here
  // the markers replace it with their own turn added, while the holders keep the plain one.
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (!is_kind(e, warp_effect::marker)) return;
    double& turn = value(e, alt::Effects::variable8);
    turn += value(e, alt::Effects::variable7) * step;
    sprite_of(e).set_angle(static_cast<float>(turn + s));
    if (turn >= kFullTurn) turn -= kFullTurn;
  });
}

// Looks for a selector whose destination still reads 0 in the "warps" list: with "1,0,1" and
// destination 2 it asks for an unlock of 2. The spin is not tested, so a destination that the
// selector holds during an update counts even while the wheel is still turning. Once its entry is
// 1, no further call is made.
void unlock_shown_warp(GameFrame& f) {
  const std::string& warps =
      f.story_flags() != nullptr ? f.story_flags()->get_string_cached(HT_SLOT(), "warps") : shared_empty_string();
  FrameObject* shown = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    if (shown != nullptr || !is_selector(g)) return;
    if (string_to_int(get_token_default(warps, trunc_i32(value(g, W::destination)))) == 0) shown = &g;
  });
  if (shown != nullptr) unlock_warp_call(f, value(*shown, W::destination));
}

// The rebuild: position 1 and position P1 become "1", every other position keeps its text.
void unlock_warp_body(GameFrame& f) {
  if (!home::room_is(f, "9+")) return;
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  Value& old = global_cell_value(f, global_cell::scratch_list);
  // The previous list is left in the shared scratch cell, overwriting what was there, and the
  // rebuild works from a copy of it.
  old = Value(story->get_string_cached(HT_SLOT(), "warps"));
  const std::string list = old.text_or_empty();
  std::string rebuilt = "1";
  double position = 1;
  const double chosen = param(f, 1);
  // The loop covers positions 2 to the last, as position 1 is already written. With "1,0,0,1" and
  // destination 3 it builds "1,0,1,1". A destination past the end matches no position, so the list
  // does not grow.
  for (int n = count_tokens_default(list) - 1; n > 0; --n) {
    position += 1;
    if (position != chosen) rebuilt += "," + get_token_default(list, trunc_i32(position));
    if (position == chosen) rebuilt += ",1";
  }
  write_story_text(f, "warps", rebuilt);
}

}  // namespace

// The order matters at the start: the exits are first pointed back, then a spin already under way
// redirects them. The unlock comes last and so sees the selector as it stands after the other
// steps.
void home_room_9_events(GameFrame& f) {
  if (home::room_starts(f)) {
    load_cutscene_scripts_call(f, "warp");
    create_signs(f);
    point_exits_back(f);
  }
  if (scene_has(f, HT_SLOT(), "spin")) sync_warp_destination(f);
  run_warp_wheel_events(f);
  if (value(*first_of(f, type_id::Mother), alt::Mother::cutscene) == 1) emit_warp_particles(f);
  turn_warp_ring(f);
  unlock_shown_warp(f);
}

// A refused request is dropped without a trace. unlock_shown_warp finds the entry still at 0 on
// the next update and asks again, so the unlock happens once these conditions and the body's room
// test hold.
void unlock_warp(GameFrame& f) {
  if (!level_flag_on(f, level_flag::gameplay_group_list) || scene_has(f, HT_SLOT(), "anusanusanus") ||
      !f.state<HomeRoomsState>().room_events_on || home::area_key(f) != "house") {
    return;
  }
  unlock_warp_body(f);
}

// The destination travels as the call's first parameter, which unlock_warp_body reads back with
// param(f, 1).
void unlock_warp_call(GameFrame& f, double destination) {
  numbers_call(f, unlock_warp, {type_id::Gadget}, {destination}, 1);
}
