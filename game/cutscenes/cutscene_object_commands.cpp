// The cutscene commands that find, create, move and edit objects: "get_pos" fills the position
// register, "create_" makes an NPC, effect, hit box, particle or scene actor from a property list,
// "make_text" opens a text box, "edit_" hands a property list to an editor, "pos" places or slides
// an object over the line's span, and "make_character" puts a character into the room by name.
// The dispatcher has filled the registers (scratch_index = x or id, scratch_state = y, the global
// Values of the layer and the list); the bodies read the rest of the line themselves.

#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscene_script.h"

#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "runtime/scene/text_holder.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

constexpr int c2 = 2, c3 = 3, c7 = 7, c8 = 8, c9 = 9, c10 = 10, c11 = 11, c12 = 12;

// Targets of "pos" that are no object.
constexpr double kMovementBox = -1.0;
constexpr double kCamera = -2.0;

// The first object of the kind whose identifying value is `id`, in instance order, or null. The
// list's selection is narrowed for the test and restored.
FrameObject* first_with_id(GameFrame& f, int type, alt::ValueSlot slot, double id) {
  FrameObject* found = nullptr;
  with_kept(
      f, type, SelectionStart::keep, [&](FrameObject& o) { return value(o, slot) == id; },
      [&](InstanceList& kept) { found = first_selected(kept); });
  return found;
}

// An NPC and an effect answer to their "cutscene" value, a scene actor to its "id".
FrameObject* first_npc(GameFrame& f, double id) { return first_with_id(f, type_id::NPC, alt::NPC::cutscene, id); }
FrameObject* first_effect(GameFrame& f, double id) {
  return first_with_id(f, type_id::Effects, alt::Effects::cutscene, id);
}
FrameObject* first_demo(GameFrame& f, double id) { return first_with_id(f, type_id::Demo, alt::Demo::id, id); }

// The first instance of a single object, or null while its list is empty.
FrameObject* single(GameFrame& f, int type) {
  return f.instances(type).empty() ? nullptr : first_of(f, type);
}

double held(GameFrame& f, bool x) {
  return x ? get(f, CutsceneKey::cutscene_x) : get(f, CutsceneKey::cutscene_y);
}

// The text of a text Value; a number gives empty text.
const std::string& string_of(const Value& v) { return v.text_or_empty(); }

// --- call wrappers of the creators ---

void layer_value_call(GameFrame& f, FunctionGroup group, const Value& layer, double x, double y,
                      const std::string& list, int count) {
  set_param(f, 1, f.get_layer_index_value(layer));
  set_param(f, 2, x);
  set_param(f, 3, y);
  set_text_param(f, 4, list);
  if (count == 5) set_param(f, 5, 1.0);
  f.params.count = count;
  group(f);
}

void spawn_effect_call_layer_value(GameFrame& f, const Value& layer, double x, double y, const std::string& list) {
  layer_value_call(f, spawn_effect, layer, x, y, list, 5);
}
void spawn_random_call_layer_value(GameFrame& f, const Value& layer, double x, double y, const std::string& list) {
  layer_value_call(f, spawn_random, layer, x, y, list, 5);
}
void spawn_hitbox_call_layer_value(GameFrame& f, const Value& layer, double x, double y, const std::string& list) {
  layer_value_call(f, spawn_hitbox, layer, x, y, list, 4);
}

void named_layer_call(GameFrame& f, FunctionGroup group, const std::string& layer, double x, double y,
                      const std::string& list, SavedLists saved = {}) {
  set_text_param(f, 1, layer);
  set_param(f, 2, x);
  set_param(f, 3, y);
  set_text_param(f, 4, list);
  f.params.count = 4;
  call_group(f, group, saved);
}

// The editors of single objects take P1 = 0 and the list.
void edit_single(GameFrame& f, FunctionGroup editor, const std::string& list) {
  set_param(f, 1, 0.0);
  set_text_param(f, 2, list);
  f.params.count = 2;
  editor(f);
}

