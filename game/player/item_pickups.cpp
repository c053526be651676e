// Item and key pickups. Tools, bullet types and keys lie in the rooms as invisible pickup zones
// (TriggerZone kinds 4 and 7); the protagonist takes one by pressing down (or the interact
// control) while standing on the ground at the foot of the zone. A key is a half-second pose
// that records the key once per spot ("keypickup_<area>_<room>_<x>_<y>"); an item is a
// four-and-a-half-second ceremony (special state 17) with a glow, rays, a flash, a darkened view,
// sparkles and a caption, after which the item is in the "tools" or "bullets" list and selected.
//
// An item zone whose item number is below 1 names nothing: it is refused and stays. A list that is
// missing or too short for the item is created or extended, so the item taken is always owned.

#include <algorithm>

#include "game/kit/function_groups.h"
#include "game/common/player_hold.h"
#include "game/objects/factories.h"
#include "game/player/interactions.h"
#include "game/player/movement_box.h"
#include "game/player/player.h"
#include "game/player/protagonist_states.h"
#include "game/player/sprite_steps.h"
#include "runtime/platform/tokens.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace player;
namespace M = alt::Mother;
namespace Z = alt::TriggerZone;

// The key pose lasts half a second.
constexpr double kKeyPoseLength = 30;
// The pickup's sounds.
constexpr SoundCue kPickupSound{sound_id::grab, 1, 0};
constexpr SoundCue kItemJingle{sound_id::item_jingle, 1.1, 0};
// The item is held up this far above the feet, and the caption sits this far below them.
constexpr double kItemAboveFeet = 138;
constexpr double kCaptionBelowFeet = 48;
// Where the icon and rays are made before their own values place them.
constexpr double kIconSpawnX = -100;
constexpr double kRaySpawn = -200;
// Item numbers: 1 to 9 are tools (the number is the tool's position), 10 and up bullet types:
// item 10 is bullet type 2 (type 1, the standard shot, is owned from the start) and shows the
// first frame of "Get Bullets".
constexpr int kLastTool = 9;
constexpr int kBulletPositionOffset = 8;
constexpr int kBulletFrameOffset = 9;
// The caption's element id.
constexpr double kCaptionId = -2;
// The ceremony's timeline, in units of the state clock.
constexpr double kRaise = 10, kGlowStart = 15, kGlowEnd = 50, kFlashStart = 53, kFlashEnd = 65;
constexpr double kSparklesFrom = 70, kCeremonyEnd = 270;
constexpr double kSparkleEvery = 4;
// The glow grows and turns at this many pixels and degrees per second, up to twice its image.
constexpr double kGlowGrowth = 800;
constexpr double kGlowLargest = 2;
constexpr int kGlowFrame = 31;
// Eight rays 45 degrees apart, yellow, three times as tall as their image.
constexpr int kRays = 8;
constexpr double kRayAngle = 45;
constexpr uint8_t kRayR = 255, kRayG = 252, kRayB = 87;
constexpr float kRayStretch = 3;
constexpr double kFlashOpacity = 150, kFlashFade = 600;
constexpr uint8_t kOverlayAlpha = 191;
constexpr int kSparkleFrame = 8;
constexpr double kSparkleShrink = -150, kSparkleSpin = 600, kSparkleFade = 100;
constexpr float kSparkleScale = 0.25f;
constexpr double kSparkleSpeed = 300;
constexpr int kSparkleSpeedSpread = 151;
// At the end the icon spins and shrinks away and the glow fades.
constexpr double kIconShrink = -200, kIconSpin = 700, kGlowFade = 400;
// A key zone's text starts with two characters that are not the key's name.
constexpr size_t kKeyTextPrefix = 2;

// The box stands at the zone's foot, within a share of its width from its centre.
bool reached(GameFrame& f, FrameObject& zone, float half_width_share) {
  const Sprite& box = movement_box(f);
  if (box.exact_y != zone.get_box_edge(BoxEdge::bottom)) return false;
  const float centre = static_cast<float>(zone.get_box_edge(BoxEdge::left) + zone.get_box_edge(BoxEdge::right)) * 0.5f;
  const float half = static_cast<float>(sprite_of(zone).get_width()) * half_width_share;
  const float x = static_cast<float>(box.exact_x);
  return x >= centre - half && x <= centre + half;
}
constexpr float kItemReach = 0.5f;
constexpr float kKeyReach = 1 / 1.5f;

