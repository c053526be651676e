/*
 * Runs the light pillar's handler one dispatch at a time in a HazardLevel and checks what each
 * pass leaves behind. A test places a pillar with a chosen duration, dispatches, and reads the
 * returned sprites, the beam found through its pillar id, and the pillar's own values. The
 * protagonist's position decides whether hurt boxes are expected, so each test that checks them
 * places it with care.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/effects/hazard_test_level.h"
#include "game/objects/kinds.h"
#include "runtime/scene/backdrop.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"

namespace light_pillar_test {

namespace E = alt::Effects;
namespace B = alt::EffectBackdrop;
using hazard_test::HazardLevel;

// A duration of 0 makes the handler put in its default of 150 on the first pass.
Sprite* pillar(HazardLevel& h, double x, double y, double duration) {
  Sprite* p = h.effect(effect_kind::light_pillar, x, y);
  h.level.value(*p, E::variable4) = duration;
  return p;
}

// The smoke of the end climbs the beam; the rising puffs stay at the foot.
size_t smoke_puffs(const std::vector<Sprite*>& made, double foot) {
  size_t n = 0;
  // Rising puffs start 4 pixels above the foot, while the lowest smoke puff starts 40 to 56 above
  // it (48, give or take 8), so a line at 30 parts the two.
  for (Sprite* s : HazardLevel::of_type(made, type_id::Effects)) n += s->exact_y < foot - 30 ? 1 : 0;
  return n;
}

TiledBackdrop* beam_of(HazardLevel& h, double id) {
  for (FrameObject* o : h.level.all(type_id::EffectBackdrop)) {
    if (h.level.value(*o, B::pillar_id) == id) return static_cast<TiledBackdrop*>(o);
  }
  return nullptr;
}

TEST(LightPillar, DropsABeamFromTheTopOfTheViewThatOpensIn0_2Seconds) {
  HazardLevel h;
  // Far outside the 40 pixel reach, so no hurt box is mixed into the sprites counted below.
  h.mother().set_position(2000, 2000);
  FrameObject& anchor = h.level.first(type_id::ViewAnchor);
  const double top = anchor.exact_y;
  const double next_id = h.level.global(global_value::next_object_id);
  const size_t sounds_before = h.level.sounds().size();
  Sprite* p = pillar(h, 500, top + 500.7, 0);
  const std::vector<Sprite*> first = h.dispatch();
  EXPECT_EQ(h.level.value(*p, E::variable4), 150) << "the default duration";
  EXPECT_EQ(h.level.value(*p, E::variable), next_id + 1);
  TiledBackdrop* made_beam = beam_of(h, next_id + 1);
  ASSERT_NE(made_beam, nullptr);
  TiledBackdrop& beam = *made_beam;
  EXPECT_EQ(beam.get_height(), 500) << "from the view's top to the pillar, truncated";
  EXPECT_EQ(beam.get_width(), 0);
  EXPECT_EQ(h.level.value(h.level.first(type_id::Scroll), alt::Scroll::shake), 15);
  EXPECT_EQ(HazardLevel::of_type(first, type_id::Effects).size(), 4u) << "the flash, the glare and two puffs";
  ASSERT_EQ(h.level.sounds().size(), sounds_before + 2);
  EXPECT_EQ(h.level.sounds()[sounds_before].sound, sound_id::pillar_start);
  EXPECT_EQ(h.level.sounds()[sounds_before + 1].sound, sound_id::pillar_hum);

  // Fourteen more passes outlast the opening, so the factor sits at its cap of 2 and the width is
  // 2 * 64 = 128. The left edge then falls between 434 and 438, which is 436 give or take 2.
  for (int pass = 0; pass < 14; ++pass) h.dispatch();
  EXPECT_EQ(h.level.value(beam, B::width_factor), 2);
  EXPECT_EQ(beam.get_width(), 128);
  EXPECT_NEAR(beam.exact_x, 500 - 64, 2) << "centred on the pillar, jittering";
  // The height is set only when the beam is made; a beam that followed the view would now be 800
  // high.
  anchor.set_position(anchor.exact_x, top - 300);
  h.dispatch();
  EXPECT_EQ(beam.get_height(), 500) << "it does not follow the view";
}

// From tick 15 it hurts within 40 pixels of its x, over its foot; at its time pillar and beam
// go in smoke climbing the beam every 48 pixels.
TEST(LightPillar, HurtsFromTick15AndEndsInAColumnOfSmoke) {
  HazardLevel h;
  FrameObject& anchor = h.level.first(type_id::ViewAnchor);
  Sprite* p = pillar(h, 500, anchor.exact_y + 500, 30);
  Sprite& mother = h.mother();
  mother.set_position(540, p->exact_y);
  // The first placement only measures how far the bottom edge lies from the protagonist's y. The
  // second puts that edge exactly on the foot, and x 540 is exactly 40 away: both limits still
  // count as a hit.
  const double over_foot = p->exact_y - (mother.get_box_edge(BoxEdge::bottom) - mother.exact_y);
  mother.set_position(540, over_foot);
  std::vector<int> hurt_ticks;
  std::vector<Sprite*> last;
  for (int tick = 1; tick <= 30; ++tick) {
    last = h.dispatch();
    if (!HazardLevel::hurt_boxes(last).empty()) hurt_ticks.push_back(tick);
  }
  ASSERT_FALSE(hurt_ticks.empty());
  EXPECT_EQ(hurt_ticks.front(), 15);
  // The hit test runs before the ending in the same pass, so tick 30 both hurts and destroys.
  EXPECT_EQ(hurt_ticks.back(), 30);
  EXPECT_TRUE(p->is_destroyed());
  EXPECT_TRUE(beam_of(h, h.level.value(*p, E::variable))->is_destroyed());
  EXPECT_EQ(smoke_puffs(last, p->exact_y), 500u / 48);

  struct Where {
    double dx, dy;  // from where the protagonist stood
    bool hurts;
  };
  // 41 is one pixel past the reach, 300 above the foot still hurts because the beam has no upper
  // limit, and one pixel below the foot is missed.
  for (const Where& w : {Where{41, 0, false}, Where{-40, -300, true}, Where{0, 1, false}}) {
    HazardLevel g;
    Sprite* q = pillar(g, 500, g.level.first(type_id::ViewAnchor).exact_y + 500, 100);
    // An age other than 0 skips the start, and 20 is past the harmless 15 ticks, so one dispatch
    // decides the case.
    g.level.value(*q, E::variable2) = 20;
    Sprite& m = g.mother();
    m.set_position(500, q->exact_y);
    const double feet_to_bottom = m.get_box_edge(BoxEdge::bottom) - m.exact_y;
    m.set_position(500 + w.dx, q->exact_y - feet_to_bottom + w.dy);
    EXPECT_EQ(HazardLevel::hurt_boxes(g.dispatch()).size(), w.hurts ? 1u : 0u) << w.dx << " " << w.dy;
  }
}

// Ten ticks end before the beam turns harmful at 15, and 40 / 48 truncates to no smoke puffs.
TEST(LightPillar, AShortPillarNeverHurtsAndAShortBeamLeavesNoSmoke) {
  HazardLevel h;
  FrameObject& anchor = h.level.first(type_id::ViewAnchor);
  Sprite* p = pillar(h, 500, anchor.exact_y + 40, 10);
  h.mother().set_position(500, p->exact_y);
  std::vector<Sprite*> made;
  for (int tick = 0; tick < 10; ++tick) {
    made = h.dispatch();
    EXPECT_TRUE(HazardLevel::hurt_boxes(made).empty());
  }
  EXPECT_TRUE(p->is_destroyed());
  EXPECT_EQ(smoke_puffs(made, p->exact_y), 0u);
}

}  // namespace
