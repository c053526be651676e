#include <cmath>

#include "game/gadgets/gadget_test_support.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"

namespace help_bubbles_test {

using gadget_test::Stage;
namespace H = alt::Gadget::HelpBubble;

// A room with the view at (0, 0), 1280 x 720, the protagonist standing at (600, 500), and the
// help gadgets run through the root, pass by pass.
struct HelpStage : Stage {
  HelpStage() {
    clear_ground();
    level.first(type_id::ViewAnchor).set_position(0, 0);
    level.global(global_value::view_width) = 1280;
    level.global(global_value::view_height) = 720;
    level.global(global_value::level_started) = 1;
    stand_at(600, 500);
  }
  void stand_at(double x, double y) {
    mother().set_position(x, y);
    mother().exact_x = x;
    mother().exact_y = y;
  }
  int top() { return mother().get_box_edge(BoxEdge::top); }
  int bottom() { return mother().get_box_edge(BoxEdge::bottom); }
  // A zone of w x h whose top-left corner is at (x, y).
  Sprite* zone(double x, double y, double w = 200, double h = 400, const char* params = "0,0,0,0") {
    Sprite* g = gadget(gadget_kind::help_bubble, x, y);
    v(g, H::zone_width) = w;
    v(g, H::zone_height) = h;
    v(g, H::picture_frame) = 1;
    level.text(*g, H::params) = params;
    return g;
  }
  // A zone around where the protagonist stands.
  Sprite* zone_here(const char* params = "0,0,0,0") { return zone(mother().exact_x - 100, top() - 1, 200, 400, params); }
  void pass() {
    root();
    level.commit();
  }
  void passes(int n) {
    for (int i = 0; i < n; ++i) pass();
  }
  std::vector<FrameObject*> icons(double group) {
    std::vector<FrameObject*> out;
    for (FrameObject* o : level.all(type_id::PromptIcon))
      if (v(o, alt::PromptIcon::kind) == group) out.push_back(o);
    return out;
  }
  Sprite& bubble() { return static_cast<Sprite&>(*icons(prompt_icon_group::help_bubble).at(0)); }
  Sprite& shadow() { return static_cast<Sprite&>(*icons(prompt_icon_group::help_bubble_shadow).at(0)); }
  std::vector<Sprite*> prompts() {
    std::vector<Sprite*> out;
    for (FrameObject* o : level.all(type_id::ButtonPrompt))
      if (v(o, alt::ButtonPrompt::role) == 1) out.push_back(static_cast<Sprite*>(o));
    return out;
  }
  // Opens a bubble where the protagonist stands, until it has settled fully open.
  Sprite* open_here(const char* params = "0,0,0,0,3+10+1,4+40+2,5+70+3") {
    Sprite* g = zone_here(params);
    passes(14);
    EXPECT_EQ(v(g, H::progress), 1);
    return g;
  }
};

// The zone reaches w pixels left of its gadget and h pixels up from it; the protagonist's x must be
// past the gadget's and its box's top below the gadget's y.
TEST(HelpBubbles, TheZoneIsHalfOpen) {
  struct Case {
    double dx;    // gadget x - protagonist x
    double dtop;  // gadget y - protagonist's top edge
    double dbot;  // gadget y + h - protagonist's bottom edge (h = 400)
    bool inside;
  };
  const Case cases[] = {
      {-1, -1, 100, true},   {0, -1, 100, false},  // x on the gadget's: outside
      {-200, -1, 100, true}, {-201, -1, 100, false},  // x at gadget x + w: inside
      {-1, 0, 100, false},                             // the top must be strictly below
      {-1, -1, 0, true},     {-1, -1, -1, false},
  };
  for (const Case& c : cases) {
    HelpStage s;
    const double gy = s.top() + c.dtop;
    const double h = s.bottom() - gy + c.dbot;
    Sprite* g = s.zone(s.mother().exact_x + c.dx, gy, 200, h);
    s.pass();
    EXPECT_EQ(s.v(g, H::in_zone), c.inside ? 1 : 0) << c.dx << " " << c.dtop << " " << c.dbot;
    EXPECT_EQ(s.v(g, H::state), c.inside ? 1 : 0);
  }
}

TEST(HelpBubbles, ReadingASignOrACutsceneKeepsItClosedAndClosesAnOpenOne) {
  for (bool by_sign : {true, false}) {
    HelpStage s;
    Sprite* g = s.open_here();
    if (by_sign) s.v(&s.mother(), alt::Mother::move1) = special_state::read_sign;
    else s.v(&s.mother(), alt::Mother::cutscene) = 1;
    s.pass();
    EXPECT_EQ(s.v(g, H::state), 2);
    s.passes(20);
    EXPECT_EQ(s.v(g, H::state), 0) << "stays closed";
  }
}

// Up to three prompts from tokens 5 to 7; the first button that is not positive ends the list. The
// family follows the device in use.
TEST(HelpBubbles, ThePiecesAreMadeOnceWithThePromptsTheTokensName) {
  struct Case {
    const char* params;
    double pad_in_use, device;
    size_t prompts;
    const char* family;
  };
  const Case cases[] = {
      {"0,0,0,0", 0, 0, 0, ""},
      {"0,0,0,0,0+10+1,4+40+2", 0, 0, 0, ""},
      {"0,0,0,0,1+10+1,0+40+2,5+70+3", 0, 0, 1, "kb"},
      {"0,0,0,0,3+10+1,4+40+2,5+70+3", 1, 0, 3, "xb"},
      {"0,0,0,0,3+10+1,4+40+2", 1, 1, 2, "ps"},
      {"0,0,0,0,3+10+1", 1, 2, 1, "kb"},
  };
  for (const Case& c : cases) {
    HelpStage s;
    s.level.global(global_value::pad_is_xbox) = c.pad_in_use;
    s.level.global(global_value::input_device_kind) = c.device;
    Sprite* g = s.zone(2000, 2000, 10, 10, c.params);  // far from the protagonist
    s.passes(2);
    EXPECT_EQ(s.v(g, H::pieces_made), 1);
    ASSERT_EQ(s.icons(prompt_icon_group::help_bubble).size(), 1u) << c.params;
    ASSERT_EQ(s.icons(prompt_icon_group::help_bubble_shadow).size(), 1u);
    EXPECT_EQ(s.bubble().color.a, 0);
    EXPECT_EQ(s.shadow().color.r, 0);
    EXPECT_TRUE(s.bubble().animation_is("Help 0"));
    const std::vector<Sprite*> prompts = s.prompts();
    ASSERT_EQ(prompts.size(), c.prompts) << c.params;
    for (Sprite* p : prompts) {
      EXPECT_TRUE(p->animation_is(c.family)) << c.params;
      EXPECT_FALSE(p->is_visible());
    }
    if (c.prompts == 3) {
      EXPECT_EQ(s.v(prompts[1], alt::ButtonPrompt::offset_x), 40);
      EXPECT_EQ(s.v(prompts[2], alt::ButtonPrompt::press_pattern), 3);
      EXPECT_EQ(s.v(prompts[2], alt::ButtonPrompt::index), s.v(g, alt::Gadget::id));
    }
  }
}

// The balls are made while the room has not started: three in each such pass, numbered 3, 2 and 1
// with frames 1, 2 and 3, hidden.
TEST(HelpBubbles, TheTrailsBallsAreMadeThreeInEachOfARoomsFirstPasses) {
  HelpStage s;
  s.level.global(global_value::level_started) = 0;
  s.zone(2000, 2000);
  s.passes(3);
  const std::vector<FrameObject*> balls = s.icons(prompt_icon_group::help_ball);
  ASSERT_EQ(balls.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(s.v(balls[i], alt::PromptIcon::slot), 3 - i % 3);
    EXPECT_EQ(static_cast<Sprite*>(balls[i])->get_frame(), i % 3 + 1);
    EXPECT_FALSE(balls[i]->is_visible());
  }
  s.level.global(global_value::level_started) = 1;
  s.passes(1);
  EXPECT_EQ(s.icons(prompt_icon_group::help_ball).size(), 9u) << "none once the room has started";
}

// Open in 0.2 s to 2 x 2.25 of the picture, then sink to twice its height; the prompts show only
// when fully open; leaving closes it in a sixth of a second.
TEST(HelpBubbles, ABubbleOpensSettlesAndClosesWithItsPromptsAndTrail) {
  HelpStage s;
  s.level.global(global_value::level_started) = 0;
  Sprite* g = s.zone_here("0,0,0,0,3+10+1");
  s.pass();  // the pieces
  s.level.global(global_value::level_started) = 1;
  s.passes(6);
  Sprite& bubble = s.bubble();
  const int w = bubble.image_width(), h = bubble.image_height();
  EXPECT_EQ(s.v(g, H::state), 1);
  EXPECT_NEAR(s.v(g, H::progress), 6 * 5 / 60.0, 1e-9);
  EXPECT_NEAR(bubble.get_width(), w * 2 * 0.5, 0.01);
  EXPECT_NEAR(bubble.get_height(), h * 2.25 * 0.5, 0.01);
  EXPECT_NEAR(bubble.color.a, 127, 3);
  EXPECT_NEAR(s.shadow().color.a, 63, 2);
  EXPECT_FALSE(s.prompts()[0]->is_visible());

  s.passes(30);
  EXPECT_EQ(s.v(g, H::progress), 1);
  EXPECT_EQ(bubble.get_height(), h * 2) << "settled";
  EXPECT_EQ(bubble.color.a, 255);
  EXPECT_EQ(s.shadow().color.a, 127);
  EXPECT_EQ(s.shadow().exact_x, bubble.exact_x + 6);
  EXPECT_EQ(s.shadow().exact_y, bubble.exact_y + 6);
  // Above the head, on its bob circle.
  EXPECT_NEAR(bubble.exact_x, 600, 4.01);
  EXPECT_NEAR(bubble.exact_y, 500 - 342, 4.01);
  EXPECT_EQ(s.v(g, H::left), bubble.get_box_edge(BoxEdge::left));
  EXPECT_EQ(s.v(g, H::bottom), bubble.get_box_edge(BoxEdge::bottom));
  Sprite* prompt = s.prompts()[0];
  EXPECT_TRUE(prompt->is_visible());
  EXPECT_NEAR(prompt->exact_x, s.v(g, H::left) + 10, 0.5);

  // The trail: three quarters, half and a quarter of the way from the bubble to the head.
  const double ax = std::floor(bubble.exact_x + 0.5), ay = std::floor(bubble.get_box_edge(BoxEdge::bottom) - 12 + 0.5);
  const double hx = s.mother().exact_x, hy = s.top();
  for (FrameObject* ball : s.icons(prompt_icon_group::help_ball)) {
    EXPECT_TRUE(ball->is_visible());
    const double k = s.v(ball, alt::PromptIcon::slot) * 0.25;
    EXPECT_NEAR(ball->exact_x, ax + (hx - ax) * k, 1.0);
    EXPECT_NEAR(ball->exact_y, ay + (hy - ay) * k, 1.0);
  }

  s.stand_at(3000, 3000);
  s.pass();
  EXPECT_EQ(s.v(g, H::state), 2);
  EXPECT_FALSE(prompt->is_visible());
  s.passes(10);
  for (FrameObject* ball : s.icons(prompt_icon_group::help_ball)) EXPECT_FALSE(ball->is_visible());
  EXPECT_EQ(s.v(g, H::state), 0);
  EXPECT_EQ(s.v(g, H::progress), 0);
  EXPECT_EQ(bubble.color.a, 0);
  // It opens again on the next entry.
  s.stand_at(600, 500);
  s.pass();
  EXPECT_EQ(s.v(g, H::state), 1);
}

TEST(HelpBubbles, ABubbleStaysInsideTheView) {
  struct Case {
    double x, y;  // where the protagonist stands
    bool left, top;  // which bounds hold it
  };
  for (const Case& c : {Case{10, 200, true, true}, Case{1270, 1000, false, false}}) {
    HelpStage s;
    s.stand_at(c.x, c.y);
    s.open_here();
    Sprite& b = s.bubble();
    const double w = b.image_width(), h = b.image_height();
    EXPECT_EQ(b.exact_x, c.left ? w + 64 : 1280 - w - 64) << c.x;
    EXPECT_EQ(b.exact_y, c.top ? h + 16 : 360) << c.y;
  }
}

// The prompt clock's whole part is the phase; a pressed prompt is grey and 4 pixels lower.
TEST(HelpBubbles, PromptsMimeATapAHoldAndADoubleTap) {
  HelpStage s;
  Sprite* g = s.open_here();
  const std::vector<Sprite*> prompts = s.prompts();  // tap, hold, double tap
  ASSERT_EQ(prompts.size(), 3u);
  const bool expected[4][3] = {{true, true, true}, {false, true, false}, {false, true, true}, {false, false, false}};
  for (int phase = 0; phase < 4; ++phase) {
    s.v(g, H::prompt_clock) = phase + 0.5;
    s.pass();
    const double rest = s.v(g, H::bottom) - 66;
    for (int i = 0; i < 3; ++i) {
      const bool down = expected[phase][i];
      EXPECT_EQ(prompts[i]->color.r, down ? 192 : 255) << phase << " " << i;
      EXPECT_EQ(prompts[i]->exact_y, down ? rest + 4 : rest) << phase << " " << i;
    }
  }
}

// An open bubble's prompts follow the device; a pad layout of the player's own shows the keyboard's.
TEST(HelpBubbles, OpenPromptsFollowTheDeviceInUse) {
  HelpStage s;
  s.open_here();
  Sprite* p = s.prompts().at(0);
  EXPECT_TRUE(p->animation_is("kb"));
  s.level.global(global_value::pad_is_xbox) = 1;
  s.level.global(global_value::input_device_kind) = pad_family::playstation;
  s.pass();
  EXPECT_TRUE(p->animation_is("ps"));
  s.level.global(global_value::input_device_kind) = pad_family::generic;
  s.pass();
  EXPECT_TRUE(p->animation_is("xb"));
  s.level.settings().set_double_if_absent("controller_pad_set", 1);
  s.pass();
  EXPECT_TRUE(p->animation_is("kb"));
}

TEST(HelpBubbles, APauseHidesTheTrail) {
  HelpStage s;
  s.level.global(global_value::level_started) = 0;
  s.pass();  // no help gadget yet: no balls
  EXPECT_TRUE(s.icons(prompt_icon_group::help_ball).empty());
  s.open_here();
  EXPECT_TRUE(s.icons(prompt_icon_group::help_ball).at(0)->is_visible());
  s.level.global(global_value::pause_menu_code) = pause_page::tweaks;
  s.pass();
  for (FrameObject* ball : s.icons(prompt_icon_group::help_ball)) EXPECT_FALSE(ball->is_visible());
}

}  // namespace
