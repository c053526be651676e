// The root's own steps: the sound cues of the one-pass scene keys that kind groups leave (each
// holding the x of the event, or nothing), so that an event sounds once however many gadgets
// raise it in a pass, and the values that live for one pass.

#include "game/effects/effects.h"
#include "game/gadgets/gadget_steps.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/value.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

using gadget_steps::kSwitchedRed;
using gadget_steps::tint;

namespace {

// The electrified battery sounds at most five times a second.
constexpr double kBatteryCuePeriod = 0.2;
// The figure-eight of a hovering gadget: 8 pixels each way across, 4 up and down, one loop in
// 1.2 seconds.
constexpr double kHoverHalfWidth = 8;
constexpr double kHoverHalfHeight = 4;
constexpr double kHoverDegreesPerSecond = 300;

}  // namespace

void bulb_chest_lamp_step(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  InstanceList& lamps = f.instances(type_id::Gadget);
  FrameObject* first = first_selected(lamps);
  if (scene == nullptr || first == nullptr) return;
  const std::string& key =
      gadget_steps::numbered_key(f, "disable_bulbchest_", value(*first, alt::Gadget::Pulley::lamp_chest));
  if (!scene->has(key)) return;
  scene->remove(key);
  for_each_selected(lamps, [](FrameObject& lamp) {
    tint(lamp, kSwitchedRed);
    value(lamp, alt::Gadget::Pulley::lamp_chest) = 0;
  });
}

void door_opener_cues(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  // In this order: the ordinary door, the quick door, the slow door.
  auto cue = [&](HashtableSlot slot, LiteralKey key, sound_id::SoundId sound, double frequency) {
    if (!scene->has_cached(slot, key)) return;
    const double x = scene->get_number_cached(slot, key);
    scene->remove(key.view());
    play_sound_call(f, sound, frequency, x, 0);
  };
  cue(HT_SLOT(), "dooropener", sound_id::crash, 1.2);
  cue(HT_SLOT(), "dooropener3", sound_id::crash, 1.5);
  cue(HT_SLOT(), "dooropener2", sound_id::swing, 0.8);
}

void red_block_cue(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || !scene->has_cached(HT_SLOT(), "redblock_death")) return;
  const double x = scene->get_number_cached(HT_SLOT(), "redblock_death");
  play_channel_sound_call(f, sound_id::crash, 1.1, x, 0, sound_channel::block_thud);
  play_channel_sound_call(f, sound_id::crumble, 0.5, x, -2, sound_channel::block_debris);
  scene->remove("redblock_death");
}

void blow_block_cue(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr || !scene->has_cached(HT_SLOT(), "moved_blowblock")) return;
  play_sound_call(f, sound_id::crash, 1.2, scene->get_number_cached(HT_SLOT(), "moved_blowblock"), 0);
  scene->remove("moved_blowblock");
}

void scratch_list_step(GameFrame& f) {
  FrameObject* carrier = first_selected(f.instances(type_id::Gadget));
  if (carrier == nullptr) return;
  const std::string& params = text(*carrier, alt::Gadget::AreaKeyCarrier::area_key);
  std::string& key = f.state<GadgetState>().key;
  key.assign(params, 0, params.find(','));  // the first comma token
  global_cell_value(f, global_cell::scratch_list).set_string(key);
}

void battery_and_generator_cues(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  if (scene->has_cached(HT_SLOT(), "batteried")) {
    text(*first_of(f, type_id::Tavik), alt::Tavik::interact).clear();
    scene->remove("batteried");
  }
  if (every_seconds(f.state<GadgetState>().battery_cue_clock, f.total_time, kBatteryCuePeriod) &&
      scene->has_cached(HT_SLOT(), "batteried_elec")) {
    play_sound_call(f, sound_id::electric, 2.0, scene->get_number_cached(HT_SLOT(), "batteried_elec"), -6);
    scene->remove("batteried_elec");
  }
  if (scene->has_cached(HT_SLOT(), "gen_on")) {
    scene->remove("gen_on");
    play_sound_call(f, sound_id::door, 1.6, 0, 0);
    play_sound_call(f, sound_id::electric, 1.1, 0, 0);
  }
  if (scene->has_cached(HT_SLOT(), "gen_off")) {
    play_sound_call(f, sound_id::door, 0.7, 0, 0);
    scene->remove("gen_off");
  }
}

void protagonist_gas_reset(GameFrame& f) {
  FrameObject& tavik = *first_of(f, type_id::Tavik);
  if (value(tavik, alt::Tavik::gas) != 1) return;
  value(tavik, alt::Tavik::gas) = 0;
  value(tavik, alt::Tavik::idle) = 0;
}

void figure_eight_hover(GameFrame& f) {
  namespace H = alt::Gadget::GuideFlyHover;
  InstanceList& hovering = f.instances(type_id::Gadget);
  for_each_selected(hovering, [](FrameObject& g) {
    const double a = value(g, H::hover_angle);
    g.set_position(value(g, H::hover_centre_x) + kHoverHalfWidth * cos_deg(a),
                   value(g, H::hover_centre_y) + kHoverHalfHeight * sin_deg(2 * a));
  });
  for_each_selected(hovering, [](FrameObject& g) { value(g, H::hover_angle) += kHoverDegreesPerSecond * dt(); });
}