void identity_list_call(GameFrame& f, FunctionGroup editor, double identity, const std::string& list,
                        SavedLists saved) {
  set_param(f, 1, identity);
  set_text_param(f, 2, list);
  f.params.count = 2;
  call_group(f, editor, saved);
}

template <class Fn>
void for_each_value_text(GameFrame& f, Fn fn) {
  for_each_instance(f, type_id::ValueText, [&](FrameObject& o) { fn(static_cast<TextHolder&>(o)); });
}

}  // namespace

void cutscene_get_pos_command(GameFrame& f, const ScriptLine& line) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  const std::string& kind = line.string(c7);
  const double id = line.whole(c8);
  FrameObject* found = nullptr;
  if (kind == "npc") found = first_npc(f, id);
  if (kind == "effect") found = first_effect(f, id);
  if (kind == "demo") found = first_demo(f, id);
  if (kind == "tavik") found = single(f, type_id::Mother);
  if (kind == "topleft") found = single(f, type_id::ViewAnchor);
  if (found == nullptr) return;  // the register keeps what it holds
  set(f, CutsceneKey::cutscene_x, line.whole(c9) + found->exact_x);
  set(f, CutsceneKey::cutscene_y, line.whole(c10) + found->exact_y);
}

void cutscene_create_command(GameFrame& f, const ScriptLine& line) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  double x = global_number(f, global_value::scratch_index);
  double y = global_number(f, global_value::scratch_state);
  // A random register for a coordinate: that far from the view's top-left corner.
  const FrameObject& view = *first_of(f, type_id::ViewAnchor);
  if (const std::string& cx = line.string(c8); cx.rfind("random", 0) == 0) x = scene->get_number(cx) + view.exact_x;
  if (const std::string& cy = line.string(c9); cy.rfind("random", 0) == 0) y = scene->get_number(cy) + view.exact_y;
  const Value& layer = global_cell_value(f, global_cell::scratch_list);
  const std::string& list = string_of(global_cell_value(f, global_cell::scratch_list2));
  const std::string& word = line.string(scene_column::kCommand);
  if (word == "create_npc") named_layer_call(f, create_npc_with_properties, string_of(layer), x, y, list);
  if (word == "create_effect") spawn_effect_call_layer_value(f, layer, x, y, list);
  if (word == "create_hitbox") spawn_hitbox_call_layer_value(f, layer, x, y, list);
  if (word == "create_particles") spawn_random_call_layer_value(f, layer, x, y, list);
  if (word == "create_demo") create_demo_with_properties_call(f, string_of(layer), x, y, list);
}

void cutscene_make_text_command(GameFrame& f, const ScriptLine& line) {
  if (f.scene_variables() == nullptr) return;
  double x = global_number(f, global_value::scratch_index);
  double y = global_number(f, global_value::scratch_state);
  // The held position replaces the line's own and is used up.
  if (const double hx = held(f, true); hx != 0.0) {
    x = hx;
    set(f, CutsceneKey::cutscene_x, 0);
  }
  if (const double hy = held(f, false); hy != 0.0) {
    y = hy;
    set(f, CutsceneKey::cutscene_y, 0);
  }
  set_text_param(f, 1, line.string(c7));
  set_param(f, 2, x);
  set_param(f, 3, y);
  set_param(f, 4, line.whole(c10));
  set_param(f, 5, line.whole(c11));
  f.params.count = 6;
  make_text_box(f);
}

