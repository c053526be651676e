// The root of the city's section: the two enemy kinds (the dasher and the spring trap), then the creature fight behind its byte in
// a fixed order: set-up stages, the behaviour, the animation, the joints, the rider, the camera and
// the bars, the allies and the defeat.

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace B = alt::BossPart::CityCreature;

constexpr double kParkX = -250, kParkY = -250, kBarParkX = -200;
constexpr int kBarFrame = 33, kFillFrame = 37, kFillHeight = 4;
constexpr double kSummonPeriod = 0.111;
constexpr int kHeadBarTicks = 100;
constexpr const char* kNoWeakness = "0,0,0,0,0,0,0,0,0,0,0";

struct BoxRow {
  int32_t kind;
  double health, width, height;
  const char* weaknesses;
  const char* weakmulti;
};

Sprite& make_box(GameFrame& f, double x, double y, const BoxRow& row) {
  Sprite& n = new_sprite(f, type_id::NPC, x, y, level_layer::collisions);
  value(n, N::type) = row.kind;
  value(n, N::health) = row.health;
  value(n, N::maxhealth) = row.health;
  value(n, N::width) = row.width;
  value(n, N::height) = row.height;
  n.set_width(static_cast<float>(row.width));
  n.set_height(static_cast<float>(row.height));
  value(n, N::vulnerable) = 1;
  value(n, N::enabled) = 0;
  value(n, N::usurper) = 0;
  text(n, N::weaknesses) = row.weaknesses;
  if (row.weakmulti != nullptr) text(n, N::weakmulti) = row.weakmulti;
  return n;
}

void make_head_bar_piece(GameFrame& f, int32_t kind) {
  Sprite& bar = new_sprite(f, type_id::HudPiece, kBarParkX, 0, level_layer::hud);
  value(bar, alt::HudPiece::kind) = kind;
  bar.set_animation("Menu");
  if (kind == creature_head_bar::frame) {
    bar.force_frame(kBarFrame);
  } else {
    bar.force_frame(kFillFrame);
    bar.color = Color{255, 87, 252, bar.color.a};
    bar.set_height(kFillHeight);
  }
}

void create_creature_boxes(GameFrame& f) {
  make_box(f, kParkX, kParkY, {creature_box::body, 1500, 320, 320, kNoWeakness, nullptr});
  Sprite& head = make_box(f, kParkX, kParkY,
                          {creature_box::head, 1110, 48, 128, "1,1,1,1,1,1,0,1,1,1,1", "0,0,0,1.5,0,1.5,0,0,0,0,-0.35"});
  value(head, N::seeme) = 1;
  make_head_bar_piece(f, creature_head_bar::frame);
  make_head_bar_piece(f, creature_head_bar::fill);
}

void create_rider_box(GameFrame& f) {
  const FrameObject& rider = *first_of(f, type_id::N_Mother);
  Sprite& n = make_box(f, trunc_i32(rider.exact_x), trunc_i32(rider.exact_y),
                       {creature_box::rider, 5000, 80, 96, kNoWeakness, kNoWeakness});
  value(n, N::direction) = 1;
  value(n, N::seeme) = 0;
  value(n, N::deathstyle) = 2;
  value(n, N::drop) = 0;
  value(n, N::quads) = 0;
  value(n, N::usurperlive) = 1;
}

bool demo_id_is(const FrameObject& d, double id) { return value(d, alt::Demo::id) == id; }

void equip_yeska_companion(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (value(g, alt::Gadget::kind) == gadget_kind::pulley) g.set_visible(true);
  });
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (demo_id_is(d, 10)) value(d, alt::Demo::uid) = 0;
  });
  if (count_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return demo_id_is(d, 14); }) == 0) {
    return;
  }
  const FrameObject& yeska = *first_of(f, type_id::N_Yeska);
  Sprite& ally = new_sprite(f, type_id::NPC, trunc_i32(yeska.exact_x), trunc_i32(yeska.exact_y), level_layer::sprites);
  value(ally, N::type) = npc_kind::shotgun_companion;
  value(ally, N::notenemy) = 1;
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) {
    sprite_of(y).set_animation("Equip");
    sprite_of(y).restart_animation();
  });
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (demo_id_is(d, 14)) value(d, alt::Demo::uid) = 0;
  });
}

