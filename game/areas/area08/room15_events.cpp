// City room 15, where the protagonist meets the tree creature and the creature fight begins: the
// scenes' talk bubbles, the full-view tints, the encounter's room side, the developer skip, the
// scene keys and texts the room answers, and the room's state built on its first pass.

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace B = alt::BossPart::CityCreature;

constexpr double kTreeX = 4480, kTreeY = 592;
constexpr double kSceneCreatureX = 6408, kSceneCreatureY = 594;
constexpr double kTintMargin = 32, kTintPercent = 60;
constexpr int kTreeGadgetFrame = 62, kTreePropBefore = 61;
constexpr std::array<std::string_view, 6> kTalkKeys = {"citytalk1", "citytalk2", "citytalk3",
                                                       "citytalk4", "citytalk5", "citytalk6"};

void talk_bubbles(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  double n = 0;
  for (const std::string_view key : kTalkKeys) {
    n += 1;
    if (!story.has(key)) continue;
    const double actor_id = n + 3;
    FrameObject* actor = nullptr;
    for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
      if (actor == nullptr && value(d, alt::Demo::id) == actor_id) actor = &d;
    });
    if (actor != nullptr) {
      Sprite& bubble = new_sprite(f, type_id::MenuElement, actor->exact_x - 80, actor->exact_y - 232, level_layer::text);
      value(bubble, alt::MenuElement::text_id) = trunc_i32(story.get_number(key));
      value(bubble, alt::MenuElement::forcescroll) = 1;
    }
    story.remove(key);
  }
}

void place_tints(GameFrame& f) {
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  for_each_instance(f, type_id::TintOverlay, [&](FrameObject& t) {
    t.set_position(anchor.exact_x - kTintMargin, anchor.exact_y - kTintMargin);
  });
  for_each_instance(f, type_id::TintOverlay, [](FrameObject& t) {
    const float alpha = static_cast<float>(value(t, alt::TintOverlay::opacity)) / 100.0f * 255.0f;
    t.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(alpha), 0, 255));
  });
}

void debug_skip(GameFrame& f) {
  if (!is_key_pressed(SDLK_g)) return;
  f.story_flags()->set_int_if_absent_cached(HT_SLOT(), "-mother", 1);
  start_cutscene_call_flag(f, 2, 0);
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.destroy(); });
  make_city_tint(f, kTintPercent);
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    const double id = value(d, alt::Demo::id);
    if ((id >= 11 && id <= 12) || (id >= 16 && id <= 17)) value(d, alt::Demo::destroy) = 1;
  });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (sprite_of(e).animation_is("Seltrine Spout")) e.destroy();
  });
}

void grow_props_to_tree(GameFrame& f) {
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
    Sprite& prop = sprite_of(p);
    if (prop.animation_is("9") && prop.get_frame() == kTreePropBefore) prop.force_frame(kTreeGadgetFrame);
  });
}

// The tree picture and its gadget; `half` for the tree as it grows in the scene.
void make_mother_tree(GameFrame& f, bool grown) {
  double& next_id = global_number(f, global_value::next_object_id);
  next_id += 1;
  Sprite* tree = make_effect(f, kTreeX, kTreeY, level_layer::back);
  if (tree != nullptr) {
    value(*tree, alt::Effects::type) = effect_kind::growing_tree;
    value(*tree, alt::Effects::variable) = next_id;
    tree->set_animation("Mother Tree");
    tree->force_frame(1);
    if (!grown) {
      tree->set_width(static_cast<float>(tree->image_width()) / 2);
      tree->set_height(static_cast<float>(tree->image_height()) / 2);
    }
  }
  Sprite& gadget = new_sprite(f, type_id::Gadget, kTreeX, kTreeY, level_layer::back);
  value(gadget, alt::Gadget::kind) = gadget_kind::swaying_trunk;
  value(gadget, alt::Gadget::setup_stage) = grown ? 5 : 1;
  if (grown) {
    value(gadget, alt::Gadget::value7) = 1;
    value(gadget, alt::Gadget::value8) = 3;
    value(gadget, alt::Gadget::value11) = 120;
  }
  value(gadget, alt::Gadget::id) = next_id;
  gadget.force_frame(kTreeGadgetFrame);
}

