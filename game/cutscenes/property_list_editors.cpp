// The property-list editors of the cutscene lines: two creators (a new NPC, a new scene actor) and
// five editors (NPCs and effects by identity, the movement box, the protagonist's sprite and the
// camera controller). Each walks its list with the shared property-list walk and applies each key
// its vocabulary knows; a key outside it is read as a key with a value and skipped with it.

#include "game/cutscenes/cutscene_keys.h"
#include "game/cutscenes/cutscenes.h"

#include <cstdint>
#include <initializer_list>

#include "game/kit/event_kit.h"
#include "game/kit/property_lists.h"
#include "game/objects/alterables_by_name.h"
#include "game/objects/factories.h"
#include "game/objects/object_types.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

// The keys of the language, one bit each; a vocabulary is the set of keys an editor tests.
enum EditorKey : uint32_t {
  kX = 1u << 0,
  kY = 1u << 1,
  kAngle = 1u << 2,
  kAnimFrame = 1u << 3,
  kAnimSpeed = 1u << 4,
  kAnimResume = 1u << 5,
  kAnimPlay = 1u << 6,
  kOpacity = 1u << 7,
  kFilter = 1u << 8,
  kInvisible = 1u << 9,
  kVisible = 1u << 10,
  kWidth = 1u << 11,
  kHeight = 1u << 12,
  kWidthTimes = 1u << 13,
  kHeightTimes = 1u << 14,
  kFront = 1u << 15,
  kBack = 1u << 16,
  kPerPixel = 1u << 17,
  kAnimation = 1u << 18,
  kLayer = 1u << 19,
  kBehind = 1u << 20,
  kInFront = 1u << 21,
  kDestroy = 1u << 22,
  kAlterables = 1u << 23,  // "#name" and "!name"
};

constexpr uint32_t kNpcKeys = kX | kY | kAngle | kAnimFrame | kAnimSpeed | kAnimResume | kAnimPlay | kOpacity |
                              kFilter | kInvisible | kVisible | kWidth | kHeight | kFront | kBack | kAnimation |
                              kLayer | kAlterables;
constexpr uint32_t kEffectKeys = kNpcKeys | kWidthTimes | kHeightTimes | kPerPixel | kBehind | kInFront | kDestroy;
constexpr uint32_t kNewDemoKeys = kX | kY | kVisible | kWidth | kHeight | kAlterables;
// The movement box's own keys; its animation keys act on the protagonist's sprite.
constexpr uint32_t kMotherKeys = kX | kY | kAngle | kOpacity | kFilter | kVisible | kWidth | kHeight | kAlterables;
constexpr uint32_t kMotherAnimationKeys = kAnimation | kAnimSpeed | kAnimResume | kAnimPlay | kAnimFrame;
constexpr uint32_t kProtagonistKeys = kWidth | kHeight | kBehind | kInFront | kAlterables;

// Collision types of the camera controller's "X"/"Y" (none) and "Visible" (its box).
constexpr int kNoCollision = 0;
// "Per Pixel": the sprite's image mask.
constexpr int kMaskCollision = 3;
// The movement box's character: 0 the protagonist, 1 the shotgun companion.
constexpr double kPlayingProtagonist = 0.0;
constexpr double kPlayingCompanion = 1.0;

using NumberSetter = void (*)(FrameObject*, const std::string&, double);
using StringSetter = void (*)(FrameObject*, const std::string&, const std::string&);

struct Vocabulary {
  uint32_t keys;
  NumberSetter set_number;
  StringSetter set_string;
};

constexpr Vocabulary kNpcVocabulary{kNpcKeys, set_alterable_by_name_NPC_number, set_alterable_by_name_NPC_string};
constexpr Vocabulary kEffectVocabulary{kEffectKeys, set_alterable_by_name_Effects_number,
                                       set_alterable_by_name_Effects_string};
constexpr Vocabulary kNewDemoVocabulary{kNewDemoKeys, set_alterable_by_name_Demo_number,
                                        set_alterable_by_name_Demo_string};
constexpr Vocabulary kMotherVocabulary{kMotherKeys, set_alterable_by_name_Mother_number,
                                       set_alterable_by_name_Mother_string};
constexpr Vocabulary kProtagonistVocabulary{kProtagonistKeys, set_alterable_by_name_Tavik_number,
                                            set_alterable_by_name_Tavik_string};
// The camera controller's keys have meanings of their own; only its alterables are common.
constexpr Vocabulary kScrollVocabulary{kAlterables, set_alterable_by_name_Scroll_number,
                                       set_alterable_by_name_Scroll_string};

