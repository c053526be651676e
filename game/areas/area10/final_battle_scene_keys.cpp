// The final battle room's scene-key cues: the battle's scene scripts and the fight's groups create a
// key, the room reacts once and removes it. The cues of every phase (the measuring rods, the
// rider's entrance, the ally shown, the rider actor's sounds) and those of the last phase (the
// rider's group off, the end of the battle, the button masher's starts). The rods rise out of the
// floor at 1600 pixels a second and sink 280 below it.
//
// Most cues take their place from the rider's display (the first R_Oduzereze); a room without one
// skips the cues that need it, and says so once in the log.

#include <string>

#include "game/areas/area10/area10.h"
#include "game/areas/area10/final_boss.h"
#include "game/areas/area10/final_rider.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/level_layers.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

using final_boss_kit::each_npc_of;
using namespace fight_keys::verbs;
namespace M = alt::Gadget::SeltrineMeasure;

constexpr double kRodSpeed = 1600, kRodSinkTo = 280, kCutsceneMenuText = 3493, kLetterPause = 10;
constexpr int kAllyShotText = 4010;

bool is_rod(const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::seltrine_measure; }

// Removes the key; whether it was there.
bool take(Hashtable& s, const char* k) {
  if (!s.has(k)) return false;
  // The key goes before the caller acts, so a cue whose work is then skipped for want of a rider's
  // display is still used up and does not come back on the next pass.
  s.remove(k);
  return true;
}

FrameObject* rider_display(GameFrame& f, const char* cue) {
  // The list is tested for emptiness before first_of is asked. A null result makes the caller
  // leave out what it places by the display; what stands outside that test, such as the shakes,
  // still runs.
  FrameObject* r = f.instances(type_id::R_Oduzereze).empty() ? nullptr : first_of(f, type_id::R_Oduzereze);
  if (r == nullptr) {
    log_write_cstring("final battle: the cue \"");
    log_write_cstring(cue);
    log_write_cstring("\" needs the rider's display, which the room lacks; skipped\n");
    return nullptr;
  }
  return r;
}


// Swaps the scene's actor for a fighting NPC and sends the boss into its last rise. A null rider
// leaves out just the body: the flag, the clean-up and the boss's change of state go ahead.
void start_rider_fight(GameFrame& f, const FrameObject* rider) {
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (value(d, alt::Demo::id) == kRiderActorId) d.destroy();
  });
  // last_rise_step reads this flag: while it is on, that state does not start its own clock from
  // the hold at 4000, so the boss stays low during the rider's fight.
  set_level_flag(f, level_flag::final_rider, true);
  if (rider != nullptr) {
    Sprite& body = new_sprite(f, type_id::NPC, trunc_i32(rider->exact_x), trunc_i32(rider->exact_y), level_layer::collisions);
    value(body, alt::NPC::type) = npc_kind::final_rider;
  }
  insert(f, rider_kit::Key::cockact1, 0);
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::type) == effect_kind::final_boss_die) e.destroy();
  });
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::final_boss_eyes || is_rod(g)) g.destroy();
  });
  bool head = false;
  final_boss_kit::each_of_kind(f, final_part::head, [&head](FrameObject& p) {
    head = true;
    Sprite& sp = sprite_of(p);
    sp.set_animation("Plenmaw Close");
    sp.force_frame(2);
    sp.stop_animation();
  });
  // The reset zeroes "wanim_add". In a rise that has got to 4100, a second "cockfight" would then
  // send the clock back to its hold at 4000, so a boss already in last_rise gets its head closed
  // and nothing more.
  if (head && get(f, final_boss_kit::Key::wanim) != as_number(FinalBossState::last_rise)) {
    f.params.count = 0;
    // The reset works on the selection of parts as it stands (SelectionStart::keep), so all of
    // them are selected here; otherwise a filter left by an earlier step could keep some parts in
    // their old pose.
    SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
    section10_animate_boss_parts(f);
    // The state comes after the reset, which leaves "wanim" alone. With the clock back at 0, the
    // first pass of last_rise_step takes its entry branch.
    set_state(f, final_boss_kit::Key::wanim, FinalBossState::last_rise);
  }
}