Sprite* make_effect_on(GameFrame& f, double x, double y, int layer) {
  Sprite* e = create_object_as<Sprite>(type_id::Effects, trunc_i32(x), trunc_i32(y));
  if (e != nullptr) f.create_object(e, layer);
  return e;
}

// The height a glow keeps for its width: its image's proportions.
void fit_glow_height(Sprite& glow) {
  if (glow.image_width() == 0) return;
  glow.set_height(static_cast<float>(glow.image_height() * glow.get_width() / glow.image_width()));
}

template <class Fn>
void for_each_effect_of_kind(GameFrame& f, double kind, Fn fn) {
  for_each_instance(f, type_id::Effects, [&](FrameObject& e) {
    if (value(e, alt::Effects::type) == kind) fn(sprite_of(e));
  });
}

template <class Fn>
void for_each_caption(GameFrame& f, Fn fn) {
  for_each_of_kind(f, type_id::MenuElement, alt::MenuElement::element_id, kCaptionId, fn);
}

void face_key_pickup(GameFrame& f) {
  Sprite& box = movement_box(f);
  if (value(box, M::character) == player_character::shotgun_companion) {
    for_each_active_form(f, type_id::N_Yeska, [](Sprite& y) {
      y.set_animation("Turn");
      y.force_frame(4);
    });
  }
  if (value(box, M::direction) == 0) value(box, M::direction) = 1;
}

void take_key(GameFrame& f, FrameObject& zone) {
  Sprite& box = movement_box(f);
  call_group(f, zero_player_state, {type_id::TriggerZone});
  call_group(f, lock_player, {type_id::TriggerZone});
  const std::string& zone_text = text(zone, Z::record);
  text(control_state(f), alt::ControlState::notice_request) =
      zone_text.size() > kKeyTextPrefix ? zone_text.substr(kKeyTextPrefix) : std::string();
  if (Hashtable* story = f.story_flags()) {
    const FrameObject& location = *first_of(f, type_id::LocationObject);
    std::string key = "keypickup_" + text(location, alt::LocationObject::area) + "_" +
                      text(location, alt::LocationObject::room) + "_";
    key = concat_string_number(key, zone.exact_x) + "_";
    story->set_double_if_absent(concat_string_number(key, zone.exact_y), 0);
  }
  const double zone_x = zone.exact_x;
  zone.destroy();
  Sprite& t = tavik(f);
  t.set_animation("Stills");
  t.force_frame(1);
  play_sound_call(f, kPickupSound.id, kPickupSound.frequency, box.exact_x, kPickupSound.volume, {type_id::TriggerZone});
  value(box, M::move1) = special_state::key_pickup;
  value(box, M::direction) = sign(zone_x - box.exact_x);
  value(box, M::speed) = 0;
  value(box, M::movestate) = movestate::normal;
  face_key_pickup(f);
}

// The item number of an item zone's text (its second field).
int item_number(const FrameObject& zone) { return string_to_int(get_token_default(text(zone, Z::record), 2)); }

