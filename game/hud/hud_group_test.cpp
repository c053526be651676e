#include <gtest/gtest.h>

#include "game/hud/hud.h"
#include "game/hud/hud_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"

namespace hud_group_test {

using hud_test::pieces;
using level_test::LevelFixture;

constexpr double kPersistentKinds[] = {
    hud_piece_kind::menu_sprite_5,   hud_piece_kind::menu_sprite_6,  hud_piece_kind::prompt_arrow,
    hud_piece_kind::follow_marker,   hud_piece_kind::air_meter,      hud_piece_kind::menu_sprite_54,
    hud_piece_kind::menu_sprite_55,  hud_piece_kind::health_bar_back, hud_piece_kind::health_trail,
    hud_piece_kind::health_bar,      hud_piece_kind::health_tip,     hud_piece_kind::hud_body,
    hud_piece_kind::stack_frame,     hud_piece_kind::stack_cursor,   hud_piece_kind::stack_charge_bar,
    hud_piece_kind::bullet_icon,     hud_piece_kind::stack_slot_1,   hud_piece_kind::stack_slot_2,
    hud_piece_kind::stack_slot_3,
};

void expect_one_set(LevelFixture& level, const char* when) {
  for (double kind : kPersistentKinds) EXPECT_EQ(pieces(level, kind).size(), 1u) << when << ": kind " << kind;
  EXPECT_EQ(pieces(level, hud_piece_kind::key_icon).size(), 3u) << when;
  EXPECT_EQ(pieces(level, hud_piece_kind::letterbox_bar).size(), 2u) << when;
}

// The HUD's persistent pieces are made while the Level has not started; a start that lasts several
// updates (a room change behind the transition page) still makes one set, and a room load that
// clears the pieces gets a new set.
TEST(HudGroup, LevelStartMakesOneSetOfPieces) {
  LevelFixture level{level_test::LevelStart::game};
  level.step();
  level.global(global_value::level_started) = 0;
  level.step();
  level.global(global_value::level_started) = 0;
  level.step();
  expect_one_set(level, "three starting updates");

  for (FrameObject* o : level.all(type_id::HudPiece)) o->destroy();
  level.global(global_value::level_started) = 0;
  level.step();
  level.step();
  expect_one_set(level, "after a room load");

  Sprite& air = *pieces(level, hud_piece_kind::air_meter)[0];
  EXPECT_EQ(air.get_width(), 44);
  EXPECT_EQ(air.color.r, 0);
  EXPECT_EQ(air.color.g, 243);
  EXPECT_EQ(pieces(level, hud_piece_kind::menu_sprite_5)[0]->color.a, 0);
  EXPECT_EQ(pieces(level, hud_piece_kind::prompt_arrow)[0]->layer->index, level_layer::collisions);
}

// A party of 2,5 shows faces 2 and 5 and the protagonist's face 1 from the right, 46 pixels apart,
// with one frame piece; a change of party rebuilds the row on the next update; a party of 0 or an
// empty one shows none.
TEST(HudGroup, PartyFacesFollowTheParty) {
  LevelFixture level{level_test::LevelStart::game};
  hud_test::start(level);
  level.story().set_string("party", "2,5");
  level.step();  // built
  level.step();  // placed
  std::vector<Sprite*> faces = pieces(level, hud_piece_kind::party_face);
  ASSERT_EQ(faces.size(), 3u);
  level.run(60);  // eased into place
  const double ax = level.first(type_id::ViewAnchor).exact_x;
  const double vw = level.global(global_value::view_width);
  constexpr int kFrames[] = {2, 5, 1};
  for (int i = 0; i < 3; ++i) {
    Sprite& face = *faces[static_cast<size_t>(i)];
    EXPECT_EQ(face.get_frame(), kFrames[i]);
    EXPECT_EQ(level.value(face, alt::HudPiece::PartyFace::position), i + 1);
    // Each face overlaps the next by 6 pixels from 32 pixels inside the right edge.
    EXPECT_NEAR(face.exact_x, ax + vw - (i + 1) * (face.get_width() - 6) - 32, 0.5);
    EXPECT_NEAR(level.value(face, alt::HudPiece::PartyFace::offset_y), -6, 0.5);
  }
  EXPECT_EQ(pieces(level, hud_piece_kind::party_frame).size(), 1u);

  level.story().set_string("party", "2,5,4");
  level.step();
  EXPECT_TRUE(pieces(level, hud_piece_kind::party_face).empty());
  EXPECT_EQ(level.story().get_string("party_check"), "2,5,4");
  level.step();
  EXPECT_EQ(pieces(level, hud_piece_kind::party_face).size(), 4u);

  for (const char* none : {"0", "0,3", ""}) {
    level.story().set_string("party", none);
    level.run(3);
    EXPECT_TRUE(pieces(level, hud_piece_kind::party_face).empty()) << '"' << none << '"';
    EXPECT_TRUE(pieces(level, hud_piece_kind::party_frame).empty()) << '"' << none << '"';
  }
}

// Each piece takes its alpha in the order and precision of its own step: the health tip and the
// partner arrow as 255 x opacity / 100 in single precision (170 and 221 where opacity / 100 x 255
// gives 169 and 220), the air bar as 255 x opacity / 100 in double precision (94 where single
// precision gives 95).
TEST(HudGroup, AlphaTakesEachPiecesOrderOfOperations) {
  struct Case {
    const char* name;
    double opacity;  // set before the update, which moves it by one update's fade
    int alpha;
    Sprite& (*prepare)(LevelFixture&, double);
  };
  auto tip = [](LevelFixture& level, double opacity) -> Sprite& {
    Sprite& t = *pieces(level, hud_piece_kind::health_tip).at(0);
    level.value(t, alt::HudPiece::HealthTip::pulse) = opacity;  // 200 a second off
    return t;
  };
  auto arrow = [](LevelFixture& level, double opacity) -> Sprite& {
    Sprite* pointer = hud_test::place_piece(level, hud_piece_kind::partner_pointer);
    Sprite* a = hud_test::place_piece(level, hud_piece_kind::partner_arrow);
    FrameObject& tavik = level.first(type_id::Tavik);
    level.place(type_id::N_Yeska, tavik.exact_x + 1000, tavik.exact_y);  // far: the pointer fades in
    level.value(*pointer, alt::HudPiece::PartnerPointer::opacity) = opacity;  // 1000 a second on
    return *a;
  };
  auto air_bar = [](LevelFixture& level, double opacity) -> Sprite& {
    Sprite& frame = *pieces(level, hud_piece_kind::follow_marker).at(0);
    level.value(frame, alt::HudPiece::opacity) = opacity;  // full air: 750 a second off
    return *pieces(level, hud_piece_kind::air_meter).at(0);
  };
  const Case cases[] = {
      {"tip at 66.67", 70, 170, tip},       {"tip at 86.67", 90, 221, tip},
      {"arrow at 66.67", 50, 170, arrow},   {"arrow at 86.67", 70, 221, arrow},
      {"air bar at 37.2549", 49.7549, 94, air_bar},
  };
  for (const Case& c : cases) {
    LevelFixture level{level_test::LevelStart::game};
    hud_test::start(level);
    Sprite& piece = c.prepare(level, c.opacity);
    level.step();
    EXPECT_EQ(piece.color.a, c.alpha) << c.name;
  }
}

// The first party face of a party of three, placed.
Sprite& first_party_face(LevelFixture& level) {
  level.story().set_string("party", "2,5");
  level.step();
  level.step();
  return *pieces(level, hud_piece_kind::party_face).at(0);
}

// A skip prompt during a cutscene, shown or hidden.
Sprite& skip_prompt(LevelFixture& level, double shown) {
  level.value(level.first(type_id::Mother), alt::Mother::cutscene) = 1;
  Sprite* prompt = hud_test::place_piece(level, hud_piece_kind::skip_prompt);
  level.value(*prompt, alt::HudPiece::SkipPrompt::shown) = shown;
  return *prompt;
}

// Every easing step takes v + (t - v) x frame delta x rate, in that order: the party faces across
// and down, and the skip prompt in and out (its slide-out eases toward 0). Each starts where
// multiplying the frame delta by the rate first would differ in the last bit.
TEST(HudGroup, EasingKeepsItsOrderOfOperations) {
  namespace face = alt::HudPiece::PartyFace;
  namespace skip = alt::HudPiece::SkipPrompt;
  struct Eased {
    double* value;
    double target;
  };
  struct Case {
    const char* name;
    Eased (*prepare)(LevelFixture&);  // the value that eases, and its target
  };
  const Case cases[] = {
      {"face across",
       [](LevelFixture& level) {
         Sprite& f = first_party_face(level);
         const double target = level.global(global_value::view_width) -
                               level.value(f, face::position) * (f.get_width() - 6) - 32;
         return Eased{&level.value(f, face::offset_x), target};
       }},
      {"face down",
       [](LevelFixture& level) { return Eased{&level.value(first_party_face(level), face::offset_y), -6}; }},
      {"prompt in",
       [](LevelFixture& level) { return Eased{&level.value(skip_prompt(level, 1), skip::slide_distance), 150}; }},
      {"prompt out",
       [](LevelFixture& level) { return Eased{&level.value(skip_prompt(level, 0), skip::slide_distance), 0}; }},
  };
  for (const Case& c : cases) {
    LevelFixture level{level_test::LevelStart::game};
    hud_test::start(level);
    const Eased eased = c.prepare(level);
    // A start from which the two orders end apart.
    const double dt = game_manager().frame_time;
    auto part_order = [&](double v) { return v + (eased.target - v) * dt * 10; };
    double start = 0.5;
    while (start < 300 && part_order(start) == start + (eased.target - start) * (dt * 10)) start += 0.5;
    ASSERT_LT(start, 300) << c.name;
    *eased.value = start;
    level.step();
    EXPECT_EQ(*eased.value, part_order(start)) << c.name << " from " << start;
  }
}

}  // namespace
