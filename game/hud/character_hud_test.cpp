// The HUD pieces that belong to the characters: partner pointer and markers, the gauges over the
// protagonist, the air meter and the detector marker.

#include <gtest/gtest.h>

#include <cmath>

#include "game/hud/hud.h"
#include "game/hud/hud_groups.h"
#include "game/hud/hud_test_support.h"
#include "runtime/platform/control_bindings.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace character_hud_test {

using hud_test::pieces;
using level_test::LevelFixture;

struct Characters {
  LevelFixture level{level_test::LevelStart::game};
  Characters() { hud_test::start(level); }
  FrameObject& anchor() { return level.first(type_id::ViewAnchor); }
  double centre_x() { return anchor().exact_x + level.global(global_value::view_width) * 0.5; }
  double centre_y() { return anchor().exact_y + level.global(global_value::view_height) * 0.5; }
};

// The pointer stands 72 pixels from the companion towards the view centre, or on the 280-pixel
// circle round the centre when the companion is farther; its arrow takes its place and direction.
// When the two characters stand within 64 pixels it fades out.
TEST(PartnerPointer, PointsTheWayToTheCompanion) {
  Characters t;
  Sprite* pointer = hud_test::place_piece(t.level, hud_piece_kind::partner_pointer);
  Sprite* arrow = hud_test::place_piece(t.level, hud_piece_kind::partner_arrow);
  Sprite* companion = t.level.place(type_id::N_Yeska, 0, 0);
  const struct {
    double dx;
    double x;
  } cases[] = {{200, 200 - 72}, {1000, 280}};
  for (const auto& c : cases) {
    companion->set_position(t.centre_x() + c.dx, t.centre_y() + 32);
    t.level.step();
    EXPECT_NEAR(pointer->exact_x, t.centre_x() + c.x, 1e-9) << c.dx;
    EXPECT_NEAR(pointer->exact_y, t.centre_y(), 1e-9) << c.dx;
    EXPECT_EQ(pointer->get_frame(), 1);
    EXPECT_EQ(arrow->exact_x, pointer->exact_x);
    EXPECT_EQ(arrow->get_angle(), 90);
  }
  t.level.run(10);
  EXPECT_EQ(pointer->color.a, 255);
  // The protagonist's sprite stands on the movement box: the companion comes to it.
  FrameObject& tavik = t.level.first(type_id::Tavik);
  companion->set_position(tavik.exact_x + 30, tavik.exact_y);
  t.level.run(6);
  EXPECT_EQ(t.level.value(*pointer, alt::HudPiece::PartnerPointer::opacity), 0);
  EXPECT_EQ(pointer->color.a, 0);
}

// The markers above the movement box show only while the controlled character crouches still
// (movement state 1); standing up, or moving off, hides them.
TEST(PartnerPointer, MarkersShowWhileCrouchingStill) {
  Characters t;
  Sprite* marker = hud_test::place_piece(t.level, hud_piece_kind::character_marker);
  Sprite* spinner = hud_test::place_piece(t.level, hud_piece_kind::character_marker_spin);
  FrameObject& mother = t.level.first(type_id::Mother);
  t.level.step();
  EXPECT_FALSE(marker->is_visible());
  t.level.run(31, control_bit::down);
  EXPECT_TRUE(marker->is_visible());
  EXPECT_TRUE(spinner->is_visible());
  EXPECT_EQ(marker->get_frame(), 1);
  EXPECT_EQ(spinner->get_frame(), 5);
  EXPECT_EQ(marker->exact_y, mother.exact_y - 100);
  t.level.step(control_bit::down | control_bit::right);
  EXPECT_FALSE(marker->is_visible());
  EXPECT_FALSE(spinner->is_visible());
  t.level.run(10, control_bit::down);
  EXPECT_TRUE(marker->is_visible());
  t.level.step();
  EXPECT_FALSE(marker->is_visible());
}

// The second gauge past a full charge shows what is left of its extended range R; with R = 0 it
// is empty rather than a division by zero.
TEST(OverheadGauges, SecondGaugeGuardsItsRange) {
  Characters t;
  FrameObject& arm = t.level.first(type_id::PlayerArm);
  Sprite& first = *pieces(t.level, hud_piece_kind::menu_sprite_6).at(0);
  Sprite& second = *pieces(t.level, hud_piece_kind::menu_sprite_55).at(0);
  const struct {
    double heat, overdrive, end, ability;
    double first_width, second_width;
  } cases[] = {
      {500, 500, 1400, 0, 22, 22},    // below a full charge
      {0, 1200, 1400, 0, 0, 22},      // R = 400, 200 of it used
      {0, 1000, 1400, 0, 0, 44},      // a full charge, none of the range used
      {0, 1300, 1200, 1, 0, 11},      // R = 200 per ability + 200, 300 of it used
      {0, 1200, 1000, 0, 0, 0},       // R = 0
      {0, 2000, 1400, 0, 0, 0},       // past the range: no negative width
  };
  for (const auto& c : cases) {
    t.level.value(arm, alt::PlayerArm::heat) = c.heat;
    t.level.value(arm, alt::PlayerArm::overdrive) = c.overdrive;
    t.level.value(arm, alt::PlayerArm::overdrive_end) = c.end;
    t.level.story().set_double_if_absent("active_ability16", c.ability);
    t.level.story().set_double("active_ability16", c.ability);
    // The gauges alone: a full pass would let the gun cool and the meter run the charge first.
    t.level.call([&] { run_overhead_gauge_steps(t.level.f); });
    EXPECT_EQ(first.get_width(), c.first_width) << c.overdrive;
    EXPECT_EQ(second.get_width(), c.second_width) << c.overdrive << " " << c.end;
    EXPECT_EQ(second.get_height(), 4);
  }
}

