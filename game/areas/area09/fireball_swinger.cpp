// The fireball swinger (NPC kind 38): a weight (an EastFactionEnemyBodyA) on a chain from a fixed
// pivot that swings to and fro as a pendulum or circles the pivot, whooshes as it passes its low
// point (or enters the left half of its circle), drops fireballs at its interval while on screen,
// hurts by touch and, shot down, bursts and scatters its chain. "swingdom" freezes every swinger;
// the body still follows, flashes and goes with its box.

#include <cmath>
#include <string>

#include "game/areas/area09/area09.h"
#include "game/areas/area09/fortress_kinds.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace W = alt::EastFactionEnemyBodyA;
namespace E = alt::Effects;

// How the weight moves (its body's `swing_mode`); any other number never swings.
enum class SwingMode : int { pendulum = 0, circle = 1 };
// The whoosh's latch (the NPC's `variable`): waiting for the low point, just reached, heard.
enum class Whoosh : int { waiting = 0, reached = 1, heard = 2 };

constexpr double kSwingerSize = 60, kSwingerHealth = 140, kSwingerQuads = 5;
const std::string kWeaknesses = "1,1,1,1,1,1,0,1,1,1,1";
// One link per started 32 pixels of chain, "Default2" frame 117.
constexpr double kLinkSpacing = 32;
// `kHeldFrame` is the frame the NPC's own box is stopped on at set-up; `kLinkFrame` is the one
// each link is stopped on.
constexpr int kLinkFrame = 117, kHeldFrame = 2;
// The pendulum's phase runs 45 degrees ahead of the weight's angle, the weight's tilt 135 behind.
constexpr double kLead = 45, kTiltLag = 135, kDown = kQuarterTurn, kNearLowPoint = 10;
// The circling weight rocks 15 degrees either way, eight times a turn. Phase 90 is the bottom of
// the circle and 270 the top, so the range between them is its left half.
constexpr double kCircleRockTurns = 8, kCircleRock = 15, kCircleWhooshFrom = 90, kCircleWhooshUntil = 270;
constexpr double kFireballDrop = 20;
// `follow` takes the swinger apart once the box's `vulnerable` has come down to this value or
// lower.
constexpr double kDeadAt = -110;
constexpr int kFlashReach = 8;

bool body_of(const FrameObject& b, const FrameObject& n) { return value(b, W::npc_id) == value(n, N::id); }
// The type alone would match the links of every swinger, so a link also carries its owner's id in
// `variable`.
bool link_of(const FrameObject& e, double id) { return value(e, E::type) == effect_kind::inert_65 && value(e, E::variable) == id; }
double whoosh(const FrameObject& n) { return value(n, N::variable); }
void set_whoosh(FrameObject& n, Whoosh w) { value(n, N::variable) = static_cast<double>(w); }
bool on_screen(const FrameObject& n) { return value(n, N::onscreen) == 1; }

template <class Fn>
void each_body(GameFrame& f, const FrameObject& n, Fn fn) {
  for_each_instance(f, type_id::EastFactionEnemyBodyA, [&](FrameObject& b) {
    if (body_of(b, n)) fn(b);
  });
}
template <class Fn>
void each_link(GameFrame& f, double id, Fn fn) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (link_of(e, id)) fn(e);
  });
}

int token_int(const FrameObject& n, int k) { return string_to_int(get_token_default(text(n, N::data), k)); }

