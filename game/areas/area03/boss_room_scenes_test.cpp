// The boss room's scene side: the scripts' one-shot keys taken in their order, and the machine's
// fall on the cutscene clock at "vesh" 30.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/areas/area03/area03.h"
#include "game/areas/area03/area03_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace boss_room_scenes_test {

namespace P = alt::BossPart::ShockMachine;
namespace R = alt::Gadget::Roadblock;
using area03_test::BossRoom;

// The machine built in a room already entered.
struct Hall : BossRoom {
  explicit Hall(double vesh = 16) : BossRoom(vesh, 1) {
    call(build_shock_machine);
    commit();
  }
  const std::string& interact() { return text(first(type_id::Tavik), alt::Tavik::interact); }
  Sprite* roadblock(double x, const char* params, double open) {
    Sprite* g = place(type_id::Gadget, x, 400);
    value(*g, alt::Gadget::kind) = gadget_kind::roadblock;
    text(*g, alt::Gadget::params) = params;
    value(*g, R::open_state) = open;
    return g;
  }
};

// Keys that arrive together fire in their order in one update: "door" then "door2" leaves the
// second request, and each key goes.
TEST(BossRoomTriggers, DoorThenDoor2InOneUpdate) {
  Hall t;
  t.scene().set_double_if_absent("door2", 0);
  t.scene().set_double_if_absent("door", 0);
  t.call(room29_scene_triggers);
  EXPECT_EQ(t.interact(), "115,roadblock");
  EXPECT_FALSE(t.scene().has("door"));
  EXPECT_FALSE(t.scene().has("door2"));
  t.text(t.first(type_id::Tavik), alt::Tavik::interact).clear();
  t.call(room29_scene_triggers);
  EXPECT_EQ(t.interact(), "");
}

// "saveit" ends the fight: the beaten flag, the byte off, the fight's zone gone, the roadblocks
// right of the door closed, and the dim overlay made only when none is there.
TEST(BossRoomTriggers, SaveitEndsTheFightAndDimsTheHallOnce) {
  for (const bool dimmed : {false, true}) {
    SCOPED_TRACE(dimmed ? "already dimmed" : "not dimmed");
    Hall t;
    t.f.state<Area03State>().shock_boss = true;
    t.value(t.first(type_id::Scroll), alt::Scroll::forcey) = 360;
    t.place(type_id::TriggerZone, 1280, 640);
    Sprite* right = t.roadblock(1000, "113,5", 1);
    Sprite* left = t.roadblock(900, "113,5", 1);
    if (dimmed) t.value(*t.place(type_id::Effects, 0, 0), alt::Effects::cutscene) = isle_effect_mark::dimmed_hall;
    t.commit();
    t.scene().set_double_if_absent("saveit", 0);
    t.call(room29_scene_triggers);
    EXPECT_TRUE(t.story().has("veshboss"));
    EXPECT_FALSE(t.f.state<Area03State>().shock_boss);
    EXPECT_EQ(t.value(t.first(type_id::Scroll), alt::Scroll::forcey), 0);
    int overlays = 0;  // the quads that fall are Effects too
    for (Sprite* e : t.created(type_id::Effects)) overlays += t.value(*e, alt::Effects::type) == effect_kind::front_effect ? 1 : 0;
    EXPECT_EQ(overlays, dimmed ? 0 : 1);
    EXPECT_EQ(t.count(type_id::TriggerZone), 0);
    EXPECT_EQ(t.value(*right, R::open_state), 0);
    EXPECT_EQ(t.value(*left, R::open_state), 1);
  }
}

// With the room's own count of the overlay set, "saveit" does not look for it and dims again.
TEST(BossRoomTriggers, SaveitDimsAgainWhileTheRoomsOverlayCountIsSet) {
  Hall t;
  t.value(*t.place(type_id::Effects, 0, 0), alt::Effects::cutscene) = isle_effect_mark::dimmed_hall;
  t.global(global_value::scratch_amount) = 1;
  t.commit();
  t.scene().set_double_if_absent("saveit", 0);
  t.call(room29_scene_triggers);
  int overlays = 0;
  for (Sprite* e : t.created(type_id::Effects)) overlays += t.value(*e, alt::Effects::type) == effect_kind::front_effect ? 1 : 0;
  EXPECT_EQ(overlays, 1);
  EXPECT_EQ(t.global(global_value::scratch_counter), 0);
}

