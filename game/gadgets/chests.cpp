// Chests (Gadget kind 11): a chest glitters while it is closed, may wait locked until a key box
// unlocks it, and opens when the protagonist stands at it (its value 7, which the interaction
// prompt sets) and presses down or the interact control. Opening holds the protagonist for the
// reward (chest_rewards.cpp), records the chest so that it stays open on later visits, drops ten
// quads and throws rays and sparks; a bulb chest also breaks its bulb and asks the root to redden
// the gadgets wired to it. A chest's state lives in its value 12 (`ChestState`).

#include <string>

#include "game/common/player_hold.h"
#include "game/gadgets/gadget_steps.h"
#include "game/kit/spawners.h"
#include "game/kit/fight_tools.h"
#include "game/objects/factories.h"
#include "game/rooms/progress_keys.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace alt::Gadget::Chest;

// The chest's value 12.
enum class ChestState : int { unlock_pending = -2, not_openable = -1, closed = 0, opened = 1 };

bool in_state(const FrameObject& chest, ChestState s) { return value(chest, state) == static_cast<int>(s); }
void set_state(FrameObject& chest, ChestState s) { value(chest, state) = static_cast<int>(s); }

// Frames of "Chest" (and of "Chest Lamp" while it is lit or unlit).
constexpr int kClosedFrame = 1;
constexpr int kOpenedFrame = 2;
constexpr int kLitFrame = 4;
constexpr int kOpenedLootFrame = 7;
// Frame 8 of an effect's own animation: the round glint every sparkle, spark and flash shows.
using gadget_steps::kGlintFrame;

// The sparkle of a closed chest: every 15 to 44 ticks, somewhere over the lid.
constexpr int kSparkleEvery = 15, kSparkleSpread = 30;
constexpr int kSparkleSpreadX = 49, kSparkleLeft = 24;
constexpr int kSparkleSpreadY = 60, kSparkleAbove = 8;
constexpr double kSparkleShrink = 3.5;
constexpr uint8_t kSparkleAlpha = 204;

// The sounds of the unlock and the opening (sound-bank entries).
constexpr double kOpenVolume = -4;
constexpr double kUnlockHitStop = 8;
constexpr double kOpenHitStop = 12;
constexpr double kUnlockShake = 10;
// While the reward runs, nothing hurts the protagonist.
constexpr double kRewardInvincible = -500;
constexpr double kChestQuads = 10;

// The rays and sparks of an opening: six of each, 60 degrees apart.
constexpr int kRays = 6, kSparks = 6;
constexpr double kSpokeDegrees = 60, kRayOffset = 30;
constexpr double kSparkSpeed = 300;
constexpr int kOffscreen = -200;
// The InventoryTable's column of component counts, one row per item number.
constexpr int kComponentColumn = 4;

// Where the unlock pieces, the burst and the bulb shards fly from: a point above the chest.
constexpr int kPieceSpreadX = 24, kPieceLeft = 12, kPieceSpreadY = 16, kPieceAbove = 30;

const std::string kChestLamp = "Chest Lamp";
const std::string kChest = "Chest";
const std::string kStills = "Stills";
const std::string kComponent = "Component";

bool is_bulb_chest(FrameObject& chest) { return sprite_of(chest).animation_is(kChestLamp); }

FrameObject& tavik(GameFrame& f) { return *first_of(f, type_id::Tavik); }

// An effect on a layer, behind the protagonist.
Sprite* effect_behind(GameFrame& f, double x, double y) {
  Sprite* e = make_effect(f, x, y, level_layer::sprites);
  e->move_behind(tavik(f));
  return e;
}

// The key of the chest's record: its area, room and exact position.
std::string chest_key(GameFrame& f, FrameObject& chest, bool opened) {
  FrameObject& location = *first_of(f, type_id::LocationObject);
  const std::string& area = text(location, alt::LocationObject::area);
  const std::string& room = text(location, alt::LocationObject::room);
  const std::string x = number_to_string(chest.exact_x), y = number_to_string(chest.exact_y);
  return opened ? progress_key::chest(area, room, x, y) : progress_key::chest_unlock(area, room, x, y);
}

void record(GameFrame& f, FrameObject& chest, bool opened) {
  if (Hashtable* story = f.story_flags()) story->set_int_if_absent(chest_key(f, chest, opened), 0);
}

