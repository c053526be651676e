// The boss rush's course: the hub (house "50+") starts the run on its first visit, sends the
// protagonist to the current boss's room on every later update between fights, and hands over to
// the results screen once every boss of the course is beaten. The bosses send him back to the hub
// themselves (end_fight_for_boss_rush).

#include <string>

#include "game/areas/extra/boss_rush.h"
#include "game/areas/extra/extra.h"
#include "game/common/player_hold.h"
#include "game/cutscenes/cutscene_keys.h"
#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/factories.h"
#include "game/objects/kinds.h"
#include "game/objects/level_layers.h"
#include "game/objects/object_types.h"
#include "game/objects/story_flag_names.h"
#include "runtime/platform/globals.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/number_text.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

// Walks a run through a comma-separated list of boss ids, using counters that outlive each room.
// StoryFlags holds the state: "bossrush_order" is the list, "bossrush" the 1-based position in it,
// and "bossrush_go" the phase. boss_rush_room_start must run first, since it fills in all three
// and compares the position with the length of the list. boss_rush_next_boss then turns the
// position into an id and prepare_boss turns the id into a room request. It empties the scene
// table each time it runs, so whatever the run must remember belongs in StoryFlags. The
// place_for_boss_rush pair serves the boss rooms themselves.
constexpr const char* kDefaultCourse = "2,1";
// The number of ids also sets the length of the run: these eight make the course complete when
// "bossrush" reaches 9. Each id must have a case in prepare_boss, or no room is requested for it.
constexpr const char* kShortCourse = "2,1,4,5,9,6,12,18";
constexpr const char* kMiddleCourse = "3,7,10,11,8,14,16,13,19";
// The last course uses this order too; it differs in its stack slots and music.
constexpr const char* kLongCourse = "2,1,3,4,5,6,7,8,9,10,11,12,13,14,16,18,19";
// The music layer of each course, 1 to 4.
constexpr double kCourseMusic[] = {43, 45, 54, 49};
// Course 4 keeps the stack slots the run began with; the others refill three slots of item 2.
constexpr int kRefilledSlots = 3, kRefillItem = 2;


void tavik_alpha_zero(GameFrame& f) {
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) tavik->color.a = 0;
}

// The run clock survives the clearing of the scene table in StoryFlags "bossrush_time".
void keep_run_clock(GameFrame& f) {
  // The test matters because boss_rush_next_boss runs on every update between fights and clears
  // the scene table after this call. From the second update on "moontime2" may be gone, and
  // copying it unchecked would overwrite the time already saved.
  if (scene_table(f).has_cached(HT_SLOT(), "moontime2")) {
    story_table(f).set_value_cached(HT_SLOT(), "bossrush_time", scene_table(f).get_value_cached(HT_SLOT(), "moontime2"));
  }
}

// Camera, darkening and party back to neutral: the steps the hand-over and the finish share.
void neutral_world(GameFrame& f) {
  const GameTable s = story_table(f);
  s.set_int_cached(HT_SLOT(), story_flag::subtractive, 0);
  s.set_int_cached(HT_SLOT(), story_flag::subtractive2, 0);
  s.set_int_cached(HT_SLOT(), story_flag::subtractive_goal, -1);
  if (FrameObject* anchor = first_of(f, type_id::ViewAnchor)) {
    value(*anchor, alt::ViewAnchor::camera_mode) = camera_control::follow;
  }
  if (FrameObject* scroll = first_of(f, type_id::Scroll)) {
    value(*scroll, alt::Scroll::slidex) = 0;
    value(*scroll, alt::Scroll::slidey) = 0;
  }
  s.set_string_cached(HT_SLOT(), story_flag::party, "");
}

// The request is only text left on the location object, so asking again on the next update just
// writes the same words. Its second and third fields are the area and the room:
// "1,blocky,12+,1,1,1" asks for room "12+" of "blocky".
void request_boss_room(GameFrame& f, const char* request) {
  if (FrameObject* location = first_of(f, type_id::LocationObject)) {
    text(*location, alt::LocationObject::room_change_request) = request;
  }
}

// The insert alone would leave an older value in place; the write after it makes the result v
// whether or not the key existed.
void insert_then_set(const GameTable& h, std::string_view key, double v) {
  h.set_double_if_absent(key, v);
  h.set_double(key, v);
}

// Must come after the end_character_switch_call with 0 in boss_rush_next_boss, which would
// otherwise undo the character chosen here. Bosses 7 and 14 pass 1, boss 15 passes 2.
void hand_character_back(GameFrame& f, double character) {
  end_character_switch_call(f, character);
  value(*first_of(f, type_id::Mother), alt::Mother::character2) = 0;
}

