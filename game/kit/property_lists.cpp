/*
 * Walks a comma-separated list of keys and values and applies each pair to an Effects or Randoms
 * sprite, or to the selected Demos and their actors. The state of a run sits in the scene
 * variables table, so order matters: start_property_run resets the counters, a loop function walks
 * the tokens, its pair function asks property_pair_step whether a key is due, and the apply
 * function reads key and value back from the table. Effects and Randoms try apply_common_key
 * before their own keys, while the Demo editor has its own chain of tests. A key that no branch
 * matches changes nothing.
 */
#include "game/kit/property_lists.h"

#include <algorithm>
#include <string_view>

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterables_by_name.h"
#include "game/objects/object_type_id.h"
#include "runtime/platform/log.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// Collision type of "Per Pixel": the sprite's image mask.

int token_index(Hashtable& scene) { return trunc_i32(scene.get_number_cached(HT_SLOT(), "tokencount")); }

// Hands on the table's reference without a copy. While an applier holds it, the applier itself
// writes just the numeric keys "switchcheck" and "variable", not the token strings.
const std::string& key_of(Hashtable& scene) { return scene.get_string_cached(HT_SLOT(), "token1"); }
const std::string& value_of(Hashtable& scene) { return scene.get_string_cached(HT_SLOT(), "token2"); }

// "#Name" / "!Name": the name after the marker, and the value token read again from the list.
std::string marked_name(const std::string& key) { return key.substr(1); }
// "tokencount" still holds the position of the key here, so + 1 is its value. In
// "AnimFrame,3,#Life,0" the key "#Life" is token 3 and the text comes from token 4.
std::string marked_value(Hashtable& scene, const std::string& list) {
  return get_token_default(list, token_index(scene) + 1);
}

// The variable-name flag of "Animation" and "Layer"; nothing in the game reads it back.
void mark_variable(Hashtable& scene) { scene.set_int_cached(HT_SLOT(), "variable", 1); }

// "RandomX" / "RandomY": the position moves by a whole amount in -r/2 .. r/2 - 1.
double scattered(double position, int r) {
  // With r = 100 half is 50 and the draw is 0..99, so the offset runs from -50 to 49. An odd r
  // keeps its half: r = 5 gives -2.5 to 1.5.
  const double half = static_cast<double>(static_cast<float>(r) * 0.5f);
  return position - half + random_int(r);
}

// The movement box's cutscene switch.
bool movement_box_in_cutscene(GameFrame& f) {
  // Only the first Mother is asked; a frame without one counts as not in a cutscene.
  FrameObject* mother = first_of(f, type_id::Mother);
  return mother != nullptr && value(*mother, alt::Mother::cutscene) == 1.0;
}

// The keys that the Effects and Randoms vocabularies share, with the same meaning. Returns true
// when the key was one of them.
bool apply_common_key(GameFrame& f, Hashtable& scene, Sprite& o, const std::string& key,
                      const std::string& value) {
  // The shape keys go first, and a match ends the search. True means that the key was recognised,
  // not that the object changed: "Behind" with an unknown type name still returns true, so the
  // caller does not try its own keys.
  if (apply_sprite_shape_key(scene, o, key, value)) return true;
  if (key == "Filter") {
    apply_filter(o, property_int(value));
  } else if (key == "Behind") {
    move_behind_type(f, o, value);
  } else if (key == "InFront") {
    move_in_front_of_type(f, o, value);
  } else if (key == "RandomX") {
    // Scatters around the exact position at this moment, so an earlier "X" in the same list moves
    // the centre: "X,100,RandomX,20" ends between 90 and 109.
    o.set_x(scattered(o.exact_x, property_int(value)));
  } else if (key == "RandomY") {
    o.set_y(scattered(o.exact_y, property_int(value)));
  } else {
    return false;
  }
  return true;
}

// The empty test also protects marked_name, whose substr(1) throws on an empty string. A key of
// the marker alone passes and gives an empty name.
bool starts_with(const std::string& key, char marker) { return !key.empty() && key[0] == marker; }