// "pusstime" from the scene: the bar, the behaviour and its keys, the companion armed. The key
// arrives from a scene script, so "mo_behave" is inserted before it is set: a scene that starts
// the behaviour before the room side has inserted it would otherwise leave the fight waiting
// for good.
void start_behaviour(GameFrame& f, Hashtable& s) {
  show_boss_health_bar_call(f, 0, 1);
  s.set_double_if_absent_cached(HT_SLOT(), "mo_behave", as_number(CreatureBehaviour::waiting));
  s.set_double_cached(HT_SLOT(), "mo_behave", as_number(CreatureBehaviour::warm_up));
  s.set_int_if_absent_cached(HT_SLOT(), "mo_behave2", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_behave3", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_behave4", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_govomit", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_behave_stop", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_behave_busy", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_behave_jumps", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_rockmaker", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "mo_nearedge", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "harrik_behave", 0);
  s.set_int_if_absent_cached(HT_SLOT(), "harrik_behave2", 0);
  s.remove("pusstime");
  for_each_instance(f, type_id::N_Yeska, [](FrameObject& y) { y.set_layer(level_layer::front); });
  value(*first_of(f, type_id::Tavik), alt::Tavik::idle) = 1;
  equip_yeska_companion(f);
}

bool body_part(const FrameObject& p) { return city_body_part(p); }
bool ball_part(const FrameObject& p) { return value(p, B::kind) >= creature_part::ball; }
bool npc_of(const FrameObject& n, int32_t kind) { return value(n, N::type) == kind; }

void white(FrameObject& o) { o.color = Color{255, 255, 255, o.color.a}; }

void set_up_stages(GameFrame& f, Hashtable& s) {
  if (s.get_number_cached(HT_SLOT(), "mo_start") == 2) {
    FrameObject& tavik = *first_of(f, type_id::Tavik);
    for_each_where(
        f, type_id::BossPart, SelectionStart::select_all,
        [](FrameObject& p) { return value(p, B::kind) != creature_part::tail && body_part(p); },
        [&](FrameObject& p, int i) {
          if (i == 0) s.set_int_cached(HT_SLOT(), "mo_start", 3);
          p.move_behind(tavik);
        });
  }
  // Once per set-up: a set-up run again (its stage key removed) makes a second set of boxes.
  if (s.get_number_cached(HT_SLOT(), "mo_start") == 1) {
    create_rider_box(f);
    create_creature_boxes(f);
  }
  if (s.get_number_cached(HT_SLOT(), "mo_start") == 1) {
    for_each_where(
        f, type_id::BossPart, SelectionStart::select_all,
        [](FrameObject& p) { return value(p, B::part_index) <= 5 && body_part(p); },
        [&](FrameObject& p, int i) {
          if (i == 0) s.set_int_cached(HT_SLOT(), "mo_start", 2);
          p.move_to_back();
        });
  }
}

void summon_sparkles(GameFrame& f, Hashtable& s) {
  if (s.get_number_cached(HT_SLOT(), "mo_summon") != 1) return;
  if (!f.state<Area08State>().summon_sparkles.due(f.total_time, kSummonPeriod)) return;
  FrameObject& rider = *first_of(f, type_id::N_Mother);
  Sprite* e = spawn_rising_sparkle(f, rider);
  play_sound_call(f, sound_id::inventory_chime, 4, rider.exact_x, -5);
  if (e == nullptr) return;
  e->move_behind(rider);
}

void follow_fight_camera(GameFrame& f, Hashtable& s) {
  const FrameObject& mother = protagonist(f);
  if (!s.has_cached(HT_SLOT(), "mo_behave") || value(mother, alt::Mother::cutscene) == 1) return;
  if (s.get_number_cached(HT_SLOT(), "mo_scroll") != 1) return;
  value(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::camera_mode) = camera_control::slide;
  value(*first_of(f, type_id::Scroll), alt::Scroll::slidex) =
      (static_cast<float>(mother.exact_x) + static_cast<float>(s.get_number_cached(HT_SLOT(), "mo_mainx"))) * 0.5f;
  clamp_fight_camera(f);
}

void head_bar(GameFrame& f, Hashtable& s) {
  if (count_where(f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) {
        return npc_of(n, creature_box::head) && value(n, N::vulnerable) <= -10;
      }) > 0) {
    s.set_int_cached(HT_SLOT(), "mo_headbar", kHeadBarTicks);
  }
  SelectionGuard boxes(f, type_id::NPC, SelectionStart::select_all);
  if (keep_selected(f.instances(type_id::NPC), [](FrameObject& n) { return npc_of(n, creature_box::head); }) == 0) {
    return;
  }
  with_kept(
      f, type_id::HudPiece, SelectionStart::select_all,
      [](FrameObject& p) { return value(p, alt::HudPiece::kind) <= creature_head_bar::frame; },
      [&](InstanceList& pieces) {
        for_each_selected(pieces, [](FrameObject& p) { p.set_position(kBarParkX, 0); });
        update_head_bar(f);
      });
}

