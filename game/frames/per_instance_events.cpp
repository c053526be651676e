/*
 * Reacts to animations that have finished: it returns characters to idle or a ledge hang, ends
 * wrench moves, advances story and boss states, and removes spent effects. run_per_instance_events
 * walks a fixed sequence of events, each testing the animation first, then the level flags, then
 * calling a handler that checks the finer conditions. The handlers work together through the
 * protagonist's values, the scene variables and the current object selections, so an earlier event
 * can change what a later one sees. New objects are added after each event, before the next
 * begins. debug_place_protagonist stands apart and is not part of that sequence.
 */
#include "game/frames/per_instance_events.h"

#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/common/player_hold.h"
#include "game/objects/object_types.h"
#include "game/player/player.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using level_flag::LevelGroupFlag;
namespace M = alt::Mother;

constexpr int kMouseLeft = 1;
constexpr int kBoxBelowMouse = 48;  // the movement box's origin is at its feet

// Every listed flag must be on; the test stops at the first that is off, and an empty list counts
// as on.
bool flags_on(GameFrame& f, std::initializer_list<LevelGroupFlag> flags) {
  for (LevelGroupFlag flag : flags) {
    if (!level_flag_on(f, flag)) return false;
  }
  return true;
}

// Each instance of the type in list order; the event is followed by a commit.
template <class Fn>
void each_instance(GameFrame& f, int type, Fn fn) {
  for_each_instance(f, type, fn);
  f.add_new_objects();
}
template <class Fn>
void first_instance(GameFrame& f, int type, Fn fn) {
  // The type must have an instance, since the result of first_of is used without a test. That
  // suits Tavik and PlayerBody here; types that may be absent go through each_instance.
  fn(*first_of(f, type));
  f.add_new_objects();
}

bool finished(FrameObject& o, const char* animation) { return sprite_of(o).animation_finished_is(animation); }

// The restart comes second so that it acts on the animation just chosen.
void set_and_restart(FrameObject& o, const char* animation) {
  sprite_of(o).set_animation(animation);
  sprite_of(o).restart_animation();
}

// A finished "Wrench Spin" ends the spin; a press during it queues the next attack.
void end_wrench_spin(GameFrame& f) {
  FrameObject& m = protagonist(f);
  // The animation alone is not enough: the protagonist must still be in the spin state, so a spin
  // already ended by something else is left alone.
  if (value(m, M::move1) != special_state::wrench_spin) return;
  f.params.count = 0;
  unlock_player(f);
  value(m, M::move1) = value(m, M::move2) = value(m, M::move4) = 0.0;
  // move6 equal to 1 is the queued press. It is turned into the scene variable "wrenchagain"
  // before being cleared below; a value already stored under that name is kept.
  if (value(m, M::move6) == 1.0) {
    if (Hashtable* scene = f.scene_variables()) scene->set_int_if_absent_cached(HT_SLOT(), "wrenchagain", 0);
  }
  value(m, M::move6) = 0.0;
}

// A finished swing around a wrench point that was not caught flings the protagonist off it.
void fling_after_wrench_swing(GameFrame& f) {
  FrameObject& m = protagonist(f);
  FrameObject& t = *first_of(f, type_id::Tavik);
  // hanger equal to 1 means the swing was caught, and then nothing here applies.
  if (value(m, M::move1) != special_state::wrench_swing || value(t, alt::Tavik::hanger) == 1.0) return;
  f.params.count = 0;
  unlock_player(f);
  value(m, M::move1) = value(m, M::move2) = value(m, M::move3) = 0.0;
  value(m, M::multiy) = 1.0;
  value(m, M::freepos) = 0.0;
  value(m, M::lockjump) = 1.0;
  // The direction supplies the sign: 1 gives a speed of 400 and -1 gives -400.
  value(m, M::speed) = value(m, M::direction) * 400.0;
  value(m, M::speed2) = -800.0;
  value(t, alt::Tavik::hanger) = 0.0;
  play_sound_call(f, sound_id::leap, 1, value(m, M::x), -2);

  // The protagonist is already released by this point; the pulley is needed only for the effects.
  // With no hooked pulley selected the fling still happens, just without them.
  SelectionGuard guard(f, type_id::Gadget, SelectionStart::keep);
  InstanceList& gadgets = f.instances(type_id::Gadget);
  if (keep_selected(gadgets, [](FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::pulley && value(g, alt::Gadget::WrenchPoint::hooked) == 1.0; }) == 0) return;
  FrameObject* wrench = first_selected(gadgets);
  const double x = wrench->exact_x;
  const double y = wrench->exact_y;
  spawn_effect_call(f, "Front", x, y, "AnimFrame,7,#Opacity,200,#SubOpacity,1200,#Resize,400,Width*,0.2,Height*,0.2", {type_id::Gadget});
  spawn_random_call(f, "Front", x, y, "#Value6,5,#Value2,15,#Value1,6,#Value8,800,#Directional,-1000", {type_id::Gadget});
}

