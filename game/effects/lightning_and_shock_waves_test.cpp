/*
 * Checks the lightning strike, shock wave, gadget hazard and puff emitter by dispatching a
 * HazardLevel and looking at what each pass creates or destroys. The tests set a hazard's stored
 * values or position first, so that a chosen limit falls on a known pass or pixel. Sprites
 * returned by a dispatch belong to that pass alone, while the level's sound list builds up over
 * the passes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/effects/hazard_test_level.h"
#include "game/objects/kinds.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace lightning_and_shock_waves_test {

namespace E = alt::Effects;
using hazard_test::HazardLevel;

std::vector<int> sounds_of(HazardLevel& h) {
  std::vector<int> ids;
  for (const auto& s : h.level.sounds()) ids.push_back(s.sound);
  return ids;
}

TEST(LightningStrike, WarnsThenStrikesOnceAtItsTime) {
  struct Case {
    double start_age, challenge;
    int strike_pass;  // 0: never within 90 passes
    bool warning_sound;
  };
  // A start at 69 reaches 70 on the first pass and skips the age that triggers the warning sound.
  // 160 counts as already struck, and -10 needs ten passes more. With a challenge level the strike
  // comes at age 30 instead of 70.
  const Case cases[] = {{0, 0, 70, true}, {0, 1, 30, true}, {69, 0, 1, false}, {160, 0, 0, false}, {-10, 0, 80, true}};
  for (const Case& c : cases) {
    HazardLevel h;
    h.level.global(global_value::challenge_level) = c.challenge;
    Sprite* marker = h.effect(effect_kind::lightning_strike, 400, 500);
    h.level.value(*marker, E::variable) = c.start_age;
    int struck_at = 0;
    int warnings = 0;
    std::vector<Sprite*> strike;
    // Stopping at the strike keeps that pass's sprites apart: they go to strike, and any column
    // piece made in the same pass is left out of warnings.
    for (int pass = 1; pass <= 90 && struck_at == 0; ++pass) {
      const std::vector<Sprite*> made = h.dispatch();
      if (marker->is_destroyed()) {
        struck_at = pass;
        strike = made;
      } else {
        EXPECT_FALSE(marker->is_visible());
        warnings += static_cast<int>(made.size());
      }
    }
    EXPECT_EQ(struck_at, c.strike_pass) << c.start_age << " " << c.challenge;
    const std::vector<int> sounds = sounds_of(h);
    EXPECT_EQ(!sounds.empty() && sounds.front() == 56, c.warning_sound) << c.start_age;
    if (c.start_age == 0 && c.challenge == 0) {
      // Flickers fall on pass 1 and then on 5, 10 and so on up to 65, which makes 14. The one on
      // pass 70 belongs to the strike.
      EXPECT_EQ(warnings, 2 * 14) << "a column piece and a smoke puff every 5 ticks";
    }
    if (struck_at == 0) continue;
    EXPECT_EQ(sounds.back(), 27);
    FrameObject& scroll = h.level.first(type_id::Scroll);
    EXPECT_EQ(h.level.value(scroll, alt::Scroll::shakevel), 30);
    EXPECT_EQ(h.level.value(scroll, alt::Scroll::shake), 20);
    EXPECT_EQ(HazardLevel::of_type(strike, type_id::Randoms).size(), 2u) << "the sparks and the hit box";
  }
}

TEST(ShockWave, HurtsEveryPassAndEndsOnWallsAndFarFromTheView) {
  HazardLevel h;
  FrameObject& anchor = h.level.first(type_id::ViewAnchor);
  const double centre_x = anchor.x + h.level.global(global_value::view_width) / 2;
  const double centre_y = anchor.y + 60;  // above the room's own floor
  Sprite* wall = h.level.place(type_id::SolidWall, centre_x + 300, centre_y - 200, 2);
  wall->set_width(200);
  wall->set_height(400);
  h.level.commit();

  // Starts on the other side of the view's middle from the wall and well within one view width of
  // it, so neither ending applies.
  Sprite* open = h.effect(effect_kind::shock_wave, centre_x - 300, centre_y);
  const double height = open->get_height();
  std::vector<Sprite*> made = h.dispatch();
  EXPECT_FALSE(open->is_destroyed());
  EXPECT_EQ(open->get_height(), height) << "the wall test's halving is undone";
  EXPECT_EQ(HazardLevel::of_type(made, type_id::Randoms).size(), 1u);

  Sprite* walled = h.effect(effect_kind::shock_wave, centre_x + 400, centre_y);
  // Exactly one view width from the middle, where the inclusive limit already ends the wave.
  Sprite* far = h.effect(effect_kind::shock_wave, centre_x + h.level.global(global_value::view_width), centre_y);
  made = h.dispatch();
  EXPECT_TRUE(walled->is_destroyed());
  EXPECT_TRUE(far->is_destroyed());
  EXPECT_FALSE(open->is_destroyed());
  // Three waves ran in this pass, and the two destroyed ones still dropped theirs. Only the wall
  // leaves smoke, so the far wave adds none.
  EXPECT_EQ(HazardLevel::of_type(made, type_id::Randoms).size(), 3u) << "each wave drops its hit box as it goes";
  EXPECT_EQ(HazardLevel::of_type(made, type_id::Effects).size(), 1u) << "smoke where the wave met the wall";
}

TEST(GadgetHazard, FollowsItsGadgetAndHurtsAProtagonistClose) {
  struct Case {
    bool with_gadget;
    double dx, dy;
    bool hurts;
  };
  // 47 lies just inside the sideways reach of 48 and 60 outside it. Without a gadget the hazard
  // hurts from its own place, and 200 pixels down is out of vertical reach.
  const Case cases[] = {{true, 0, 0, true}, {true, 47, 0, true}, {true, 60, 0, false}, {false, 0, 0, true},
                        {true, 0, 200, false}};
  for (const Case& c : cases) {
    HazardLevel h;
    Sprite* hazard = h.effect(effect_kind::gadget_hazard, 300, 300);
    h.level.value(*hazard, E::variable) = 9;
    double at_x = 300, at_y = 300;
    if (c.with_gadget) {
      FrameObject* gadget = h.level.place(type_id::Gadget, 600, 400, 3);
      h.level.value(*gadget, alt::Gadget::id) = 9;
      at_x = 600;
      at_y = 400;
    }
    // Keeps the protagonist away while the first dispatch carries the hazard to its gadget; the
    // box measured below must be the one after that move.
    h.mother().set_position(-500, -500);
    h.dispatch();
    EXPECT_EQ(hazard->exact_x, at_x);
    EXPECT_EQ(hazard->exact_y, at_y);
    // The protagonist's box, bottom at its y, centred on the hazard's box and 10 pixels above it.
    const float cx = static_cast<float>(hazard->get_box_edge(BoxEdge::left) + hazard->get_box_edge(BoxEdge::right)) / 2.0f;
    const float cy = static_cast<float>(hazard->get_box_edge(BoxEdge::top) + hazard->get_box_edge(BoxEdge::bottom)) / 2.0f;
    FrameObject& mother = h.mother();
    mother.set_position(cx + c.dx, cy);
    // How far the middle of the protagonist's box lies above its y. Adding it puts the middle on
    // cy, and the 10 follows the hazard's raised point, so a dy of 0 is a vertical distance of 0.
    const double half_up = cy - (mother.get_box_edge(BoxEdge::top) + mother.get_box_edge(BoxEdge::bottom)) / 2.0;
    mother.set_position(cx + c.dx, cy + half_up - 10 + c.dy);
    const std::vector<Sprite*> made = h.dispatch();
    // Compares the damage values, so it checks the number of hurt boxes and their strength
    // together.
    EXPECT_EQ(HazardLevel::hurt_boxes(made), c.hurts ? std::vector<double>{20} : std::vector<double>{})
        << c.with_gadget << " " << c.dx << " " << c.dy;
  }
}

TEST(PuffEmitter, PuffsEveryFourteenTicks) {
  HazardLevel h;
  h.effect(effect_kind::puff_emitter, 300, 300);
  std::vector<int> puffs;
  for (int pass = 1; pass <= 30; ++pass) {
    if (!h.dispatch().empty()) puffs.push_back(pass);
  }
  // The first gap is 13 passes because the clock stands at 1, not 0, when the first puff takes its
  // 14 ticks off.
  EXPECT_EQ(puffs, (std::vector<int>{1, 14, 28}));
}

}  // namespace
