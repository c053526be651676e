/*
 * Checks the shared events on a bare level by placing a few objects, calling one event and reading
 * back values, visibility, position or destruction. Most cases put a matching object beside one
 * that must stay untouched, and several narrow the selection first to show whether the event
 * respects it. Objects placed earlier in a test remain on the level, so later steps build on them.
 */
#include "game/common/event_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/kit/function_groups.h"
#include "game/kit/testing/level_fixture.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"

namespace event_helpers_test {

using level_test::LevelFixture;
using level_test::LevelStart;

// The shared events act on the caller's selection: each case narrows its list to all but the
// last instance placed, as a calling event would, and expects the last one left alone.
class SharedEventTest : public ::testing::Test {
 protected:
  level_test::Placed place(int type, double slot_value, alt::ValueSlot slot, double x = 0) {
    level_test::Placed o = level.place(type, x, 0);
    level.value(*o, slot) = slot_value;
    return o;
  }
  // Everything but `left_out` of its list stays selected for the length of the scope.
  std::unique_ptr<SelectionGuard> narrow_to_all_but(FrameObject* left_out) {
    // The guard is taken before the list is narrowed, so it holds the caller's earlier selection
    // and can put it back when the returned pointer goes out of scope.
    auto guard = std::make_unique<SelectionGuard>(level.f, left_out->type_id, SelectionStart::keep);
    keep_selected(level.f.instances(left_out->type_id), [&](FrameObject& o) { return &o != left_out; });
    return guard;
  }

