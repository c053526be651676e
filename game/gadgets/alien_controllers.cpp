// Alien controllers (kind 48): an enemy spawner drawn as a pulsing cluster of nine blobs that
// oozes blue goo. Two seconds after its set-up it hatches: an NPC of the kind in its value 13
// steps out, the blobs and shell burst, and an enemy controller (kind 49) takes its place. It may
// first be snapped onto the floor or the ceiling.

#include "game/gadgets/gadget_steps.h"
#include "game/kit/state_steps.h"
#include "game/objects/factories.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/player/movement_box.h"

namespace {

namespace A = alt::Gadget::AlienController;
namespace E = alt::Effects;

// Value 10: where the pod snaps to (0 stays where placed); also the direction it moves to get there.
enum class Surface : int { ceiling_above = -1, stay = 0, floor_below = 1 };

// One blob in the centre and eight around it, 45 degrees apart, which closes the full circle.
constexpr int kSegments = 9;
// The search covers at most 30 steps of 8 pixels, 240 in all.
constexpr int kSnapSteps = 30;
constexpr double kSnapStep = 8;
constexpr int kBackOutSteps = 8;
constexpr float kFloorBoxWidth = 64, kFloorBoxHeight = 96;
constexpr double kCentreScale = 0.5;
constexpr double kSegmentAngleStep = 45;
constexpr double kPulsePixels = 10;
// Two and a half pulses a second, or 15 degrees in a pass of 1/60 second.
constexpr double kPulsePerSecond = 900;
constexpr double kWobbleDegrees = 5;
constexpr double kGrowPerSecond = 2.4;
constexpr double kGooEvery = 2, kPuffEvery = 20;
constexpr double kHatchAge = 120;
constexpr int kShellFragments = 14;
constexpr int kFragmentFrame = 63;
constexpr float kFragmentWidening = 20;
constexpr double kHurtfulKind = npc_kind::spin_charger;  // hatches ready to hurt
constexpr double kCritterKind = npc_kind::forest_critter;
constexpr double kCritterVariant = 6;

const std::string kBlobLook = "Alien Controller";

// Finds a controller's blobs by the id stored in their variable3. The animation is checked too, so
// other effects that hold the same number there are passed over.
template <class Fn>
void for_each_segment(GameFrame& f, double id, Fn fn) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (v(e, E::variable3) == id && sprite_of(e).animation_is(kBlobLook)) fn(sprite_of(e));
  });
}

// Moves in coarse steps until the controller overlaps something solid, then backs out pixel by
// pixel. Expects the surface value to be -1 or 1, as it is used directly as the direction.
void alien_controller_snap(GameFrame& f, FrameObject& c) {
  Sprite& s = sprite_of(c);
  const double dir = v(c, A::surface);
  // Only the floor search widens the shape to a box, which the controller keeps afterwards; the
  // ceiling search uses the point set by the caller.
  if (state_in<Surface>(dir) == Surface::floor_below) {
    s.set_collision_type(collision_type::box);
    s.set_width(kFloorBoxWidth);
    s.set_height(kFloorBoxHeight);
  }
  for (int i = 0; i < kSnapSteps; ++i) {
    c.set_y(c.exact_y + kSnapStep * dir);
    if (player::overlaps_solid(f, c)) break;
  }
  // Eight single pixels undo one coarse step at most. If the overlap begins beyond 20 pixels, the
  // search stops at 24 and four steps back leave it at 20. Once clear, the remaining rounds change
  // nothing.
  for (int i = 0; i < kBackOutSteps; ++i) {
    if (player::overlaps_solid(f, c)) c.set_y(c.exact_y - dir);
  }
}

// Creates the blobs once. Their variables hold the index, scale, owner id, distance from the
// centre, pulse angle and base rotation, in that order, for the per-pass update to read.
void alien_controller_segment(GameFrame& f, FrameObject& c) {
  for (int index = 0; index < kSegments; ++index) {
    Sprite* seg = create_object_as<Sprite>(type_id::Effects, trunc_i32(c.exact_x), trunc_i32(c.exact_y));
    f.create_object(seg, gadget_steps::layer_of(c));
    seg->set_animation(kBlobLook);
    // Zero width hides the blob until its scale is positive, since the update skips it before
    // that.
    seg->set_width(0);
    v(*seg, E::variable) = index;
    // The starting scale acts as a random delay: a draw of 0 gives -0.5, which takes about 0.2
    // seconds to climb to zero at 2.4 a second.
    v(*seg, E::variable2) = (random_int(5) - 5) / 10.0;
    v(*seg, E::variable3) = v(c, alt::Gadget::id);
    v(*seg, E::variable4) = random_int(17) + 26;
    v(*seg, E::variable5) = random_int(kFullTurn);
    v(*seg, E::variable6) = random_int(4) * kQuarterTurn;
    seg->move_behind(c);
    // The centre blob starts at half size without a delay, and is moved in front after the general
    // move behind.
    if (index == 0) {
      seg->set_angle(0);
      v(*seg, E::variable2) = kCentreScale;
      seg->move_in_front(c);
    }
  }
}

