/*
 * Applies short rules to a frame's object lists: destroying, showing, capping or moving the
 * instances that pass a test on their values. The usual path is to take a SelectionGuard, narrow
 * the list with keep_selected, then act through for_each_selected. The guard puts the caller's
 * selection back on return, so one event's filter does not leak into the next. Loops up to
 * list.size() ignore the selection and reach the whole list.
 */
#include "game/frames/event_helpers.h"

#include <SDL_keycode.h>

#include "game/frames/event_kit.h"
#include "game/frames/function_groups.h"
#include "game/objects/alterable_names.h"
#include "game/objects/factories.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/keys.h"
#include "runtime/scene/sprite.h"

namespace {

// What "release" writes into a MenuElement.
void release(FrameObject& element) {
  value(element, alt::MenuElement::life) = 10;
  value(element, alt::MenuElement::glyph_counter) = 2;
  value(element, alt::MenuElement::next_text_id) = 0;
}

// Destroys the selected instances of a list that pass the test; returns how many.
template <class Pred>
int destroy_selected_where(GameFrame& f, int list_id, Pred test) {
  // The test narrows what the caller selected, so unselected instances survive even when they
  // match. The count returned lets select_npc_matching tell a match from none.
  SelectionGuard guard(f, list_id);
  InstanceList& list = f.instances(list_id);
  const int kept = keep_selected(list, test);
  for_each_selected(list, [](FrameObject* o) { o->destroy(); });
  return kept;
}

template <class Pred>
bool any_selected_where(GameFrame& f, int list_id, Pred test) {
  // The guard undoes the narrowing on return, so two questions in a row, as in
  // show_effects_total1, both look at the caller's full selection.
  SelectionGuard guard(f, list_id);
  return keep_selected(f.instances(list_id), test) > 0;
}

void set_all_visible(GameFrame& f, int list_id, bool visible) {
  InstanceList& list = f.instances(list_id);
  for (int i = 0; i < list.size(); ++i) list.instance(i)->set_visible(visible);
}

// Companions follow the movement box when their value 0 is 1.
void follow_box(GameFrame& f, int list_id, double x, double y) {
  SelectionGuard guard(f, list_id);
  InstanceList& list = f.instances(list_id);
  // One slot serves both companion lists; the assertion stops the build if the two types ever keep
  // active_form in different places.
  static_assert(alt::N_Yeska::active_form == alt::N_Harrik3::active_form);
  keep_selected(list, [](FrameObject* o) { return value(*o, alt::N_Yeska::active_form) == 1.0; });
  for_each_selected(list, [&](FrameObject* o) { o->set_position(x, y); });
}

}  // namespace

// Value 2 of objects of any type.
bool compare_by_value(const FrameObject* a, const FrameObject* b) {
  const alt::ValueSlot key(2);  // any type's slot
  return value(*a, key) < value(*b, key);
}

bool compare_by_order(const FrameObject* a, const FrameObject* b) {
  return a->get_layer_position() < b->get_layer_position();
}

bool compare_by_x(const FrameObject* a, const FrameObject* b) { return a->exact_x < b->exact_x; }

void t187_decay(GameFrame& f) {
  SelectionGuard guard(f, type_id::N_HazardArmor);
  InstanceList& armour = f.instances(type_id::N_HazardArmor);
  if (keep_selected(armour, [](FrameObject* o) { return value(*o, alt::N_HazardArmor::armor) >= 0.0; }) == 0) return;
  // An instance worn below zero here stays selected, so the chip can still fly off it; it drops
  // out at the next call's test.
  for_each_selected(armour, [](FrameObject* o) { value(*o, alt::N_HazardArmor::armor) -= random_int(11) + 10; });
  // Entry 0 heads the linked selection, so its next is the first selected instance; the early
  // return above ensures there is one.
  FrameObject* first = armour.entry(armour.entry(0).next).object;
  // The y draw comes first.
  const double y = first->exact_y + 50 - random_int(150);
  const double x = first->exact_x + 30 - random_int(61);
  Sprite* chip = create_object_87(trunc_i32(x), trunc_i32(y));
  f.create_object(chip, level_layer::sprites);
  chip->force_frame(68 + random_int(3));
  value(*chip, alt::Effects::opacity) = 200;
  value(*chip, alt::Effects::subopacity) = 1600;
  chip->set_angle(static_cast<float>(random_int(4) * 90));
  chip->set_width(static_cast<float>(chip->get_width() * 1.5));
  chip->set_height(static_cast<float>(chip->get_height() * 1.5));
}

// Walks the whole list, but only while the function groups flag is on. Id 0 counts here, whereas
// release_t88_objects_selected wants an id above 0 and does not look at the flag.
void release_t88_objects(GameFrame& f) {
  if (!level_flag_on(f, level_flag::function_groups_active)) return;
  InstanceList& elements = f.instances(type_id::MenuElement);
  for (int i = 0; i < elements.size(); ++i) {
    if (value(*elements.instance(i), alt::MenuElement::element_id) >= 0.0) release(*elements.instance(i));
  }
}

void release_t88_objects_selected(GameFrame& f) {
  SelectionGuard guard(f, type_id::MenuElement);
  InstanceList& elements = f.instances(type_id::MenuElement);
  keep_selected(elements, [](FrameObject* o) { return value(*o, alt::MenuElement::element_id) > 0.0; });
  for_each_selected(elements, [](FrameObject* o) { release(*o); });
}

