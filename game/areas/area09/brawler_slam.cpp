// The brawler's slam: shrinking rings while he gathers himself, then the slam that shakes and
// flashes the screen, throws debris and knocks out the electric traps level with him (their bolts
// flare); blue puffs while he stays down, a second flash that brings the traps back, and he rises.

#include <cmath>

#include "game/areas/area09/brawler.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/number_text.h"

namespace {

using namespace brawler;
namespace E = alt::Effects;
namespace T = alt::Gadget::ElectricTrap;

// The clock: 20 to 100, the slam from 170, the impact at 300, the second flash at 330 (to 600),
// the rise from 610. The second fight's clock runs 35/60 faster.
enum class SlamStep : int { gather = 20, gathered = 100, rings_end = 110, slam = 170, impact = 300, flash = 330, down = 600, rise = 610 };
constexpr double at(SlamStep s) { return static_cast<double>(s); }
// Least gap between two rings, and again between two puffs; ring and puff each have their own
// timer in Area09State.
constexpr double kEvery = 0.08;
// How far above or below the boss a trap is knocked out.
constexpr double kReach = 160;
constexpr int kDebrisPieces = 12;
// The list ends on an open #MoveSpeed key, so the caller must append the number: with 950 it ends
// in "#MoveSpeed,950".
constexpr const char* kBluePuff = "Animation,Blue Puff,#MoveDir,-90,AnimSpeed,20,#MoveSpeed,";

bool is_trap(const FrameObject& g) { return !g.is_destroyed() && value(g, alt::Gadget::kind) == gadget_kind::electric_trap; }
bool is_bolt(const FrameObject& e) { return !e.is_destroyed() && value(e, E::type) == effect_kind::inert_24; }

// Writes the clock back to its full live length, so a trap this is called on each frame stays in
// the same state whatever its clock did in between.
void keep_trap_live(FrameObject& g) {
  value(g, T::clock) = value(g, T::live_length);
  value(g, T::off_phase) = 1;
}

void spawn_slam_marker(GameFrame& f) {
  const FrameObject& b = boss(f);
  Sprite& m = *make_effect(f, kParkedX, kParkedX, level_layer::collisions);
  // The mark is made at the parked spot; its real place goes into its own x and y values, one body
  // height above the boss.
  value(m, E::type) = effect_kind::alert_mark;
  value(m, E::variable) = 1;
  value(m, E::x) = b.exact_x;
  value(m, E::y) = b.exact_y - sprite_of(boss(f)).get_height();
  m.force_frame(33);
}

void view_flash(GameFrame& f, const char* list, SavedLists saved) {
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  spawn_effect_call(f, "Collisions", view.exact_x, view.exact_y, property_text({list}), saved);
}

// The bolts of the selected traps, the n-th bolt paired with the n-th trap: fn on each.
template <class Fn>
void each_paired_bolt(GameFrame& f, Fn fn) {
  // Relies on the Gadget selection its caller has narrowed, since partner picks the trap from it.
  // The guard covers only the Effects selection changed here.
  SelectionGuard guard(f, type_id::Effects, SelectionStart::select_all);
  int n = 0;
  keep_selected(f.instances(type_id::Effects), [&](FrameObject& e) {
    if (!is_bolt(e)) return false;
    // n advances only for bolts, so other effects in the list do not shift the pairing. A bolt
    // whose variable differs from the id of its paired trap is dropped, not tried against another
    // trap.
    const FrameObject* trap = partner(f, type_id::Gadget, n++);
    return trap != nullptr && value(e, E::variable) == value(*trap, alt::Gadget::id);
  });
  for_each_selected(f.instances(type_id::Effects), fn);
}

void flare_gadget_bolts(GameFrame& f) {
  each_paired_bolt(f, [](FrameObject& e) {
    Sprite& bolt = sprite_of(e);
    // Measured from the image, not from the current height, so a second flare would not multiply
    // the size again.
    bolt.set_height(static_cast<float>(6 * bolt.image_height()));
    bolt.set_layer(level_layer::front);
    bolt.set_visible(true);
    bolt.resume_animation();
  });
}

void slam_impact(GameFrame& f) {
  value(*first_of(f, type_id::Scroll), alt::Scroll::shakevel) = 15;
  shake_view(f, 40);
  const SavedLists boss_lists = {type_id::NPC, type_id::N_Black2};
  const double bx = boss(f).exact_x, by = boss(f).exact_y;
  play_sound_call(f, sound_id::electric, 0.7, bx, -4, boss_lists);
  play_sound_call(f, sound_id::boom, 0.6, bx, -2, boss_lists);
  spawn_effect_call(f, "Front", bx, by, property_text({"AnimFrame,12,#Life,0,#Death,2"}), boss_lists);
  spawn_random_call(f, "Front", bx, by, property_text({"#Value2,2,#Grey,1,#Value5,1400"}), boss_lists);
  view_flash(f, "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,30,#Opacity,30,#SubOpacity,30,Filter,16770317",
             boss_lists);
  view_flash(f, "#Type,16,AnimFrame,23,Width,1280,Height,720,#Life,0,#Death,1.5,Opacity,50", boss_lists);
  for (int i = 0; i < kDebrisPieces; ++i) spawn_slam_debris(f, boss_lists);
  with_kept(
      f, type_id::Gadget, SelectionStart::select_all,
      [&, n = 0](FrameObject& g) mutable {
        // n counts every gadget walked, traps or not, because it advances before the kind is
        // tested.
        const double y = partner(f, type_id::NPC, n++)->exact_y;
        // Both ends count: with the boss at y 500, traps from 340 to 660 are knocked out.
        return is_trap(g) && g.exact_y >= y - kReach && g.exact_y <= y + kReach;
      },
      [&](InstanceList& traps) {
        for_each_selected(traps, [](FrameObject& g) { value(g, trap_knocked_out) = 1; });
        // Must run inside this callback, while the Gadget selection holds just the knocked-out
        // traps.
        flare_gadget_bolts(f);
      });
}

void puff(GameFrame& f, double x, double y, SavedLists saved) {
  const int s = random_int(1000) + 800;
  spawn_effect_call(f, "Back", x, y, property_text({kBluePuff, int_to_string(s)}), saved);
}

void slam_puffs(GameFrame& f) {
  // Three separate statements fix the order of the random draws; as arguments of one call, C++
  // would leave that order open.
  const int s = random_int(1000) + 800;
  const int dy = random_int(64);
  const int dx = random_int(65);
  const FrameObject& b = boss(f);
  spawn_effect_call(f, "Back", b.exact_x - 32 + dx, b.exact_y - dy, property_text({kBluePuff, int_to_string(s)}),
                    {type_id::NPC});
}

void clear_gadget_knockouts(GameFrame& f) {
  for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
    if (is_trap(g)) value(g, trap_knocked_out) = 0;
  });
}

}  // namespace