void story_reveal(GameFrame& f) {
  FrameObject& location = *first_of(f, type_id::LocationObject);
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  const double timer = value(anchor, alt::ViewAnchor::scene_timer);
  if (text(location, alt::LocationObject::area) == "house" && text(location, alt::LocationObject::room) == "2+" &&
      value(anchor, alt::ViewAnchor::scene_step) == 3.0 &&
      timer >= 25.0 && timer < 140.0) {
    for_each_selected(f.instances(type_id::N_Wenzi), [](FrameObject* o) { o->set_visible(true); });
  }
}

// Companion types 100 to 102: a mode of 5 in the story flags goes back to 1 for the one type the
// event is about.
void companion_mode_reset(GameFrame& f, int npc_type) {
  Hashtable* story = f.story_flags();
  for_each_where(
      f, type_id::NPC, SelectionStart::keep,
      [](FrameObject& n) {
        const double type = value(n, alt::NPC::type);
        return type >= 100.0 && type <= 102.0;
      },
      [&](FrameObject& n) {
        if (!level_flag_on(f, level_flag::companions) || story == nullptr) return;
        const int type = trunc_i32(value(n, alt::NPC::type));
        const std::string key = int_to_string(type) + "mode";
        // Other modes are left alone, and the has test means only a key already in the table is
        // written.
        if (trunc_i32(story->get_number(key)) == 5 && type == npc_type && story->has(key)) story->set_int(key, 1);
      });
}

void spawner_reset(GameFrame& f, FrameObject& body) {
  SelectionGuard guard(f, type_id::NPC, SelectionStart::keep);
  InstanceList& npcs = f.instances(type_id::NPC);
  // Narrows the selection in two steps: first to living desert spawners, then to the one whose id
  // the body holds. The second filter sees only what the first kept, so a body whose NPC has no
  // health left is not reset.
  if (keep_selected(
          npcs, [](FrameObject& n) { return value(n, alt::NPC::type) == npc_kind::desert_spawner && value(n, alt::NPC::health) > 0.0; }) ==
          0 ||
      !level_flag_on(f, level_flag::desert_enemy)) {
    return;
  }
  if (keep_selected(npcs, [&](FrameObject& n) { return value(n, alt::NPC::id) == value(body, alt::DesertSpawnerBody::npc_id); }) == 0)
    return;
  // Only a body in state 2 goes back to 0, so a finished "Spawn" in any other state changes
  // nothing.
  if (value(body, alt::DesertSpawnerBody::state) != 2.0) return;
  Sprite& s = sprite_of(body);
  s.set_animation("Default");
  // The frame is forced after the animation is switched, so that it applies to "Default", and
  // playback then resumes from there.
  s.force_frame(5);
  s.resume_animation();
  value(body, alt::DesertSpawnerBody::state) = 0.0;
  value(body, alt::DesertSpawnerBody::state_timer) = -70.0;
}

void boss_revival(GameFrame& f, FrameObject& boss) {
  const double identity = boss.get_identity_value();
  for_each_where(
      f, type_id::NPC, SelectionStart::keep, [](FrameObject& n) { return value(n, alt::NPC::type) == npc_kind::revived_boss; },
      [&](FrameObject& n) {
        // The NPC and the boss object are linked by identity: the NPC's variable slot holds the
        // boss object's identity value. The scene must also have reached 150 in "me-starting".
        if (value(n, alt::NPC::variable) != identity || scene_number(f, "me-starting") < 150.0) return;
        // Both values must match exactly. They are zeroed just below, so if two NPCs were linked
        // to the same boss, only the first would get the new health and weaknesses.
        if (value(boss, alt::N_Usselt::state) != 2.0 || value(boss, alt::N_Usselt::timer) != 2000.0) return;
        value(boss, alt::N_Usselt::state) = value(boss, alt::N_Usselt::timer) = 0.0;
        value(n, alt::NPC::health) = 1100.0;
        text(n, alt::NPC::weaknesses) = "1,1,1,1,1,1,0,1,1,1,1";
        set_and_restart(boss, "Default");
      });
}

void companion_rearms(GameFrame& f, FrameObject& yeska) {
  bool partner = false;
  // One final ally among the selected NPCs is enough; the result is gathered over all of them
  // before the scene state is tested.
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject* n) { partner |= value(*n, alt::NPC::type) == npc_kind::final_ally; });
  if (!partner || scene_number(f, "fyeska_behave") != final_ally_state::knocked_down || value(protagonist(f), M::cutscene) == 1.0) return;
  set_and_restart(yeska, "Equip");
  play_sound_call(f, sound_id::shell, 1, yeska.exact_x, -6, {type_id::NPC});
}

