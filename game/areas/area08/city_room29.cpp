// City room 29: the father's scene. On every entry it sets the objective and plays "city_father";
// then it shakes the view on three lines of the scene, keeps one dialogue element above the chrome
// actor, drops his clothes while he melts, runs the smoke the scene switches on (with him as the
// source) and leaves for room 16 when the scene asks.

#include "game/areas/area08/area08.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

constexpr double kAboveLeft = 160, kAboveUp = 190;
constexpr int kMeltFrame = 27;
constexpr double kLineShake = 5;
constexpr double kLandmarkRow = 20, kLandmarkNear = 71, kLandmarkFar = 70;

void enter_room29(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  story.set_int_cached(HT_SLOT(), story_flag::objective, city_text::father_objective);
  story.remove("yeskawaits");
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::health) = 100;
  load_cutscene_scripts_call(f, "city_father");
  start_cutscene_call_flag(f, 1, 0);
  set_array_cell_flag_call(f, kLandmarkNear, kLandmarkRow);
  set_array_cell_flag_call(f, kLandmarkFar, kLandmarkRow);
}

// The element shows 160 pixels left of and 190 above its actor, wherever the view is.
void keep_line_over_actor(GameFrame& f) {
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  InstanceList& actors = f.instances(type_id::N_Chrome);
  int k = 0;
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& m) {
    if (value(m, alt::MenuElement::text_id) != city_text::father_line) return;
    const FrameObject& actor = actors.empty() ? *actors.first() : *actors.instance(k % actors.size());
    ++k;
    value(m, alt::MenuElement::offset_x) = actor.exact_x - kAboveLeft - anchor.exact_x;
    value(m, alt::MenuElement::offset_y) = actor.exact_y - kAboveUp - anchor.exact_y;
  });
}

void drop_clothes(GameFrame& f) {
  FrameObject* melting = nullptr;
  for_each_instance(f, type_id::N_Chrome, [&](FrameObject& c) {
    const Sprite& s = sprite_of(c);
    if (melting == nullptr && s.animation_is("Melt") && s.get_frame() == kMeltFrame) melting = &c;
  });
  if (melting == nullptr) return;
  spawn_effect_call(f, "Sprites", melting->exact_x, melting->exact_y, "Animation,Chrome Clothes,Back", {type_id::N_Chrome});
}

}  // namespace

void city_room29_events(GameFrame& f) {
  if (global_number(f, global_value::level_started) == 0) enter_room29(f);
  const double line = global_number(f, global_value::last_text_id);
  if (line >= city_text::father_shake_first && line <= city_text::father_shake_last) {
    shake_view(f, kLineShake);
    play_sound_call(f, sound_id::hurt, 1.5, 0, 0);
  }
  keep_line_over_actor(f);
  drop_clothes(f);
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  if (!scene->has_cached(HT_SLOT(), "smokin3")) smoke_emitter_events(f, type_id::N_Chrome);
  if (scene->has_cached(HT_SLOT(), "smokin4")) {
    scene->remove("smokin4");
    smoke_burst(f, type_id::N_Chrome);
  }
  if (scene->has_cached(HT_SLOT(), "goroom")) {
    scene->remove("goroom");
    city_request_room(f, "1,city,16+,1,1,1");
  }
}
