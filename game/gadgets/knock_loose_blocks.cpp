// Knock-loose blocks (kind 41): solid blocks that report whether the protagonist stands beneath
// them. The fight that places them marks some (value 9, also their drift) and releases them
// (value 8 := 1); a released block bursts, drops its solid box, pops up, drifts, spins, fades
// and is gone about two seconds later.

#include <cmath>

#include "game/gadgets/gadget_steps.h"
#include "game/kit/fight_tools.h"
#include "game/objects/factories.h"
#include "game/objects/alterable_names/level.h"

namespace {

namespace K = alt::Gadget::KnockLooseBlock;

// The solid box is placed this far left of and above the block's own position: a block at (640,
// 320) gets its box at (576, 288).
constexpr double kBoxOffsetX = 64, kBoxOffsetY = 32;
// Drift and spin are per unit of the block's drift value, so its sign picks the side and a drift
// of 0 gives a straight pop without spin.
constexpr double kDriftPerSecond = 200;
constexpr double kSpinPerSecond = 800;
constexpr double kPopSpeed = -900;
constexpr double kFallPerSecond = 1400;
constexpr double kFadeFrom = 100, kGoneAfter = 125;
// Percent of full opacity per unit of the release clock: 4 x 25 units spans the whole range
// between the two limits above.
constexpr double kFadeSteps = 4;
constexpr double kShake = 20;
constexpr double kHitBoxBelow = 64;
constexpr int kFirstSparks = 6, kSecondSparks = 12;
const std::string kBackLayer = "Back";

// Runs once per block, since the stage set here takes it out of the set-up selection. The box
// carries the block's id, by which the burst later finds and destroys it.
void set_up_block(GameFrame& f, FrameObject& block) {
  Sprite& s = sprite_of(block);
  v(block, K::stage) = gadget_steps::kSetUpDone;
  Sprite* box = create_object_as<Sprite>(type_id::ObstacleBox, trunc_i32(block.exact_x - kBoxOffsetX),
                                         trunc_i32(block.exact_y - kBoxOffsetY));
  f.create_object(box, level_layer::collisions);
  value(*box, alt::ObstacleBox::link_id) = v(block, alt::Gadget::id);
  box->set_width(static_cast<float>(s.get_width()));
  box->set_height(static_cast<float>(s.get_height()));
}

// Throws the sparks, then removes the block's solid box. The list is a string shared through
// GadgetState, so whatever it held before a burst is overwritten.
void loose_block_debris(GameFrame& f, FrameObject& block) {
  std::string& list = f.state<GadgetState>().key;
  std::string digits;
  const auto spark = [&](const char* head, int gravity, int direction, const char* tail) {
    // Drawn into locals to fix the order of the random draws: gravity and direction first, then y,
    // then x. The spread is -8 to 7 vertically and -48 to 48 horizontally.
    const double y = block.exact_y - 8 + random_int(16);
    const double x = block.exact_x - 48 + random_int(97);
    list = head;
    // The direction must be appended before the gravity is converted, because both use the same
    // digits buffer.
    list += number_to_string_into(direction, digits);
    list += ",#Gravity,";
    list += number_to_string_into(gravity, digits);
    list += tail;
    spawn_effect_call(f, gadget_steps::layer_of(block), x, y, list, {type_id::Gadget});
  };
  for (int i = 0; i < kFirstSparks; ++i) {
    // Gravity runs from -400 to -949 and direction from -300 to 299; the second batch below
    // spreads wider.
    const int gravity = -400 - random_int(550);
    const int direction = random_int(600) - 300;
    spark("Animation,Default2,AnimFrame,75,#MoveSpeed,-1600,#MoveDir,", gravity, direction,
          ",#Angle,1100,#Opacity,600,#SubOpacity,500");
  }
  for (int i = 0; i < kSecondSparks; ++i) {
    const int gravity = -400 - random_int(900);
    const int direction = random_int(800) - 400;
    const bool second_frame = random_int(2) == 1;
    spark(second_frame ? "AnimFrame,11,#MoveSpeed,-1600,#MoveDir," : "AnimFrame,10,#MoveSpeed,-1600,#MoveDir,", gravity,
          direction, ",#Angle,800,#Opacity,600,#SubOpacity,500,Filter,12632256");
  }
  gadget_steps::for_each_box_of(f, v(block, alt::Gadget::id), [](FrameObject& box) { box.destroy(); });
}

// One-time start of a release. The layer changes first, so the effects and the hit box spawn on
// the layer the block has moved to. The room must hold an NPC and a Scroll object.
void burst(GameFrame& f, FrameObject& block) {
  v(block, K::vspeed) = kPopSpeed;
  block.set_layer(level_layer::back);
  // Panned at the room's first NPC (the fight's boss), not at the block.
  const double pan_x = first_of(f, type_id::NPC)->exact_x;
  play_sound_call(f, sound_id::boing, 0.6, pan_x, 0, {type_id::Gadget});
  play_sound_call(f, sound_id::boom, 0.7, pan_x, -2, {type_id::Gadget});
  play_sound_call(f, sound_id::explosion, 0.6, pan_x, -1, {type_id::Gadget});
  spawn_effect_call(f, gadget_steps::layer_of(block), block.exact_x, block.exact_y, "AnimFrame,12,#Life,0,#Death,2", {type_id::Gadget});
  spawn_random_call(f, gadget_steps::layer_of(block), block.exact_x, block.exact_y, "#Value2,2,#Grey,1,#Value5,1400", {type_id::Gadget});
  spawn_hitbox_call(f, block.layer != nullptr ? block.layer->name : kBackLayer, block.exact_x, block.exact_y + kHitBoxBelow,
                    "AnimFrame,5,Width,120,Height,64,HitPlayer,Damage,10", {type_id::Gadget});
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  shake_view(scroll, kShake, kShake);
  loose_block_debris(f, block);
}

// The clock is exactly 1 only on the pass that follows the release; adding the frame's units right
// after the burst keeps it from bursting again.
void loose_block_release(GameFrame& f, FrameObject& block) {
  if (v(block, K::release_clock) == 1) burst(f, block);
  v(block, K::release_clock) += frame_units();
  v(block, K::vspeed) += kFallPerSecond * dt();
  Sprite& s = sprite_of(block);
  s.set_angle(static_cast<float>(s.get_angle() + v(block, K::drift) * kSpinPerSecond * dt()));
  // Past 100 the block turns all but transparent, and is opaque again by 125, when it goes.
  if (v(block, K::release_clock) > kFadeFrom) {
    const double alpha = (v(block, K::release_clock) - kFadeFrom) * kFadeSteps / 100 * kOpaque;
    // The clamp keeps the byte from wrapping: a clock of 110 gives 102, while 126 would give 265
    // and is held at 255.
    block.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(alpha), 0, kOpaque));
  }
  if (v(block, K::release_clock) > kGoneAfter) block.destroy();
}

}  // namespace