  LevelFixture level{LevelStart::bare};
};

TEST_F(SharedEventTest, DestroyingEventsTakeOnlyTheSelectedMatches) {
  {
    Sprite* hit = place(type_id::HudPiece, 19, alt::HudPiece::kind);
    Sprite* other_kind = place(type_id::HudPiece, 50, alt::HudPiece::kind);
    // It has the same kind as the first piece, so only its absence from the selection can spare
    // it.
    Sprite* unselected = place(type_id::HudPiece, 19, alt::HudPiece::kind);
    const auto caller = narrow_to_all_but(unselected);
    level.call(destroy_hud_pieces_of_kind, 19.0);
    EXPECT_TRUE(hit->is_destroyed());
    EXPECT_FALSE(other_kind->is_destroyed());
    EXPECT_FALSE(unselected->is_destroyed());
  }
  {
    Sprite* hit = place(type_id::Effects, -77, alt::Effects::type);
    // Differs from the wanted kind in sign alone, so the match has to be on the exact value.
    Sprite* other_kind = place(type_id::Effects, 77, alt::Effects::type);
    level.call(destroy_effects_of_kind, -77.0);
    EXPECT_TRUE(hit->is_destroyed());
    EXPECT_FALSE(other_kind->is_destroyed());
  }
  {
    // The key is an NPC although the event reads the id through the Gadget slot; this also checks
    // that the two types' ids can be used alike.
    Sprite* key = place(type_id::NPC, 4, alt::NPC::id);
    Sprite* hit = place(type_id::ObstacleBox, 4, alt::ObstacleBox::link_id);
    Sprite* other = place(type_id::ObstacleBox, 5, alt::ObstacleBox::link_id);
    level.call(destroy_matching_obstacle_boxes, *key);
    EXPECT_TRUE(hit->is_destroyed());
    EXPECT_FALSE(other->is_destroyed());
    EXPECT_FALSE(key->is_destroyed());
  }
}

TEST_F(SharedEventTest, ValueWritingEvents) {
  Sprite* high = place(type_id::Effects, 5, alt::Effects::variable6);
  // Already under the cap of 1, so it must keep its fraction rather than be set to 1.
  Sprite* low = place(type_id::Effects, 0.5, alt::Effects::variable6);
  Sprite* unselected = place(type_id::Effects, 7, alt::Effects::variable6);
  {
    const auto caller = narrow_to_all_but(unselected);
    level.call(cap_effects_variable6);
  }
  EXPECT_EQ(level.value(*high, alt::Effects::variable6), 1);
  EXPECT_EQ(level.value(*low, alt::Effects::variable6), 0.5);
  EXPECT_EQ(level.value(*unselected, alt::Effects::variable6), 7);

  // 725 goes to 365 in one run and to 5 in the next.
  FrameObject* backdrop = place(type_id::NightmareBackdrop, 725, alt::NightmareBackdrop::angle);
  level.call(unwrap_nightmare_backdrop_angles);
  EXPECT_EQ(level.value(*backdrop, alt::NightmareBackdrop::angle), 365);
  level.call(unwrap_nightmare_backdrop_angles);
  EXPECT_EQ(level.value(*backdrop, alt::NightmareBackdrop::angle), 5);
  level.call(unwrap_nightmare_backdrop_angles);
  EXPECT_EQ(level.value(*backdrop, alt::NightmareBackdrop::angle), 5);
}

TEST_F(SharedEventTest, MenuElementReleases) {
  Sprite* open = place(type_id::MenuElement, 3, alt::MenuElement::element_id);
  Sprite* zero = place(type_id::MenuElement, 0, alt::MenuElement::element_id);
  Sprite* closed = place(type_id::MenuElement, -1, alt::MenuElement::element_id);
  auto released = [&](Sprite* e) {
    using namespace alt::MenuElement;
    return level.value(*e, life) == 10 && level.value(*e, glyph_counter) == 2 && level.value(*e, next_text_id) == 0;
  };
  // The starting 5 differs from the 0 a release writes, so released() cannot be true before the
  // event has run.
  for (Sprite* e : {open, zero, closed}) level.value(*e, alt::MenuElement::next_text_id) = 5;
  level.call(release_selected_menu_elements);  // value 12 above 0
  EXPECT_TRUE(released(open));
  EXPECT_FALSE(released(zero));
  EXPECT_FALSE(released(closed));

  // The other two values still hold what the first release wrote, so this 5 is what would reveal
  // an unwanted second release.
  level.value(*open, alt::MenuElement::next_text_id) = 5;
  set_level_flag(level.f, level_flag::function_groups_active, false);
  level.call(release_menu_elements);
  EXPECT_FALSE(released(open));  // a closed gate
  set_level_flag(level.f, level_flag::function_groups_active, true);
  {
    // The element with id 0 is deselected on purpose: it must be released all the same, because
    // this event walks the whole list.
    const auto caller = narrow_to_all_but(zero);
    level.call(release_menu_elements);  // every element with value 12 >= 0, whatever is selected
  }
  EXPECT_TRUE(released(open));
  EXPECT_TRUE(released(zero));
  EXPECT_FALSE(released(closed));
}

TEST_F(SharedEventTest, VisibilityEvents) {
  Sprite* ash = level.place(type_id::N_Ash, 0, 0);
  Sprite* effect = level.place(type_id::Effects, 0, 0);
  ash->set_visible(false);
  // Only variable4 is set to 1 at this point, so the show branch runs without the hide branch
  // following it.
  level.value(*effect, alt::Effects::variable4) = 1;
  level.call(show_or_hide_ash);
  EXPECT_TRUE(ash->is_visible());
  level.value(*effect, alt::Effects::variable3) = 1;  // hiding wins: it is tested second
  level.call(show_or_hide_ash);
  EXPECT_FALSE(ash->is_visible());

  // Text id 50 lies between the two limits used below: a limit of 10 leaves the effect hidden and
  // 100 shows it.
  Sprite* box = place(type_id::Textbox, 50, alt::Textbox::text_id);
  effect->set_visible(false);
  level.call(show_effects_when_text_below, 10.0);
  EXPECT_FALSE(effect->is_visible());
  level.call(show_effects_when_text_below, 100.0);
  EXPECT_TRUE(effect->is_visible());
  (void)box;
}

TEST_F(SharedEventTest, AngleOnceAndTheProtagonistsSprites) {
  Sprite* o = place(type_id::Effects, 0, alt::Effects::variable3);
  uint32_t replay = random_seed();
  // Draws from a copy of the seed, which predicts the event's number and leaves the copy where the
  // real seed should stand after one draw.
  const int drawn = random_int(replay, 360);
  level.call(randomize_angle_once, *o);
  EXPECT_EQ(level.value(*o, alt::Effects::variable3), -1);
  // The event sets minus the drawn angle and the sprite reports it within 0 to 359: a draw of 90
  // reads as 270. The remainder turns 360 into 0 when the draw is 0.
  EXPECT_FLOAT_EQ(o->get_angle(), static_cast<float>((360 - drawn) % 360));
  level.call(randomize_angle_once, *o);
  // Another draw would have moved the seed past the copy, so equality shows that the second call
  // returned early.
  EXPECT_EQ(random_seed(), replay);  // once: no second draw

  Sprite* box = level.place(type_id::Mother, 300, 400);
  Sprite* tavik = level.place(type_id::Tavik, 0, 0);
  Sprite* shotgun = place(type_id::N_Yeska, 1, alt::N_Yeska::active_form);
  Sprite* idle_form = place(type_id::N_Yeska, 0, alt::N_Yeska::active_form);
  // With the box at 300, 400 these offsets put the companion at 305, 390 and the protagonist 2
  // pixels higher, at 388.
  level.value(*tavik, alt::Tavik::offx) = 5;
  level.value(*tavik, alt::Tavik::offy) = -10;
  level.value(*box, alt::Mother::character) = player_character::shotgun_companion;
  level.call(sync_protagonist_position);
  EXPECT_EQ(tavik->exact_x, 305);
  EXPECT_EQ(tavik->exact_y, 388);  // two pixels higher than the companion
  EXPECT_EQ(shotgun->exact_y, 390);
  EXPECT_EQ(idle_form->exact_x, 0);  // only the active form follows
  // A nonzero character2 freezes the protagonist's sprite at its last place while the box moves to
  // 0, 0; the companion goes on to 5, -10.
  level.value(*box, alt::Mother::character2) = 1;
  box->set_position(0, 0);
  level.call(sync_protagonist_position);
  EXPECT_EQ(tavik->exact_x, 305);  // a second character holds the sprite
  // The companion who took the keys from her own body walks with the box all the same: her
  // sprite, which her shots leave from, is where the player steers her.
  EXPECT_EQ(shotgun->exact_x, 5);
  EXPECT_EQ(shotgun->exact_y, -10);
}

TEST_F(SharedEventTest, SortPredicatesOrderByLayerPositionAndX) {
  Sprite* a = level.place(type_id::Effects, 30, 0);
  Sprite* b = level.place(type_id::Effects, 10, 0);
  Sprite* c = level.place(type_id::Effects, 20, 0);
  std::vector<FrameObject*> objects{a, b, c};
  // The x keys 30, 10 and 20 for a, b and c give the order b, c, a.
  std::sort(objects.begin(), objects.end(), compare_by_x);
  EXPECT_EQ(objects, (std::vector<FrameObject*>{b, c, a}));
  // Moving a to the front gives it the highest layer position, and b was placed before c, so the
  // layer order is b, c, a.
  a->move_to_front();
  std::sort(objects.begin(), objects.end(), compare_by_order);
  EXPECT_EQ(objects, (std::vector<FrameObject*>{b, c, a}));
}

}  // namespace