// Sizes and places the blobs first, then wraps their pulse and grows their scale, so a new scale
// shows in the next pass.
void alien_controller_segments(GameFrame& f, FrameObject& c) {
  const double id = v(c, alt::Gadget::id);
  for_each_segment(f, id, [&](Sprite& seg) {
    const double scale = v(seg, E::variable2);
    if (scale <= 0) return;
    double& pulse = v(seg, E::variable5);
    seg.set_width(static_cast<float>((2.0 * seg.image_width() + kPulsePixels * sin_deg(pulse)) * scale));
    // The height runs a quarter turn behind the width, so the blob is squeezed rather than swollen
    // evenly. At pulse 90 and full scale, an image 20 wide is drawn 50 wide while the height is
    // exactly double.
    seg.set_height(static_cast<float>((2.0 * seg.image_height() + kPulsePixels * sin_deg(pulse + 270)) * scale));
    pulse += kPulsePerSecond * dt();
    seg.set_angle(static_cast<float>(kWobbleDegrees * sin_deg(2 * pulse) + v(seg, E::variable6)));
    const double index = v(seg, E::variable);
    // Index 0 gets no distance and stays on the controller. For the others the distance grows with
    // the scale, so the ring opens outwards; index 2, at 90 degrees, lies straight below.
    const double reach = v(seg, E::variable4) * (index > 0 ? 1 : 0) * scale;
    seg.set_position(c.exact_x + reach * cos_deg(index * kSegmentAngleStep),
                     c.exact_y + reach * sin_deg(index * kSegmentAngleStep));
  });
  for_each_segment(f, id, [](Sprite& seg) {
    // One subtraction is enough while a pass adds less than a full turn.
    if (v(seg, E::variable5) >= kFullTurn) v(seg, E::variable5) -= kFullTurn;
  });
  for_each_segment(f, id, [](Sprite& seg) {
    // Negative scales grow here as well, which is what brings the hidden blobs out in the end. The
    // cap at 1 stops the growth.
    double& scale = v(seg, E::variable2);
    if (scale >= 1) return;
    scale += kGrowPerSecond * dt();
    if (scale > 1) scale = 1;
  });
}

// The position is copied first, since everything spawned here, the successor included, appears at
// the controller's place.
void alien_controller_hatch(GameFrame& f, FrameObject& c) {
  const double x = c.exact_x, y = c.exact_y;
  Sprite* npc = create_object_as<Sprite>(type_id::NPC, trunc_i32(x), trunc_i32(y));
  f.create_object(npc, level_layer::sprites);
  v(*npc, alt::NPC::type) = v(c, A::npc_type);
  if (v(c, A::npc_type) == kHurtfulKind) {
    v(*npc, alt::NPC::hurtful) = 1;
    v(*npc, alt::NPC::enabled) = 1;
  }
  if (v(c, A::npc_type) == kCritterKind) v(*npc, alt::NPC::variable) = kCritterVariant;
  // Blobs are separate Effects objects, so they have to be destroyed by id along with the
  // controller.
  for_each_segment(f, v(c, alt::Gadget::id), [](Sprite& seg) { seg.destroy(); });
  spawn_effect_call(f, gadget_steps::layer_of(c), x, y, "AnimFrame,12,#Opacity,130,#SubOpacity,1200,#Resize,800", {type_id::Gadget});
  play_sound_call(f, sound_id::clank, 1.25, x, -3, {type_id::Gadget});
  play_sound_call(f, sound_id::goop, 0.6, x, 0, {type_id::Gadget});
  static const std::string kShell = "Default2";
  double side = 1;  // the fragments fly to either side in turn
  for (int i = 0; i < kShellFragments; ++i) {
    Sprite* frag = create_object_as<Sprite>(type_id::Effects, trunc_i32(x), trunc_i32(y));
    f.create_object(frag, gadget_steps::layer_of(c));
    frag->set_animation(kShell);
    frag->force_frame(kFragmentFrame);
    frag->stop_animation();
    const float w = static_cast<float>(frag->image_width());
    // An image width of 0 would divide by zero below. Otherwise the height follows the widening in
    // proportion: 40 by 20 becomes 60 by 30.
    if (w > 0) {
      frag->set_width(w + kFragmentWidening);
      frag->set_height(static_cast<float>(frag->image_height()) * (w + kFragmentWidening) / w);
    }
    v(*frag, E::angle) = random_int(2000) - 1000;
    v(*frag, E::gravity) = -200 - random_int(600);
    v(*frag, E::movespeed) = -1000;
    // The sign flips after each fragment, so seven of the fourteen go each way.
    v(*frag, E::movedir) = (random_int(700) + 100) * side;
    v(*frag, E::resize) = -30;
    side = -side;
  }
  c.destroy();
  if (v(c, A::no_successor) != 0) return;
  Sprite* next = create_object_as<Sprite>(type_id::Gadget, trunc_i32(x), trunc_i32(y));
  f.create_object(next, level_layer::sprites);
  // The successor takes over the size value stored on the controller.
  v(*next, alt::Gadget::kind) = gadget_kind::enemy_controller;
  v(*next, alt::Gadget::EnemyController::size) = v(c, A::size);
}