// The item enters its list ("tools" or "bullets") at position p, which becomes the selection.
void grant_picked_item(GameFrame& f, FrameObject& zone, Sprite& icon) {
  const int n = item_number(zone);
  const bool tool = n <= kLastTool;
  const char* list_name = tool ? "tools" : "bullets";
  const int p = tool ? n : n - kBulletPositionOffset;
  const int frame = tool ? n : n - kBulletFrameOffset;
  Value& list_and_position = global_cell_value(f, global_cell::scratch_list);
  Value& old_list = global_cell_value(f, global_cell::scratch_list2);
  list_and_position = Value(concat_string_number(std::string(list_name) + ",", frame));
  icon.set_animation(tool ? "Get Tools" : "Get Bullets");
  icon.force_frame(frame);
  FrameObject& arm = player_arm(f);
  value(arm, tool ? alt::PlayerArm::tool : alt::PlayerArm::bullet_type) = p;

  Hashtable* story = f.story_flags();
  if (story != nullptr) {
    const std::string old = story->get_string(list_name);
    old_list = Value(old);
    story->set_string_if_absent(list_name, "");
    // The old list's entries with position p set; a list too short for p grows to it.
    const int entries = std::max(count_tokens(old, ",") - 1, p);
    std::string rebuilt;
    for (int i = 1; i <= entries; ++i) {
      if (i == p) {
        rebuilt += "1";
      } else {
        const std::string owned = get_token(old, i, ",");
        rebuilt += owned.empty() ? "0" : owned;
      }
      rebuilt += ",";
    }
    story->set_string(list_name, rebuilt);
  }

  Sprite* caption = create_object_as<Sprite>(type_id::MenuElement, 0, trunc_i32(movement_box(f).exact_y + kCaptionBelowFeet));
  if (caption == nullptr) return;
  f.create_object(caption, level_layer::top);
  value(*caption, alt::MenuElement::element_id) = kCaptionId;
  value(*caption, alt::MenuElement::text_id) = string_to_int(get_token_default(text(zone, Z::record), 3));
}

