// The beast fight's developer keys: N drags the body to the mouse, M rests the animation, K shows
// the bar, J kills the cores and the climbing body at once, and the digit tables under left shift
// (animation states) and right ctrl (attacks, only while none runs), neither with both held.

#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <vector>

#include "game/areas/area09/area09_test_support.h"
#include "game/objects/alterable_names/interface.h"

namespace beast_debug_keys_test {

using area09_test::Fortress;

struct DebugKeys : Fortress {
  // One update of the keys with these held (pressed in this update).
  void press(const std::vector<int>& held) {
    for (int key : held) key_down(key);
    call(run_beast_debug_keys);
    for (int key : held) key_up(key);
  }
};

TEST(BeastDebugKeys, LettersDragRestShowAndKill) {
  DebugKeys level;
  Sprite* body = level.place(type_id::BossPart, 100, 100);
  level.value(*body, alt::BossPart::Beast::part_id) = beast_part::body;
  Sprite* core = level.npc(beast_box::core, 500, 300);
  Sprite* climber = level.npc(beast_box::climber, 600, 300);
  Sprite* other = level.npc(beast_box::body, 700, 300);
  for (Sprite* n : {core, climber, other}) level.value(*n, alt::NPC::health) = 100;
  level.set_key("anim", 5);
  level.f.set_mouse_position(321, 234);
  level.press({SDLK_n, SDLK_m, SDLK_k, SDLK_j});
  EXPECT_EQ(body->exact_x, level.f.get_mouse_x());
  EXPECT_EQ(body->exact_y, level.f.get_mouse_y());
  EXPECT_EQ(level.key("anim"), static_cast<int>(BeastAnim::idle));
  level.commit();
  int bar = 0;
  for (FrameObject* h : level.all(type_id::HudPiece)) bar += level.value(*h, alt::HudPiece::kind) == hud_piece_kind::boss_bar_trail ? 1 : 0;
  EXPECT_GT(bar, 0);
  EXPECT_EQ(level.value(*core, alt::NPC::health), 0);
  EXPECT_EQ(level.value(*climber, alt::NPC::health), 0);
  EXPECT_EQ(level.value(*other, alt::NPC::health), 100);
}

TEST(BeastDebugKeys, DigitTablesFollowTheModifiers) {
  struct Case {
    bool shift, ctrl;
    double move;  // "me-move1" before
    int digit;
    double anim, move_after;
  };
  const Case cases[] = {
      {true, false, 0, 3, 4, 0},   // left shift: animation state digit + 1
      {true, false, 0, 7, 8, 0},
      {false, true, 0, 3, 0, 2},   // right ctrl: attack digit - 1
      {false, true, 0, 8, 0, 7},
      {false, true, 4, 3, 0, 4},   // not while an attack runs
      {true, true, 0, 3, 0, 0},    // both held: neither table
      {false, false, 0, 3, 0, 0},  // a digit alone
  };
  for (const Case& c : cases) {
    DebugKeys level;
    level.set_key("anim", 0);
    level.set_key("me-move1", c.move);
    std::vector<int> held = {SDLK_0 + c.digit};
    if (c.shift) held.push_back(SDLK_LSHIFT);
    if (c.ctrl) held.push_back(SDLK_RCTRL);
    level.press(held);
    EXPECT_EQ(level.key("anim"), c.anim) << c.shift << c.ctrl << c.digit;
    EXPECT_EQ(level.key("me-move1"), c.move_after) << c.shift << c.ctrl << c.digit;
  }
}

}  // namespace
