// Room "43+", where the scene around the character actor N_Trastel plays before the protagonist
// goes on to the second fortress: its footsteps and its end answered, a channel faded with the
// scene's clock, and the scene's kind-54 effects facing the way N_Trastel faces and showing or
// hiding it.

#include <cmath>

#include "game/areas/area07/area07.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "runtime/platform/audio_system.h"
#include "runtime/platform/channels.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace E = alt::Effects;

constexpr float kFadeBase = -15, kFadeRange = 30;
constexpr double kPauseAt = 100;
const sound_channel::SoundChannel kStepChannel = sound_channel::from_number(49);

void trastel_step(GameFrame& f) {
  FrameObject* t = first_present(f, type_id::N_Trastel);
  const double x = t != nullptr ? t->exact_x : 0, y = t != nullptr ? t->exact_y : 0;
  const float pitch = static_cast<float>(310 + random_int(50)) / 100.0f;
  play_channel_sound_call(f, sound_id::splash, pitch, x, -4, kStepChannel);
  const int m = -200 - random_int(300);
  const int g = -400 - random_int(400);
  const int a = 50 + random_int(200);
  spawn_effect_call(f, "Sprites", x, y,
                    property_text({"AnimFrame,44,Width*,1.5,Height*,1.5,#Resize,-100,#Angle,", number_to_string(a),
                                   ",#MoveSpeed,-3000,#Gravity,", number_to_string(g), ",#MoveDir,", number_to_string(m)}));
}

void fade_scene_channel(GameFrame& f) {
  AudioSystem& audio = audio_system();
  if (!is_channel_playing(audio, sound_channel::rumble)) return;
  const float clock = static_cast<float>(get(f, CutsceneKey::cutscene));
  Hashtable* settings = f.settings();
  const float step = settings != nullptr ? static_cast<float>(settings->get_number_cached(HT_SLOT(), "setting3")) : 0.0f;
  set_channel_volume(audio, sound_channel::rumble, kFadeBase - clock / 3 - (1 - (step + 1) / 10) * kFadeRange);
  if (clock >= kPauseAt) pause_channel(audio, sound_channel::rumble);
}

// The scene's effects face the way their N_Trastel faces; without one there is no way to face,
// and they are left as they are.
void mirror_scene_effects(GameFrame& f) {
  if (f.instances(type_id::N_Trastel).empty()) return;
  bool show = false, hide = false, any = false;
  int k = 0;
  const int count = static_cast<int>(f.instances(type_id::N_Trastel).size());
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, E::type) != effect_kind::energy_burst) return;
    any = true;
    Sprite& t = sprite_of(*f.instances(type_id::N_Trastel).paired(k++ % count));
    Sprite& s = sprite_of(e);
    s.set_width(static_cast<float>(sign(t.get_width()) * 2 * s.image_width()));
    show = show || value(e, E::variable4) == 1;
    hide = hide || value(e, E::variable3) == 1;
  });
  if (!any) return;
  if (show) for_each_instance(f, type_id::N_Trastel, [](FrameObject& t) { t.set_visible(true); });
  if (hide) for_each_instance(f, type_id::N_Trastel, [](FrameObject& t) { t.set_visible(false); });
}

}  // namespace

void run_fortress_room_43(GameFrame& f) {
  if (global_number(f, global_value::level_started) == 0) {
    load_cutscene_scripts_call(f, "veldrane_syringe");
    start_cutscene_call_flag(f, 1, 0);
  }
  if (take_scene_key(f, "stepping")) trastel_step(f);
  if (take_scene_key(f, "ended")) {
    if (Hashtable* story = f.story_flags()) story->set_double_if_absent_cached(HT_SLOT(), "took_train", -1);
    FrameObject& location = *first_of(f, type_id::LocationObject);
    text(location, alt::LocationObject::room_change_request) = "1,veldraneb,1+,1,1";
    value(location, alt::LocationObject::room_change_trigger) = 0;
  }
  fade_scene_channel(f);
  mirror_scene_effects(f);
}