void try_item_pickup(GameFrame& f, FrameObject& zone) {
  Sprite& box = movement_box(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  double taken = 0;
  if (v(M::stop) == 0 && interaction_pressed(f)) taken = 1;
  if (value(zone, Z::automatic) == 1 && overlaps_any(f, type_id::TriggerZone, box, [](const FrameObject&) { return true; })) {
    taken = 1;
  }
  if (taken != 1 || value(zone, Z::kind) != trigger_zone_kind::item_pickup || v(M::move1) != special_state::normal ||
      v(M::air) != air_state::grounded || !reached(f, zone, kItemReach) || item_number(zone) < 1) {
    return;
  }
  call_group(f, lock_player, {type_id::TriggerZone});
  zone.destroy();
  play_sound_call(f, kPickupSound.id, kPickupSound.frequency, box.exact_x, kPickupSound.volume, {type_id::TriggerZone});
  play_sound_call(f, kItemJingle.id, kItemJingle.frequency, 0, kItemJingle.volume, {type_id::TriggerZone});
  v(M::x) = zone.exact_x;
  v(M::move1) = special_state::item_get;
  v(M::direction) = 1;
  v(M::speed) = 0;
  v(M::movestate) = movestate::normal;
  Sprite& t = tavik(f);
  t.set_layer(level_layer::collisions);
  t.set_animation("Stills");
  t.force_frame(1);
  Sprite* icon = make_effect_on(f, kIconSpawnX, 0, level_layer::collisions);
  v(M::cutscene) = 1;
  if (icon == nullptr) return;
  value(*icon, alt::Effects::type) = effect_kind::pop;
  value(*icon, alt::Effects::x) = zone.exact_x;
  value(*icon, alt::Effects::y) = zone.exact_y - kItemAboveFeet;
  icon->set_visible(false);
  grant_picked_item(f, zone, *icon);
}

void spawn_item_flash(GameFrame& f) {
  const Sprite& box = movement_box(f);
  Sprite& t = tavik(f);
  for (int ray = 1; ray <= kRays; ++ray) {
    Sprite* r = make_effect_on(f, kRaySpawn, kRaySpawn, level_layer::collisions);
    if (r == nullptr) continue;
    value(*r, alt::Effects::type) = effect_kind::streak;
    value(*r, alt::Effects::x) = box.exact_x;
    value(*r, alt::Effects::y) = box.exact_y - kItemAboveFeet;
    value(*r, alt::Effects::movedir) = ray * kRayAngle;
    r->move_behind(t);
    set_colour_keeping_alpha(*r, kRayR, kRayG, kRayB);
    r->set_height(static_cast<float>(r->get_height()) * kRayStretch);
  }
  if (Sprite* flash = make_effect_on(f, box.exact_x, box.exact_y - kItemAboveFeet, level_layer::collisions)) {
    flash->move_behind(t);
    flash->force_frame(effect_frame::flash);
    value(*flash, alt::Effects::opacity) = kFlashOpacity;
    value(*flash, alt::Effects::subopacity) = kFlashFade;
  }
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  if (Sprite* overlay = make_effect_on(f, anchor.exact_x, anchor.exact_y, level_layer::collisions)) {
    value(*overlay, alt::Effects::type) = effect_kind::item_darkening;
    overlay->force_frame(effect_frame::screen_overlay);
    overlay->move_to_back();
    overlay->color = {0, 0, 0, kOverlayAlpha};
    overlay->set_width(static_cast<float>(global_number(f, global_value::screen_width)));
    overlay->set_height(static_cast<float>(global_number(f, global_value::screen_height)));
  }
}

void spawn_item_sparkle(GameFrame& f) {
  const Sprite& box = movement_box(f);
  double& clock = value(movement_box(f), M::move3);
  if (clock < kSparkleEvery) return;
  clock -= kSparkleEvery;
  Sprite* s = make_effect_on(f, box.exact_x, box.exact_y - kItemAboveFeet, level_layer::collisions);
  const double direction = random_int(kFullTurn);
  const double speed = kSparkleSpeed + random_int(kSparkleSpeedSpread);
  if (s == nullptr) return;
  value(*s, alt::Effects::resize) = kSparkleShrink;
  value(*s, alt::Effects::angle) = kSparkleSpin;
  s->force_frame(kSparkleFrame);
  s->set_width(static_cast<float>(s->get_width()) * kSparkleScale);
  s->set_height(static_cast<float>(s->get_height()) * kSparkleScale);
  value(*s, alt::Effects::subopacity) = kSparkleFade;
  value(*s, alt::Effects::movedir) = direction;
  value(*s, alt::Effects::movespeed) = speed;
  s->move_to_back();
}

void end_item_get(GameFrame& f) {
  for_each_caption(f, [](FrameObject& c) { value(c, alt::MenuElement::advance) = 1; });
  for_each_effect_of_kind(f, effect_kind::pop, [](Sprite& icon) {
    value(icon, alt::Effects::resize) = kIconShrink;
    value(icon, alt::Effects::angle) = kIconSpin;
  });
  for_each_effect_of_kind(f, effect_kind::item_glow, [](Sprite& glow) { value(glow, alt::Effects::subopacity) = kGlowFade; });
  for_each_effect_of_kind(f, effect_kind::item_darkening, [](Sprite& overlay) { overlay.destroy(); });
}

// The glow appears behind the raised item; the scene's song row is kept aside meanwhile.
void raise_item(GameFrame& f) {
  Sprite& t = tavik(f);
  play_animation(t, "Item");
  if (Sprite* glow = make_effect_on(f, t.exact_x, t.exact_y - kItemAboveFeet, level_layer::collisions)) {
    value(*glow, alt::Effects::type) = effect_kind::item_glow;
    glow->force_frame(kGlowFrame);
    glow->set_width(0);
    fit_glow_height(*glow);
    glow->move_behind(t);
  }
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  text(anchor, alt::ViewAnchor::autoplay) = text(anchor, alt::ViewAnchor::newsong);
  text(anchor, alt::ViewAnchor::newsong).clear();
}

void grow_glows(GameFrame& f) {
  Sprite& box = movement_box(f);
  int grown = 0;
  for_each_effect_of_kind(f, effect_kind::item_glow, [&](Sprite& glow) {
    ++grown;
    glow.set_width(static_cast<float>(glow.get_width() + kGlowGrowth * dt()));
    fit_glow_height(glow);
    glow.set_angle(static_cast<float>(glow.get_angle() + kGlowGrowth * dt()));
  });
  if (grown == 0) return;
  global_number(f, global_value::scratch_counter) = 0;
  for_each_effect_of_kind(f, effect_kind::item_glow, [&](Sprite& glow) {
    if (glow.get_width() <= kGlowLargest * glow.image_width()) return;
    glow.set_width(static_cast<float>(kGlowLargest * glow.image_width()));
    fit_glow_height(glow);
    glow.set_angle(0);
    value(box, M::move2) = kGlowEnd;
  });
}

}  // namespace

