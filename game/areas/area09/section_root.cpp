// The root of the second fortress's section: its two enemy kinds, its bosses behind their bytes
// (cleared while a room starts), the boss bar's developer readout, the brawler's sticks, and the
// beast last.

#include "game/areas/area09/area09.h"

#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/world/world.h"
#include "runtime/scene/sprite.h"
#include "runtime/scene/text_holder.h"

namespace {

bool bar_fill(const FrameObject& p) { return value(p, alt::HudPiece::kind) == hud_piece_kind::boss_bar_fill; }

// The n-th selected object of the list, counting cyclically through the selection.
FrameObject* nth_selected(InstanceList& list, int n, int selected) {
  int i = 0;
  FrameObject* found = nullptr;
  const int wanted = n % selected;
  for_each_selected(list, [&](FrameObject& o) {
    if (i++ == wanted) found = &o;
  });
  return found;
}

// In debug mode every value text shows the drawn width of a bar fill, the fills repeating.
void show_bar_widths(GameFrame& f) {
  with_kept(f, type_id::HudPiece, SelectionStart::select_all, bar_fill, [&](InstanceList& fills) {
    if (global_number(f, global_value::debug_mode) != 1) return;
    const int selected = fills.selected_count();
    int i = 0;
    for_each_instance(f, type_id::ValueText, [&](FrameObject& t) {
      FrameObject* piece = nth_selected(fills, i++, selected);
      if (piece != nullptr) static_cast<TextHolder&>(t).set_number(sprite_of(*piece).get_width());
    });
  });
}

void run_brawler_sticks(GameFrame& f) {
  with_kept(
      f, type_id::Effects, SelectionStart::select_all,
      [](FrameObject& e) { return value(e, alt::Effects::type) == beast_effect::brawler_stick; },
      [&](InstanceList& sticks) {
        InstanceList& brawlers = f.instances(type_id::N_Black2);
        const int count = brawlers.size();
        int k = 0;
        for_each_selected(sticks, [&](FrameObject& stick) {
          if (count > 0) stick.move_behind(*brawlers.instance(k % count));
          ++k;
        });
        trace_world(f, "run_stick_effects");
        run_stick_effects(f);
      });
}

void run_if(GameFrame& f, bool on, const char* name, void (*group)(GameFrame&)) {
  if (!on) return;
  trace_world(f, name);
  group(f);
}

}  // namespace

bool veldraneb_section_on(GameFrame& f) { return scene_number(f, HT_SLOT(), "sh_veldraneb") == 1; }
bool beast_boss_on(GameFrame& f) { return f.state<Area09State>().beast_boss; }
void set_beast_boss_on(GameFrame& f, bool on) { f.state<Area09State>().beast_boss = on; }
bool gas_boss_on(const GameFrame& f) { return level_flag_on(f, level_flag::second_fortress_boss); }
void set_gas_boss_on(GameFrame& f, bool on) { set_level_flag(f, level_flag::second_fortress_boss, on); }
bool brawler_boss_on(GameFrame& f) { return f.state<Area09State>().brawler_boss; }
void set_brawler_boss_on(GameFrame& f, bool on) { f.state<Area09State>().brawler_boss = on; }

void run_section9_events(GameFrame& f) {
  Area09State& a = f.state<Area09State>();
  run_if(f, a.fireball_swinger, "run_fireball_swinger_group", run_fireball_swinger_group);
  run_if(f, a.walker_enemy, "run_walker_enemy_group", run_walker_enemy_group);
  // A fight ends with the room it was started in; the fire boss's room starts its own again.
  if (global_number(f, global_value::level_started) == 0) {
    a.sword_boss = a.brawler_boss = a.beast_boss = false;
    set_gas_boss_on(f, false);
  }
  run_if(f, a.fire_boss, "run_section9_fire_boss_group", run_section9_fire_boss_group);
  show_bar_widths(f);
  run_if(f, gas_boss_on(f), "run_section9_gas_boss_group", run_section9_gas_boss_group);
  run_if(f, a.sword_boss, "run_section9_sword_boss_group", run_section9_sword_boss_group);
  run_if(f, a.brawler_boss, "run_section9_brawler_group", run_section9_brawler_group);
  run_brawler_sticks(f);
  run_if(f, a.beast_boss, "run_section9_beast_boss_group", run_section9_beast_boss_group);
}