void actor_chaining(GameFrame& f, FrameObject& actor) {
  const double identity = actor.get_identity_value();
  for_each_selected(f.instances(type_id::Demo), [&](FrameObject* demo) {
    // A Demo object drives the actor whose identity equals its uid, and asks for the next step
    // with nextanim 2. Clearing that to 0 answers the request once; later passes ignore it until
    // it is set again.
    if (value(*demo, alt::Demo::uid) != identity || value(*demo, alt::Demo::nextanim) != 2.0) return;
    value(*demo, alt::Demo::nextanim) = 0.0;
    sprite_of(actor).force_frame(trunc_i32(value(*demo, alt::Demo::animend)));
    sprite_of(actor).resume_animation();
  });
}

// Serves the ledge check only. idle_if_free has its own test, which looks at anilock and not at
// liftbox.
bool free_protagonist(FrameObject& m) {
  return value(m, M::character) == player_character::protagonist && value(m, M::liftbox) == 0.0 && value(m, M::water) == 0.0;
}

}  // namespace

void debug_place_protagonist(GameFrame& f) {
  if (!is_mouse_pressed(kMouseLeft) || global_number(f, global_value::debug_mode) != 1.0) return;
  FrameObject& m = protagonist(f);
  value(m, M::x) = f.get_mouse_x();
  // The mouse marks the top of the box and not the feet: a click at y 300 puts the origin at 348.
  value(m, M::y) = f.get_mouse_y() + kBoxBelowMouse;
  value(m, M::speed2) = 1.0;
}

// Shared by the ends of the grab, swing and turn. The protagonist must still be in the hang state,
// so someone who let go during the animation is not put back on the ledge.
void ledge_hang_check(GameFrame& f, FrameObject& tavik) {
  FrameObject& m = protagonist(f);
  if (level_flag_on(f, level_flag::player_move) && free_protagonist(m) && value(m, M::movestate) == movestate::ledge_hang) {
    sprite_of(tavik).set_animation("Ledge Hang");
  }
}

// Serves both Tavik and PlayerBody, for "Land" and "Stand". A nonzero anilock means something else
// holds the animation, and it is then left alone.
void idle_if_free(GameFrame& f, FrameObject& instance) {
  FrameObject& m = protagonist(f);
  if (flags_on(f, {level_flag::world, level_flag::animation_machines}) && value(m, M::character) == player_character::protagonist && value(m, M::water) == 0.0 &&
      value(m, M::anilock) == 0.0) {
    set_and_restart(instance, "Idle");
  }
}

// Both companion forms mark the active one in the same slot.
static_assert(alt::N_Yeska::active_form == alt::N_Harrik3::active_form);
// The form must be the character being played and the instance must be marked active, so other
// instances of the type keep their animation. The level flags are not tested here; the caller has
// to do that.
void companion_idle(GameFrame& f, FrameObject& instance, const char* animation, int form) {
  FrameObject& m = protagonist(f);
  if (value(m, M::character) == form && value(instance, alt::N_Yeska::active_form) == 1.0 && value(m, M::water) == 0.0 &&
      value(m, M::anilock) == 0.0) {
    set_and_restart(instance, animation);
  }
}

