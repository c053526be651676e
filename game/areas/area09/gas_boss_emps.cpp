// The gas boss's EMP grenades and Druvix creatures. While he walks or jumps he may drop an EMP
// when the protagonist comes within reach (two EMPs or fields at a time), or, later in the fight,
// release a Druvix (three at a time); while fully faded on an outer floor he may leave an EMP
// behind. An EMP falls to the floor it was dropped on and leaves an invisible EMP field there.

#include "game/areas/area09/gas_boss.h"
#include "runtime/scene/number_text.h"
#include "game/objects/kinds.h"

namespace gas_boss {

namespace {

constexpr double kReleaseCoolDown = -100;
constexpr int kRollRange = 5;
constexpr int kEmpLimit = 2, kDruvixLimit = 3;
// The EMP drop: the protagonist within 48 pixels across and 70 up or down.
constexpr double kEmpReachX = 48, kEmpReachY = 70;
constexpr double kDropAbove = 48, kLandsBelowFeet = 8;
constexpr double kPlacedDraw = 7;

int count_effects(GameFrame& f, std::initializer_list<double> kinds) {
  int n = 0;
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (e.is_destroyed()) return;
    for (double k : kinds) n += value(e, alt::Effects::type) == k;
  });
  return n;
}
int emps_and_fields(GameFrame& f) { return count_effects(f, {gas_boss_effect::emp, effect_kind::vortex}); }

// The ring, the EMP (its text ends with the floor line it lands on) and the puff, over the body.
void drop_emp(GameFrame& f, const char* emp) {
  const FrameObject& n = boss(f);
  play_sound_call(f, sound_id::gong, 1.4, n.exact_x, 0, {type_id::NPC});
  FrameObject* body = first_of(f, type_id::N_Trastel);
  if (body == nullptr) return;
  const double x = body->exact_x, y = body->exact_y - kDropAbove;
  spawn_effect_call(f, "Collisions", x, y,
                    "AnimFrame,7,Width*,0.1,Height*,0.1,#Resize,800,#Opacity,120,#SubOpacity,500,Filter,1669684",
                    {type_id::NPC});
  spawn_effect_call(f, "Collisions", x, y, property_text({emp, number_to_string(n.exact_y - kLandsBelowFeet)}),
                    {type_id::NPC});
  spawn_effect_call(f, "Collisions", x, y, property_text({"Animation,Blue Puff"}), {type_id::NPC});
}

// The roll both releases share: a new draw, and on a 1, leave while he walks or jumps and fewer
// than `limit` of the counted objects are about. Returns whether the release may go.
bool roll_allows(GameFrame& f, int counted, int limit) {
  if (get(f, Key::nearby) < 0) return false;
  set(f, Key::nearby, random_int(kRollRange));
  double& leave = global_number(f, global_value::scratch_counter);
  leave = 0;
  if (get(f, Key::nearby) == 1) {
    double& count = global_number(f, global_value::scratch_state);
    count = 0;
    if (any_boss(f, [](FrameObject& n) { return value(n, N::moving) == 1; }) || get(f, Key::bezier) != 0) leave = 1;
    count += counted;
    if (count >= limit) leave = 0;
  }
  return leave == 1;
}

void released(GameFrame& f) {
  set(f, Key::nearby, kReleaseCoolDown);
  set(f, Key::opacity2, kFullOpacity);
}

}  // namespace

void gas_boss_emp_roll(GameFrame& f) {
  if (!roll_allows(f, emps_and_fields(f), kEmpLimit)) return;
  const FrameObject& n = boss(f);
  const FrameObject& m = mother(f);
  if (m.exact_x < n.exact_x - kEmpReachX || m.exact_x > n.exact_x + kEmpReachX) return;
  if (!any_boss(f, [&](FrameObject& b) { return std::abs(b.exact_y - m.exact_y) <= kEmpReachY; })) return;
  released(f);
  drop_emp(f, "#Type,-340,#Gravity,-800,#MoveSpeed,-2500,Animation,EMP,#Angle,1500,#Variable,");
}

void gas_boss_druvix_roll(GameFrame& f) {
  if (!roll_allows(f, count_effects(f, {effect_kind::creature_apparition}), kDruvixLimit)) return;
  released(f);
  FrameObject* body = first_of(f, type_id::N_Trastel);
  if (body == nullptr) return;
  spawn_effect_call(f, "Sprites", body->exact_x, body->exact_y - kDropAbove,
                    property_text({"#Type,71,Animation,Druvix"}), {type_id::NPC});
}

void place_gas_boss_emp(GameFrame& f) {
  double& count = global_number(f, global_value::scratch_state);
  count = emps_and_fields(f);
  const double floor = get(f, Key::floor);
  if (count >= kEmpLimit || !any_boss(f, [](FrameObject& n) { return value(n, N::onscreen) == 1; }) ||
      get(f, Key::move6) != kPlacedDraw || floor == 2 || floor == 3) {
    return;
  }
  set(f, Key::move6, 0);
  drop_emp(f, "#Type,-340,#Gravity,-1000,#MoveSpeed,-4500,Animation,EMP,#Angle,1500,#Variable,");
}

void gas_boss_emp_landing(GameFrame& f) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (e.is_destroyed() || value(e, alt::Effects::type) != gas_boss_effect::emp) return;
    const double floor_line = value(e, alt::Effects::variable);
    if (e.exact_y < floor_line) return;
    e.set_position(e.exact_x, floor_line);
    spawn_effect_call(f, "Back", e.exact_x, e.exact_y, property_text({"#Type,70,Invisible"}),
                      {type_id::NPC, type_id::Effects});
    e.destroy();
  });
}

}  // namespace gas_boss