// One flying piece: the draws O, G, A (and D when the list has a direction), then the place.
void flying_piece(GameFrame& f, const char* layer, double x, double y, const char* prefix, int gravity_spread,
                  bool with_direction, const char* speed) {
  std::string digits[4];
  const int opacity = 400 + random_int(100);
  const int gravity = -500 - random_int(gravity_spread);
  const int angle = -1200 + random_int(2400);
  std::string list = prefix;
  if (with_direction) {
    const int direction = -700 + random_int(1400);
    list += number_to_string_into(direction, digits[0]);
  }
  list += with_direction ? ",#Angle," : "";
  list += number_to_string_into(angle, digits[1]);
  list += ",#MoveSpeed,";
  list += speed;
  list += ",#Gravity,";
  list += number_to_string_into(gravity, digits[2]);
  list += ",#Opacity,";
  list += number_to_string_into(opacity, digits[3]);
  list += ",#SubOpacity,600";
  const int dy = random_int(kPieceSpreadY);
  const int dx = random_int(kPieceSpreadX);
  spawn_effect_call(f, layer, x - kPieceLeft + dx, y - kPieceAbove - dy, list, {type_id::Gadget});
}

void piece_pair(GameFrame& f, const char* layer, double x, double y, const char* first, const char* second) {
  flying_piece(f, layer, x, y, first, 1000, true, "-3000");
  flying_piece(f, layer, x, y, second, 1000, true, "-3000");
}

void chest_sparkle(GameFrame& f, FrameObject& chest) {
  value(chest, sparkle_timer) = kSparkleEvery + random_int(kSparkleSpread);
  const int dy = random_int(kSparkleSpreadY);
  const int dx = random_int(kSparkleSpreadX);
  Sprite* e = make_effect(f, chest.exact_x - kSparkleLeft + dx, chest.exact_y - kSparkleAbove - dy, level_layer::sprites);
  value(*e, alt::Effects::resize) = -250;
  value(*e, alt::Effects::angle) = 600;
  e->force_frame(kGlintFrame);
  e->set_width(static_cast<float>(e->get_width() / kSparkleShrink));
  e->set_height(static_cast<float>(e->get_height() / kSparkleShrink));
  e->color.a = kSparkleAlpha;
  e->move_behind(tavik(f));
}

void chest_unlock_pieces(GameFrame& f, FrameObject& chest) {
  piece_pair(f, "Front", chest.exact_x, chest.exact_y, "Animation,Default2,AnimFrame,102,#MoveDir,",
             "Animation,Default2,AnimFrame,103,#MoveDir,");
}

void chest_unlock_burst(GameFrame& f, FrameObject& chest) {
  for (int i = 0; i < 4; ++i) chest_unlock_pieces(f, chest);
  global_number(f, global_value::hit_stop_timer) = kUnlockHitStop;
  const double x = chest.exact_x, y = chest.exact_y;
  flying_piece(f, "Front", x, y, "Animation,Default2,AnimFrame,104,#Angle,", 700, false, "-2000");
  const int dy = random_int(kPieceSpreadY);
  const int dx = random_int(kPieceSpreadX);
  spawn_effect_call(f, "Front", x - kPieceLeft + dx, y - kPieceAbove - dy,
                         "AnimFrame,5,#Angle,800,#Opacity,200,#SubOpacity,400,#Resize,-80", {type_id::Gadget});
  play_sound_call(f, sound_id::clink, 0.7, x, 0, {type_id::Gadget});
  play_sound_call(f, sound_id::shine, 1.2, x, 0, {type_id::Gadget});
  play_sound_call(f, sound_id::thump, 1.5, x, 0, {type_id::Gadget});
  shake_view(f, kUnlockShake);
}

void bulb_chest_lamp(GameFrame& f) {
  InstanceList& chests = f.instances(type_id::Gadget);
  for_each_selected(chests, [](FrameObject& c) {
    Sprite& s = sprite_of(c);
    if (value(c, lamp_lit) != 0) return;
    if (s.get_frame() < kLitFrame) s.force_frame(kClosedFrame);
    if (s.get_frame() == kOpenedLootFrame) s.force_frame(kClosedFrame);
  });
  for_each_selected(chests, [](FrameObject& c) {
    if (value(c, lamp_lit) != 1) return;
    set_state(c, ChestState::closed);
    if (sprite_of(c).get_frame() > kLitFrame) sprite_of(c).force_frame(kLitFrame);
  });
}

void bulb_shard(GameFrame& f, FrameObject& chest, const char* prefix) {
  flying_piece(f, "Back", chest.exact_x, chest.exact_y, prefix, 1000, true, "-3000");
}

