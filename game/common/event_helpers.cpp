/*
 * Carries out small shared events on level objects: it filters a type's instances by an alterable
 * value, then changes, shows or destroys the matches. Most routines start from the caller's
 * selection, while the ones that walk whole lists ignore it, so a caller must narrow its lists
 * beforehand where that matters. Results stay in the objects themselves, in their values, size,
 * angle, position or visibility.
 */
#include "game/common/event_helpers.h"

#include <SDL_keycode.h>

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/factories.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// What "release" writes into a MenuElement.
void release(FrameObject& element) {
  value(element, alt::MenuElement::life) = 10;
  value(element, alt::MenuElement::glyph_counter) = 2;
  value(element, alt::MenuElement::next_text_id) = 0;
}

// Destroys the selected instances of a list that pass the test.
template <class Pred>
void destroy_selected_where(GameFrame& f, int list_id, Pred test) {
  for_each_where(f, list_id, SelectionStart::keep, test, [](FrameObject& o) { o.destroy(); });
}

template <class Pred>
bool any_selected_where(GameFrame& f, int list_id, Pred test) {
  return count_where(f, list_id, SelectionStart::keep, test) > 0;
}

// Walks the whole list whatever is selected, so a caller's narrowing of this type has no effect on
// who is shown or hidden.
void set_all_visible(GameFrame& f, int list_id, bool visible) {
  for_each_instance(f, list_id, [&](FrameObject& o) { o.set_visible(visible); });
}

// Companions follow the movement box while they are the active form.
void follow_box(GameFrame& f, int list_id, double x, double y) {
  // The filter below reads the N_Yeska slot for both companion lists, which is right only while
  // the two types keep active_form in the same slot.
  static_assert(alt::N_Yeska::active_form == alt::N_Harrik3::active_form);
  for_each_where(
      f, list_id, SelectionStart::keep, [](FrameObject& o) { return value(o, alt::N_Yeska::active_form) == 1.0; },
      [&](FrameObject& o) { o.set_position(x, y); });
}

}  // namespace

bool compare_by_order(const FrameObject* a, const FrameObject* b) {
  // Strict comparison: equal keys give false both ways, as std::sort requires of its predicate.
  return a->get_layer_position() < b->get_layer_position();
}

bool compare_by_x(const FrameObject* a, const FrameObject* b) { return a->exact_x < b->exact_x; }

void wear_down_hazard_armor(GameFrame& f) {
  with_kept(
      f, type_id::N_HazardArmor, SelectionStart::keep, [](FrameObject& o) { return value(o, alt::N_HazardArmor::armor) >= 0.0; },
      [&](InstanceList& armour) {
        // Armour may drop below 0 here, and such a hazard then fails the filter on the next call:
        // from 5, a loss of 10 to 20 leaves -5 to -15.
        for_each_selected(armour, [](FrameObject& o) { value(o, alt::N_HazardArmor::armor) -= random_int(11) + 10; });
        // The dereference relies on the filter having kept at least one hazard.
        FrameObject& first = *first_selected(armour);
        // The y draw comes first.
        const double y = first.exact_y + 50 - random_int(150);
        // The chip lands within 30 pixels of the hazard's x on either side, and from 99 above to
        // 50 below its y.
        const double x = first.exact_x + 30 - random_int(61);
        Sprite* chip = create_object_as<Sprite>(type_id::Effects, trunc_i32(x), trunc_i32(y));
        f.create_object(chip, level_layer::sprites);
        chip->force_frame(68 + random_int(3));
        value(*chip, alt::Effects::opacity) = 200;
        value(*chip, alt::Effects::subopacity) = 1600;
        chip->set_angle(static_cast<float>(random_int(4) * 90));
        chip->set_width(static_cast<float>(chip->get_width() * 1.5));
        chip->set_height(static_cast<float>(chip->get_height() * 1.5));
      });
}

void release_menu_elements(GameFrame& f) {
  // With the function groups switched off the call changes nothing.
  if (!level_flag_on(f, level_flag::function_groups_active)) return;
  for_each_instance(f, type_id::MenuElement, [](FrameObject& o) {
    if (value(o, alt::MenuElement::element_id) >= 0.0) release(o);
  });
}

void release_selected_menu_elements(GameFrame& f) {
  // An element with id 0 is passed over here, whereas release_menu_elements includes it.
  for_each_where(
      f, type_id::MenuElement, SelectionStart::keep, [](FrameObject& o) { return value(o, alt::MenuElement::element_id) > 0.0; }, release);
}

void show_or_hide_ash(GameFrame& f) {
  using namespace alt::Effects;
  if (any_selected_where(f, type_id::Effects, [](FrameObject& o) { return value(o, variable4) == 1.0; })) {
    set_all_visible(f, type_id::N_Ash, true);
  }
  // Tested second, so hiding wins when both values are found among the selected Effects.
  if (any_selected_where(f, type_id::Effects, [](FrameObject& o) { return value(o, variable3) == 1.0; })) {
    set_all_visible(f, type_id::N_Ash, false);
  }
}

