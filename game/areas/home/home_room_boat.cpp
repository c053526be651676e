// The village room "3+", the jetty: at one story point the room's story scene starts, the scene's
// "boatie" starts the boat's departure (its engine loop, the doors held), and "go_gavrosh" brings
// in the gadget that carries the departure on.

#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/kit/event_sounds.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "game/objects/sounds.h"
#include "runtime/platform/channels.h"

namespace {

// The story flag "village17" at the jetty.
enum class JettyStage : int {
  scene_due = 14,  // the room's story scene starts
  scene_on = 15,
};

// The story flag "go_gavrosh".
enum class GavroshStage : int {
  asked = 0,  // the scene asks for the gadget
  made = 1,
};

// The engine loop plays on channel 0 (the channel the wall slide uses elsewhere).
constexpr auto kEngineChannel = sound_channel::wall_slide;
constexpr float kEngineDb = -4, kEffectsRangeDb = 30;
constexpr float kEnginePitch = 0.5f;
constexpr int kStillsFrame = 3;

void hold_doors(GameFrame& f, double held) {
  for_each_instance(f, type_id::Door, [&](FrameObject& d) { value(d, alt::Door::locked) = held; });
}

void play_boat_engine_loop(GameFrame& f) {
  if (effects_volume(f) <= 0) return;
  Hashtable* settings = f.settings();
  const float step = settings != nullptr ? static_cast<float>(settings->get_number_cached(HT_SLOT(), "setting3")) : 0.0f;
  play_sound_by_index(sound_id::thunder, kEngineChannel, true);
  mark_channel(kEngineChannel);
  set_channel_volume(kEngineChannel, kEngineDb - (1.0f - (step + 1.0f) / 10.0f) * kEffectsRangeDb);
  set_channel_frequency(kEngineChannel, kEnginePitch);
}

void start_jetty_scene(GameFrame& f, Hashtable& story) {
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  value(anchor, alt::ViewAnchor::camera_mode) = camera_control::slide;
  value(anchor, alt::ViewAnchor::scene_step) = 1;
  text(anchor, alt::ViewAnchor::autoplay) = "null";
  text(anchor, alt::ViewAnchor::newsong).clear();
  f.params.count = 0;
  lock_player(f);
  FrameObject& hero = *first_of(f, type_id::Tavik);
  value(hero, alt::Tavik::land) = 0;
  if (Sprite* s = as_sprite(&hero)) {
    s->set_animation("Stills");
    s->force_frame(kStillsFrame);
    s->stop_animation();
  }
  FrameObject& box = *first_of(f, type_id::Mother);
  value(box, alt::Mother::x) = 578;
  value(box, alt::Mother::speed2) = 450;
  value(box, alt::Mother::air) = air_state::grounded;
  value(box, alt::Mother::cutscene) = 1;
  story.set_int_cached(HT_SLOT(), story_flag::village17, static_cast<int>(JettyStage::scene_on));
  set_level_flag(f, level_flag::npc_scenes, true);
}

void run_go_gavrosh_events(GameFrame& f, Hashtable& story) {
  if (story.get_number_cached(HT_SLOT(), "go_gavrosh") == static_cast<int>(GavroshStage::asked)) {
    story.set_int_cached(HT_SLOT(), "go_gavrosh", static_cast<int>(GavroshStage::made));
    Sprite& g = new_sprite(f, type_id::Gadget, -200, 0, level_layer::collisions);
    value(g, alt::Gadget::kind) = gadget_kind::key;
    value(g, alt::Gadget::value7) = -400;
    value(g, alt::Gadget::value4) = 1214;
    value(g, alt::Gadget::value5) = 470;
  }
  if (value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::keys_held) > 0) hold_doors(f, 0);
}

}  // namespace

void home_room_3_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  if (story->has_cached(HT_SLOT(), story_flag::village17) &&
      story->get_number_cached(HT_SLOT(), story_flag::village17) == static_cast<int>(JettyStage::scene_due)) {
    start_jetty_scene(f, *story);
  }
  if (scene_has(f, HT_SLOT(), "boatie")) {
    f.scene_variables()->remove("boatie");
    load_cutscene_scripts_call(f, "kestil_boat2");
    start_cutscene_call(f, 1);
    hold_doors(f, 1);
    play_boat_engine_loop(f);
  }
  if (story->has_cached(HT_SLOT(), "go_gavrosh")) run_go_gavrosh_events(f, *story);
}