// Heights grow downwards, so rising subtracts. A display on a floor of 1328 gets its rod at 1608;
// at 60 updates a second a step is about 26.7 pixels, so the eleventh step passes the floor and
// the rod is put exactly on it.
void move_seltrine_measures(GameFrame& f) {
  const double floor = get(f, final_boss_kit::Key::wfloor);
  FrameObject* first_landed = nullptr;
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    // A landed rod sits exactly on the floor and fails this test from then on, so its landing is
    // heard once.
    if (!is_rod(g) || value(g, M::sinking) != 0 || g.exact_y <= floor) return;
    g.set_position(g.exact_x, g.exact_y - kRodSpeed * dt());
    if (g.exact_y > floor) return;
    // Rods that land in the same pass share one pair of sounds, placed at the first of them.
    if (first_landed == nullptr) first_landed = &g;
    g.set_position(g.exact_x, floor);
  });
  if (first_landed != nullptr) {
    play_sound_call(f, sound_id::clink, 0.75, first_landed->exact_x, 0);
    play_sound_call(f, sound_id::crumble, 1.6, first_landed->exact_x, -3);
  }
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    // A rod told to sink while it is still rising turns round where it is. It is destroyed at 280
    // below the floor, which is 1608 for a floor of 1328.
    if (!is_rod(g) || value(g, M::sinking) != 1) return;
    g.set_position(g.exact_x, g.exact_y + kRodSpeed * dt());
    if (g.exact_y >= floor + kRodSinkTo) g.destroy();
  });
}

void spray_actor_debris(GameFrame& f, double bx, double by) {
  spawn_effect_call(f, "Back", bx + 190, by - 256, "Animation,Default3,AnimFrame,40,#MoveSpeed,500,#MoveDir,-20,#Death,100,#Angle,800");
  spawn_effect_call(f, "Back", bx + 190, by - 276, "Animation,Default3,AnimFrame,40,#MoveSpeed,800,#MoveDir,-10,#Death,100,#Angle,800");
  spawn_effect_call(f, "Back", bx + 210, by - 256, "Animation,Default3,AnimFrame,40,#MoveSpeed,900,#MoveDir,10,#Death,100,#Angle,600");
  spawn_effect_call(f, "Back", bx + 190, by - 256, "Animation,Default3,AnimFrame,40,#MoveSpeed,700,#MoveDir,0,#Death,100,#Angle,1200");
}

}  // namespace

// Takes the cues first and moves the rods last, so "measure2" starts the sinking in the same pass
// that removes the key.
void run_final_battle_cue_keys(GameFrame& f) {
  Hashtable* sp = f.scene_variables();
  if (sp == nullptr) return;
  Hashtable& s = *sp;
  if (take(s, "measure")) {
    if (FrameObject* r = rider_display(f, "measure")) {
      play_sound_call(f, sound_id::light_open, 1.3, r->exact_x + 180, 0);
      Sprite& rod = new_sprite(f, type_id::Gadget, trunc_i32(r->exact_x + 140), trunc_i32(r->exact_y + 280), level_layer::back);
      value(rod, alt::Gadget::kind) = gadget_kind::seltrine_measure;
      rod.set_animation("Seltrine Measure");
    }
  }
  if (take(s, "measure2")) {
    bool any = false;
    for_each_instance(f, type_id::Gadget, [&any](FrameObject& g) {
      if (!is_rod(g)) return;
      value(g, M::sinking) = 1;
      any = true;
    });
    if (any) {
      // The sinking does not depend on the rider's display, so this asks first_of directly: a room
      // without one plays the sound at 0 and writes no log line.
      FrameObject* r = first_of(f, type_id::R_Oduzereze);
      play_sound_call(f, sound_id::light_close, 1.3, r != nullptr ? r->exact_x + 180 : 0, 0);
    }
  }
  if (take(s, "cockfight")) start_rider_fight(f, rider_display(f, "cockfight"));
  if (take(s, "expose_yeska")) {
    for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) { y.color.a = 255; });
  }
  if (global_number(f, global_value::last_text_id) == kAllyShotText) {
    if (FrameObject* yeska = f.instances(type_id::N_Yeska).empty() ? nullptr : first_of(f, type_id::N_Yeska)) {
      play_sound_call(f, sound_id::swing, 1, yeska->exact_x, 0);
      play_sound_call(f, sound_id::shell, 1, yeska->exact_x, 0);
    }
  }
  if (take(s, "demo_666_0")) {
    if (FrameObject* r = rider_display(f, "demo_666_0")) {
      play_sound_call(f, sound_id::crumble, 1.25, r->exact_x + 96, -4);
      play_sound_call(f, sound_id::heavy_stomp, 2, r->exact_x + 96, 0);
    }
    // The shake stands outside the display's test, so the cue is felt even in a room that has no
    // display to place its sounds by.
    shake_view(f, 8);
  }
  if (take(s, "demo_666_2")) {
    if (FrameObject* r = rider_display(f, "demo_666_2")) play_sound_call(f, sound_id::panel, 1.25, r->exact_x, -4);
  }
  if (take(s, "demo_666_3")) {
    if (FrameObject* r = rider_display(f, "demo_666_3")) spray_actor_debris(f, r->exact_x, r->exact_y);
  }
  bool rods = false;
  for_each_instance(f, type_id::Gadget, [&rods](FrameObject& g) { rods = rods || is_rod(g); });
  if (rods) move_seltrine_measures(f);
}