void cutscene_edit_command(GameFrame& f, const ScriptLine& line) {
  const double id = global_number(f, global_value::scratch_index);
  const std::string& list = string_of(global_cell_value(f, global_cell::scratch_list2));
  const std::string& word = line.string(scene_column::kCommand);
  if (word == "edit_npc") {
    if (FrameObject* npc = first_npc(f, id)) edit_npc_objects_call(f, npc->get_identity_value(), list, {type_id::NPC});
  }
  if (word == "edit_effect") {
    if (FrameObject* effect = first_effect(f, id)) {
      edit_effect_objects_call(f, effect->get_identity_value(), list, {type_id::Effects});
    }
  }
  if (word == "edit_demo") {
    if (FrameObject* demo = first_demo(f, id)) edit_demo_properties_call(f, demo->get_identity_value(), list, {type_id::Demo});
  }
  if (word == "edit_tavik") edit_single(f, edit_mother, list);
  if (word == "edit_tavik2") edit_single(f, edit_protagonist, list);
  if (word == "edit_scroll") edit_single(f, edit_scroll, list);
}

void cutscene_pos_command(GameFrame& f, const ScriptLine& line) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  const std::string& kind = line.string(c7);
  const double id = global_number(f, global_value::scratch_index);
  const double now = get(f, CutsceneKey::cutscene);
  // An object of the kind: its identity, the motion in c9 to c12.
  auto object_motion = [&](const FrameObject& o) {
    return PositionMotion{o.get_identity_value(), double(line.whole(c2)), double(line.whole(c3)),
                          double(line.whole(c9)),  double(line.whole(c10)), double(line.whole(c11)),
                          double(line.whole(c12)), now};
  };
  // The movement box or the camera: the motion in c8 to c11.
  auto fixed_motion = [&](double target) {
    return PositionMotion{target, double(line.whole(c2)), double(line.whole(c3)), double(line.whole(c8)),
                          double(line.whole(c9)), double(line.whole(c10)), double(line.whole(c11)), now};
  };
  if (kind == "demo") {
    if (FrameObject* o = first_demo(f, id)) position_objects_call(f, object_motion(*o), {type_id::Demo});
  }
  if (kind == "npc") {
    if (FrameObject* o = first_npc(f, id)) position_objects_call(f, object_motion(*o), {type_id::NPC});
  }
  if (kind == "effect") {
    if (FrameObject* o = first_effect(f, id)) position_objects_call(f, object_motion(*o), {type_id::Effects});
  }
  if (kind == "tavik") {
    position_objects_call(f, fixed_motion(kMovementBox));
    for_each_value_text(f, [&](TextHolder& t) { t.set_number(line.whole(c11)); });
  }
  if (kind == "scroll") {
    position_objects_call(f, fixed_motion(kCamera));
    for_each_value_text(f, [&](TextHolder& t) { t.text = line.text(c11); });
  }
}

void cutscene_make_character_command(GameFrame& f, const ScriptLine& line) {
  set_text_param(f, 1, line.string(c7));
  set_param(f, 2, f.get_layer_index_value(line.cell(c8)));
  set_param(f, 3, line.whole(c9));
  set_param(f, 4, line.whole(c10));
  set_param(f, 5, line.whole(c11));
  f.params.count = 5;
  make_character(f);
}

// --- the function groups and wrappers of this part ---

void make_text_box(GameFrame& f) {
  run_gated(f, level_flag::function_groups_active, [](GameFrame& g) {
    FrameObject* box = g.create_object_layer_name(
        create_object_as<Sprite>(type_id::MenuElement, trunc_i32(param(g, 2)), trunc_i32(param(g, 3))), text_param(g, 1));
    value(*box, alt::MenuElement::text_id) = param(g, 4);
    if (param(g, 5) != 0.0) value(*box, alt::MenuElement::element_id) = param(g, 5);
  });
}

void create_demo_with_properties_call(GameFrame& f, const std::string& layer, double x, double y,
                                      const std::string& list, SavedLists saved) {
  named_layer_call(f, create_demo_with_properties, layer, x, y, list, saved);
}

void edit_npc_objects_call(GameFrame& f, double identity, const std::string& list, SavedLists saved) {
  identity_list_call(f, edit_npc_objects, identity, list, saved);
}

void edit_effect_objects_call(GameFrame& f, double identity, const std::string& list, SavedLists saved) {
  identity_list_call(f, edit_effect_objects, identity, list, saved);
}