// Acts on the story actors that the selected Demo objects stand for: the k-th selected actor is
// kept when its identity is the "uid" of the k-th selected Demo (cycling over the Demos).
template <class Fn>
void for_each_paired_actor(GameFrame& f, Fn fn) {
  // The counter starts at 0 on each call and moves on for rejected actors too, so the pairing goes
  // by position. With Demos A and B selected, the first and third actors are compared with A, the
  // second and fourth with B. With one Demo selected, every actor is compared with that one.
  InstanceList& demos = f.instances(type_id::Demo);
  int k = 0;
  for_each_where(
      f, group_id::Actors, SelectionStart::keep,
      [&](FrameObject& actor) {
        // A null Demo rejects the actor, so nothing is changed when there is no Demo to pair with.
        FrameObject* demo = demos.get_nth_selected(k++);
        return demo != nullptr && actor.get_identity_value() == value(*demo, alt::Demo::uid);
      },
      fn);
}

template <class Fn>
void for_each_selected_demo(GameFrame& f, Fn fn) {
  // The cast is unchecked: it relies on every Demo instance being a Sprite.
  for_each_selected(f.instances(type_id::Demo), [&](FrameObject* o) { fn(static_cast<Sprite&>(*o)); });
}

}  // namespace

int property_int(const std::string& token) { return string_to_int(token); }

// The fraction is cut, not rounded, and the clamp comes before the narrowing to 8 bits, which
// would otherwise wrap. 50 gives 127.5 and so 127; 150 gives 382 and so 255; -10 gives -25 and so
// 0.
uint8_t alpha_from_percent(double percent) {
  const float a = static_cast<float>(percent) / 100.0f * 255.0f;
  return static_cast<uint8_t>(std::clamp<int32_t>(trunc_i32(a), 0, 255));
}

// Red is the lowest byte: 255 is pure red and 65280 pure green. The bits above the lowest 24 are
// ignored, and the unsigned cast makes the shifts plain bit moves for a negative number too.
void apply_filter(FrameObject& object, int packed) {
  const uint32_t u = static_cast<uint32_t>(packed);
  object.color = make_color(static_cast<int32_t>(u & 0xff), static_cast<int32_t>((u >> 8) & 0xff),
                            static_cast<int32_t>((u >> 16) & 0xff), object.color.a);
}

double property_real(const std::string& token) { return token.empty() ? 0.0 : parse_double(token); }

// X, Y, AnimFrame, Width and Height are read as integers, so "12.7" gives 12; Angle alone is read
// as a real and narrowed to float. Each valueless branch must call property_key_without_value, or
// the key after it would be skipped as a value.
bool apply_sprite_shape_key(Hashtable& scene, Sprite& o, const std::string& key, const std::string& value) {
  if (key == "X") {
    o.set_x(property_int(value));
  } else if (key == "Y") {
    o.set_y(property_int(value));
  } else if (key == "Angle") {
    o.set_angle(static_cast<float>(property_real(value)));
  } else if (key == "AnimFrame") {
    o.force_frame(property_int(value));
  } else if (key == "Visible") {
    o.set_visible(true);
    property_key_without_value(scene);
  } else if (key == "Width") {
    o.set_width(static_cast<float>(property_int(value)));
  } else if (key == "Height") {
    o.set_height(static_cast<float>(property_int(value)));
  } else if (key == "Back") {
    o.move_to_back();
    property_key_without_value(scene);
  } else {
    return false;
  }
  return true;
}

// "variable", "token1" and "token2" are created here but not reset, so they keep what an earlier
// run left in them.
Hashtable* start_property_run(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return nullptr;
  scene->set_int_if_absent("tokencount", 0);
  scene->set_int_if_absent("switchcheck", 0);
  scene->set_int_if_absent("variable", 0);
  scene->set_string_if_absent("token1", std::string());
  scene->set_string_if_absent("token2", std::string());
  // The walk flips the switch before it reads, so starting at 1 makes the first step see 0 and
  // take token 1 as a key.
  scene->set_int_cached(HT_SLOT(), "switchcheck", 1);
  scene->set_int_cached(HT_SLOT(), "tokencount", 0);
  return scene;
}