// Reads the placed NPC's data, tokens 2 to 8, into a new body, then readies the box and lays the
// chain. The swing state lives on the body, while health and the whoosh latch stay on the NPC.
void set_up_swinger(GameFrame& f, FrameObject& n) {
  Sprite& body = make_owner_body(f, n, type_id::EastFactionEnemyBodyA, n.exact_x, n.exact_y, level_layer::sprites);
  value(body, W::angular_speed) = token_int(n, 2);
  value(body, W::phase_angle) = token_int(n, 3);
  value(body, W::amplitude) = token_int(n, 4);
  value(body, W::chain_length) = token_int(n, 5);
  value(body, W::swing_mode) = token_int(n, 6);
  value(body, W::fire_interval) = token_int(n, 7);
  // Token 8 is the share of the interval already elapsed at the start: with interval 100 and 0.5
  // the timer starts at 50, so swingers with equal intervals can fire out of step.
  value(body, W::fire_timer) = value(body, W::fire_interval) * parse_double(get_token_default(text(n, N::data), 8));
  // The pivot has to be kept here, since the box leaves its placed position as soon as it swings.
  value(body, W::pivot_x) = n.exact_x;
  value(body, W::pivot_y) = n.exact_y;
  body.move_behind(*first_of(f, type_id::Tavik));
  Sprite& box = sprite_of(n);
  box.force_frame(kHeldFrame);
  box.stop_animation();
  value(n, N::width) = kSwingerSize;
  value(n, N::height) = kSwingerSize;
  value(n, N::maxhealth) = kSwingerHealth;
  value(n, N::health) = kSwingerHealth;
  value(n, N::deathstyle) = 1;
  value(n, N::vulnerable) = 1;
  value(n, N::quads) = kSwingerQuads;
  value(n, N::drop) = 0;
  text(n, N::weaknesses) = kWeaknesses;
  box.set_width(static_cast<float>(kSwingerSize));
  box.set_height(static_cast<float>(kSwingerSize));
  double& counter = global_number(f, global_value::scratch_counter);
  counter = 0;
  // A chain of 100 gives ceil(3.125) = 4 links and a step of 0.25. A length of zero gives no
  // links, and the test below avoids dividing by zero.
  const int links = trunc_i32(std::ceil(value(body, W::chain_length) / kLinkSpacing));
  const float step = links > 0 ? 1.0f / static_cast<float>(links) : 0.0f;
  for (int k = 0; k < links; ++k) {
    counter += 1;
    Sprite& link = new_sprite(f, type_id::Effects, n.exact_x, n.exact_y, level_layer::back);
    value(link, E::type) = effect_kind::inert_65;
    value(link, E::variable) = value(n, N::id);
    // Each link's share of the way from pivot to weight. Counting starts at 1, so four links get
    // 0.25, 0.5, 0.75 and 1: none sits on the pivot and the last is at the weight.
    value(link, E::variable2) = static_cast<double>(step) * counter;
    link.set_animation("Default2");
    link.force_frame(kLinkFrame);
    link.stop_animation();
  }
}

void play_whoosh(GameFrame& f, FrameObject& n, double frequency) {
  play_sound_call(f, sound_id::swing, frequency, n.exact_x, -6, {type_id::NPC, type_id::EastFactionEnemyBodyA});
}

// Sets the weight's angle from the sine of its phase. With amplitude 60 and a positive speed,
// phase 45 gives 90, straight down, and phase 135 gives 150, the far left of the swing. Only the
// NPC's `x` and `y` are written here; `follow` moves the objects there afterwards.
void pendulum_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  const double s = sign(value(b, W::angular_speed));
  const double phase = value(b, W::phase_angle), amplitude = value(b, W::amplitude), length = value(b, W::chain_length);
  const double px = value(b, W::pivot_x), py = value(b, W::pivot_y);
  const double a = amplitude * sin_deg(phase - kLead * s) + kDown;
  value(n, N::x) = px + length * cos_deg(a);
  value(n, N::y) = py + length * sin_deg(a);
  // The tilt is a quarter cycle behind the angle and half its size: for amplitude 60 it is -30 at
  // phase 45, as the weight passes its low point, and 0 at phase 135, at the end of the swing.
  const double tilt = amplitude * 0.5 * sin_deg(phase - kTiltLag * s);
  sprite_of(b).set_angle(static_cast<float>(tilt));
  each_link(f, value(n, N::id), [&](FrameObject& l) {
    const double k = value(l, E::variable2);
    // The lead shrinks towards the pivot, so upper links run ahead of the weight and the chain
    // bends. At phase 45 and amplitude 60 the middle link is at about 113 degrees while the weight
    // is at 90; at share 1 both formulas agree.
    const double ak = amplitude * sin_deg(phase - kLead * s * k) + kDown;
    l.set_position(px + length * k * cos_deg(ak), py + length * k * sin_deg(ak));
    sprite_of(l).set_angle(static_cast<float>(tilt * k));
  });
  // The weight's angle from the pivot, as it was placed on the previous pass.
  const double dy = trunc_i32(n.exact_y) - trunc_i32(py), dx = trunc_i32(n.exact_x) - trunc_i32(px);
  const double off_low = angle_between(std::atan2(dy, dx) * kDegreesPerRadian, kDown);
  // The latch is armed again only outside the window, so each pass through the low point sounds
  // once however many frames it takes.
  if (whoosh(n) >= 1 && off_low >= kNearLowPoint) set_whoosh(n, Whoosh::waiting);
  if (whoosh(n) == 0 && off_low < kNearLowPoint) set_whoosh(n, Whoosh::reached);
  if (state_in<Whoosh>(whoosh(n)) == Whoosh::reached) {
    set_whoosh(n, Whoosh::heard);
    // The latch has moved on even off screen, so a swinger that comes into view inside the window
    // does not whoosh late.
    if (on_screen(n)) play_whoosh(f, n, (random_int(150) + 400) / 1000.0);
  }
}

