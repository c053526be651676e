// Spring-mounted targets (kind 35): a marker riding an NPC body tied to an anchor by a stretchy
// tether. Other code may push the body (it is an ordinary NPC); found away from its anchor, it
// springs back in a damped swing along the line it was pushed on. The anchor may travel round an
// ellipse; the marker blinks green once every 47 frames.

#include <cmath>

#include "game/gadgets/gadget_steps.h"
#include "game/kit/state_steps.h"
#include "game/objects/factories.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/npc_setup.h"

namespace {

namespace T = alt::Gadget::SpringTarget;

// The body's "variable": where it is in its spring.
enum class SpringState : int { at_rest = 0, displaced = 1, swinging = 2 };
// The state is kept on the body and runs 0, 1, 2 and back to 0. Displaced lasts until the next
// pass, where swing() measures the push and moves on to swinging.
SpringState spring_of(const FrameObject& body) { return state_in<SpringState>(v(body, alt::NPC::variable)); }

constexpr int kTetherFrame = 111;
constexpr Color kTetherColour{255, 87, 199, 255};
// The sine of 270 degrees is -1, so the swing starts at full reach on the side away from the
// anchor, which is where the body was pushed to.
constexpr double kSwingStartPhase = 270;
// A full swing takes 360 / 700, about half a second.
constexpr double kSwingPhasePerSecond = 700;
// The loss is linear: an amplitude of 100 px is used up in half a second.
constexpr double kAmplitudeLossPerSecond = 200;
// The blink, in frames: green from 21, light green from 24, round again at 27 (back by 47).
constexpr double kGreenFrom = 21, kLightGreenFrom = 24, kBlinkWrapAt = 27, kBlinkCycle = 47;
constexpr Color kBlinkGreen{0, 255, 0, 255};
constexpr Color kBlinkLightGreen{160, 255, 160, 255};

// Gives the first NPC with this id, or null when there is none; the caller has to check.
FrameObject* body_of(GameFrame& f, double id) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::NPC, [&](FrameObject& n) {
    if (found == nullptr && v(n, alt::NPC::id) == id) found = &n;
  });
  return found;
}

// A tether is known by its effect kind together with the target's identity in its variable, both
// written by set_up_target.
template <class Fn>
void for_each_tether(GameFrame& f, double id, Fn fn) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (v(e, alt::Effects::type) == effect_kind::inert_59 && v(e, alt::Effects::variable) == id) fn(e);
  });
}

// Takes off or adds at most one turn per call, which is enough while a pass moves the angle by
// less than a turn. An angle of 361.5 becomes 1.5, and exactly 360 becomes 0.
void wrap_orbit_angle(double& a) {
  if (a >= kFullTurn) a -= kFullTurn;
  if (a <= -kFullTurn) a += kFullTurn;
}

// Half a sprite's height in whole pixels, as the room gives its size: a scaled picture's height
// read back through its float scale can miss the whole number by a hair, and the body would then
// never be found at rest on its anchor.
double half_height_of(const FrameObject& o) { return o.height / 2.0; }