int property_token_count(const std::string& list) {
  return list.empty() ? 0 : count_tokens_default(list);
}

// Both changes come before the pair step, so "tokencount" is the 1-based position of the token
// being looked at.
void advance_property_token(Hashtable& scene) {
  scene.add_int_cached(HT_SLOT(), "tokencount", 1);
  // This flips the switch only while it holds 0 or 1; any other value would not alternate between
  // the two.
  scene.set_double_cached(HT_SLOT(), "switchcheck", 1.0 - scene.get_number_cached(HT_SLOT(), "switchcheck"));
}

// On a value step it returns false and leaves "token1" and "token2" as the last key step wrote
// them.
bool property_pair_step(Hashtable& scene, const std::string& list) {
  if (scene.get_number_cached(HT_SLOT(), "switchcheck") != 0.0) return false;
  const int n = token_index(scene);
  scene.set_string_cached(HT_SLOT(), "token1", get_token_default(list, n));
  // Reading one past the end is normal: in "#Type,31,Invisible" the last key is token 3, and token
  // 4 comes back empty.
  scene.set_string_cached(HT_SLOT(), "token2", get_token_default(list, n + 1));
  return true;
}

// In "Invisible,Width,61" step 1 applies Invisible and sets the switch to 1. Step 2 flips it to 0,
// so Width is read as a key with 61 as its value, and step 3 flips it to 1 and passes over 61.
void property_key_without_value(Hashtable& scene) { scene.set_int_cached(HT_SLOT(), "switchcheck", 1); }

// The two axes are independent, and 0 stands for "no position given". Clearing each key after use
// keeps the position from being applied again to the next object that is configured.
void apply_cutscene_position(Hashtable& scene, Sprite& object) {
  if (const double x = scene.get_number_cached(HT_SLOT(), "cutscene_x"); x != 0.0) {
    object.set_x(x);
    scene.set_int_cached(HT_SLOT(), "cutscene_x", 0);
  }
  if (const double y = scene.get_number_cached(HT_SLOT(), "cutscene_y"); y != 0.0) {
    object.set_y(y);
    scene.set_int_cached(HT_SLOT(), "cutscene_y", 0);
  }
}

FrameObject* first_of_named_type(GameFrame& f, const std::string& type_name, const char* key) {
  const int32_t id = get_object_type_id(type_name);
  if (id < 0) {
    // A misspelt type would otherwise index no list; the key is skipped and the log says why.
    log_write_string(key);
    log_write_string(": no object type named ");
    log_write_string(type_name);
    log_write_char('\n');
    return nullptr;
  }
  // The selection plays no part: this is the first entry of the whole instance list.
  InstanceList& list = f.instances(id);
  return list.empty() ? nullptr : list.instance(0);
}

void move_behind_type(GameFrame& f, FrameObject& object, const std::string& type_name) {
  if (FrameObject* other = first_of_named_type(f, type_name, "Behind")) object.move_behind(*other);
}

void move_in_front_of_type(GameFrame& f, FrameObject& object, const std::string& type_name) {
  if (FrameObject* other = first_of_named_type(f, type_name, "InFront")) object.move_in_front(*other);
}

// --- Effects ---

void effect_property_loop(GameFrame& f, Sprite& object, const std::string& list) {
  // Relies on start_property_run having been called for this list, since it resets neither the
  // switch nor the counter.
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  // Applied before the tokens, so the list wins: "cutscene_x" 300 with "X,100" leaves the object
  // at 100.
  apply_cutscene_position(*scene, object);
  walk_property_tokens(*scene, list, [&] { effect_property_pair(f, object, list); });
  // Looked at after the walk, so a value other than 0 that the object already has, from the list
  // or from before, is kept.
  double& made = value(object, alt::Effects::cutscenemade);
  if (movement_box_in_cutscene(f) && made == 0.0) made = 1.0;
}

