// The creature's rocks state (animation state 8): the rider summons a huge rock from below the
// view, lets it hover, throws it at the protagonist (slowing and re-aimed on every pass) and at
// tick 550 hurls it straight on at 2000 pixels a second. Once thrown the protagonist can break it;
// it also bursts on the ground or off screen. The second companion joins here and fires bolts at
// it. The state ends 80 ticks after the rock is gone.

#include <algorithm>

#include "game/areas/area08/area08.h"
#include "game/areas/area08/creature.h"
#include "game/kit/event_kit.h"
#include "game/kit/state_steps.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/sounds.h"
#include "game/world/pixel_angle.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/sprite.h"

namespace {

namespace B = alt::BossPart::CityCreature;
namespace N = alt::NPC;

// The state clock ("mo_animvar1") and its steps ("mo_animvar2").
constexpr double kRockUp = 50, kHoverFrom = 150, kThrown = 180, kHurled = 550, kGone = 800, kRide = 860, kEnd = 880;
// The steps up to hurled are taken by adding 1 to "mo_animvar2", so these four must stay
// consecutive. riding is set outright and lies above them, so the "less than riding" test in
// end_creature_rocks holds whether the rock was broken in step risen or burst in step hurled.
enum class RockStep : int { before = 0, started = 1, risen = 2, hurled = 3, riding = 10 };

// From 700 the thrown rock needs (700 - 50) / 3500, about 0.19 seconds, to slow to its least; it
// then creeps at 50 until the hurl.
constexpr double kStartSpeed = 700, kSlowing = 3500, kSlowest = 50, kHurlSpeed = 2000;
// kBelowView and kHoverBelowTop count downwards from the ViewAnchor's y, kRockAhead sideways from
// the rider. kRiseRate is not a speed but the share of the remaining gap closed per second.
constexpr double kRiderLift = -40, kRockAhead = 160, kBelowView = 880, kHoverBelowTop = 100, kRiseRate = 5;
constexpr double kRiseSpin = -100, kFlightSpin = 1000, kContactReach = 160, kGroundMargin = 60;
// kVolleyPeriod paces two separate timers, the shaking of the view (rock_shake) and the
// companion's bolts (rock_bolts), so changing it shifts both.
constexpr double kSparklePeriod = 0.25, kTrailPeriod = 0.15, kVolleyPeriod = 0.2;
constexpr double kRockHealth = 250, kRockSize = 287.5;
constexpr int kRockBoxFrame = 5;
constexpr const char* kRockImmune = "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1";
constexpr const char* kRockBreakable = "1,1,1,1,1,1,0,1,1,1,1";

// The rock is two objects: an Effects sprite that does the moving, and an NPC box that carries the
// health and weaknesses and is set on the sprite by run_rock. These two tests find them again on
// later passes.
bool rock_sprite(const FrameObject& e) { return value(e, alt::Effects::type) == creature_effect::rock; }
bool rock_box(const FrameObject& n) { return value(n, N::type) == creature_box::rock; }

// An empty list gives nullptr without asking first_of, so callers must test the result before
// using it.
FrameObject* first_present(GameFrame& f, int list_id) {
  return f.instances(list_id).empty() ? nullptr : first_of(f, list_id);
}

// Only while a Scroll stands: without one the fight shakes nothing.
bool has_view(GameFrame& f) { return first_present(f, type_id::Scroll) != nullptr; }

// A request is a Demo object with id 13 and a uid other than 0. animate_rocks asks on each pass
// until the rock is gone, so clearing the uid is what keeps one request from making an ally per
// pass. When no N_Pimbrel stands, the function leaves before clearing, and the request stays open
// for a later pass.
void summon_pimbrel_companion(GameFrame& f) {
  if (count_where(f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) {
        return value(d, alt::Demo::id) == 13 && value(d, alt::Demo::uid) != 0;
      }) == 0) {
    return;
  }
  const FrameObject* pimbrel = first_present(f, type_id::N_Pimbrel);
  if (pimbrel == nullptr) return;  // nobody to stand in for yet
  Sprite& ally = new_sprite(f, type_id::NPC, trunc_i32(pimbrel->exact_x), trunc_i32(pimbrel->exact_y), level_layer::sprites);
  value(ally, N::type) = npc_kind::bomb_ally;
  value(ally, N::notenemy) = 1;
  // Clears all matching requests together, so two pending ones still give a single ally.
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (value(d, alt::Demo::id) == 13) value(d, alt::Demo::uid) = 0;
  });
  if (!story_has(f, HT_SLOT(), "bossrush")) open_city_line(f, city_text::pimbrel_joins);
}