void mirror_effects_on_ash(GameFrame& f, int32_t kind) {
  const int ashes = f.instances(type_id::N_Ash).size();
  with_kept(
      f, type_id::Effects, SelectionStart::select_all, [kind](FrameObject& e) { return value(e, alt::Effects::type) == kind; },
      [&](InstanceList& mirrored) {
        int n = 0;
        for_each_selected(mirrored, [&](FrameObject& e) {
          // The index wraps, so five Effects over two ashes take 0, 1, 0, 1, 0. Testing the count
          // first also avoids a remainder by zero.
          FrameObject* ash = ashes > 0 ? f.instances(type_id::N_Ash).instance(n % ashes) : first_of(f, type_id::N_Ash);
          ++n;
          const double w = sprite_of(*ash).get_width();
          const double sign = w > 0 ? 1 : (w < 0 ? -1 : 0);
          Sprite& s = sprite_of(e);
          // The size comes from the image width, not the current width, so repeated calls do not
          // keep doubling it. An ash of width -12 and an image 40 wide give -80; an ash of width 0
          // gives 0.
          s.set_width(static_cast<float>(sign * s.image_width() * 2));
        });
        // Called inside the narrowed selection, so only the Effects of this kind decide whether
        // the ashes show.
        show_or_hide_ash(f);
      });
}

void cap_effects_variable6(GameFrame& f) {
  using namespace alt::Effects;
  for_each_where(
      f, type_id::Effects, SelectionStart::keep, [](FrameObject& o) { return value(o, variable6) > 1.0; },
      [](FrameObject& o) { value(o, variable6) = 1.0; });
}

void show_effects_when_text_below(GameFrame& f, double limit) {
  // The comparison is strict: a text id equal to the limit does not count.
  if (!any_selected_where(f, type_id::Textbox, [&](FrameObject& o) { return value(o, alt::Textbox::text_id) < limit; })) return;
  for_each_selected(f.instances(type_id::Effects), [](FrameObject& o) { o.set_visible(true); });
}

void clamp_negative_hudpiece_widths(GameFrame& f) {
  for_each_where(
      f, type_id::HudPiece, SelectionStart::keep, [](FrameObject& o) { return sprite_of(o).get_width() < 0; },
      [](FrameObject& o) { sprite_of(o).set_width(0.0f); });
}

void destroy_matching_obstacle_boxes(GameFrame& f, FrameObject& object) {
  const double wanted = value(object, alt::Gadget::id);  // the object's id: a gadget's, an NPC's
  destroy_selected_where(f, type_id::ObstacleBox, [&](FrameObject& o) { return value(o, alt::ObstacleBox::link_id) == wanted; });
}

void destroy_hud_pieces_of_kind(GameFrame& f, double kind) {
  destroy_selected_where(f, type_id::HudPiece, [&](FrameObject& o) { return value(o, alt::HudPiece::kind) == kind; });
}

void destroy_effects_of_kind(GameFrame& f, double kind) {
  destroy_selected_where(f, type_id::Effects, [&](FrameObject& o) { return value(o, alt::Effects::type) == kind; });
}

void unwrap_nightmare_backdrop_angles(GameFrame& f) {
  for_each_where(
      f, type_id::NightmareBackdrop, SelectionStart::keep, [](FrameObject& o) { return value(o, alt::NightmareBackdrop::angle) >= 360.0; },
      [](FrameObject& o) { value(o, alt::NightmareBackdrop::angle) -= 360.0; });
}

void randomize_angle_once(GameFrame&, FrameObject& object) {
  if (value(object, alt::Effects::variable3) != 0.0) return;
  // The nonzero value marks the object as done. It is -1, so it does not match the variable3 == 1
  // test in show_or_hide_ash.
  value(object, alt::Effects::variable3) = -1;
  object.set_angle(static_cast<float>(-random_int(360)));
}

void sync_protagonist_position(GameFrame& f) {
  using namespace alt::Mother;
  FrameObject* box = first_of(f, type_id::Mother);
  FrameObject* tavik = first_of(f, type_id::Tavik);
  if (box == nullptr || tavik == nullptr) return;
  const double x = box->exact_x + value(*tavik, alt::Tavik::offx);
  const double y = box->exact_y + value(*tavik, alt::Tavik::offy);
  // While a companion's own body took the keys ("character2") the protagonist's sprite stays
  // where he was left; the controlled body follows the box either way.
  if (value(*box, character2) == 0.0) tavik->set_position(x, y - 2);
  if (value(*box, character) == player_character::shotgun_companion) {
    follow_box(f, type_id::N_Yeska, x, y);
  } else if (value(*box, character) == player_character::sword_ally) {
    follow_box(f, type_id::N_Harrik3, x, y);
  }
}

bool window_hotkeys(GameFrame&) {
  if (is_key_pressed(SDLK_F5)) game_manager().set_fullscreen(false);
  return is_key_pressed(SDLK_F4);
}