// A spark on spoke `spoke` of the burst (the rays take the first spokes).
void chest_spark(GameFrame& f, FrameObject& chest, double y, int spoke) {
  Sprite* e = effect_behind(f, chest.exact_x, y);
  value(*e, alt::Effects::resize) = -300;
  value(*e, alt::Effects::angle) = 600;
  e->force_frame(kGlintFrame);
  e->set_width(static_cast<float>(e->get_width() / 2));
  e->set_height(static_cast<float>(e->get_height() / 2));
  value(*e, alt::Effects::movespeed) = kSparkSpeed;
  value(*e, alt::Effects::movedir) = spoke * kSpokeDegrees;
}

// A text box that shows a chest's hint (MenuElement id -8246) closes with the opening, and the
// glyphs it owns with it.
void remove_text_box_pieces(GameFrame& f) {
  with_kept(
      f, type_id::MenuElement, SelectionStart::select_all,
      [](FrameObject& e) { return value(e, alt::MenuElement::element_id) == menu_element_id::chest_hint; },
      [&](InstanceList& boxes) {
        for_each_selected(boxes, [](FrameObject& e) { e.destroy(); });
        // Each piece is paired with the box at its own place in the selection, cycling.
        for_each_instance(f, type_id::TextBoxPiece, [&](FrameObject& piece, int i) {
          if (value(piece, alt::TextBoxPiece::owner_id) ==
              value(*partner(f, type_id::MenuElement, i), alt::MenuElement::element_id)) {
            piece.destroy();
          }
        });
      });
}

void chest_open_effects(GameFrame& f, FrameObject& chest) {
  Sprite& picture = sprite_of(chest);
  const double x = chest.exact_x, y = chest.exact_y;
  if (is_bulb_chest(chest)) {
    picture.set_animation(kChest);
    picture.force_frame(kOpenedFrame);
    if (Hashtable* scene = f.scene_variables()) {
      scene->set_int_if_absent(gadget_steps::numbered_key(f, "disable_bulbchest_", value(chest, bulb_id)), 0);
    }
    play_sound_call(f, sound_id::shine, 1.5, x, 0, {type_id::Gadget});
    for (int i = 0; i < 4; ++i) bulb_shard(f, chest, "Animation,Default2,AnimFrame,106,#MoveDir,");
    for (int i = 0; i < 6; ++i) bulb_shard(f, chest, "Animation,Default2,AnimFrame,105,#MoveDir,");
  }
  remove_text_box_pieces(f);
  const bool component = value(chest, loot_class) == 0;
  if (component) {
    if (Array* inventory = f.first_data<Array>(type_id::InventoryTable)) {
      const int row = trunc_i32(value(chest, item));
      inventory->set_double2(kComponentColumn, row, inventory->get2(kComponentColumn, row).as_number() + 1);
    }
  }
  Sprite& body = sprite_of(tavik(f));
  body.set_width(static_cast<float>(2.0 * body.image_width() * value(*first_of(f, type_id::Mother), alt::Mother::direction)));
  const double h = picture.get_height();
  const double centre_y = y - h / 2;
  if (component) {
    Sprite* icon = create_object_as<Sprite>(type_id::HudPiece, trunc_i32(x), trunc_i32(centre_y));
    f.create_object(icon, level_layer::top);
    value(*icon, alt::HudPiece::kind) = hud_piece_kind::component_icon;
    icon->set_animation(concat_string_number(kComponent, value(chest, item)));
    icon->set_visible(false);
  }
  for (int i = 0; i < kRays; ++i) {
    Sprite* ray = effect_behind(f, kOffscreen, kOffscreen);
    value(*ray, alt::Effects::type) = effect_kind::streak;
    value(*ray, alt::Effects::x) = x;
    value(*ray, alt::Effects::y) = centre_y;
    value(*ray, alt::Effects::movedir) = i * kSpokeDegrees + kRayOffset;
  }
  for (int i = 0; i < kSparks; ++i) chest_spark(f, chest, centre_y, kRays + i);  // the spokes after the rays'
  Sprite* flash = effect_behind(f, x, centre_y);
  value(*flash, alt::Effects::resize) = -400;
  value(*flash, alt::Effects::angle) = -600;
  flash->force_frame(kGlintFrame);
}