// The draws go into locals first because C++ leaves the evaluation order of function arguments
// open; this way the random numbers are taken in a fixed order. The offset u - 120 spreads the
// dust to both sides of x.
void spawn_rock_dust(GameFrame& f, double x, double y) {
  const int a = random_int(400) - 200;
  const int sp = random_int(300) + 300;
  const int u = random_int(240);
  spawn_effect_call(f, "Collisions", x - 120 + u, y,
                    property_text({"Animation,Default2,AnimFrame,107,#Opacity,200,#SubOpacity,100,#MoveDir,-90,#Resize,-250,"
                                   "#MoveSpeed,",
                                   number_to_string(sp), ",#Angle,", number_to_string(a)}),
                    {type_id::BossPart});
}

// The box is made at the rider's position; run_rock moves it onto the sprite, pairing boxes and
// sprites by their place in the two selections. That pairing needs one box for one rock sprite,
// which is why bring_rock_up makes both together.
void create_rock_box(GameFrame& f, const FrameObject& rider, double rock_x, double rock_y) {
  for (int i = 0; i < 5; ++i) spawn_rock_dust(f, rock_x, rock_y);
  Sprite& n = new_sprite(f, type_id::NPC, trunc_i32(rider.exact_x), trunc_i32(rider.exact_y), level_layer::collisions);
  value(n, N::type) = creature_box::rock;
  n.force_frame(kRockBoxFrame);
  n.set_collision_type(collision_type::per_pixel);
  value(n, N::enabled) = 0;
  value(n, N::width) = kRockSize;
  value(n, N::height) = kRockSize;
  value(n, N::seeme) = 1;
  value(n, N::vulnerable) = 1;
  value(n, N::maxhealth) = kRockHealth;
  value(n, N::health) = value(n, N::maxhealth);
  value(n, N::deathstyle) = 2;
  value(n, N::usurper) = 0;
  value(n, N::drop) = 0;
  value(n, N::quads) = 0;
  // The box starts out immune; rock_damage writes kRockBreakable over this text from clock 180 on.
  text(n, N::weaknesses) = kRockImmune;
  text(n, N::weakmulti) = "0,2,0,2,2,2,0,0,0,0,-0.55";
}

// The step moves on before the early return, so this runs once per attack. Without a rider or an
// anchor the sound still plays, but neither sprite nor box is made and the attack goes on without
// a rock.
void bring_rock_up(GameFrame& f, Hashtable& s) {
  s.add_int_cached(HT_SLOT(), "mo_animvar2", 1);
  const FrameObject* rider = first_present(f, type_id::N_Mother);
  const FrameObject* anchor = first_present(f, type_id::ViewAnchor);
  play_sound_call(f, sound_id::boom, 0.5, rider == nullptr ? 0 : rider->exact_x, -2, {type_id::BossPart});
  if (has_view(f)) shake_view(f, 15, 10);
  if (rider == nullptr || anchor == nullptr) return;  // nowhere to raise it
  // "mo_maind" serves as a sign: at -1, with the rider at x 4712, the rock comes up at 4712 - 160
  // = 4552. With the anchor at y 0 it starts at y 880.
  const double x = rider->exact_x + s.get_number_cached(HT_SLOT(), "mo_maind") * kRockAhead;
  const double y = anchor->exact_y + kBelowView;
  // The #Type in this text has to equal creature_effect::rock, because rock_sprite recognises the
  // sprite by that value alone.
  spawn_effect_call(f, "Collisions", x, y, "Animation,Default2,Width*,1.25,Height*,1.25,AnimFrame,111,#Type,5999",
                    {type_id::BossPart});
  create_rock_box(f, *rider, x, y);
}