// Stores the anchor and the orbit, then makes the tether and the body. No pointers are kept: later
// passes find both again by the target's identity, so that number must be written to each of them.
void set_up_target(GameFrame& f, FrameObject& target) {
  Sprite& s = sprite_of(target);
  v(target, T::stage) = gadget_steps::kSetUpDone;
  v(target, T::anchor_x) = target.exact_x;
  v(target, T::anchor_y) = target.exact_y;
  target.set_layer(level_layer::back);
  // Tokens 2 to 4 are speed, radius and starting angle for x, and 5 to 7 the same for y. In
  // ",0,40,0,90,30,90" the empty piece before the first comma is token 1, so x gets 0, 40, 0 and y
  // gets 90, 30, 90.
  v(target, T::orbit_speed_x) = gadget_steps::param_token(target, 2);
  v(target, T::orbit_radius_x) = gadget_steps::param_token(target, 3);
  v(target, T::orbit_angle_x) = gadget_steps::param_token(target, 4);
  v(target, T::orbit_speed_y) = gadget_steps::param_token(target, 5);
  v(target, T::orbit_radius_y) = gadget_steps::param_token(target, 6);
  v(target, T::orbit_angle_y) = gadget_steps::param_token(target, 7);
  // One speed is enough to put both axes on the orbit. With both at 0 the radii and angles go
  // unused and the anchor stays where the target was placed.
  if (v(target, T::orbit_speed_x) != 0 || v(target, T::orbit_speed_y) != 0) {
    v(target, T::orbiting) = 1;
    v(target, T::orbit_centre_x) = target.exact_x;
    v(target, T::orbit_centre_y) = target.exact_y;
  }
  const double id = v(target, T::identity);
  Sprite* tether = create_object_as<Sprite>(type_id::Effects, trunc_i32(target.exact_x), trunc_i32(target.exact_y));
  f.create_object(tether, level_layer::back);
  v(*tether, alt::Effects::type) = effect_kind::inert_59;
  v(*tether, alt::Effects::variable) = id;
  tether->force_frame(kTetherFrame);
  tether->stop_animation();
  gadget_steps::tint(*tether, kTetherColour);
  tether->move_behind(target);
  // The body's position lies half the marker's height below the marker's: a marker at y 300 and 64
  // high gets its body at 332.
  Sprite* body = create_object_as<Sprite>(type_id::NPC, trunc_i32(target.exact_x),
                                          trunc_i32(target.exact_y + half_height_of(target)));
  f.create_object(body, level_layer::collisions);
  body->set_width(static_cast<float>(s.get_width()));
  body->set_height(static_cast<float>(s.get_height()));
  set_state(v(*body, alt::NPC::set), NpcSetup::gadget_body);
  v(*body, alt::NPC::type) = npc_kind::spring_target_body;
  v(*body, alt::NPC::id) = id;
  v(*body, alt::NPC::width) = s.get_width();
  v(*body, alt::NPC::height) = s.get_height();
  v(*body, alt::NPC::enabled) = 0;
  v(*body, alt::NPC::notenemy) = 1;
  // swing() sets this again each time the body comes to rest.
  v(*body, alt::NPC::usurper) = 1;
}

// Works out the body's place afresh from anchor, amplitude, phase and direction, so a push during
// the swing is overwritten and does not add to it.
void swing(FrameObject& target, FrameObject& body) {
  const double half_height = half_height_of(target);
  if (spring_of(body) == SpringState::displaced) {
    v(body, alt::NPC::variable) = as_number(SpringState::swinging);
    const double ax = trunc_i32(v(target, T::anchor_x)), ay = trunc_i32(v(target, T::anchor_y));
    const double bx = trunc_i32(body.exact_x), by = trunc_i32(body.exact_y);
    // The half height counts in this measure: a body pushed 100 px right under a marker 64 high
    // gives hypot(100, 32), about 105, with a slightly tilted direction.
    v(target, T::swing_amp) = std::hypot(bx - ax, by - ay);
    v(target, T::swing_dir) = std::atan2(ay - by, ax - bx) * kDegreesPerRadian;
    v(target, T::swing_phase) = kSwingStartPhase;
  }
  v(target, T::swing_phase) += kSwingPhasePerSecond * dt();
  v(target, T::swing_amp) -= kAmplitudeLossPerSecond * dt();
  // Phase and amplitude have already advanced here. At 60 passes a second an amplitude of 105
  // gives about 101.7 x sin(281.7), or -99.6, on the first swinging pass; the sign turns once the
  // phase passes 360, beyond the anchor.
  const double reach = v(target, T::swing_amp) * sin_deg(v(target, T::swing_phase));
  body.set_position(v(target, T::anchor_x) + reach * cos_deg(v(target, T::swing_dir)),
                    v(target, T::anchor_y) + half_height + reach * sin_deg(v(target, T::swing_dir)));
  if (v(target, T::swing_amp) <= 0) {
    // The body must land exactly on the anchor, since the rest check compares without tolerance
    // and any remainder would start a new swing.
    body.set_position(v(target, T::anchor_x), v(target, T::anchor_y) + half_height);
    v(body, alt::NPC::variable) = as_number(SpringState::at_rest);
    v(body, alt::NPC::usurper) = 1;
  }
}