void effect_property_pair(GameFrame& f, Sprite& object, const std::string& list) {
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && property_pair_step(*scene, list)) effect_property_apply(f, object, list);
}

// Runs just after property_pair_step has written the two tokens. The list is passed along only for
// the "#" and "!" keys, which read their value from it again.
void effect_property_apply(GameFrame& f, Sprite& o, const std::string& list) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  const std::string& key = key_of(*scene);
  const std::string& value = value_of(*scene);
  if (apply_common_key(f, *scene, o, key, value)) return;
  if (key == "AnimSpeed") {
    o.set_animation_speed(static_cast<float>(property_int(value)));
  } else if (key == "AnimResume") {
    o.resume_animation();
    property_key_without_value(*scene);
  } else if (key == "AnimPlay") {
    o.restart_animation();
    property_key_without_value(*scene);
  } else if (key == "Opacity") {
    o.color.a = alpha_from_percent(property_real(value));
  } else if (key == "Invisible") {
    o.set_visible(false);
    property_key_without_value(*scene);
  } else if (key == "Width*") {
    // Scales the size the object has at this point, so order counts: "Width,100,Width*,0.5" gives
    // 50. An empty value reads as 0 and makes the width 0.
    o.set_width(static_cast<float>(o.get_width() * property_real(value)));
  } else if (key == "Height*") {
    o.set_height(static_cast<float>(o.get_height() * property_real(value)));
  } else if (key == "Front") {
    o.move_to_front();
    property_key_without_value(*scene);
  } else if (key == "Per Pixel") {
    o.set_collision_type(collision_type::per_pixel);
    property_key_without_value(*scene);
  } else if (key == "Animation") {
    o.set_animation(value);
    mark_variable(*scene);
  } else if (key == "Layer") {
    o.set_layer_by_name(value);
    mark_variable(*scene);
  } else if (starts_with(key, '#')) {
    // The marker picks the kind of alterable: "#" writes a number, "!" a string.
    set_alterable_by_name_Effects_number(&o, marked_name(key), property_real(marked_value(*scene, list)));
  } else if (starts_with(key, '!')) {
    set_alterable_by_name_Effects_string(&o, marked_name(key), marked_value(*scene, list));
  }
}

// --- Randoms ---

void random_property_loop(GameFrame& f, Sprite& object, const std::string& list) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  // Unlike the Effects loop, this writes 1 before the tokens and whatever the field held, so a
  // later token may still replace it.
  if (movement_box_in_cutscene(f)) value(object, alt::Randoms::cutscenemade) = 1.0;
  apply_cutscene_position(*scene, object);
  walk_property_tokens(*scene, list, [&] { random_property_pair(f, object, list); });
}

void random_property_pair(GameFrame& f, Sprite& object, const std::string& list) {
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && property_pair_step(*scene, list)) random_property_apply(f, object, list);
}

void random_property_apply(GameFrame& f, Sprite& o, const std::string& list) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  const std::string& key = key_of(*scene);
  const std::string& value = value_of(*scene);
  if (apply_common_key(f, *scene, o, key, value)) return;
  if (starts_with(key, '#')) {
    set_alterable_by_name_Randoms_number(&o, marked_name(key), property_real(marked_value(*scene, list)));
  } else if (starts_with(key, '!')) {
    set_alterable_by_name_Randoms_string(&o, marked_name(key), marked_value(*scene, list));
  }
}

// --- the Demo editor ---

void edit_demo_properties(GameFrame& f) {
  // With the flag off the call ends before the selection or the scratch keys are touched.
  if (!level_flag_on(f, level_flag::spawn_groups_active)) return;
  // Must stay in scope until the loop returns: the selection is narrowed below, and the appliers
  // act on the narrowed one.
  SelectionGuard guard(f, type_id::Demo, SelectionStart::keep);
  const double identity = param(f, 1);
  const int kept = keep_selected(f.instances(type_id::Demo),
                                 [&](FrameObject* o) { return o->get_identity_value() == identity; });
  // No Demo with this identity: leave before a run starts, so the scratch keys keep their values.
  if (kept == 0) return;
  if (start_property_run(f) == nullptr) return;
  demo_edit_property_loop(f, text_param(f, 2));
}

