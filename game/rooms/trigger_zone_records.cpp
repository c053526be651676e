// Trigger zones of a room just placed: the first field of a zone's text is its kind. Some kinds
// act once and go (the start point, the location strings, weather, story flags, area music), some
// only mark the zone for the room's own events, and kind 5 brings a story character by name with
// the scene actor (Demo) that moves it.

#include <string>

#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/rooms/room_loading.h"
#include "game/rooms/rooms.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"
#include "runtime/scene/text_holder.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace Z = trigger_zone_kind;

// Fields of a kind-5 zone: the character's name, the actor id, facing, patrol range and speed,
// and the actor's animation.
constexpr int kFieldName = 5, kFieldActorId = 6, kFieldDirection = 7, kFieldPatrolRange = 8, kFieldPatrolSpeed = 9,
              kFieldAnimation = 10;
// Names and animations of one character or none are no names.
constexpr size_t kMinNameLength = 2;
// An actor facing 2 faces right with its eyes on the protagonist.
constexpr double kFacingWithEyes = 2;
constexpr double kNewActor = -1;
// During roulette type 7 the light never falls below 80.
constexpr double kRouletteLightType = 7;
constexpr double kRouletteLightFloor = 80;
// Snow of kind 1 falls alone; other kinds add the second snowfall.
constexpr int kSnowAlone = 1;

int field_int(const std::string& zone_text, int n) { return string_to_int(get_token_default(zone_text, n)); }

void configure_zone_actor(FrameObject& demo, const std::string& zone_text) {
  if (value(demo, alt::Demo::direction) == kFacingWithEyes) {
    value(demo, alt::Demo::direction) = 1;
    value(demo, alt::Demo::eyesfollow) = 1;
  }
  const std::string animation = get_token_default(zone_text, kFieldAnimation);
  if (animation.size() >= kMinNameLength) text(demo, alt::Demo::animation) = animation;
}

void create_zone_character(GameFrame& f, FrameObject& zone, const std::string& zone_text) {
  const int x = trunc_i32(zone.exact_x), y = trunc_i32(zone.exact_y);
  create_character_by_name(f, get_token_default(zone_text, kFieldName), x, y, level_layer::sprites);
  // The actor comes even when no character matched: it then has nobody to move.
  Sprite* demo = place_sprite(f, type_id::Demo, x, y, level_layer::sprites);
  value(*demo, alt::Demo::uid) = kNewActor;
  value(*demo, alt::Demo::id) = field_int(zone_text, kFieldActorId);
  value(*demo, alt::Demo::direction) = field_int(zone_text, kFieldDirection);
  const double range = field_int(zone_text, kFieldPatrolRange);
  value(*demo, alt::Demo::patrolrange) = range;
  value(*demo, alt::Demo::patrolspeed) = field_int(zone_text, kFieldPatrolSpeed);
  text(*demo, alt::Demo::patrol) = number_to_string(zone.exact_x + range) + "," + number_to_string(zone.exact_x - range);
  text(*demo, alt::Demo::animation) = "Default";
  value(zone, alt::TriggerZone::actor_id) = field_int(zone_text, kFieldActorId);
  configure_zone_actor(*demo, zone_text);
}

// Line n (1-based) of a text split at its line feeds, without the carriage return before one.
std::string text_line(const std::string& text, int n) {
  std::string line = get_token(text, n, "\n");
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void apply_subtractive_zone(Hashtable& story, int level) {
  story.set_int_cached(HT_SLOT(), story_flag::subtractive, level);
  story.set_int_cached(HT_SLOT(), story_flag::subtractive2, level);
  story.set_int_cached(HT_SLOT(), story_flag::subtractive_goal, -1);
  if (!story.has_cached(HT_SLOT(), story_flag::subtractive)) {
    story.set_int_if_absent_cached(HT_SLOT(), story_flag::subtractive, level);
    story.set_int_if_absent_cached(HT_SLOT(), story_flag::subtractive2, level);
    story.set_int_if_absent_cached(HT_SLOT(), story_flag::subtractive_goal, -1);
  }
  if (story.has_cached(HT_SLOT(), "roulette_mode") &&
      story.get_number_cached(HT_SLOT(), "roulette_type") == kRouletteLightType && level < kRouletteLightFloor) {
    story.set_double_cached(HT_SLOT(), story_flag::subtractive, kRouletteLightFloor);
    story.set_double_cached(HT_SLOT(), story_flag::subtractive_goal, kRouletteLightFloor);
  }
}

}  // namespace