void run_final_battle_late_keys(GameFrame& f) {
  Hashtable* sp = f.scene_variables();
  if (sp == nullptr) return;
  Hashtable& s = *sp;
  if (take(s, "cockblock")) {
    // With the flag off, last_rise_step counts the rider as in play just while "cocktavik" stands;
    // once that key is gone too, the boss's clock leaves its hold.
    set_level_flag(f, level_flag::final_rider, false);
    if (FrameObject* r = rider_display(f, "cockblock")) {
      Sprite& actor = new_sprite(f, type_id::Demo, trunc_i32(r->exact_x), trunc_i32(r->exact_y), level_layer::collisions);
      value(actor, alt::Demo::uid) = -1;
      // This is the id start_rider_fight looks for, so a later "cockfight" removes this actor
      // again.
      value(actor, alt::Demo::id) = kRiderActorId;
    }
  }
  take(s, "crushing");
  if (take(s, "completion")) {
    if (Hashtable* story = f.story_flags()) story->set_int_if_absent_cached(HT_SLOT(), "freshtrees", 1);
    // Clearing drops "wstart" with the other keys. The group flag below has to go off as well:
    // another run of run_final_boss_group would find no "wstart" and set the whole fight up again.
    s.clear();
    set_level_flag(f, level_flag::final_boss, false);
    if (FrameObject* location = first_of(f, type_id::LocationObject)) {
      text(*location, alt::LocationObject::room_change_request) = "99,house,23+,1,0,1";
      value(*location, alt::LocationObject::room_change_trigger) = 0;
    }
  }
  bool menu = false;
  for_each_instance(f, type_id::MenuElement, [&menu](FrameObject& m) {
    menu = menu || value(m, alt::MenuElement::text_id) == kCutsceneMenuText;
  });
  if (menu) {
    for_each_instance(f, type_id::Effects, [](FrameObject& e) {
      // The value is written again on each pass while the menu text stands, so a mark that appears
      // later gets it too.
      if (value(e, alt::Effects::type) == effect_kind::alert_mark) value(e, alt::Effects::variable9) = kLetterPause;
    });
  }
  if (take(s, "demo_666_5")) {
    if (FrameObject* r = rider_display(f, "demo_666_5")) {
      play_sound_call(f, sound_id::big_explosion, 0.65, r->exact_x, -5);
      play_sound_call(f, sound_id::crash, 0.7, r->exact_x, -5);
      play_sound_call(f, sound_id::egg_crack, 0.7, r->exact_x, -3);
      spawn_random_call(f, "Back", r->exact_x + 96, r->exact_y, "#Value2,3");
    }
    shake_view(f, 15, 15);
  }
  if (take(s, "demo_666_6")) {
    if (FrameObject* r = rider_display(f, "demo_666_6")) {
      play_sound_call(f, sound_id::burst, 2.1, r->exact_x, -4);
      play_sound_call(f, sound_id::hiss, 1, r->exact_x, -4);
    }
    // The first start makes both counters at 0, and the presence of "buttonmasher" is what moves
    // the boss into its button_masher state. Later starts put that counter back to 0 and count
    // themselves in the other: three cues leave "buttonmasher2" at 0, 1, then 2.
    if (has(f, final_boss_kit::Key::buttonmasher)) {
      set(f, final_boss_kit::Key::buttonmasher, 0);
      add(f, final_boss_kit::Key::buttonmasher2, 1);
    } else {
      insert(f, final_boss_kit::Key::buttonmasher, 0);
      insert(f, final_boss_kit::Key::buttonmasher2, 0);
    }
  }
  if (take(s, "demo_666_7")) {
    if (FrameObject* r = rider_display(f, "demo_666_7")) {
      // The draw is 0 to 20, so the step is played at a rate between 1.15 and 1.35.
      const float frequency = static_cast<float>(115 + random_int(21)) / 100.0F;
      play_channel_sound_call(f, sound_id::giant_step, frequency, r->exact_x, -3, sound_channel::enemy_removal);
    }
  }
}