// Sways the body parts on one shared angle, "mo_jump1", which is read but not advanced here. The
// vertical sway of the chest trails the main body by 10 degrees and that of the head by 30, so the
// motion seems to travel along the body. At phase 90 the offsets are 10 for the main body, about
// 3.9 for the chest and about 3.5 for the head.
void pose_torso(GameFrame& f, Hashtable& s) {
  const double phase = s.get_number_cached(HT_SLOT(), "mo_jump1");
  for_each_selected(f.instances(type_id::BossPart), [&](FrameObject& p) {
    const double kind = value(p, B::kind);
    if (kind == creature_part::tail) value(p, B::ease_rate) = 15;
    if (kind == creature_part::main_body) {
      value(p, B::ease_rate) = 10;
      value(p, B::offset_y) = 10 * sin_deg(phase);
      value(p, B::angle_offset) = 3 * sin_deg(phase - 10);
    }
    if (kind == creature_part::chest) {
      value(p, B::ease_rate) = 10;
      value(p, B::offset_y) = 4 * sin_deg(phase - 10);
      value(p, B::angle_offset) = 3 * sin_deg(phase - 20);
    }
    if (kind == creature_part::head) {
      value(p, B::ease_rate) = 10;
      value(p, B::offset_y) = 4 * sin_deg(phase - 30);
      value(p, B::angle_offset) = 4 * sin_deg(phase + 40);
    }
  });
}

void burst_smoke(GameFrame& f, double x, double y) {
  const int a = random_int(400) - 200;
  const int sp = random_int(400) - 200;
  const int m = random_int(360);
  spawn_effect_call(f, "Sprites", x, y,
                    property_text({"Animation,Default2,AnimFrame,107,#Opacity,200,#SubOpacity,200,#MoveDir,", number_to_string(m),
                                   ",#Resize,-150,#MoveSpeed,", number_to_string(sp), ",#Angle,", number_to_string(a)}),
                    {type_id::BossPart, type_id::NPC, type_id::Effects});
}

// The chunks start left of the rock's centre (an offset of up to 100 from 100 to the left).
void burst_debris(GameFrame& f, double x, double y) {
  const int a = random_int(400) - 200;
  // Drawn anew for each chunk, from -500 down towards -1300, so the chunks of one burst do not
  // move alike.
  const int g = -500 - random_int(800);
  const int m = random_int(1000) - 500;
  const int u = random_int(100);
  spawn_effect_call(f, "Front", x - 100 + u, y,
                    property_text({"Animation,Default2,AnimFrame,112,#Opacity,800,#SubOpacity,600,#MoveDir,", number_to_string(m),
                                   ",#Gravity,", number_to_string(g), ",#MoveSpeed,-3000,#Angle,", number_to_string(a)}),
                    {type_id::BossPart, type_id::NPC, type_id::Effects});
}