void scene_events(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  if (s.has_cached(HT_SLOT(), "tree")) {
    s.remove("tree");
    make_mother_tree(f, false);
    grow_props_to_tree(f);
  }
  if (s.has_cached(HT_SLOT(), "stern")) {
    s.remove("stern");
    value(scroll, alt::Scroll::shake) = 5;
    play_sound_call(f, sound_id::hurt, 1.5, 0, 0);
  }
  if (global_number(f, global_value::last_text_id) == city_text::tree_quake) {
    value(scroll, alt::Scroll::shake) = 15;
    play_sound_call(f, sound_id::splat, 0.15, 0, -6);
  }
  for (const double id : {152.0, 105.0}) {
    for_each_instance(f, type_id::Demo, [id](FrameObject& d) {
      if (value(d, alt::Demo::stopped) <= 0 || value(d, alt::Demo::id) != id) return;
      text(d, alt::Demo::animation) = "Default";
      value(d, alt::Demo::nextanim) = 0;
      value(d, alt::Demo::animstart) = 1;
      value(d, alt::Demo::animend) = 1;
    });
  }
  // The volley: each timer fires every 4, 10 and 16 ticks. A "shoot1" without "shoot2" reads the
  // second timer as 0, subtracts nothing from it and so fires its shot in every pass until
  // "shoot4" ends the volley.
  if (s.has_cached(HT_SLOT(), "shoot1")) {
    s.add_double_cached(HT_SLOT(), "shoot1", dt() * 60);
    s.add_double_cached(HT_SLOT(), "shoot2", dt() * 60);
    s.add_double_cached(HT_SLOT(), "shoot3", dt() * 60);
    // The channel-sound call numbers its channels from 1.
    if (s.get_number_cached(HT_SLOT(), "shoot1") >= 0) {
      s.sub_int_cached(HT_SLOT(), "shoot1", 4);
      play_channel_sound_call(f, sound_id::rocket_blast, 1.1, 0, -5, sound_channel::from_number(30));
    }
    if (s.get_number_cached(HT_SLOT(), "shoot2") >= 0) {
      s.sub_int_cached(HT_SLOT(), "shoot2", 10);
      play_channel_sound_call(f, sound_id::rocket_blast, 0.9, 4016, -5, sound_channel::from_number(31));
    }
    if (s.get_number_cached(HT_SLOT(), "shoot3") >= 0) {
      s.sub_int_cached(HT_SLOT(), "shoot3", 16);
      play_channel_sound_call(f, sound_id::rocket_blast, 1.2, 4890, -5, sound_channel::from_number(32));
    }
  }
  if (s.has_cached(HT_SLOT(), "shoot4")) {
    s.remove("shoot1");
    s.remove("shoot2");
    s.remove("shoot3");
    s.remove("shoot4");
  }
  if (s.has_cached(HT_SLOT(), "tree_end")) s.remove("tree_end");
}

void first_update(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  if (!story.has_cached(HT_SLOT(), "-mother")) {
    load_cutscene_scripts_call2(f, "city_mother", "city_mother2");
    for (const auto& part : {std::pair{1, creature_part::scene_head_index}, std::pair{18, creature_part::scene_body_index}}) {
      Sprite& p = new_sprite(f, type_id::BossPart, kSceneCreatureX, kSceneCreatureY, level_layer::back);
      p.set_animation("Mother");
      p.force_frame(part.first);
      value(p, B::kind) = creature_part::scene;
      value(p, B::part_index) = part.second;
    }
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
      if (value(g, alt::Gadget::kind) == gadget_kind::pulley) g.set_visible(false);
    });
  }
  if (story.has_cached(HT_SLOT(), "-mother2")) {
    grow_props_to_tree(f);
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      if (sprite_of(e).animation_is("Seltrine Spout")) e.destroy();
    });
    make_mother_tree(f, true);
  }
}

}  // namespace

void make_city_tint(GameFrame& f, double percent) {
  Sprite& tint = new_sprite(f, type_id::TintOverlay, 0, 0, level_layer::far);
  tint.set_width(static_cast<float>(global_number(f, global_value::view_width) + 64));
  tint.set_height(static_cast<float>(global_number(f, global_value::view_height) + 64));
  value(tint, alt::TintOverlay::opacity) = percent;
  const float alpha = static_cast<float>(percent) / 100.0f * 255.0f;
  tint.color.a = static_cast<uint8_t>(std::clamp(trunc_i32(alpha), 0, 255));
}

void city_room15_events(GameFrame& f) {
  if (f.story_flags() == nullptr || f.scene_variables() == nullptr) return;
  talk_bubbles(f);
  place_tints(f);
  creature_encounter_events(f);
  if (global_number(f, global_value::debug_mode) == 1) debug_skip(f);
  scene_events(f);
  if (global_number(f, global_value::level_started) == 0) first_update(f);
}