void run_per_instance_events(GameFrame& f) {
  // Each event tests its flags as it runs: an earlier event may have switched one.
  auto play = [&] { return flags_on(f, {level_flag::gameplay_group_list, level_flag::world}); };
  first_instance(f, type_id::Tavik, [&](FrameObject& t) {
    if (finished(t, "Ledge Grab") && play()) ledge_hang_check(f, t);
  });
  first_instance(f, type_id::Tavik, [&](FrameObject& t) {
    if (finished(t, "Ledge Swing") && play()) ledge_hang_check(f, t);
  });
  first_instance(f, type_id::Tavik, [&](FrameObject& t) {
    // The turn alone has a further condition: the hold must be on a wall before the hang resumes.
    if (finished(t, "Ledge Turn") && play() && value(t, alt::Tavik::noledge) == ledge_hold::on_wall) ledge_hang_check(f, t);
  });
  first_instance(f, type_id::Tavik, [&](FrameObject& t) {
    if (finished(t, "Ledge Climb") && level_flag_on(f, level_flag::gameplay_group_list)) ledge_climb_finished_event(f);
  });
  first_instance(f, type_id::Tavik, [&](FrameObject& t) {
    if (finished(t, "Wrench Spin") && flags_on(f, {level_flag::gameplay_group_list, level_flag::world, level_flag::wrench_tool}) && value(protagonist(f), M::character) == player_character::protagonist) {
      end_wrench_spin(f);
    }
  });
  first_instance(f, type_id::Tavik, [&](FrameObject& t) {
    // Only the gameplay flag is tested at this point because idle_if_free checks the world and
    // animation flags itself.
    if (finished(t, "Land") && level_flag_on(f, level_flag::gameplay_group_list)) idle_if_free(f, t);
  });
  first_instance(f, type_id::PlayerBody, [&](FrameObject& b) {
    if (finished(b, "Land") && level_flag_on(f, level_flag::gameplay_group_list)) idle_if_free(f, b);
  });
  first_instance(f, type_id::Tavik, [&](FrameObject& t) {
    if (finished(t, "Stand") && level_flag_on(f, level_flag::gameplay_group_list)) idle_if_free(f, t);
  });

  // Carries the animation_machines flag as well, since companion_idle tests no flags.
  auto companions = [&] { return flags_on(f, {level_flag::gameplay_group_list, level_flag::world, level_flag::animation_machines}); };
  each_instance(f, type_id::N_Yeska, [&](FrameObject& y) {
    if (finished(y, "Shotgun Land") && companions()) companion_idle(f, y, "Shotgun Idle", player_character::shotgun_companion);
  });
  each_instance(f, type_id::N_Yeska, [&](FrameObject& y) {
    if (finished(y, "Stand") && companions()) companion_idle(f, y, "Shotgun Idle", player_character::shotgun_companion);
  });
  each_instance(f, type_id::N_Harrik3, [&](FrameObject& h) {
    if (finished(h, "Sword Stand") && companions()) companion_idle(f, h, "Sword Idle", player_character::sword_ally);
  });
  each_instance(f, type_id::N_Harrik, [&](FrameObject& h) {
    if (finished(h, "Wenzi") && flags_on(f, {level_flag::gameplay_group_list, level_flag::world, level_flag::npc_scenes})) story_reveal(f);
  });
  each_instance(f, type_id::N_Yeska, [&](FrameObject& y) {
    // The number names the companion whose mode may be reset: 100 for this event and 101 for the
    // next.
    if (finished(y, "Crouch") && play()) companion_mode_reset(f, 100);
  });
  each_instance(f, type_id::N_Pimbrel, [&](FrameObject& p) {
    if (finished(p, "Sit") && play()) companion_mode_reset(f, 101);
  });
  each_instance(f, type_id::DesertSpawnerBody, [&](FrameObject& b) {
    // The scene variable limits the reset to its own scene; the boss and final ally events below
    // use theirs in the same way.
    if (finished(b, "Spawn") && play() && scene_number(f, "sh_wasteland") == 1.0) spawner_reset(f, b);
  });
  each_instance(f, type_id::N_Usselt, [&](FrameObject& u) {
    if (finished(u, "Sit") && flags_on(f, {level_flag::gameplay_group_list, level_flag::world, level_flag::second_fortress_boss}) && scene_number(f, "sh_veldraneb") == 1.0) {
      boss_revival(f, u);
    }
  });
  each_instance(f, type_id::N_Yeska, [&](FrameObject& y) {
    if (finished(y, "Devastated") && flags_on(f, {level_flag::gameplay_group_list, level_flag::world, level_flag::final_ally}) &&
        scene_number(f, "sh_finale") == 1.0) {
      companion_rearms(f, y);
    }
  });
  first_instance(f, type_id::Tavik, [&](FrameObject& t) {
    // Accepts the end of any animation, because fling_after_wrench_swing recognises the swing by
    // the protagonist's state and not by an animation name.
    if (sprite_of(t).is_animation_finished() && flags_on(f, {level_flag::gameplay_group_list, level_flag::world, level_flag::wrench_tool}) &&
        value(protagonist(f), M::character) == player_character::protagonist) {
      fling_after_wrench_swing(f);
    }
  });
  // Goes through a group id instead of a single type. With no Demo object there is nothing to
  // chain to, so the search is skipped.
  each_instance(f, group_id::Actors, [&](FrameObject& a) {
    if (sprite_of(a).is_animation_finished() && flags_on(f, {level_flag::gameplay_group_list, level_flag::world, level_flag::scene_actors}) &&
        !f.instances(type_id::Demo).empty()) {
      actor_chaining(f, a);
    }
  });
  each_instance(f, type_id::Effects, [&](FrameObject& e) {
    // Effects whose animdestroy is not 1 stay after their animation ends; removing them is left to
    // others.
    if (sprite_of(e).is_animation_finished() && flags_on(f, {level_flag::gameplay_group_list, level_flag::world, level_flag::effect_motion}) &&
        value(e, alt::Effects::animdestroy) == 1.0) {
      e.destroy();
    }
  });
}