// "startsozak" starts the fight: its keys, the byte, the pilot shown, the actors gone, the drums at
// rest, and two character pointers each time the key comes.
TEST(BossRoomTriggers, StartsozakStartsTheFightWithTwoPointersEachTime) {
  Hall t(15);
  t.scene().set_double_if_absent("sozak_start", 0);
  t.scene().set_double_if_absent("sozak_shock", 0);
  t.place(type_id::Demo, 500, 500);
  value(t.part(shock_part::drum), P::drum_power) = 1;
  value(t.part(shock_part::drum), P::drum_charge) = 50;
  t.first(type_id::ViewAnchor).set_x(100.5);
  t.commit();
  for (int i = 0; i < 2; ++i) {
    t.scene().set_double_if_absent("startsozak", 0);
    t.call(room29_scene_triggers);
    t.commit();
  }
  EXPECT_EQ(t.scene().get_number("sozak_start"), 1);
  EXPECT_EQ(t.scene().get_number("sozak_shock"), 1200);
  EXPECT_TRUE(t.f.state<Area03State>().shock_boss);
  EXPECT_TRUE(t.first(type_id::N_Controller).is_visible());
  EXPECT_EQ(t.count(type_id::Demo), 0);
  EXPECT_EQ(t.value(t.first(type_id::Tavik), alt::Tavik::idle), 1);
  EXPECT_EQ(value(t.part(shock_part::drum), P::drum_power), 0);
  EXPECT_EQ(value(t.part(shock_part::drum), P::drum_charge), 0);
  ASSERT_EQ(t.count(type_id::HudPiece), 4);
  EXPECT_EQ(t.count(type_id::HudPiece, hud_piece_kind::character_cursor, alt::HudPiece::kind), 2);
  EXPECT_EQ(t.count(type_id::HudPiece, hud_piece_kind::character_cursor_mark, alt::HudPiece::kind), 2);
  EXPECT_EQ(t.all(type_id::HudPiece).front()->exact_x, 740);
  EXPECT_EQ(t.all(type_id::HudPiece).front()->exact_y, 580);
}

// "shocking" charges the drums to 130 and powers them: the same update's machine events discharge
// them, electrifying the machine standing in the middle.
TEST(BossRoomTriggers, ShockingDischargesTheDrumsInTheSameUpdate) {
  BossRoom t(16);
  t.pass();
  t.global(global_value::level_started) = 1;
  for (const char* key : {"sozak_start", "sozak_shock"}) t.scene().set_double_if_absent(key, 0);
  t.scene().set_double_if_absent("sozak_inmiddle", 1);
  t.scene().set_double_if_absent("shocking", 0);
  t.pass();
  Sprite& drum = t.part(shock_part::drum);
  EXPECT_EQ(value(drum, P::drum_charge), 0);
  EXPECT_EQ(value(drum, P::drum_power), 0);
  EXPECT_EQ(t.scene().get_number("sozak_shock"), 1);
  EXPECT_EQ(t.scene().get_number("sozak_start"), -10);
  EXPECT_EQ(t.plays_of(sound_id::big_explosion), 1);
  EXPECT_EQ(t.value(t.first(type_id::Scroll), alt::Scroll::shake), 15);
}

// "door3" stands the companion's actor where the companion is (the default object without one);
// "door4" closes the gate at 640 and takes the bar away; "door5" winds the roadblocks 11006 with one
// sound, and plays none without them.
TEST(BossRoomTriggers, TheLaterDoors) {
  Hall t;
  Sprite* gate = t.roadblock(640, "113,5", 1);
  for (double kind : {7.0, 10.0, 50.0, 11.0}) t.value(*t.place(type_id::HudPiece, 0, 0), alt::HudPiece::kind) = kind;
  t.commit();
  const FrameObject& nobody = t.first(type_id::N_Yeska);
  t.scene().set_double_if_absent("door3", 0);
  t.scene().set_double_if_absent("door4", 0);
  t.scene().set_double_if_absent("door5", 0);
  t.call(room29_scene_triggers);
  t.commit();
  ASSERT_EQ(t.count(type_id::Demo), 1);
  FrameObject& actor = *t.all(type_id::Demo).front();
  EXPECT_EQ(actor.exact_x, std::trunc(nobody.exact_x));
  EXPECT_EQ(t.value(actor, alt::Demo::id), 1);
  EXPECT_EQ(t.value(actor, alt::Demo::direction), -1);
  EXPECT_EQ(t.value(*gate, R::open_state), 0);
  EXPECT_EQ(t.count(type_id::HudPiece), 1);  // only kind 11 stays
  EXPECT_EQ(t.plays_of(sound_id::swing), 0);
  Sprite* winder = t.roadblock(2000, "11006,7,90", 0);
  t.commit();
  t.scene().set_double_if_absent("door5", 0);
  t.call(room29_scene_triggers);
  EXPECT_EQ(t.value(*winder, R::speed), 7);
  EXPECT_EQ(t.plays_of(sound_id::swing), 1);
}