// The phase itself is the angle here, and all links share it, so the chain stays straight. A
// positive speed goes from the right through the bottom to the left.
void circle_step(GameFrame& f, FrameObject& n, FrameObject& b) {
  const double phase = value(b, W::phase_angle), length = value(b, W::chain_length);
  const double px = value(b, W::pivot_x), py = value(b, W::pivot_y);
  value(n, N::x) = px + length * cos_deg(phase);
  value(n, N::y) = py + length * sin_deg(phase);
  sprite_of(b).set_angle(static_cast<float>(sin_deg(phase * kCircleRockTurns) * kCircleRock));
  each_link(f, value(n, N::id), [&](FrameObject& l) {
    const double k = value(l, E::variable2);
    l.set_position(px + length * cos_deg(phase) * k, py + length * sin_deg(phase) * k);
    sprite_of(l).set_angle(static_cast<float>(phase));
  });
  // Arms again in the quarter from 270 up to a full turn. With a positive speed the whoosh then
  // comes at 90, with a negative one just below 270.
  if (whoosh(n) >= 1 && phase >= kCircleWhooshUntil) set_whoosh(n, Whoosh::waiting);
  if (whoosh(n) == 0 && phase >= kCircleWhooshFrom && phase < kCircleWhooshUntil) set_whoosh(n, Whoosh::reached);
  if (state_in<Whoosh>(whoosh(n)) == Whoosh::reached) {
    set_whoosh(n, Whoosh::heard);
    if (on_screen(n)) play_whoosh(f, n, 0.45);
  }
}

void fire_step(GameFrame& f, FrameObject& n) {
  FrameObject* first = nullptr;
  each_body(f, n, [&](FrameObject& b) {
    const double interval = value(b, W::fire_interval);
    // Without the first test an interval of zero would count as due on every pass.
    if (interval <= 0 || value(b, W::fire_timer) < interval) return;
    // Subtracting instead of clearing keeps the remainder, so the average rate holds. One interval
    // is paid per pass: a timer of 230 with interval 100 fires, keeps 130 and fires again on the
    // next pass.
    value(b, W::fire_timer) -= interval;
    if (first == nullptr) first = &b;
  });
  if (first == nullptr) return;
  // The body's own downward direction, tilt included: at tilt 0 the fireball appears 20 pixels
  // right below it. The angle is from this pass, but the position is where `follow` last put the
  // body.
  const double a = sprite_of(*first).get_angle() + kQuarterTurn;
  const double x = first->exact_x + kFireballDrop * cos_deg(a), y = first->exact_y + kFireballDrop * sin_deg(a);
  const SavedLists saved = {type_id::NPC, type_id::EastFactionEnemyBodyA};
  spawn_effect_call(f, "Sprites", x, y, property_text({"#Type,66,Animation,Fireball,Width*,0.5,Height*,0.5,#Gravity,100"}), saved);
  spawn_effect_call(f, "Sprites", x, y, property_text({"Animation,Explosion 3,#AnimDestroy,1"}), saved);
  play_sound_call(f, sound_id::ignition, 1.7, n.exact_x, -4, saved);
}