struct NamedKey {
  const char* name;
  EditorKey key;
};
constexpr NamedKey kKeyNames[] = {
    {"X", kX},           {"Y", kY},           {"Angle", kAngle},           {"AnimFrame", kAnimFrame},
    {"AnimSpeed", kAnimSpeed},                {"AnimResume", kAnimResume}, {"AnimPlay", kAnimPlay},
    {"Opacity", kOpacity},                    {"Filter", kFilter},         {"Invisible", kInvisible},
    {"Visible", kVisible},                    {"Width", kWidth},           {"Height", kHeight},
    {"Width*", kWidthTimes},                  {"Height*", kHeightTimes},   {"Front", kFront},
    {"Back", kBack},     {"Per Pixel", kPerPixel},                         {"Animation", kAnimation},
    {"Layer", kLayer},   {"Behind", kBehind}, {"InFront", kInFront},       {"Destroy", kDestroy},
};

// The key a token names (keys compare exactly, with case), or 0.
uint32_t key_named(const std::string& token) {
  if (!token.empty() && (token[0] == '#' || token[0] == '!')) return kAlterables;
  for (const NamedKey& k : kKeyNames) {
    if (token == k.name) return k.key;
  }
  return 0;
}

bool takes_no_value(uint32_t key) {
  return (key & (kAnimResume | kAnimPlay | kInvisible | kVisible | kFront | kBack | kPerPixel)) != 0;
}

// One pair (key and the token after it) on one target, with the key's common meaning.
void apply_key(GameFrame& f, Sprite& o, uint32_t key, const std::string& token, const std::string& arg,
               const Vocabulary& vocabulary) {
  switch (key) {
    case kX: o.set_x(property_int(arg)); break;
    case kY: o.set_y(property_int(arg)); break;
    case kAngle: o.set_angle(static_cast<float>(property_real(arg))); break;
    case kAnimFrame: o.force_frame(property_int(arg)); break;
    case kAnimSpeed: o.set_animation_speed(static_cast<float>(property_int(arg))); break;
    case kAnimResume: o.resume_animation(); break;
    case kAnimPlay: o.restart_animation(); break;
    case kOpacity: o.color.a = alpha_from_percent(property_real(arg)); break;
    case kFilter: apply_filter(o, property_int(arg)); break;
    case kInvisible: o.set_visible(false); break;
    case kVisible: o.set_visible(true); break;
    case kWidth: o.set_width(static_cast<float>(property_int(arg))); break;
    case kHeight: o.set_height(static_cast<float>(property_int(arg))); break;
    case kWidthTimes: o.set_width(static_cast<float>(o.get_width() * property_real(arg))); break;
    case kHeightTimes: o.set_height(static_cast<float>(o.get_height() * property_real(arg))); break;
    case kFront: o.move_to_front(); break;
    case kBack: o.move_to_back(); break;
    case kPerPixel: o.set_collision_type(kMaskCollision); break;
    case kAnimation: o.set_animation(arg); break;
    case kLayer: o.set_layer_by_name(arg); break;
    case kBehind: move_behind_type(f, o, arg); break;
    case kInFront: move_in_front_of_type(f, o, arg); break;
    case kDestroy: o.destroy(); break;
    case kAlterables:
      if (token[0] == '#') {
        vocabulary.set_number(&o, token.substr(1), property_real(arg));
      } else {
        vocabulary.set_string(&o, token.substr(1), arg);
      }
      break;
    default: break;
  }
}

const std::string& key_token(Hashtable& scene) { return scene.get_string_cached(HT_SLOT(), "token1"); }
const std::string& value_token(Hashtable& scene) { return scene.get_string_cached(HT_SLOT(), "token2"); }

// Walks the list; `apply(key, token, value)` runs for each key read. A key without a value tells
// the walk that the next token is a key again.
template <class Apply>
void walk(GameFrame& f, const std::string& list, Apply apply) {
  Hashtable* scene = start_property_run(f);
  if (scene == nullptr) return;
  walk_property_tokens(*scene, list, [&] {
    if (!property_pair_step(*scene, list)) return;
    const std::string& token = key_token(*scene);
    apply(key_named(token), token, value_token(*scene));
  });
}

void no_value(GameFrame& f) {
  if (Hashtable* scene = f.scene_variables()) property_key_without_value(*scene);
}

// Walks the list over every target with a vocabulary of common meanings.
template <class Targets>
void edit_with(GameFrame& f, const std::string& list, const Vocabulary& vocabulary, Targets targets) {
  walk(f, list, [&](uint32_t key, const std::string& token, const std::string& arg) {
    if ((key & vocabulary.keys) == 0) return;
    targets([&](Sprite& o) { apply_key(f, o, key, token, arg, vocabulary); });
    if (takes_no_value(key)) no_value(f);
  });
}

// The placing step: a held position moves the targets (and an NPC's own "x"/"y" values) and is
// used up. All positions first, then the values.
template <class Targets>
void place_at_held_position(GameFrame& f, bool npc, Targets targets) {
  if (const double x = get(f, CutsceneKey::cutscene_x); x != 0.0) {
    targets([&](Sprite& o) { o.set_x(x); });
    if (npc) targets([&](Sprite& o) { value(o, alt::NPC::x) = x; });
    set(f, CutsceneKey::cutscene_x, 0);
  }
  if (const double y = get(f, CutsceneKey::cutscene_y); y != 0.0) {
    targets([&](Sprite& o) { o.set_y(y); });
    if (npc) targets([&](Sprite& o) { value(o, alt::NPC::y) = y; });
    set(f, CutsceneKey::cutscene_y, 0);
  }
}