// Works on the NPC boxes the caller has selected. The order matters: ground and screen checks only
// set health to 0, and the search for a broken box comes after them, so a rock that meets either
// condition bursts in the same pass and by the same path as one broken by hits.
void rock_damage(GameFrame& f, Hashtable& s, FrameObject& rock) {
  const double clock = s.get_number_cached(HT_SLOT(), "mo_animvar1");
  bool hurt = false;
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    // The window includes -10 and excludes -15: a vulnerable of -10 or -14 tints the rock, -15 or
    // -9 does not.
    hurt = hurt || (value(n, N::vulnerable) <= -10 && value(n, N::vulnerable) > -15);
  });
  // Lasts one pass by itself, since animate_rocks sets the colour back to white before each run;
  // alpha is kept.
  if (hurt) rock.color = Color{255, 0, 0, rock.color.a};
  if (clock >= kThrown) for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) { text(n, N::weaknesses) = kRockBreakable; });
  if (clock >= kHurled) {
    // With "mo_ground" at its starting 592 the rock bursts once its centre reaches y 532.
    const double floor = s.get_number_cached(HT_SLOT(), "mo_ground") - kGroundMargin;
    for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
      if (n.exact_y >= floor) value(n, N::health) = 0;
    });
    // Being off screen counts only from the hurl on. A slow rock that leaves the view before clock
    // 550 lives on and is aimed back at the protagonist.
    for_each_selected(f.instances(type_id::NPC), [](FrameObject& n) {
      if (value(n, N::onscreen) == 0) value(n, N::health) = 0;
    });
  }
  FrameObject* broken = nullptr;
  for_each_selected(f.instances(type_id::NPC), [&](FrameObject& n) {
    if (broken == nullptr && value(n, N::health) <= 0) broken = &n;
  });
  if (broken == nullptr) return;
  // Jumps the clock to 800 from wherever it stands, which starts the closing 80 ticks. A rock
  // broken at 200 thus skips the hurl, and animate_rocks sees the new value later in this same
  // pass.
  s.set_int_cached(HT_SLOT(), "mo_animvar1", trunc_i32(kGone));
  // The position is copied before the sprites are destroyed, because the smoke and debris below
  // still need it.
  const double x = rock.exact_x, y = rock.exact_y;
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (rock_sprite(e)) e.destroy();
  });
  const SavedLists saved{type_id::BossPart, type_id::NPC, type_id::Effects};
  play_sound_call(f, sound_id::boom, 0.75, broken->exact_x, -2, saved);
  play_sound_call(f, sound_id::crumble, 0.75, broken->exact_x, -7, saved);
  if (has_view(f)) shake_view(f, 20, 10);
  for (int i = 0; i < 5; ++i) burst_smoke(f, x, y);
  for (int i = 0; i < 7; ++i) burst_debris(f, x, y);
  // Only a casting companion becomes tired; any other behaviour value is left as it is.
  if (s.get_number_cached(HT_SLOT(), "pimbrel_behave") == as_number(CastStep::casting)) {
    s.set_double_cached(HT_SLOT(), "pimbrel_behave", as_number(CastStep::tired));
  }
}

// run_rock calls this after it has moved the rock, so a speed set here takes effect on the next
// pass: the first thrown pass flies at the full 700.
void rock_speed_and_volley(GameFrame& f, Hashtable& s, const FrameObject& rock) {
  Area08State& area = f.state<Area08State>();
  const double clock = s.get_number_cached(HT_SLOT(), "mo_animvar1");
  if (clock < kHurled && area.rock_shake.due(f.total_time, kVolleyPeriod) && has_view(f)) shake_view(f, 6);
  // At a dt of 0.02 one pass takes off 70, so 700 becomes 630, then 560; the tenth pass would
  // reach 0 and is held at 50.
  if (clock < kHurled && s.get_number_cached(HT_SLOT(), "mo_animvar4") > kSlowest) {
    s.set_double_cached(HT_SLOT(), "mo_animvar4",
                        std::clamp(s.get_number_cached(HT_SLOT(), "mo_animvar4") - kSlowing * dt(), kSlowest, kHurlSpeed));
  }
  if (clock >= kHurled) {
    s.set_int_cached(HT_SLOT(), "mo_animvar4", trunc_i32(kHurlSpeed));
    // The speed is written on every pass from 550 on, but the step test lets the swing sound play
    // once, as the add moves risen to hurled.
    if (s.get_number_cached(HT_SLOT(), "mo_animvar2") == as_number(RockStep::risen)) {
      play_sound_call(f, sound_id::swing, 0.65, rock.exact_x, 5, {type_id::BossPart, type_id::Effects});
      s.add_int_cached(HT_SLOT(), "mo_animvar2", 1);
    }
  }
  // The timer is tested last, so it is asked only inside the window from 180 up to, but not
  // including, 550.
  if (clock < kThrown || clock >= kHurled || !area.rock_bolts.due(f.total_time, kVolleyPeriod)) return;
  const FrameObject* pimbrel = first_present(f, type_id::N_Pimbrel);
  if (pimbrel == nullptr) return;
  const double aim = pixel_angle(pimbrel->exact_x, pimbrel->exact_y - kCityAimHeight, rock.exact_x, rock.exact_y);
  spawn_effect_call(f, "Collisions", pimbrel->exact_x, pimbrel->exact_y - kCityAimHeight,
                    property_text({"AnimFrame,7,Width*,0.3,Height*,0.3,#Resize,800,#SubOpacity,800,#Opacity,200,#MoveSpeed,1000,"
                                   "#MoveDir,",
                                   number_to_string(aim)}),
                    {type_id::BossPart, type_id::Effects});
}