void demo_edit_property_loop(GameFrame& f, const std::string& list) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  // The tokens go first here, so the cutscene position wins over the list: "cutscene_x" 300 with
  // "X,77" ends at 300.
  walk_property_tokens(*scene, list, [&] { demo_edit_property_pair(f, list); });
  // Every selected Demo takes the same cutscene position; the keys are cleared after all of them.
  const double x = scene->get_number_cached(HT_SLOT(), "cutscene_x");
  const double y = scene->get_number_cached(HT_SLOT(), "cutscene_y");
  if (x != 0.0) {
    for_each_selected_demo(f, [&](Sprite& o) { o.set_x(x); });
    scene->set_int_cached(HT_SLOT(), "cutscene_x", 0);
  }
  if (y != 0.0) {
    for_each_selected_demo(f, [&](Sprite& o) { o.set_y(y); });
    scene->set_int_cached(HT_SLOT(), "cutscene_y", 0);
  }
}

void demo_edit_property_pair(GameFrame& f, const std::string& list) {
  Hashtable* scene = f.scene_variables();
  if (scene != nullptr && property_pair_step(*scene, list)) demo_edit_property_apply(f, list);
}

// Does not use the shared sprite keys, so "Angle" or "AnimFrame" is ignored here along with its
// value. Values are parsed once, before the loop over the Demos or actors.
void demo_edit_property_apply(GameFrame& f, const std::string& list) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  const std::string& key = key_of(*scene);
  const std::string& value = value_of(*scene);
  if (key == "X") {
    const int v = property_int(value);
    for_each_selected_demo(f, [&](Sprite& o) { o.set_x(v); });
  } else if (key == "Y") {
    const int v = property_int(value);
    for_each_selected_demo(f, [&](Sprite& o) { o.set_y(v); });
  } else if (key == "Invisible" || key == "Visible") {
    property_key_without_value(*scene);
    const bool visible = key == "Visible";
    for_each_paired_actor(f, [&](FrameObject* actor) { actor->set_visible(visible); });
  } else if (key == "Width") {
    const float v = static_cast<float>(property_int(value));
    for_each_selected_demo(f, [&](Sprite& o) { o.set_width(v); });
  } else if (key == "Height") {
    const float v = static_cast<float>(property_int(value));
    for_each_selected_demo(f, [&](Sprite& o) { o.set_height(v); });
  } else if (key == "Front") {
    property_key_without_value(*scene);
    for_each_paired_actor(f, [](FrameObject* actor) { actor->move_to_front(); });
  } else if (key == "Back") {
    property_key_without_value(*scene);
    for_each_paired_actor(f, [](FrameObject* actor) { actor->move_to_back(); });
  } else if (key == "Behind") {
    FrameObject* target = first_of_named_type(f, value, "Behind");
    // The switch is still 0 on this early return, so the next step flips it to 1 and passes over
    // the type name as usual.
    if (target == nullptr) return;
    for_each_paired_actor(f, [&](FrameObject* actor) { actor->move_behind(*target); });
  } else if (starts_with(key, '#')) {
    const std::string name = marked_name(key);
    const double v = property_real(marked_value(*scene, list));
    // Compared exactly, although the alterable itself is found whatever the case:
    // "#frametrigger,4" stores the 4 but leaves frametriggerdone alone.
    const bool frame_trigger = key == "#FrameTrigger";
    for_each_selected_demo(f, [&](Sprite& o) {
      set_alterable_by_name_Demo_number(&o, name, v);
      // The leading :: is needed because the local string named value hides the function.
      if (frame_trigger) ::value(o, alt::Demo::frametriggerdone) = -1.0;
    });
  } else if (starts_with(key, '!')) {
    const std::string name = marked_name(key);
    const std::string text = marked_value(*scene, list);
    for_each_selected_demo(f, [&](Sprite& o) { set_alterable_by_name_Demo_string(&o, name, text); });
  }
}