void apply_trigger_zone(GameFrame& f, FrameObject& zone) {
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  if (story == nullptr || scene == nullptr) return;
  FrameObject& location = location_object(f);
  const std::string zone_text = text(zone, alt::TriggerZone::record);
  const int kind = field_int(zone_text, 1);
  const auto is = [&](int k) { return field_int(zone_text, 1) == k; };

  if (!scene->has_cached(HT_SLOT(), "exit_dir") && value(location, alt::LocationObject::room_change_trigger) == 0 &&
      value(location, alt::LocationObject::restore_safe_position) == 0 && is(Z::start_point)) {
    FrameObject& mother = *first_of(f, type_id::Mother);
    mother.set_position(zone.exact_x, zone.exact_y);
    value(mother, alt::Mother::x) = zone.exact_x;
    value(mother, alt::Mother::y) = zone.exact_y;
    zone.destroy();
  }
  if (is(Z::location_strings)) {
    const int dx = field_int(zone_text, 2), dy = field_int(zone_text, 3);
    text(location, alt::LocationObject::scenery) = number_to_string(dx + zone.exact_x) + "," + number_to_string(dy + zone.exact_y);
    text(location, alt::LocationObject::zone_fields) = get_token_default(zone_text, 2) + "," + get_token_default(zone_text, 3);
    zone.destroy();
  }
  if (kind >= Z::bed && kind <= Z::sign) value(zone, alt::TriggerZone::kind) = kind;
  if (is(Z::marker_6)) value(zone, alt::TriggerZone::kind) = Z::marker_6;
  if (is(Z::sign) && get_token_default(zone_text, kFieldName).size() >= kMinNameLength) {
    create_zone_character(f, zone, zone_text);
  }
  if (is(Z::key_pickup)) {
    value(zone, alt::TriggerZone::kind) = Z::key_pickup;
    const std::string key = "keypickup_" + text(location, alt::LocationObject::area) + "_" +
                            text(location, alt::LocationObject::room) + "_" + number_to_string(zone.exact_x) + "_" +
                            number_to_string(zone.exact_y);
    if (story->has(key)) zone.destroy();
  }
  if (is(Z::rain)) {
    story->set_int_cached(HT_SLOT(), "rain", 1);
    zone.destroy();
    const int rain = field_int(zone_text, 2);
    if (rain != 0) story->set_int_cached(HT_SLOT(), "rain", rain);
  }
  if (is(Z::story_flag)) {
    story->set_int_if_absent(get_token_default(zone_text, 2), 1);
    zone.destroy();
  }
  if (is(Z::marker_14)) value(zone, alt::TriggerZone::kind) = Z::marker_14;
  if (is(Z::subtractive)) {
    zone.destroy();
    apply_subtractive_zone(*story, field_int(zone_text, 2));
  }
  if (is(Z::scare_zone)) value(zone, alt::TriggerZone::kind) = Z::scare_zone;
  if (is(Z::snow)) {
    const int snow = field_int(zone_text, 2);
    story->set_int_if_absent_cached(HT_SLOT(), story_flag::snow, snow);
    story->set_int_if_absent_cached(HT_SLOT(), story_flag::snowdir, -1);
    zone.destroy();
    if (snow != kSnowAlone) story->set_int_if_absent_cached(HT_SLOT(), story_flag::snow2, 0);
  }
  if (is(Z::carry_spot)) value(zone, alt::TriggerZone::kind) = Z::carry_spot;
  if (is(Z::mist)) {
    for (const char* key : {"mist", "mistx", "mistop"}) story->set_int_if_absent(key, 0);
    zone.destroy();
  }
  if (is(Z::area_music)) {
    const auto* table = static_cast<const TextHolder*>(f.first_data_instance(type_id::AreaTable));
    const std::string line = table != nullptr ? text_line(table->text, saturate_i32(2 * int64_t{field_int(zone_text, 2)})) : std::string();
    story->set_string_cached(HT_SLOT(), "set_area_and_music", line);
    story->set_string_if_absent_cached(HT_SLOT(), "set_area_and_music", line);
    zone.destroy();
  }
  if (is(Z::music)) {
    story->set_string_if_absent_cached(HT_SLOT(), "set_music", zone_text);
    zone.destroy();
  }
}