// The room of each boss and the story state that room expects of the run.
void prepare_boss(GameFrame& f, int id) {
  const GameTable s = story_table(f);
  switch (id) {
    case 1:
      request_boss_room(f, "1,blocky,12+,1,1,1");
      s.set_int_cached(HT_SLOT(), "night", 1);
      s.set_int_cached(HT_SLOT(), story_flag::village17, 11);
      break;
    case 2:
      request_boss_room(f, "1,blocky,5+,1,1,1");
      s.remove("boss1");
      s.remove("blocky_5+");
      break;
    case 3:
      request_boss_room(f, "1,desert,23+,1,1,1");
      s.set_int_cached(HT_SLOT(), story_flag::village17, 27);
      break;
    case 4:
      request_boss_room(f, "1,house,5+,1,1,1");
      s.remove("train");
      s.set_int_cached(HT_SLOT(), story_flag::village17, 30);
      break;
    case 5:
      request_boss_room(f, "1,vesh,29+,1,1,1");
      s.remove("veshboss");
      s.set_int_cached(HT_SLOT(), "vesh", 14);
      break;
    case 6:
      request_boss_room(f, "1,house,6+,1,1,1");
      s.set_int_if_absent_cached(HT_SLOT(), "sumira_out", 0);
      s.remove("-alien_fight");
      break;
    case 7:
      request_boss_room(f, "1,wood,24+,1,1,1");
      hand_character_back(f, 1);
      s.set_int_cached(HT_SLOT(), "cavestory", 3);
      break;
    case 8:
      request_boss_room(f, "1,wood,37+,1,1,1");
      for (const char* key : {"-forest_carver", "forest_carver", "forest_carver3", "wood_37+"}) s.remove(key);
      break;
    case 9:
      request_boss_room(f, "1,tower,19+,1,1,1");
      s.remove("towerprisonkeyget");
      s.remove("watchman3");
      break;
    case 10:
      request_boss_room(f, "1,mountain,19+,1,1,1");
      for (const char* key : {"-darkcave_boss", "darkcave_boss", "darkcave_boss_start"}) s.remove(key);
      break;
    case 11:
      request_boss_room(f, "1,veldrane,33+,1,1,1");
      s.remove("veldraneboss");
      s.remove("311+roadblock");
      break;
    case 12:
      request_boss_room(f, "1,veldrane,50+,1,1,1");
      s.remove("-sandpit");
      break;
    case 13:
      request_boss_room(f, "1,city,15+,1,1,1");
      for (const char* key : {"-mother", "-mother2", "city_15+", "dark_city"}) s.remove(key);
      break;
    case 14:
      request_boss_room(f, "1,veldraneb,17+,1,1,1");
      hand_character_back(f, 1);
      s.remove("-bluvanek");
      break;
    case 15:
      request_boss_room(f, "1,veldraneb,31+,1,1,1");
      hand_character_back(f, 2);
      s.remove("-gorwin");
      break;
    case 16:
      request_boss_room(f, "1,house,18+,1,1,1");
      s.remove("-mad_black");
      break;
    case 17:
      // Shares its room with boss 18; the story flag alone tells them apart, absent here and 2
      // there.
      request_boss_room(f, "1,house,19+,1,1,1");
      s.remove(story_flag::mad_black3);
      break;
    case 18:
      request_boss_room(f, "1,house,19+,1,1,1");
      insert_then_set(s, story_flag::mad_black3, 2);
      scene_table(f).set_int_if_absent_cached(HT_SLOT(), "seltrinerush", 0);
      break;
    case 19:
      request_boss_room(f, "1,descent,10+,1,1,1");
      s.set_int_if_absent_cached(HT_SLOT(), story_flag::final_battle, 1);
      s.set_int_if_absent_cached(HT_SLOT(), story_flag::dunmo_choice, -1);
      s.set_int_cached(HT_SLOT(), story_flag::dunmo_choice, -1);
      s.set_int_cached(HT_SLOT(), story_flag::final_battle, 1);
      break;
    case 20:
      request_boss_room(f, "1,house,27+,1,1,1");
      s.remove("-varnholt");
      // While this key stands, boss_rush_debug_arm does not arm the boss-rush group on a room's
      // first update, so the fight holds the rush back.
      scene_table(f).set_int_if_absent_cached(HT_SLOT(), "waitrush", 0);
      break;
    case 21:
      request_boss_room(f, "1,strait,6+,1,1,1");
      s.remove(story_flag::obrenn_fight);
      scene_table(f).set_int_if_absent_cached(HT_SLOT(), "waitrush", 0);
      break;
    case 22:
      request_boss_room(f, "1,wood,42+,1,1,1");
      break;
    default:
      break;  // no such boss: no room is requested
  }
}