void companion_remark(GameFrame& f, Hashtable& s) {
  if (s.get_number_cached(HT_SLOT(), "yeska_talk") >= 1000 || s.get_number_cached(HT_SLOT(), "yeska_seed") < as_number(SeedRun::punching)) return;
  s.set_int_cached(HT_SLOT(), "yeska_talk", 1000);
  if (story_has(f, HT_SLOT(), "bossrush")) return;
  Sprite& box = new_sprite(f, type_id::MenuElement, 0, 0, level_layer::text);
  value(box, alt::MenuElement::text_id) = city_text::seed_remark;
}

void start_defeat(GameFrame& f, Hashtable& s) {
  s.set_double_cached(HT_SLOT(), "mo_behave", as_number(CreatureBehaviour::defeat_sequence));
  s.set_int_cached(HT_SLOT(), "mo_behave2", 0);
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "Top", anchor.exact_x, anchor.exact_y,
                    "AnimFrame,23,Width,1280,Height,720,#Type,16,#Opacity,150,#SubOpacity,250");
  for_each_instance(f, type_id::BossPart, [](FrameObject& p) { p.set_layer(level_layer::back); });
  FrameObject& tavik = *first_of(f, type_id::Tavik);
  sprite_of(tavik).set_animation("Idle");
  value(tavik, alt::Tavik::idle) = 0;
  change_music_call(f, 0, 1, 1, 0);
  creature_defeated_setup(f);
}

