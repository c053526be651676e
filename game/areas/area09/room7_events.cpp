// Room "7+": on the first visit the dying actor's scene plays over a tiled backdrop; the scene
// raises smoke from the first N_Grey and bursts it, the N_Grey's "Dying" animation sounds at its
// frames 17 and 26 (the second also sends actor 4 away), three lines change the music, and the
// scene's "goroom" leads to room 9 of the first fortress.

#include "game/areas/area08/area08.h"
#include "game/areas/area09/area09.h"
#include "game/areas/area09/area09_rooms.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/function_groups.h"
#include "game/objects/factories.h"
#include "runtime/scene/backdrop.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The puffs rise this far left of the source (the city's room uses 16).
constexpr double kPuffOffset = 32;

// The first N_Grey showing this frame of "Dying", or null.
FrameObject* dying_at(GameFrame& f, int frame) {
  FrameObject* found = nullptr;
  for_each_instance(f, type_id::N_Grey, [&](FrameObject& g) {
    const Sprite& s = sprite_of(g);
    if (found == nullptr && s.animation_is("Dying") && s.get_frame() == frame) found = &g;
  });
  return found;
}

constexpr auto grey_sound = kind_sound<type_id::N_Grey>;

void area9_room7_first_update(GameFrame& f) {
  Hashtable& story = *f.story_flags();
  if (story.has_cached(HT_SLOT(), "-harrik_grey") || !cutscene_can_start(f)) return;
  load_cutscene_scripts_call(f, "eastcon_grey");
  start_cutscene_call_flag(f, 1, 0);
  if (TiledBackdrop* backdrop = create_object_90(0, 0); backdrop != nullptr) f.create_object(backdrop, level_layer::front);
  story.set_int_if_absent_cached(HT_SLOT(), "-harrik_grey", 1);
}

}  // namespace

void area9_room7_events(GameFrame& f) {
  if (area09_rooms::entering(f)) area9_room7_first_update(f);
  Area09State& a = f.state<Area09State>();
  if (FrameObject* g = dying_at(f, 17); g != nullptr && a.grey_fall.starts_run(f.frame_counter)) {
    grey_sound(f, sound_id::thump, 1.1, g->exact_x, 0);
  }
  if (FrameObject* g = dying_at(f, 26); g != nullptr && a.grey_end.starts_run(f.frame_counter)) {
    const double x = g->exact_x;
    grey_sound(f, sound_id::thump, 1.1, x, 0);
    grey_sound(f, sound_id::crumble, 1.9, x, -3);
    for_each_instance(f, type_id::Demo, [](FrameObject& d) {
      if (value(d, alt::Demo::id) == 4) value(d, alt::Demo::destroy) = 1;
    });
  }
  Hashtable& scene = *f.scene_variables();
  if (!scene.has_cached(HT_SLOT(), "smokin3")) smoke_emitter_events(f, type_id::N_Grey, kPuffOffset);
  if (scene.has_cached(HT_SLOT(), "smokin4")) {
    scene.remove("smokin4");
    smoke_burst(f, type_id::N_Grey);
  }
  area09_rooms::serve_goroom(f, "1,veldrane,9+,1,1,1");
  const double line = global_number(f, global_value::last_text_id);
  if (line == area9_text::grey_hush) change_music_call(f, 0, 1, 0.5, 0);
  if (line == area9_text::grey_theme) change_music_call(f, 4, 0.25, 2, 0.25);
  if (line == area9_text::grey_after) change_music_call(f, 0, 1, 1, 0);
}