// The hide test runs second and so wins: with one selected effect holding variable4 at 1 and
// another variable3 at 1, N_Ash is shown and then hidden. When neither matches, its visibility
// stays as it was.
void show_effects_total1(GameFrame& f) {
  using namespace alt::Effects;
  if (any_selected_where(f, type_id::Effects, [](FrameObject* o) { return value(*o, variable4) == 1.0; })) {
    set_all_visible(f, type_id::N_Ash, true);
  }
  if (any_selected_where(f, type_id::Effects, [](FrameObject* o) { return value(*o, variable3) == 1.0; })) {
    set_all_visible(f, type_id::N_Ash, false);
  }
}

void effects_set_value19(GameFrame& f) {
  using namespace alt::Effects;
  SelectionGuard guard(f, type_id::Effects);
  InstanceList& effects = f.instances(type_id::Effects);
  keep_selected(effects, [](FrameObject* o) { return value(*o, variable6) > 1.0; });
  for_each_selected(effects, [](FrameObject* o) { value(*o, variable6) = 1.0; });
}

namespace {

// One selected textbox under the limit is enough to show the selected effects; when there is none,
// they are left as they are.
void show_effects_when_textbox_below(GameFrame& f, double limit) {
  if (!any_selected_where(f, type_id::Textbox, [&](FrameObject* o) { return value(*o, alt::Textbox::text_id) < limit; })) return;
  for_each_selected(f.instances(type_id::Effects), [](FrameObject* o) { o->set_visible(true); });
}

}  // namespace

void show_t35_below_100(GameFrame& f) { show_effects_when_textbox_below(f, 100); }

void show_t35_below_10(GameFrame& f) { show_effects_when_textbox_below(f, 10); }

void hide_t220_offscreen(GameFrame& f) {
  SelectionGuard guard(f, type_id::HudPiece);
  InstanceList& pieces = f.instances(type_id::HudPiece);
  keep_selected(pieces, [](FrameObject* o) { return o->width < 0; });
  for_each_selected(pieces, [](FrameObject* o) { static_cast<Sprite*>(o)->set_width(0.0f); });
}

// The object goes only together with a partner: if no selected NPC carries its npc_id, nothing is
// destroyed.
void select_npc_matching(GameFrame& f, FrameObject& object) {
  const double wanted = value(object, alt::EnemyBody::npc_id);
  if (destroy_selected_where(f, type_id::NPC, [&](FrameObject* o) { return value(*o, alt::NPC::id) == wanted; }) > 0) {
    object.destroy();
  }
}

void select_t246_matching(GameFrame& f, FrameObject& object) {
  const double wanted = value(object, alt::Gadget::id);  // the object's id: a gadget's, an NPC's
  destroy_selected_where(f, type_id::ObstacleBox, [&](FrameObject* o) { return value(*o, alt::ObstacleBox::link_id) == wanted; });
}

void select_t220_kind50(GameFrame& f) {
  destroy_selected_where(f, type_id::HudPiece, [](FrameObject* o) { return value(*o, alt::HudPiece::kind) == hud_piece_kind::laser_emitter; });
}

void select_effects_kind_m77(GameFrame& f) {
  destroy_selected_where(f, type_id::Effects,
                         [](FrameObject* o) { return value(*o, alt::Effects::type) == -77.0; });
}

void destroy_t220_objects(GameFrame& f) {
  destroy_selected_where(f, type_id::HudPiece, [](FrameObject* o) { return value(*o, alt::HudPiece::kind) == hud_piece_kind::skip_prompt; });
}

// Takes one turn off per call: 365 becomes 5, while 725 becomes 365 and reaches 5 on the next
// call.
void unwrap_angle_360(GameFrame& f) {
  SelectionGuard guard(f, type_id::NightmareBackdrop);
  InstanceList& backdrops = f.instances(type_id::NightmareBackdrop);
  keep_selected(backdrops, [](FrameObject* o) { return value(*o, alt::NightmareBackdrop::angle) >= 360.0; });
  for_each_selected(backdrops, [](FrameObject* o) { value(*o, alt::NightmareBackdrop::angle) -= 360.0; });
}

// variable3 doubles as the done mark: -1 stops later calls from turning the object again, and
// differs from the 1 that show_effects_total1 looks for.
void randomize_angle_once(GameFrame&, FrameObject& object) {
  if (value(object, alt::Effects::variable3) != 0.0) return;
  value(object, alt::Effects::variable3) = -1;
  object.set_angle(static_cast<float>(-random_int(360)));
}

// Needs both objects present and character2 at 0. Tavik's y is 2 less than the companions': box y
// 300 and offy 4 give 302 for Tavik and 304 for them.
void sync_protagonist_position(GameFrame& f) {
  using namespace alt::Mother;
  FrameObject* box = first_of(f, type_id::Mother);
  FrameObject* tavik = first_of(f, type_id::Tavik);
  if (box == nullptr || tavik == nullptr || value(*box, character2) != 0.0) return;
  const double x = box->exact_x + value(*tavik, alt::Tavik::offx);
  const double y = box->exact_y + value(*tavik, alt::Tavik::offy);
  tavik->set_position(x, y - 2);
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