void loose_block_events(GameFrame& f) {
  gadget_steps::each_gadget_where(f, [](FrameObject& b) { return v(b, K::stage) == gadget_steps::kSetUpDue; },
                                  [&](FrameObject& b) { set_up_block(f, b); });
  FrameObject& body = gadget_steps::movement_box(f);
  const double view_middle = first_of(f, type_id::ViewAnchor)->exact_y + global_number(f, global_value::view_height) / 2;
  gadget_steps::each_gadget_where(f, [](FrameObject& b) { return v(b, K::release_clock) == 0; }, [&](FrameObject& b) {
    // True for a block above the protagonist, in the lower half of the view and no more than half
    // its width away sideways. With the view's top at 0 and a height of 720, a block at y 350
    // reports 0. The value is no longer updated once the block is released.
    v(b, K::player_below) = b.exact_y < body.exact_y && b.exact_y >= view_middle &&
                                    std::abs(b.exact_x - body.exact_x) <= sprite_of(b).get_width() / 2
                                ? 1
                                : 0;
  });
  gadget_steps::each_gadget_where(f, [](FrameObject& b) { return v(b, K::release_clock) > 0; }, [&](FrameObject& b) {
    // The move comes before the release step, so the pop speed set by a burst first shows on the
    // next pass. A positive drift carries the block left.
    b.set_position(b.exact_x - kDriftPerSecond * v(b, K::drift) * dt(), b.exact_y + v(b, K::vspeed) * dt());
    loose_block_release(f, b);
  });
}