void alien_controller_ooze(GameFrame& f, FrameObject& c) {
  const double x = c.exact_x, y = c.exact_y;
  // The opening sounds and puffs come once, in the first pass, guarded by burst_done.
  if (v(c, A::burst_done) == 0) {
    play_sound_call(f, sound_id::burst, 0.65, x, -4, {type_id::Gadget});
    play_sound_call(f, sound_id::pillar_start, 1.25, x, 0, {type_id::Gadget});
    play_sound_call(f, sound_id::burst, 0.65, x, 0, {type_id::Gadget});
    spawn_effect_call(f, gadget_steps::layer_of(c), x, y, "AnimFrame,12,#Opacity,110,#SubOpacity,1600", {type_id::Gadget});
    spawn_random_call(f, gadget_steps::layer_of(c), x, y, "#Value2,15,#Value1,6,!String,Blue Puff,#Value8,1200,#Value9,4000,#Directional,-30",
                      {type_id::Gadget});
    v(c, A::burst_done) = 1;
  }
  v(c, A::goo_timer) += frame_units();
  v(c, A::puff_timer) += frame_units();
  // Timers count up to zero and are then set back by the interval, which keeps any overshoot. From
  // 0 at one unit a pass, goo comes in passes 1, 2, 4 and 6, and puffs in 1, 20 and 40. However
  // long the pass, at most one of each is made.
  if (v(c, A::goo_timer) >= 0) {
    v(c, A::goo_timer) -= kGooEvery;
    static const std::string kGoo = "Blue Goo";
    Sprite* goo = create_object_as<Sprite>(type_id::Effects, trunc_i32(x), trunc_i32(y));
    f.create_object(goo, gadget_steps::layer_of(c));
    goo->set_animation(kGoo);
    v(*goo, E::movedir) = random_int(901) - 450;
    v(*goo, E::movespeed) = -3000;
    v(*goo, E::gravity) = 100 - random_int(900);
    v(*goo, E::angle) = random_int(1600) - 800;
    v(*goo, E::resize) = -38;
    goo->move_behind(c);
  }
  if (v(c, A::puff_timer) >= 0) {
    v(c, A::puff_timer) -= kPuffEvery;
    spawn_effect_call(f, gadget_steps::layer_of(c), x, y, "AnimFrame,7,#Opacity,200,#SubOpacity,1600,#Resize,1000,Width*,0.3,Height*,0.3,Back",
                      {type_id::Gadget});
  }
  // Comes last because hatching destroys the controller, whose position and layer the goo and
  // puffs above still use.
  if (v(c, A::age) >= kHatchAge) alien_controller_hatch(f, c);
}

}  // namespace

// Called once per pass for each controller. The stage is advanced at once, so set-up is not
// repeated.
void alien_controller_events(GameFrame& f, FrameObject& c) {
  if (v(c, A::stage) == gadget_steps::kSetUpDue) {
    v(c, A::stage) = gadget_steps::kSetUpDone;
    sprite_of(c).set_collision_type(collision_type::point);
    // Snapping needs the collision type set above, and comes before the blobs are made so that
    // they start at the final place.
    if (state_in<Surface>(v(c, A::surface)) != Surface::stay) alien_controller_snap(f, c);
    alien_controller_segment(f, c);
  }
  // Blobs are updated before the ooze step, which may hatch the controller and destroy them in the
  // same pass.
  alien_controller_segments(f, c);
  v(c, A::age) += frame_units();
  alien_controller_ooze(f, c);
}