void chest_open(GameFrame& f, FrameObject& chest) {
  call_group(f, lock_player, {type_id::Gadget});
  Sprite& body = sprite_of(tavik(f));
  body.color.a = 255;
  body.set_animation(kStills);
  body.force_frame(1);
  FrameObject& mother = gadget_steps::movement_box(f);
  value(mother, alt::Mother::invincible) = kRewardInvincible;
  value(mother, alt::Mother::speed) = 0;
  value(mother, alt::Mother::cutscene) = 1;
  play_sound_call(f, sound_id::bounce, 1.0, 0, kOpenVolume, {type_id::Gadget});
  global_number(f, global_value::hit_stop_timer) = kOpenHitStop;
  sprite_of(chest).force_frame(kOpenedFrame);
  value(chest, reward_timer) = 1;
  set_state(chest, ChestState::opened);
  record(f, chest, true);
  value(mother, alt::Mother::x) = chest.exact_x;
  mother.set_x(round_half_up(chest.exact_x));
  // The centre of the chest's box, in single precision.
  const float cx = (static_cast<float>(chest.get_box_edge(BoxEdge::left)) + static_cast<float>(chest.get_box_edge(BoxEdge::right))) / 2.0f;
  const float cy = (static_cast<float>(chest.get_box_edge(BoxEdge::top)) + static_cast<float>(chest.get_box_edge(BoxEdge::bottom))) / 2.0f;
  drop_quads_call(f, cx, cy, kChestQuads, {type_id::Gadget});
  chest_open_effects(f, chest);
}

void chest_open_test(GameFrame& f, FrameObject& chest) {
  const FrameObject& mother = gadget_steps::movement_box(f);
  if (value(mother, alt::Mother::stop) != 0 || value(mother, alt::Mother::movestate) != movestate::normal ||
      value(mother, alt::Mother::move1) != special_state::normal) {
    return;
  }
  if (!in_state(chest, ChestState::closed) || value(chest, item) <= 0 || value(chest, use_mark) != 1) return;
  value(*first_of(f, type_id::ControlState), alt::ControlState::Play::hold_interact) = hold_mark::consumed;
  chest_open(f, chest);
}

}  // namespace

void chest_events(GameFrame& f) {
  auto each = [&](auto keep, auto fn) { gadget_steps::each_gadget_where(f, keep, fn); };
  Hashtable* scene = f.scene_variables();
  // 1. A shown item message waits for its box to go.
  if (scene != nullptr && scene->has_cached(HT_SLOT(), "item_message") &&
      scene->get_string_cached(HT_SLOT(), "item_message").empty()) {
    global_number(f, global_value::scratch_counter) = 0;
    close_item_message(f);
  }
  // 2. and 3. Closed chests glitter.
  each([](FrameObject& c) { return in_state(c, ChestState::closed); },
       [](FrameObject& c) { value(c, sparkle_timer) -= frame_units(); });
  each([](FrameObject& c) { return value(c, sparkle_timer) < 0; }, [&](FrameObject& c) { chest_sparkle(f, c); });
  // 4. Chests a key box unlocked: the first one is recorded and bursts for all of them.
  with_kept(
      f, type_id::Gadget, SelectionStart::keep, [](FrameObject& c) { return in_state(c, ChestState::unlock_pending); },
      [&](InstanceList& unlocked) {
        for_each_selected(unlocked, [](FrameObject& c) {
          sprite_of(c).force_frame(kClosedFrame);
          set_state(c, ChestState::closed);
        });
        FrameObject& first = *first_selected(unlocked);
        record(f, first, false);
        chest_unlock_burst(f, first);
      });
  // 5. A bulb chest opens only while its lamp is lit.
  with_kept(
      f, type_id::Gadget, SelectionStart::keep,
      [](FrameObject& c) { return is_bulb_chest(c) && value(c, state) <= static_cast<int>(ChestState::closed); },
      [&](InstanceList& bulbs) {
        for_each_selected(bulbs, [](FrameObject& c) { set_state(c, ChestState::not_openable); });
        bulb_chest_lamp(f);
      });
  // 6. Down pressed in this update, or a fresh interact press.
  const FrameObject& controls = *first_of(f, type_id::ControlState);
  double pressed = 0;
  if (value(controls, alt::ControlState::hold_vertical) == frame_units()) pressed = 1;
  const double interact = value(controls, alt::ControlState::Play::hold_interact);
  if (interact > 0 && interact < hold_mark::consumed) pressed = 1;
  if (pressed == 1) each([](FrameObject&) { return true; }, [&](FrameObject& c) { chest_open_test(f, c); });
  // 7. The rewards that run.
  with_kept(
      f, type_id::Gadget, SelectionStart::keep, [](FrameObject& c) { return value(c, reward_timer) > 0; },
      [&](InstanceList& rewarding) {
        for_each_selected(rewarding, [](FrameObject& c) { value(c, reward_timer) += frame_units(); });
        chest_reward_events(f);
      });
  // 8. A chest of other loot shows its own open frame.
  each([](FrameObject& c) { return value(c, loot_class) >= 1 && in_state(c, ChestState::opened); },
       [](FrameObject& c) { sprite_of(c).force_frame(kOpenedLootFrame); });
}