// Below full air the meter fades in (1500 % a second, opaque from 100 %) and its bar turns red at
// 400; at full air it fades out; in challenge mode it never shows.
TEST(AirMeter, FadesWithTheAir) {
  Characters t;
  FrameObject& tavik = t.level.first(type_id::Tavik);
  Sprite& frame = *pieces(t.level, hud_piece_kind::follow_marker).at(0);
  Sprite& bar = *pieces(t.level, hud_piece_kind::air_meter).at(0);
  // On land the breath is full every update; in gas it stays where it is put (and drains). The
  // gadgets clear the gas flag every pass, so standing in gas means a cloud setting it each pass.
  auto in_gas = [&](int passes) {
    for (int i = 0; i < passes; ++i) {
      t.level.value(tavik, alt::Tavik::gas) = 1;
      t.level.step();
    }
  };
  t.level.value(tavik, alt::Tavik::air) = 300;
  in_gas(1);
  EXPECT_EQ(t.level.value(frame, alt::HudPiece::opacity), 25);
  EXPECT_EQ(frame.color.a, 63);
  EXPECT_EQ(bar.color.r, 255);
  EXPECT_EQ(bar.color.g, 0);
  in_gas(20);
  EXPECT_EQ(frame.color.a, 255);
  EXPECT_EQ(bar.exact_x, frame.exact_x + 6);
  t.level.value(tavik, alt::Tavik::gas) = 0;  // out of the cloud
  t.level.run(30);
  EXPECT_EQ(frame.color.a, 0);
  t.level.global(global_value::challenge_flag) = 1;
  t.level.value(tavik, alt::Tavik::air) = 300;
  in_gas(5);
  EXPECT_EQ(frame.color.a, 0);
}

struct Detector : Characters {
  explicit Detector(int holders = 1) {
    Hashtable& story = level.story();
    story.set_double("stackslots", 2);
    story.set_double("stackactive", 2);
    story.set_double("stackslot1", 15);
    story.set_double("stackslot2", holders == 2 ? 15 : 3);
    Sprite* gadget = level.place(type_id::Gadget, 100, 100);
    level.value(*gadget, alt::Gadget::kind) = gadget_kind::secret_zone;
  }
  void enter_room() {
    level.scene().set_double_if_absent("checkpowerup", 0);
    level.step();
  }
};

// With exactly one active slot holding item 15 and a kind-6 gadget in the room, a marker appears
// half a second after entering; it pops (sound 127) and then every 35/60 s, the second pop 34
// updates after the first, and goes at the pop after 380/60 s, that is at 415/60 s.
TEST(DetectorMarker, PopsThenGoes) {
  Detector t;
  t.enter_room();
  t.level.step();
  std::vector<Sprite*> marker = pieces(t.level, hud_piece_kind::above_protagonist);
  ASSERT_EQ(marker.size(), 1u);
  Sprite& m = *marker[0];
  // A pop takes 35 from the marker's pulse clock.
  int first_pop = -1, second_pop = -1;
  for (int pass = 0; pass < 100 && second_pop < 0; ++pass) {
    const double clock = t.level.value(m, alt::HudPiece::DetectorMarker::pulse_clock);
    t.level.step();
    if (t.level.value(m, alt::HudPiece::DetectorMarker::pulse_clock) < clock) (first_pop < 0 ? first_pop : second_pop) = pass;
  }
  EXPECT_EQ(t.level.value(m, alt::HudPiece::DetectorMarker::age), 65);
  EXPECT_EQ(second_pop - first_pop, 34);
  EXPECT_TRUE(m.is_visible());
  EXPECT_TRUE(m.animation_is("LastInterface"));
  EXPECT_EQ(hud_test::sounds_played(t.level, 127), 1);
  while (t.level.value(m, alt::HudPiece::DetectorMarker::age) < 414) t.level.step();
  EXPECT_FALSE(m.is_destroyed());
  t.level.step();
  EXPECT_TRUE(m.is_destroyed());
}

TEST(DetectorMarker, NeedsExactlyOneSlotOutsideTheTwoRooms) {
  {
    Detector t(2);
    t.enter_room();
    t.level.step();
    EXPECT_TRUE(pieces(t.level, hud_piece_kind::above_protagonist).empty());
  }
  {
    Detector t;
    t.level.text(t.level.first(type_id::LocationObject), alt::LocationObject::area) = "house";
    t.level.text(t.level.first(type_id::LocationObject), alt::LocationObject::room) = "2+3";
    t.enter_room();
    t.level.step();
    EXPECT_TRUE(pieces(t.level, hud_piece_kind::above_protagonist).empty());
  }
}

}  // namespace