void completion_banner(GameFrame& f, double x, double y) {
  Sprite* banner = create_object_as<Sprite>(type_id::ResultsBanner, trunc_i32(x), trunc_i32(y));
  f.create_object(banner, level_layer::collisions);
  // Created hidden, because the results screen brings in its banner only at the flash stage, when
  // its clock stands at 100.
  banner->set_visible(false);
  banner->set_animation("Rush");
  banner->force_frame(1);
}

void complete_course(GameFrame& f) {
  const GameTable s = story_table(f);
  // A plain write, since the key already holds the between-fights phase and an insert would leave
  // it there. The results clock below is inserted instead, so one that already exists keeps its
  // value.
  s.set_int_cached(HT_SLOT(), "bossrush_go", static_cast<int>(RushPhase::results));
  s.set_int_if_absent_cached(HT_SLOT(), "bossrush_win", static_cast<int>(RushResultsStage::picture));
  FrameObject& m = *first_of(f, type_id::Mother);
  value(m, alt::Mother::multiy) = 0;
  value(m, alt::Mother::cutscene) = 0;
  insert(f, CutsceneKey::skippo2, 0);
  tavik_alpha_zero(f);
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  // The effect is centred on the view anchor's position and sized 1280 by 720, one full screen.
  spawn_effect_call(f, "Collisions", anchor.exact_x, anchor.exact_y, "AnimFrame,23,Width,1280,Height,720,#Cutscene,8,Filter,0");
  zero_player_state(f);
  lock_player(f);
  completion_banner(f, anchor.exact_x, anchor.exact_y);
  // The stored best times are read fresh before the screen compares against them.
  if (Hashtable* settings = f.settings()) settings->load(app_path() + "data\\settings");
  scene_table(f).remove("preventmusic");
  change_music_call(f, 0, 1, 0.5, 0);
  boss_rush_finish_reset(f);
}

}  // namespace

// For "2,1,4", position 3 gives the token "4" and so boss 4. A position past the end gives an
// empty token, which becomes 0 without being parsed, and prepare_boss has no case for 0.
int boss_rush_boss_at(const char* order, double position) {
  const std::string token = get_token_default(order, trunc_i32(position));
  return token.empty() ? 0 : string_to_int(token);
}

void boss_rush_room_start(GameFrame& f) {
  const GameTable s = story_table(f);
  // The caller has already checked that the key exists, so 0 here means a run that was asked for
  // but not begun. Writing 1 both marks it as begun and points at the first boss.
  if (s.get_number_cached(HT_SLOT(), story_flag::bossrush) == 0) {
    s.set_int_cached(HT_SLOT(), story_flag::bossrush, 1);
    s.set_int_if_absent_cached(HT_SLOT(), "bossrush_time", 0);
    s.set_int_if_absent_cached(HT_SLOT(), "bossrush_go", static_cast<int>(RushPhase::between_fights));
    // Stands only when boss_rush_course_setup, called below, chooses no order of its own, which is
    // the case for a course number under 1.
    s.set_string_if_absent_cached(HT_SLOT(), "bossrush_order", kDefaultCourse);
    tavik_alpha_zero(f);
    boss_rush_course_setup(f);
  }
  // Counted after the setup, so the length is that of the order really in use. The default "2,1"
  // has two bosses and completes at 3. The test is for equality, so the position has to land
  // exactly on that number, and a run that has just started at 1 cannot complete in the same
  // update.
  const int bosses = count_tokens_default(s.get_string_cached(HT_SLOT(), "bossrush_order"));
  if (s.get_number_cached(HT_SLOT(), story_flag::bossrush) == bosses + 1) complete_course(f);
}

