// Small gadget reactions: the crumble and shake of the rocks broken in a pass ("rocksbashed"), the
// padlocks (kind 9) marking the gadgets at their spot when a room starts, the puff vents (kind 10)
// that let puffs rise while they are on screen, and the countdown of the scene key
// "showcomponents" (in ticks; a cutscene drops it at once). Nothing in the game writes
// "showcomponents" yet: its countdown is ready for the scenes that will.

#include <algorithm>
#include <string>

#include "game/gadgets/gadget_steps.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The crumble: two sounds on channels of their own (counted from 1), and a shake.
constexpr double kCrumblePitch = 1.2, kCrumbleVolume = -2;
constexpr double kRumblePitch = 0.9, kRumbleVolume = -4;
constexpr double kBashShake = 10, kBashShakeStrength = 20;

// A vent lets a puff rise every 15 ticks on screen: from its width across, rising 100 to 400 px/s,
// a little smaller than its picture and shrinking.
constexpr double kPuffEvery = 15;
constexpr int kPuffSpread = 128, kPuffLeft = 64;
constexpr double kPuffShrink = -275;
constexpr int kPuffSpinBase = 400, kPuffSpinSpread = 600;
constexpr int kPuffScaleTop = 2500, kPuffScaleSpread = 500;
constexpr float kPuffScaleUnit = 1000;
constexpr double kStraightUp = -90;
constexpr int kPuffSpeedBase = 100, kPuffSpeedSpread = 301;
constexpr int kPuffFrame = 8;

bool shown(const FrameObject& o) { return o.is_visible() && o.layer != nullptr && o.layer->visible; }

}  // namespace

void rocks_bashed_feedback(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  const double x = scene->get_number_cached(HT_SLOT(), "rocksbashed");
  play_channel_sound_call(f, sound_id::boom, kCrumblePitch, x, kCrumbleVolume, sound_channel::enemy_removal);
  play_channel_sound_call(f, sound_id::explosion, kRumblePitch, x, kRumbleVolume, sound_channel::enemy_hit);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  shake_view(scroll, kBashShake, kBashShakeStrength);
  scene->remove("rocksbashed");
}

void link_padlock(GameFrame& f, FrameObject& padlock) {
  global_number(f, global_value::scratch_counter) = padlock.exact_y * padlock.exact_x;
  f.params.count = 0;
  call_group(f, mark_gadgets_at_same_spot, {type_id::Gadget});
}

void puff_vent_update(GameFrame& f, FrameObject& vent) {
  const Sprite& picture = sprite_of(vent);
  const double w = picture.get_width(), h = picture.get_height();
  const FrameObject& corner = *first_of(f, type_id::ViewAnchor);
  const double left = corner.exact_x, top = corner.exact_y;
  const double x = vent.exact_x, y = vent.exact_y;
  double& puffs = value(vent, alt::Gadget::PuffVent::accumulator);
  if (shown(vent) && x >= left - w && x < left + global_number(f, global_value::view_width) + w && y >= top &&
      y < top + global_number(f, global_value::view_height) + h) {
    puffs += frame_units();
  }
  if (puffs < kPuffEvery) return;
  const int dy = random_int(trunc_i32(h));
  const int dx = random_int(kPuffSpread);
  Sprite* puff = make_effect(f, x - kPuffLeft + dx, y - dy, level_layer::sprites);
  value(*puff, alt::Effects::resize) = kPuffShrink;
  value(*puff, alt::Effects::angle) = kPuffSpinBase + random_int(kPuffSpinSpread);
  puff->force_frame(kPuffFrame);
  const float scale = static_cast<float>(kPuffScaleTop - random_int(kPuffScaleSpread)) / kPuffScaleUnit;
  const int image_w = puff->image_width();
  puff->set_width(static_cast<float>(image_w) / scale);
  if (image_w > 0) puff->set_height(static_cast<float>(puff->image_height() * (puff->get_width() / image_w)));
  value(*puff, alt::Effects::movedir) = kStraightUp;
  value(*puff, alt::Effects::movespeed) = kPuffSpeedBase + random_int(kPuffSpeedSpread);
  puff->move_behind(*first_of(f, type_id::Tavik));
  puffs -= kPuffEvery;
}

void showcomponents_countdown(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  const double cutscene = value(gadget_steps::movement_box(f), alt::Mother::cutscene);
  if (scene->get_number_cached(HT_SLOT(), "showcomponents") > 0 && cutscene != 1) {
    scene->sub_double_cached(HT_SLOT(), "showcomponents", frame_units());
  }
  if (scene->get_number_cached(HT_SLOT(), "showcomponents") > 0 && cutscene == 1) scene->remove("showcomponents");
  if (scene->get_number_cached(HT_SLOT(), "showcomponents") <= 0) scene->remove("showcomponents");
}