// The clock starts at 0 and drops from 27 to -20, so white lasts while it climbs back to 21. The
// wrap comes after the tint, which leaves the frame that reaches 27 light green.
void blink(FrameObject& target) {
  double& clock = v(target, T::blink);
  clock += frame_units();
  Color c = gadget_steps::kPlainWhite;
  if (clock >= kGreenFrom && clock < kLightGreenFrom) c = kBlinkGreen;
  if (clock >= kLightGreenFrom) c = kBlinkLightGreen;
  gadget_steps::tint(target, c);
  if (clock >= kBlinkWrapAt) clock -= kBlinkCycle;
}

}  // namespace

// The order matters. A push is looked for before the anchor travels, and a resting body is then
// carried along with it, so the orbit's own movement is not taken for a push.
void spring_target_events(GameFrame& f, FrameObject& target) {
  if (v(target, T::stage) == gadget_steps::kSetUpDue) set_up_target(f, target);
  const double id = v(target, T::identity);
  const double half_height = half_height_of(target);
  FrameObject* body = body_of(f, id);
  if (v(target, T::orbiting) == 1 && body != nullptr) {
    v(target, T::orbit_angle_x) += v(target, T::orbit_speed_x) * dt();
    v(target, T::orbit_angle_y) += v(target, T::orbit_speed_y) * dt();
    wrap_orbit_angle(v(target, T::orbit_angle_x));
    wrap_orbit_angle(v(target, T::orbit_angle_y));
  }
  // A push found further down waits for this line in the next pass, so the body is shown for one
  // pass where it was pushed.
  if (body != nullptr && spring_of(*body) != SpringState::at_rest) swing(target, *body);
  if (body != nullptr) {
    // The marker follows the body in every state, raised by half the body's height to undo the
    // offset between them.
    target.set_position(round_half_up(body->exact_x), round_half_up(body->exact_y) - half_height_of(*body));
    if (spring_of(*body) == SpringState::at_rest &&
        (body->exact_x != v(target, T::anchor_x) || body->exact_y != v(target, T::anchor_y) + half_height)) {
      v(*body, alt::NPC::variable) = as_number(SpringState::displaced);
    }
  }
  // The tether still sits at the anchor this pass began with, so its length and angle run from
  // there to the marker. At rest both keep their last values.
  if (body != nullptr && spring_of(*body) != SpringState::at_rest) {
    for_each_tether(f, id, [&](FrameObject& tether) {
      Sprite& t = sprite_of(tether);
      t.set_width(static_cast<float>(std::hypot(target.exact_x - tether.exact_x, target.exact_y - tether.exact_y)));
      t.set_angle(static_cast<float>(std::atan2(trunc_i32(target.exact_y) - trunc_i32(tether.exact_y),
                                                trunc_i32(target.exact_x) - trunc_i32(tether.exact_x)) *
                                     kDegreesPerRadian));
    });
  }
  if (v(target, T::orbiting) == 1 && body != nullptr) {
    v(target, T::anchor_x) = v(target, T::orbit_radius_x) * cos_deg(v(target, T::orbit_angle_x)) + v(target, T::orbit_centre_x);
    v(target, T::anchor_y) = v(target, T::orbit_radius_y) * sin_deg(v(target, T::orbit_angle_y)) + v(target, T::orbit_centre_y);
    // A swinging body is left out because swing() already places it relative to the moving anchor.
    if (spring_of(*body) == SpringState::at_rest) body->set_position(v(target, T::anchor_x), v(target, T::anchor_y) + half_height);
  }
  for_each_tether(f, id, [&](FrameObject& tether) { tether.set_position(v(target, T::anchor_x), v(target, T::anchor_y)); });
  blink(target);
}