// Needs at least one rock in the list, since the first is dereferenced at once. Trail and contact
// use the position left by the last pass; then the rock moves, the box follows it, and damage is
// judged at the new position.
void run_rock(GameFrame& f, Hashtable& s, InstanceList& rocks) {
  FrameObject& rock = *first_selected(rocks);
  if (f.state<Area08State>().rock_trail.due(f.total_time, kTrailPeriod)) {
    const std::string angle = number_to_string(rock.get_angle());
    const int r1 = random_int(16);
    const int r2 = random_int(16);
    spawn_effect_call(f, "Front", rock.exact_x - 8 + r2, rock.exact_y - 8 + r1,
                      property_text({"Animation,Default2,AnimFrame,111,Width*,1.25,Height*,1.25,Filter,255,Opacity,75,#Opacity,75,"
                                     "#SubOpacity,300,Angle,",
                                     angle}),
                      {type_id::BossPart, type_id::Effects});
    const int r3 = random_int(200);
    const int r4 = random_int(200);
    spawn_effect_call(f, "Collisions", rock.exact_x - 100 + r4, rock.exact_y - 100 + r3,
                      "AnimFrame,8,Height*,0.5,Width*,0.5,#Resize,-300,#Angle,300", {type_id::BossPart, type_id::Effects});
  }
  creature_contact_within(f, rock.exact_x, rock.exact_y, kContactReach);
  // Reads the table anew on each call, because the next line may move the clock and the tests
  // below must see the new value.
  auto clock = [&] { return s.get_number_cached(HT_SLOT(), "mo_animvar1"); };
  // Ends the hover: with a rock present, a clock of 150 becomes 180 at once, and the throw begins
  // in this same pass.
  if (clock() >= kHoverFrom && clock() < kThrown) s.set_int_cached(HT_SLOT(), "mo_animvar1", trunc_i32(kThrown));
  const FrameObject* anchor = first_present(f, type_id::ViewAnchor);
  if (clock() < kThrown && anchor != nullptr) {
    // Closes a share of the gap to the hover height, so the rise is fast at first and then eases,
    // and follows the anchor if it moves. From 880 to a target of 100 the gap is 780, and a pass
    // of 0.02 seconds lifts the rock by 780 * 0.02 * 5 = 78.
    for_each_selected(rocks, [&](FrameObject& r) { r.set_y(r.exact_y + (anchor->exact_y + kHoverBelowTop - r.exact_y) * dt() * kRiseRate); });
    for_each_selected(rocks, [](FrameObject& r) { r.set_angle(static_cast<float>(r.get_angle() + kRiseSpin * dt())); });
  }
  const FrameObject* mother = first_present(f, type_id::Mother);
  // Aiming already runs during the rise, so a heading is ready when the throw starts. From 550 on
  // "mo_jump2" is no longer written, and that is what makes the hurl straight. Without a Mother
  // object the last heading stays.
  if (clock() < kHurled && mother != nullptr) {
    s.set_double_cached(HT_SLOT(), "mo_jump2", pixel_angle(rock.exact_x, rock.exact_y, mother->exact_x, mother->exact_y - kCityAimHeight));
  }
  if (clock() >= kThrown) {
    const double speed = s.get_number_cached(HT_SLOT(), "mo_animvar4"), heading = s.get_number_cached(HT_SLOT(), "mo_jump2");
    for_each_selected(rocks, [&](FrameObject& r) {
      r.set_position(r.exact_x + speed * cos_deg(heading) * dt(), r.exact_y + speed * sin_deg(heading) * dt());
    });
    for_each_selected(rocks, [](FrameObject& r) { r.set_angle(static_cast<float>(r.get_angle() + kFlightSpin * dt())); });
    rock_speed_and_volley(f, s, rock);
  }
  // Must run while the Effects selection still holds just the rocks: partner pairs box i with an
  // entry of that selection.
  with_kept(f, type_id::NPC, SelectionStart::select_all, rock_box, [&](InstanceList& boxes) {
    for_each_selected(boxes, [&](FrameObject& n, int i) {
      const FrameObject& r = *partner(f, type_id::Effects, i);
      n.set_position(r.exact_x, r.exact_y);
    });
    // The box also keeps its position in its own x and y values, so these are copied after the
    // move.
    for_each_selected(boxes, [](FrameObject& n) {
      value(n, N::x) = n.exact_x;
      value(n, N::y) = n.exact_y;
    });
    rock_damage(f, s, rock);
  });
}