void run_creature_fight(GameFrame& f, Hashtable& s) {
  set_up_stages(f, s);
  if (s.has_cached(HT_SLOT(), "pusstime")) start_behaviour(f, s);
  if (!s.has_cached(HT_SLOT(), "mo_start")) creature_setup(f);
  const double behave = s.get_number_cached(HT_SLOT(), "mo_behave");
  if (behave >= 1 && behave < 60) run_creature_behaviour(f);
  if (s.get_number_cached(HT_SLOT(), "mo_behave") < as_number(CreatureBehaviour::defeated)) {
    with_kept(f, type_id::BossPart, SelectionStart::select_all,
              [](FrameObject& p) { return value(p, B::kind) < creature_part::ball; },
              [&](InstanceList& parts) {
                for_each_selected(parts, white);
                run_creature_animation(f);
              });
  }
  if (s.has_cached(HT_SLOT(), "mo_multihits")) {
    s.sub_double_cached(HT_SLOT(), "mo_multihits", dt() * 60);
    if (s.get_number_cached(HT_SLOT(), "mo_multihits") <= 0) s.remove("mo_multihits");
  }
  if (s.get_number_cached(HT_SLOT(), "mo_behave") < as_number(CreatureBehaviour::defeated) && s.get_number_cached(HT_SLOT(), "mo_ball") == 2) {
    with_kept(f, type_id::BossPart, SelectionStart::select_all, ball_part, [&](InstanceList& parts) {
      for_each_selected(parts, [](FrameObject& p) { p.set_visible(true); });
      run_creature_ball_attack(f);
    });
  }
  with_kept(f, type_id::BossPart, SelectionStart::select_all, body_part, [&](InstanceList&) { run_creature_joints(f); });
  with_kept(f, type_id::BossPart, SelectionStart::select_all, ball_part, [&](InstanceList&) { place_ball_ring(f); });
  if (s.has_cached(HT_SLOT(), "mo_behave")) {
    with_kept(
        f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return npc_of(n, creature_box::rider); },
        [&](InstanceList&) {
          for_each_instance(f, type_id::N_Mother, white);
          run_rider(f);
        });
  }
  summon_sparkles(f, s);
  follow_fight_camera(f, s);
  if (s.has_cached(HT_SLOT(), "mo_behave")) {
    with_kept(
        f, type_id::HudPiece, SelectionStart::select_all,
        [](FrameObject& p) {
          const double kind = value(p, alt::HudPiece::kind);
          return kind >= hud_piece_kind::boss_bar_trail && kind <= hud_piece_kind::boss_bar_frame;
        },
        [&](InstanceList&) { feed_boss_health_bar(f); });
  }
  head_bar(f, s);
  if (value(protagonist(f), alt::Mother::cutscene) != 1) anchor_fight_speech_bubbles(f);
  companion_remark(f, s);
  if (s.get_number_cached(HT_SLOT(), "mo_behave") < as_number(CreatureBehaviour::defeated)) {
    run_creature_allies(f);
  }
  if (s.get_number_cached(HT_SLOT(), "mo_behave") == as_number(CreatureBehaviour::defeated)) start_defeat(f, s);
  if (s.get_number_cached(HT_SLOT(), "mo_behave") == as_number(CreatureBehaviour::defeat_sequence)) {
    s.add_double_cached(HT_SLOT(), "mo_behave2", dt() * 60);
    run_creature_defeat(f);
  }
}

}  // namespace

bool city_body_part(const FrameObject& p) {
  const double kind = value(p, B::kind);
  return kind < creature_part::ball && kind != creature_part::scene;
}

bool creature_fight_on(GameFrame& f) { return f.state<Area08State>().creature_fight; }
void set_creature_fight_on(GameFrame& f, bool on) { f.state<Area08State>().creature_fight = on; }

bool city_section_on(GameFrame& f) { return scene_number(f, HT_SLOT(), "sh_lomburvin") == 1; }

void run_section8_events(GameFrame& f) {
  Area08State& area = f.state<Area08State>();
  if (area.kind36_on) {
    with_kept(
        f, type_id::NPC, SelectionStart::select_all, [](FrameObject& n) { return npc_of(n, npc_kind::city_dasher); },
        [&](InstanceList&) { run_npc_kind36(f); });
  }
  if (area.kind37_on) {
    with_kept(
        f, type_id::NPC, SelectionStart::select_all,
        [](FrameObject& n) { return npc_of(n, npc_kind::city_spring_trap); }, [&](InstanceList&) { run_npc_kind37(f); });
  }
  // The fight ends with the room it was started in: every room load starts with `level_started`
  // 0, and the room side switches it on again.
  if (global_number(f, global_value::level_started) == 0) area.creature_fight = false;
  Hashtable* s = f.scene_variables();
  if (!area.creature_fight || s == nullptr) return;
  trace_world(f, "run_creature_fight");
  run_creature_fight(f, *s);
}