void boss_rush_course_setup(GameFrame& f) {
  const GameTable s = story_table(f);
  const double course = global_number(f, global_value::boss_rush_state);
  if (course != boss_rush_course::last) {
    s.set_int_cached(HT_SLOT(), "stackslots", kRefilledSlots);
    s.set_int_cached(HT_SLOT(), "stackslot1", kRefillItem);
    s.set_int_cached(HT_SLOT(), "stackslot2", kRefillItem);
    s.set_int_cached(HT_SLOT(), "stackslot3", kRefillItem);
    s.set_value_cached(HT_SLOT(), "stackactive", s.get_value_cached(HT_SLOT(), "stackslots"));
  }
  // Any other course (a run armed for a developer) keeps the default order.
  if (course >= as_number(RushCourse::short_course)) {
    s.set_string_cached(HT_SLOT(), "bossrush_order",
                        course == as_number(RushCourse::short_course)    ? kShortCourse
                        : course == as_number(RushCourse::middle_course) ? kMiddleCourse
                                                                         : kLongCourse);
  }
  // Matching against the four named courses keeps the index inside kCourseMusic: course 2 reads
  // entry 1, layer 45. A course number outside 1 to 4 matches none and leaves the music as it is.
  for (RushCourse c : {RushCourse::short_course, RushCourse::middle_course, RushCourse::long_course, RushCourse::last_course}) {
    if (course != as_number(c)) continue;
    play_music_layers_call(f, kCourseMusic[static_cast<int>(c) - 1], 0, 0, 0);
    restart_music_slot_call(f, 1);
    change_music_call(f, 1, 1, 0, 0);
  }
}

// Unlike boss_rush_next_boss, this removes a single scene key and does not clear the table, so the
// skip key that complete_course inserted just before is still there for the results screen.
void boss_rush_finish_reset(GameFrame& f) {
  keep_run_clock(f);
  end_character_switch_call(f, 0);
  global_number(f, global_value::slow_motion_timer) = 0;
  global_number(f, global_value::hit_stop_timer) = 0;
  scene_table(f).remove("moontime");
  neutral_world(f);
  story_table(f).set_int_cached(HT_SLOT(), "night", 0);
}

void boss_rush_next_boss(GameFrame& f) {
  // Has to come before the scene table is cleared below, which discards "moontime2".
  keep_run_clock(f);
  if (FrameObject* tavik = first_of(f, type_id::Tavik)) {
    value(*tavik, alt::Tavik::idle) = 1;
    Sprite& body = sprite_of(*tavik);
    body.set_animation("Battler");
    body.restart_animation();
  }
  end_character_switch_call(f, 0);
  global_number(f, global_value::slow_motion_timer) = 0;
  global_number(f, global_value::hit_stop_timer) = 0;
  const GameTable sc = scene_table(f);
  // Emptying the table first guarantees that the four inserts after it take effect, since none of
  // their keys can still be present.
  sc.clear();
  sc.set_int_if_absent_cached(HT_SLOT(), "moontime", 0);
  sc.set_int_if_absent_cached(HT_SLOT(), "newpause", pause_page::room_change);
  sc.set_int_if_absent_cached(HT_SLOT(), "transitype", 0);
  sc.set_int_if_absent_cached(HT_SLOT(), "preventmusic", 0);
  FrameObject& m = *first_of(f, type_id::Mother);
  value(m, alt::Mother::cutscene) = 0;
  value(m, alt::Mother::stayroom) = 0;
  neutral_world(f);
  zero_player_state(f);
  story_table(f).set_int_cached(HT_SLOT(), "night", 0);
  const GameTable s = story_table(f);
  const int boss = boss_rush_boss_at(s.get_string_cached(HT_SLOT(), "bossrush_order").c_str(),
                                     s.get_number_cached(HT_SLOT(), story_flag::bossrush));
  global_number(f, global_value::scratch_counter) = boss;
  prepare_boss(f, boss);
}

namespace {

// Only the horizontal position is set, for both overloads. The three stored values are read back
// from the scroll object after its move, so they agree with where it really stands.
void camera_on_protagonist(GameFrame& f, const FrameObject& m) {
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  scroll.set_x(m.exact_x);
  value(scroll, alt::Scroll::x) = scroll.exact_x;
  value(scroll, alt::Scroll::gox) = scroll.exact_x;
  value(scroll, alt::Scroll::forcex) = scroll.exact_x;
}

}  // namespace

void place_for_boss_rush(GameFrame& f, double x) {
  FrameObject& m = *first_of(f, type_id::Mother);
  m.set_x(x);
  // The stored coordinate is updated along with the object, so the two do not disagree after the
  // jump. The camera follows last because it copies the new position.
  value(m, alt::Mother::x) = m.exact_x;
  camera_on_protagonist(f, m);
}

void place_for_boss_rush(GameFrame& f, double x, double y) {
  FrameObject& m = *first_of(f, type_id::Mother);
  m.set_position(x, y);
  value(m, alt::Mother::x) = m.exact_x;
  value(m, alt::Mother::y) = m.exact_y;
  camera_on_protagonist(f, m);
}