// The phase is advanced and wrapped before anything is placed, because `circle_step` compares it
// with 90 and 270 and needs it within one turn: 355 plus 10 becomes 5. One correction per pass
// suffices while a step is shorter than a full turn.
void swing(GameFrame& f, FrameObject& n) {
  each_body(f, n, [](FrameObject& b) { value(b, W::phase_angle) += value(b, W::angular_speed) * dt(); });
  each_body(f, n, [](FrameObject& b) {
    if (value(b, W::phase_angle) >= kFullTurn) value(b, W::phase_angle) -= kFullTurn;
  });
  each_body(f, n, [](FrameObject& b) {
    if (value(b, W::phase_angle) < 0) value(b, W::phase_angle) += kFullTurn;
  });
  for (SwingMode mode : {SwingMode::pendulum, SwingMode::circle}) {
    each_body(f, n, [&](FrameObject& b) {
      if (value(b, W::swing_mode) != static_cast<double>(mode)) return;
      if (mode == SwingMode::pendulum) pendulum_step(f, n, b);
      if (mode == SwingMode::circle) circle_step(f, n, b);
    });
  }
  // Off screen the weight keeps moving, but the fire timer stands still and there is no touch
  // damage; the timer resumes where it stopped.
  if (on_screen(n)) {
    each_body(f, n, [](FrameObject& b) {
      if (value(b, W::fire_interval) > 0) value(b, W::fire_timer) += frame_units();
    });
    fire_step(f, n);
    spawn_contact_hitbox(f, n);
  }
}

void scatter_chain(GameFrame& f, double id) {
  each_link(f, id, [](FrameObject& l) {
    value(l, E::opacity) = 600;
    value(l, E::subopacity) = 300;
  });
  // Direction and gravity are drawn in separate rounds over the links; merging them would change
  // the order in which random numbers are used.
  each_link(f, id, [](FrameObject& l) { value(l, E::movedir) = random_int(1600) - 800; });
  each_link(f, id, [](FrameObject& l) { value(l, E::movespeed) = -2500; });
  each_link(f, id, [](FrameObject& l) { value(l, E::gravity) = -(random_int(600) + 200); });
}

// Runs for each body after the swing, even while frozen. Setting the box's position here also
// supplies the `exact_x` and `exact_y` that the next `pendulum_step` measures its low point from.
void follow(GameFrame& f, FrameObject& body) {
  FrameObject* owner = fortress_kinds::owner_of(f, body, W::npc_id);
  if (owner == nullptr) return;
  FrameObject& n = *owner;
  double x = 0, y = 0;
  fortress_kinds::place_on_rounded_owner(n, body, x, y);
  Sprite& s = sprite_of(body);
  // White is restored on each pass, so the red below lasts only while the box counts as hurt; the
  // alpha is kept both times.
  s.color = Color{255, 255, 255, s.color.a};
  if (npc_hurt(n)) {
    jitter_body(body, x, y, kFlashReach);
    s.color = Color{255, 0, 0, s.color.a};
  }
  if (value(n, N::vulnerable) > kDeadAt) return;
  // The links are placed only through a body, so once it is gone `swing` no longer pulls them back
  // and they can fly apart.
  body.destroy();
  Sprite& box = sprite_of(n);
  const float cx = static_cast<float>(box.get_box_edge(BoxEdge::left) + box.get_box_edge(BoxEdge::right)) / 2.0f;
  const float cy = static_cast<float>(box.get_box_edge(BoxEdge::top) + box.get_box_edge(BoxEdge::bottom)) / 2.0f;
  spawn_random_call(f, "Front", cx, cy,
                    property_text({"#Value2,1,#Value3,-90,#Value4,200,#Value5,128,#Value8,200,#Value9,-90,#Value11,0.35"}),
                    {type_id::NPC});
  scatter_chain(f, value(n, N::id));
}

}  // namespace

void run_fireball_swinger_group(GameFrame& f) {
  fortress_kinds::run_kind_group(f, npc_kind::fireball_swinger, type_id::EastFactionEnemyBodyA, set_up_swinger, swing, follow);
}