// Closes the state in two stages: at 860 the rider goes back to riding, at 880 the pose is reset
// and the state is released. Between 800 and 860 it does nothing.
void end_creature_rocks(GameFrame& f, Hashtable& s) {
  const double clock = s.get_number_cached(HT_SLOT(), "mo_animvar1");
  // The step is raised to riding inside, so the lift is dropped and the "Ride" animation restarted
  // just once, not on each pass up to 880.
  if (clock >= kRide && s.get_number_cached(HT_SLOT(), "mo_animvar2") < as_number(RockStep::riding)) {
    s.set_double_cached(HT_SLOT(), "mo_animvar2", as_number(RockStep::riding));
    s.set_int_cached(HT_SLOT(), "mo_rideyoff", 0);
    for_each_instance(f, type_id::N_Mother, [](FrameObject& r) {
      sprite_of(r).set_animation("Ride");
      sprite_of(r).restart_animation();
    });
  }
  if (clock < kEnd) return;
  {
    // reset_creature_pose receives nothing but the frame, so the parts it is to work on are
    // selected and the parameter count is cleared beforehand.
    SelectionGuard all(f, type_id::BossPart, SelectionStart::select_all);
    f.params.count = 0;
    reset_creature_pose(f);
  }
  // Cleared last, so the creature counts as busy until its pose has been reset.
  s.set_int_cached(HT_SLOT(), "mo_behave_busy", 0);
}

}  // namespace

// One pass of the state. The clock is advanced outside this function; the code here only jumps it,
// to 180 for the throw and to 800 for the burst. The scene's variable table must exist, as it is
// dereferenced without a test.
void animate_rocks(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  auto clock = [&] { return s.get_number_cached(HT_SLOT(), "mo_animvar1"); };
  if (clock() < kGone) summon_pimbrel_companion(f);
  if (s.get_number_cached(HT_SLOT(), "mo_animvar2") == as_number(RockStep::before)) {
    s.add_int_cached(HT_SLOT(), "mo_animvar2", 1);
    s.set_int_cached(HT_SLOT(), "mo_rideyoff", trunc_i32(kRiderLift));
    // "mo_animvar4" holds the flight speed. It is set here, long before the throw, because
    // run_rock reads it on the first thrown pass before anything else writes it.
    s.set_int_cached(HT_SLOT(), "mo_animvar4", trunc_i32(kStartSpeed));
    for_each_instance(f, type_id::N_Mother, [](FrameObject& r) {
      sprite_of(r).set_animation("Summon");
      sprite_of(r).restart_animation();
    });
  }
  if (clock() < kGone) {
    s.set_int_cached(HT_SLOT(), "mo_summon", 1);
    const FrameObject* rider = first_present(f, type_id::N_Mother);
    if (f.state<Area08State>().rock_sparkles.due(f.total_time, kSparklePeriod) && rider != nullptr) {
      spawn_effect_call(f, "Sprites", rider->exact_x, rider->exact_y - 48,
                        "AnimFrame,7,Width*,0.3,Height*,0.3,#Resize,1000,#SubOpacity,1600", {type_id::BossPart});
    }
  }
  // Testing for step started as well as the clock makes the rock come up on the first pass at or
  // after 50 and not again.
  if (clock() >= kRockUp && s.get_number_cached(HT_SLOT(), "mo_animvar2") == as_number(RockStep::started)) bring_rock_up(f, s);
  pose_torso(f, s);
  with_kept(f, type_id::Effects, SelectionStart::select_all, rock_sprite, [&](InstanceList& rocks) {
    // Has to come before run_rock, which may tint the rock red for this pass.
    for_each_selected(rocks, [](FrameObject& r) { r.color = Color{255, 255, 255, r.color.a}; });
    run_rock(f, s, rocks);
  });
  // The clock is read again here, since a burst in run_rock may just have set it to 800.
  if (clock() >= kGone) end_creature_rocks(f, s);
}