bool editors_open(const GameFrame& f) { return level_flag_on(f, level_flag::spawn_groups_active); }

// The creators: the object at (P2, P3) on the layer named T1, list T4, then the held position.
void create_with(GameFrame& f, Sprite* object, const Vocabulary& vocabulary, bool npc) {
  f.create_object_layer_name(object, text_param(f, 1));
  auto targets = [&](auto&& fn) { fn(*object); };
  edit_with(f, text_param(f, 4), vocabulary, targets);
  place_at_held_position(f, npc, targets);
}

// The editors by identity: the selected objects of the type whose identity is exactly P1.
void edit_by_identity(GameFrame& f, int type, const Vocabulary& vocabulary, bool npc) {
  const double identity = param(f, 1);
  with_kept(
      f, type, SelectionStart::keep, [&](FrameObject& o) { return o.get_identity_value() == identity; },
      [&](InstanceList& list) {
        auto targets = [&](auto&& fn) { for_each_selected(list, [&](FrameObject& o) { fn(sprite_of(o)); }); };
        edit_with(f, text_param(f, 2), vocabulary, targets);
        place_at_held_position(f, npc, targets);
      });
}

// The protagonist's "Visible"/"Invisible": the alpha of the character the player plays.
void set_played_character_alpha(GameFrame& f, uint8_t alpha) {
  const double character = value(*first_of(f, type_id::Mother), alt::Mother::character);
  if (character == kPlayingProtagonist) {
    first_of(f, type_id::Tavik)->color.a = alpha;
  } else if (character == kPlayingCompanion) {
    for_each_where(
        f, type_id::N_Yeska, SelectionStart::keep,
        [](FrameObject& o) { return value(o, alt::N_Yeska::active_form) == 1.0; },
        [&](FrameObject& o) { o.color.a = alpha; });
  }
}

}  // namespace

void create_npc_with_properties(GameFrame& f) {
  if (!editors_open(f)) return;
  create_with(f, create_object_as<Sprite>(type_id::NPC, trunc_i32(param(f, 2)), trunc_i32(param(f, 3))), kNpcVocabulary, true);
}

void create_demo_with_properties(GameFrame& f) {
  if (!editors_open(f)) return;
  create_with(f, create_object_as<Sprite>(type_id::Demo, trunc_i32(param(f, 2)), trunc_i32(param(f, 3))), kNewDemoVocabulary, false);
}

void edit_npc_objects(GameFrame& f) {
  if (editors_open(f)) edit_by_identity(f, type_id::NPC, kNpcVocabulary, true);
}

void edit_effect_objects(GameFrame& f) {
  if (editors_open(f)) edit_by_identity(f, type_id::Effects, kEffectVocabulary, false);
}

void edit_mother(GameFrame& f) {
  if (!editors_open(f)) return;
  Sprite& box = sprite_of(*first_of(f, type_id::Mother));
  Sprite& protagonist = sprite_of(*first_of(f, type_id::Tavik));
  walk(f, text_param(f, 2), [&](uint32_t key, const std::string& token, const std::string& arg) {
    if (key & kMotherKeys) {
      apply_key(f, box, key, token, arg, kMotherVocabulary);
    } else if (key == kAnimation) {
      protagonist.set_animation(arg);
      protagonist.restart_animation();
      value(box, alt::Mother::animframe) = 0.0;
    } else if (key & kMotherAnimationKeys) {
      apply_key(f, protagonist, key, token, arg, kMotherVocabulary);
    } else {
      return;
    }
    if (takes_no_value(key)) no_value(f);
  });
}

void edit_protagonist(GameFrame& f) {
  if (!editors_open(f)) return;
  Sprite& protagonist = sprite_of(*first_of(f, type_id::Tavik));
  walk(f, text_param(f, 2), [&](uint32_t key, const std::string& token, const std::string& arg) {
    if (key == kInvisible || key == kVisible) {
      set_played_character_alpha(f, key == kVisible ? kOpaque : 0);
      no_value(f);
    } else if (key & kProtagonistKeys) {
      apply_key(f, protagonist, key, token, arg, kProtagonistVocabulary);
    }
  });
}

void edit_scroll(GameFrame& f) {
  if (!editors_open(f)) return;
  Sprite& camera = sprite_of(*first_of(f, type_id::Scroll));
  walk(f, text_param(f, 2), [&](uint32_t key, const std::string& token, const std::string& arg) {
    // "X" and "Y" only switch the camera's collisions off; their value is skipped.
    if (key == kX || key == kY) {
      camera.set_collision_type(kNoCollision);
    } else if (key == kVisible) {
      camera.set_collision_type(collision_type::point);
      no_value(f);
    } else if (key == kAlterables) {
      apply_key(f, camera, key, token, arg, kScrollVocabulary);
    }
  });
}
