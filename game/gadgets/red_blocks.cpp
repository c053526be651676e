// Red blocks (Gadget kind 14): breakable wall tiles, solid through a companion ObstacleBox. The
// protagonist's special move breaks one; a chain block leaves an invisible probe at its place that
// breaks every red block it touches about five frames later, and those pass the chain on. A broken
// block bursts into red smoke and chips, freezes the game a moment or shakes the screen, asks for
// the crumbling sound and, when persistent, stays broken under its "redblock+" key.
//
// Hatches (kind 15): a lid with a fixed 128 x 64 box, open (without its box) once its value 9 is 1.
//
// The red block's parameter text: 1 "1" persistent, 2 "1" a break by the protagonist starts a chain.

#include <string>

#include "game/gadgets/gadget_steps.h"
#include "game/kit/spawners.h"
#include "game/kit/fight_tools.h"
#include "game/rooms/progress_keys.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace alt::Gadget::RedBlock;
using gadget_steps::tint;

using gadget_steps::kSetUpDue;
using gadget_steps::kSetUpDone;
// A probe fires when its tick count reaches 5 (about five frames).
constexpr double kProbeFuse = 5;
constexpr int kProbeFrame = 56;
// The burst comes from the block's middle (blocks are 64 pixels square).
constexpr double kMiddle = 32, kFlashInset = 16;
constexpr int kPuffs = 4;
// The four puffs leave at -45, 45, 135 and 225 degrees, one per turn of the loop.
constexpr double kFirstPuffDir = -45, kPuffTurn = 90, kPuffSpeed = 600;
// A draw of 0 to 1200 less 600 gives each chip a value from -600 to 600.
constexpr int kChipFrame = 61, kChipSpread = 1201, kChipSpreadHalf = 600;
constexpr double kChipSpeed = -2800, kChipOpacity = 200, kChipFade = 400, kChipSpin = 8;
constexpr int kChipGravitySpread = 1000;
// The random part is subtracted, so a chip's gravity lies between -400 and -1399.
constexpr double kChipGravity = -400;
constexpr float kChipScale = 3;
constexpr int kFlashSpread = 32;
constexpr double kFlashFade = 2400;
constexpr Color kFlashPink{255, 192, 203, 255};
constexpr double kHitStop = 7, kChainShake = 5;
constexpr double kHatchWidth = 128, kHatchHeight = 64;
constexpr int kHatchClosedFrame = 1;

const std::string kDefault2 = "Default2";

int token(const FrameObject& b, int n) { return string_to_int(get_token_default(text(b, alt::Gadget::params), n)); }

// Probes share the Effects type with smoke and chips, so both the frame and the animation must
// match. The spawn text in red_block_break has to agree with this test, or a chain stops after its
// first block.
bool is_probe(FrameObject& e) { return sprite_of(e).get_frame() == kProbeFrame && sprite_of(e).animation_is(kDefault2); }

// The box carries its gadget's id as link_id, the only tie between the two; destroy_boxes_of finds
// it again by that id.
Sprite& make_box(GameFrame& f, FrameObject& g, double w, double h) {
  Sprite& box = new_sprite(f, type_id::ObstacleBox, g.exact_x, g.exact_y, level_layer::collisions);
  box.set_width(static_cast<float>(w));
  box.set_height(static_cast<float>(h));
  value(box, alt::ObstacleBox::link_id) = value(g, alt::Gadget::id);
  return box;
}

void destroy_boxes_of(GameFrame& f, FrameObject& g) {
  gadget_steps::for_each_box_of(f, value(g, alt::Gadget::id), [](FrameObject& box) { box.destroy(); });
}

void red_block_debris(GameFrame& f, FrameObject& b) {
  double direction = kFirstPuffDir;
  const double x = b.exact_x + kMiddle, y = b.exact_y + kMiddle;
  for (int i = 0; i < kPuffs; ++i) {
    Sprite* puff = make_effect(f, x, y, level_layer::front);
    puff->set_animation("Smoke 1");
    tint(*puff, gadget_steps::kSwitchedRed);
    value(*puff, alt::Effects::movedir) = direction;
    value(*puff, alt::Effects::movespeed) = kPuffSpeed;
    direction += kPuffTurn;
    Sprite* chip = make_effect(f, x, y, level_layer::front);
    chip->force_frame(kChipFrame);
    // One draw sets both the heading and the starting angle: a draw of 700 gives a spin of 100, so
    // direction 100 and angle 800.
    const double spin = random_int(kChipSpread) - kChipSpreadHalf;
    value(*chip, alt::Effects::movedir) = spin;
    value(*chip, alt::Effects::movespeed) = kChipSpeed;
    value(*chip, alt::Effects::opacity) = kChipOpacity;
    value(*chip, alt::Effects::subopacity) = kChipFade;
    value(*chip, alt::Effects::angle) = kChipSpin * spin;
    value(*chip, alt::Effects::gravity) = kChipGravity - random_int(kChipGravitySpread);
    chip->set_width(static_cast<float>(chip->image_width()) * kChipScale);
    chip->set_height(static_cast<float>(chip->image_height()) * kChipScale);
  }
}