namespace brawler {

// Undoes the knockout for flagged traps only: the flag is cleared, the clock refilled, and each
// matching bolt hidden behind a puff. A second call finds no flagged trap and does nothing.
void restore_bolt_gadgets(GameFrame& f) {
  with_kept(
      f, type_id::Gadget, SelectionStart::select_all, [](FrameObject& g) { return is_trap(g) && value(g, trap_knocked_out) == 1; },
      [&](InstanceList& traps) {
        for_each_selected(traps, [](FrameObject& g) { value(g, T::off_phase) = 1; });
        for_each_selected(traps, [](FrameObject& g) { value(g, trap_knocked_out) = 0; });
        for_each_selected(traps, [](FrameObject& g) { value(g, T::clock) = value(g, T::live_length); });
        // The count is taken first, so the puffs made in the walk do not join it.
        int n = 0;
        const int count = f.instances(type_id::Effects).size();
        for (int i = 0; i < count; ++i) {
          // Fetched by index on each turn, so no pointer is held across a puff that may grow the
          // list.
          FrameObject* e = f.instances(type_id::Effects).instance(i);
          if (!is_bolt(*e)) continue;
          const FrameObject* trap = partner(f, type_id::Gadget, n++);
          if (trap == nullptr || value(*e, E::variable) != value(*trap, alt::Gadget::id)) continue;
          e->set_visible(false);
          puff(f, e->exact_x, e->exact_y + 32, {type_id::NPC, type_id::Effects, type_id::Gadget});
        }
      });
}

void brawler_move_slam(GameFrame& f) {
  Area09State& a = f.state<Area09State>();
  // True until the first advance below, so the sound and the mark come once per slam, provided the
  // clock was reset to 0 beforehand.
  if (get(f, Key::move2) == 0) {  // not a state: a clock
    play_sound_call(f, sound_id::electric, 1.3, boss(f).exact_x, -6, {type_id::NPC});
    spawn_slam_marker(f);
  }
  add(f, Key::move2, dt() * 60);
  // Adds to the 60 above, giving 95 units a second: the first 20 units take about 0.21 seconds
  // instead of 0.33.
  if (second_fight(f)) add(f, Key::move2, dt() * 35);
  const auto clock = [&] { return get(f, Key::move2); };
  for_each_instance(f, type_id::Gadget, [&](FrameObject& g) {
    // Up to the impact every trap is held live; after it only those not knocked out, so this pass
    // does not undo the zeroing further down.
    if (is_trap(g) && (clock() < at(SlamStep::impact) || value(g, trap_knocked_out) == 0)) keep_trap_live(g);
  });
  if (clock() < at(SlamStep::rings_end) && a.slam_ring.due(f.total_time, kEvery)) {
    const FrameObject& b = boss(f);
    spawn_effect_call(f, "Back", b.exact_x, b.exact_y - boss_half_height(f),
                      property_text({"AnimFrame,12,Width,640,Height,640,#Resize,-2500,#Variable,1,#SubOpacity,300,Filter,16770317"}),
                      {type_id::NPC});
  }
  // Skips the rest of the wait: a clock of 20.6 becomes 100, leaving 10 more units of rings. The
  // bound of 50 keeps later values from being pulled back.
  if (clock() >= at(SlamStep::gather) && clock() < 50) set(f, Key::move2, at(SlamStep::gathered));
  if (clock() >= at(SlamStep::slam)) {
    each_body(f, [](Sprite& s) {
      // Started only when another animation is showing; restarting it each frame would keep it
      // from reaching frame 8, which triggers the impact.
      if (!s.animation_is("Fury Slam")) {
        s.set_animation("Fury Slam");
        s.restart_animation();
      }
    });
  }
  // The animation decides the moment of impact. Moving the clock to 300 also closes this window,
  // so the impact cannot repeat in the same slam.
  if (clock() >= at(SlamStep::slam) && clock() < at(SlamStep::impact) && body_shows(f, "Fury Slam", 8)) {
    set(f, Key::move2, at(SlamStep::impact));
    slam_impact(f);
  }
  if (clock() >= at(SlamStep::impact)) {
    for_each_instance(f, type_id::Gadget, [](FrameObject& g) {
      if (!is_trap(g) || value(g, trap_knocked_out) != 1) return;
      // Repeated each frame while the flag is 1, which holds the trap off until the flag is
      // cleared.
      value(g, T::clock) = 0;
      value(g, T::off_phase) = 0;
    });
  }
  if (clock() >= at(SlamStep::impact) && clock() < at(SlamStep::down) && a.slam_puff.due(f.total_time, kEvery)) slam_puffs(f);
  if (clock() >= at(SlamStep::slam) && clock() < at(SlamStep::rise)) hold_pose(f, 11);
  // Jumping to 600 makes this a single event. It comes after the zeroing pass above, so the
  // refilled trap clocks survive this frame.
  if (clock() >= at(SlamStep::flash) && clock() < at(SlamStep::down)) {
    set(f, Key::move2, at(SlamStep::down));
    view_flash(f, "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,30,#Opacity,30,#SubOpacity,90,Filter,16770317",
               {type_id::NPC});
    restore_bolt_gadgets(f);
  }
  // With floorx set, the time down is cut short, usually in the impact frame itself: 300 becomes
  // 600 before the flash at 330 can run.
  if (get(f, Key::floorx) != 0 && clock() >= at(SlamStep::impact) && clock() < at(SlamStep::down))
    set(f, Key::move2, at(SlamStep::down));
  // finish_slam_pose is called only from 610 on. Clearing the flags here also frees traps that
  // restore_bolt_gadgets never reached because the flash was skipped.
  if (clock() >= at(SlamStep::rise) && finish_slam_pose(f)) clear_gadget_knockouts(f);
}

}  // namespace brawler