// --- the machine's fall at "vesh" 30 ---

struct Fall : Hall {
  Fall() : Hall(30) {
    scene().set_double_if_absent("cutscene", 0);
    scene().set_double_if_absent("cutscene_no", 2);
  }
  void at(double t) { scene().set_double("cutscene", t); }
  double clock() { return scene().get_number("cutscene"); }
  Sprite& body() { return part(shock_part::core); }
  Sprite& arm() { return part(shock_part::right_swing); }
};

// The clock skips its first 50 ticks; the body trembles before 150, then drops at 150 px/s with the
// arms up, and the crash sounds once for its window however long the clock stays in it.
TEST(MachineFall, TremblesDropsAndSoundsOnce) {
  Fall t;
  t.at(10);
  t.call(machine_fall_scene_events);
  EXPECT_EQ(t.clock(), 50);
  const double tremble = value(t.body(), P::target_angle);
  EXPECT_GE(tremble, -15);
  EXPECT_LE(tremble, 15);
  t.at(155);
  const double y = t.body().exact_y;
  for (int i = 0; i < 3; ++i) {
    t.f.frame_counter += 1;
    t.call(machine_fall_scene_events);
  }
  EXPECT_EQ(t.plays_of(sound_id::armour_shift), 1);
  EXPECT_EQ(t.plays_of(sound_id::apparition), 1);
  EXPECT_NEAR(t.body().exact_y, y + 3 * 150.0 / 60, 1e-9);
  EXPECT_EQ(value(t.body(), P::target_angle), 0);
  EXPECT_EQ(value(t.arm(), P::target_angle), -80);  // the mirrored arm swings the other way
}

// From [175, 185) the clock lands on 185 with a shake, and the arms take their angle at exactly 185
// in that same update.
TEST(MachineFall, TheLandingAndTheArmsAt185) {
  Fall t;
  t.at(178.5);
  t.call(machine_fall_scene_events);
  EXPECT_EQ(t.clock(), 185);
  EXPECT_EQ(t.value(t.first(type_id::Scroll), alt::Scroll::shake), 10);
  EXPECT_EQ(t.plays_of(sound_id::boom), 1);
  EXPECT_EQ(value(t.arm(), P::current_angle), 15);
  EXPECT_EQ(value(t.part(shock_part::left_swing), P::current_angle), -15);
}

// Thrown from 270 to 280, nothing moves between 1600 and 1900, and from 1900 the body rises back
// toward the rail at 192.
TEST(MachineFall, ThrownHeldAndRisingBack) {
  Fall t;
  t.at(272);
  const double x = t.body().exact_x, arm_x = t.arm().exact_x;
  t.call(machine_fall_scene_events);
  EXPECT_NEAR(t.body().exact_x, x + 4, 1e-9);
  EXPECT_NEAR(t.arm().exact_x, arm_x + 3, 1e-9);
  EXPECT_EQ(value(t.body(), P::body_x), t.body().exact_x);
  EXPECT_GE(value(t.body(), P::target_angle), 37);
  t.at(1700);
  t.body().set_y(300);
  t.call(machine_fall_scene_events);
  EXPECT_EQ(t.body().exact_y, 300);
  t.at(1900);
  t.call(machine_fall_scene_events);
  EXPECT_NEAR(t.body().exact_y, 300 + (192 - 300) * 4.0 / 60, 1e-9);
  EXPECT_EQ(value(t.body(), P::body_y), t.body().exact_y);
}

}  // namespace