// Runs after red_block_break has set the hit stop to 7, since it may put it back to 0. The timer
// is global: when several blocks break in one pass, the last one decides whether the game freezes.
void red_block_record(GameFrame& f, FrameObject& b) {
  double& hit_stop = global_number(f, global_value::hit_stop_timer);
  if (token(b, 1) == 1) {
    if (Hashtable* story = f.story_flags()) {
      FrameObject& location = *first_of(f, type_id::LocationObject);
      // The key is built from area, room and position, as in "redblock+mountain+5++2368+352", so
      // moving a block in its room gives it a new key.
      story->set_int_if_absent(progress_key::red_block(text(location, alt::LocationObject::area),
                                                       text(location, alt::LocationObject::room),
                                                       number_to_string(b.exact_x), number_to_string(b.exact_y)),
                               0);
    }
  }
  // A block reaches the chain either through its text here or through a probe that marked it
  // earlier. Both drop the hit stop, and red_block_break reads the value next.
  if (token(b, 2) == 1) value(b, chain) = 1;
  if (value(b, chain) == 1) hit_stop = 0;
  if (value(b, by_player) == 1) {
    hit_stop = 0;
    shake_view(f, kChainShake);
  }
}

void red_block_break(GameFrame& f, FrameObject& b) {
  const double x = b.exact_x, y = b.exact_y;
  red_block_debris(f, b);
  Sprite* cloud = make_effect(f, x + kMiddle, y + kMiddle, level_layer::sprites);
  cloud->set_animation("Smoke 2");
  tint(*cloud, gadget_steps::kSwitchedRed);
  cloud->move_behind(*first_of(f, type_id::Tavik));
  // The first draw goes to y and the second to x. Each adds 0 to 31 to the inset of 16, so the
  // flash starts 16 to 47 pixels into the block.
  const int r0 = random_int(kFlashSpread);
  const int r1 = random_int(kFlashSpread);
  Sprite* flash = make_effect(f, x + kFlashInset + r1, y + kFlashInset + r0, level_layer::front);
  flash->force_frame(1);
  value(*flash, alt::Effects::subopacity) = kFlashFade;
  tint(*flash, kFlashPink);
  global_number(f, global_value::hit_stop_timer) = kHitStop;
  value(b, broken) = 1;
  // The destroyed block is still read afterwards: by the record, by the chain test and by the last
  // pass of red_block_events, which looks for its broken mark.
  b.destroy();
  red_block_record(f, b);
  // A block outside a chain keeps its box here; whatever broke it has to remove that.
  if (value(b, chain) != 1) return;
  // The probe starts at the block's own position, not at the middle used for the burst.
  spawn_effect_call(f, "Collisions", x, y, "Animation,Default2,AnimFrame,56,Invisible,Per Pixel", {type_id::Gadget});
  destroy_boxes_of(f, b);
}

}  // namespace

// Expects the selected Effects to be probes whose counts were already advanced this update. It
// must run before red_block_events, which looks for the mark left here on the destroyed probe.
void red_block_probe_timer(GameFrame& f) {
  for_each_selected(f.instances(type_id::Effects), [](FrameObject& probe) {
    if (value(probe, alt::Effects::variable) < kProbeFuse) return;
    value(probe, alt::Effects::variable2) = 1;
    probe.destroy();
  });
}

void red_block_events(GameFrame& f) {
  auto each = [&](auto keep, auto fn) { gadget_steps::each_gadget_where(f, keep, fn); };
  each([](FrameObject& b) { return value(b, alt::Gadget::setup_stage) == kSetUpDue; },
       [&](FrameObject& b) {
         value(b, alt::Gadget::setup_stage) = kSetUpDone;
         make_box(f, b, sprite_of(b).get_width(), sprite_of(b).get_height());
       });
  for_each_instance(f, type_id::Effects, [&](FrameObject& probe) {
    if (!is_probe(probe) || value(probe, alt::Effects::variable2) != 1) return;
    // A block touched by several probes just gets the same marks again and breaks once.
    for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
      if (!gadget_steps::is_kind(g, gadget_kind::red_block) || !g.overlaps(probe)) return;
      value(g, break_now) = 1;
      value(g, chain) = 1;
    });
  });
  // Breaking waits until the fired probes have marked their blocks, so a whole ring goes in one
  // pass. The new probes then count through their own fuse.
  each([](FrameObject& b) { return value(b, break_now) == 1; }, [&](FrameObject& b) { red_block_break(f, b); });
  FrameObject* first_broken = nullptr;
  each([](FrameObject& b) { return value(b, broken) == 1; },
       [&](FrameObject& b) {
         if (first_broken == nullptr) first_broken = &b;
       });
  if (first_broken == nullptr) return;
  // One entry serves all blocks broken in the pass, and an entry already present keeps its x.
  if (Hashtable* scene = f.scene_variables()) scene->set_double_if_absent("redblock_death", first_broken->exact_x);
}

void hatch_events(GameFrame& f, FrameObject& hatch) {
  hatch.move_to_back();
  if (value(hatch, alt::Gadget::setup_stage) == kSetUpDue) {
    value(hatch, alt::Gadget::setup_stage) = kSetUpDone;
    // Set-up happens once, so setting the open value back to 0 later does not bring the box back.
    make_box(f, hatch, kHatchWidth, kHatchHeight);
  }
  // Outside a cutscene the closed frame is forced at each call, open or not; during one, the frame
  // is left as the cutscene set it.
  if (value(gadget_steps::movement_box(f), alt::Mother::cutscene) != 1) sprite_of(hatch).force_frame(kHatchClosedFrame);
  if (value(hatch, alt::Gadget::Hatch::open) == 1) destroy_boxes_of(f, hatch);
}