void run_key_pickup_events(GameFrame& f) {
  Sprite& box = movement_box(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  const bool pressed = interaction_pressed(f);
  if (pressed && v(M::stop) == 0 && v(M::move1) == special_state::normal && v(M::air) == air_state::grounded) {
    auto is_key = [](FrameObject& z) { return value(z, Z::kind) == trigger_zone_kind::key_pickup; };
    FrameObject* first_key = nullptr;
    FrameObject* furthest_back = nullptr;
    for_each_where(f, type_id::TriggerZone, SelectionStart::select_all, is_key, [&](FrameObject& z) {
      if (first_key == nullptr) first_key = &z;
      if (furthest_back == nullptr || z.depth_key < furthest_back->depth_key) furthest_back = &z;
    });
    if (first_key != nullptr && reached(f, *first_key, kKeyReach)) take_key(f, *furthest_back);
  }
  if (v(M::move1) == special_state::key_pickup && v(M::move2) >= kKeyPoseLength) {
    reset_and_unlock_player(f);
  }
}

void run_item_pickup_zones(GameFrame& f) {
  Sprite& box = movement_box(f);
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  // In one room of the desert the protagonist is kept in normal control and takes an item as soon
  // as the box stands at it: down counts as pressed in this update.
  if (text(location, alt::LocationObject::area) == "desert" && text(location, alt::LocationObject::room) == "18+" &&
      value(box, M::move1) != special_state::item_get) {
    call_group(f, zero_player_state, {type_id::TriggerZone});
    FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    value(anchor, alt::ViewAnchor::scene_step) = 0;
    value(anchor, alt::ViewAnchor::scene_timer) = 0;
    value(control_state(f), alt::ControlState::hold_vertical) = frame_units();
    value(anchor, alt::ViewAnchor::camera_mode) = camera_control::follow;
  }
  for_each_selected(f.instances(type_id::TriggerZone), [&](FrameObject& zone, int i) {
    f.loop_index = i + 1;
    try_item_pickup(f, zone);
  });
}

void update_item_get(GameFrame& f) {
  Sprite& box = movement_box(f);
  auto v = [&box](auto slot) -> double& { return value(box, slot); };
  // The timed steps are windows on the clock: a step runs while the clock stands in its window and
  // moves the clock to the window's end.
  if (v(M::move2) >= kRaise && v(M::move2) < kGlowStart) {
    v(M::move2) = kGlowStart;
    raise_item(f);
  }
  if (v(M::move2) >= kGlowStart && v(M::move2) < kGlowEnd) grow_glows(f);
  if (v(M::move2) >= kFlashStart && v(M::move2) < kFlashEnd) {
    v(M::move2) = kFlashEnd;
    spawn_item_flash(f);
  }
  if (v(M::move2) >= kSparklesFrom) {
    v(M::move3) += frame_units();
    spawn_item_sparkle(f);
  }
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  for_each_effect_of_kind(f, effect_kind::item_darkening, [&](Sprite& overlay) {
    overlay.set_width(static_cast<float>(global_number(f, global_value::screen_width)));
    overlay.set_height(static_cast<float>(global_number(f, global_value::screen_height)));
    overlay.set_position(anchor.exact_x, anchor.exact_y);
    overlay.move_to_back();
  });
  if (v(M::move2) >= kCeremonyEnd) {
    unlock_player_now(f);
    FrameObject& a = *first_of(f, type_id::ViewAnchor);
    text(a, alt::ViewAnchor::newsong) = text(a, alt::ViewAnchor::autoplay);
    if (Hashtable* scene = f.scene_variables()) scene->set_double_cached(HT_SLOT(), "lower_volume", 0);
    v(M::move1) = special_state::normal;
    v(M::move2) = 0;
    v(M::move3) = 0;
    v(M::cutscene) = 0;
    tavik(f).set_layer(level_layer::sprites);
    end_item_get(f);
  }
  for_each_caption(f, [&](FrameObject& c) {
    value(c, alt::MenuElement::offset_x) = box.exact_x - value(c, alt::MenuElement::width) * 0.5 - anchor.exact_x;
    value(c, alt::MenuElement::offset_y) = box.exact_y + kCaptionBelowFeet - anchor.exact_y;
  });
}
