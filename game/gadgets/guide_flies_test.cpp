/*
 * Runs guide_fly_group on a fresh Stage for each case to see which flies outlive the testing pass,
 * then follows one survivor's glow through seven passes of its flicker.
 */
#include "game/gadgets/gadget_test_support.h"

namespace guide_flies_test {

using gadget_test::Stage;
namespace F = alt::Gadget::GuideFly;

// Which flies survive their first pass, by route, "guideflies" and challenge level.
TEST(GuideFlies, AFlyStaysOnlyOnItsRouteAndNeverAtTheSecondChallengeLevel) {
  struct Case {
    double route;
    double guideflies;  // < 0: absent
    double challenge;
    bool stays;
  };
  const Case cases[] = {
      {0, -1, 0, true}, {0, 5, 0, true}, {3, 3, 0, true}, {3, 2, 0, false},
      {3, -1, 0, false}, {0, -1, 2, false}, {3, 3, 1, true},
  };
  for (const Case& c : cases) {
    Stage s;
    // A negative number leaves the flag out altogether, which sends away a fly on route 3 but not
    // one on route 0.
    if (c.guideflies >= 0) {
      s.level.story().set_double_if_absent("guideflies", c.guideflies);
      s.level.story().set_double("guideflies", c.guideflies);
    }
    s.level.global(global_value::challenge_level) = c.challenge;
    Sprite* fly = s.gadget(gadget_kind::guide_fly, 400, 300);
    s.v(fly, F::route) = c.route;
    s.group(guide_fly_group, gadget_kind::guide_fly);
    EXPECT_EQ(!fly->is_destroyed(), c.stays) << c.route << " " << c.guideflies << " " << c.challenge;
    EXPECT_TRUE(s.made(type_id::Effects).empty()) << "no glow in the testing pass";
  }
}

TEST(GuideFlies, TheGlowFollowsOnePassLaterAndFlickersEverySixFrames) {
  Stage s;
  Sprite* fly = s.gadget(gadget_kind::guide_fly, 400, 300);
  s.group(guide_fly_group, gadget_kind::guide_fly);
  EXPECT_EQ(s.v(fly, F::home_x), 400);
  s.group(guide_fly_group, gadget_kind::guide_fly);
  ASSERT_EQ(s.made(type_id::Effects).size(), 1u);
  Sprite* glow = s.made(type_id::Effects)[0];
  EXPECT_EQ(s.level.value(*glow, alt::Effects::type), effect_kind::guide_fly_glow);
  s.level.commit();
  // The fly moves after its glow was made at 400, so the 420 checked below comes from flicker and
  // not from the spot where the glow began.
  fly->set_position(420, 310);
  std::vector<int> alphas;
  for (int i = 0; i < 7; ++i) {
    s.group(guide_fly_group, gadget_kind::guide_fly);
    alphas.push_back(glow->color.a);
  }
  // The clock reads 1, 2, 3, 4, 5, 6 and then 1 again: dim starts at 3, and at 6 the alpha is set
  // before the wrap.
  EXPECT_EQ(alphas, (std::vector<int>{102, 102, 51, 51, 51, 51, 102}));
  EXPECT_EQ(glow->exact_x, 420);
  EXPECT_EQ(s.made(type_id::Effects).size(), 0u) << "one glow";
}

}  // namespace
