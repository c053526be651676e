// The fortress's small rooms: story stages and entry scenes, one-time story keys, the map records
// of the rooms that lead on (written on the first update of a visit once "-seen_orrunfeld" exists),
// the ark hall's parallax backdrop, a checkpoint request and a few answers to scene keys and texts.

#include "game/areas/area07/area07.h"
#include "game/areas/owner_bodies.h"
#include "game/cutscenes/cutscenes.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

// One room's entry for the map. `row` is passed twice by map_record; `column` and `map_row` are
// separate from it and go last.
struct MapRecord {
  double row, x, y;
  const char* room;
  double column, map_row;
};
// `room` is not the number of the room whose function writes the record: room 2 stores "3+". Rooms
// 23 and 25 both store "24+" and differ in y (320 and 2480) and in map_row (51 and 54).
constexpr MapRecord kRoom2{8, 1856, 320, "3+", 51, 50}, kRoom6{8, 576, 320, "5+", 51, 49}, kRoom21{8, 576, 320, "4+", 51, 51},
    kRoom23{10, 576, 320, "24+", 58, 51}, kRoom25{10, 576, 2480, "24+", 58, 54}, kRoom41{10, 576, 320, "40+", 58, 50};
// The count matches the last eight arguments of the call in map_record, from the second `row` to
// `map_row`. A field added there has to be counted here too.
constexpr double kRecordFields = 8, kRecordKind = 39;

constexpr double kEntryStage = 8, kArkStage = 11, kIntroWalkTo = 800, kFadedSub = 200, kMusicText = 2205;
constexpr double kUsurpFrame = 94, kReleasedLife = 10, kReleasedGlyphs = 2;
constexpr double kWuggelX = 600, kWuggelY = 400, kWuggelText = 4023, kRsvpText = 3681;
constexpr double kBackdropMiddleX = 1280, kBackdropMiddleY = 640, kBackdropTop = 672;
constexpr float kBackdropDepthX = 1.3f, kBackdropDepthY = 3;

// True while the level has not been marked as started; the rooms hang their work for the start of
// a visit on it.
bool entering(GameFrame& f) { return global_number(f, global_value::level_started) == 0; }

void map_record(GameFrame& f, const MapRecord& r) {
  // Both conditions must hold on the same update: if the story key appears later in a visit, the
  // record waits for the next entry.
  if (!entering(f) || !story_has(f, HT_SLOT(), "-seen_orrunfeld")) return;
  store_params_in_array_call(f, kRecordFields, r.row, 1, r.row, kRecordKind, r.x, r.y, "veldrane", r.room, r.column, r.map_row);
}

// Raises the fortress's story stage to `stage` when it is lower; true when it did.
bool raise_stage(Hashtable& story, double stage) {
  // An absent stage key is never created here, and the stage never goes down. With stage 5 and a
  // request for 8 the key becomes 8 and the answer is true; on the next update 8 >= 8 gives false,
  // which keeps callers from repeating their scene.
  if (!story.has_cached(HT_SLOT(), "-theveldrane") || story.get_number_cached(HT_SLOT(), "-theveldrane") >= stage) return false;
  story.set_double_cached(HT_SLOT(), "-theveldrane", stage);
  return true;
}

void start_scene(GameFrame& f, const char* scene_file) {
  // The scripts have to be loaded before the cutscene that plays them is started.
  load_cutscene_scripts_call(f, scene_file);
  start_cutscene_call_flag(f, 1, 0);
}

void start_fortress_intro_scene(GameFrame& f, Hashtable& story) {
  // This key is the once-only lock: it is written below, so later visits leave before the scene,
  // the music and the walk.
  if (story.has_cached(HT_SLOT(), "-veldrane_info")) return;
  start_scene(f, "info_veldrane");
  change_music_call(f, 0, 1, 0.5, 0);
  story.set_double_if_absent_cached(HT_SLOT(), "-veldrane_info", 1);
  story.set_string_cached(HT_SLOT(), "map_icons", "veldrane+50+45+2");
  if (Hashtable* s = f.scene_variables()) s->set_double_if_absent_cached(HT_SLOT(), "map_updated", 0);
  FrameObject& m = protagonist(f);
  // The state and its target go together: the protagonist is put into the walk and given x 800 to
  // walk to.
  value(m, alt::Mother::move1) = special_state::walk_to_place;
  value(m, alt::Mother::move3) = kIntroWalkTo;
}

}  // namespace

void run_fortress_room_2(GameFrame& f) {
  Hashtable* story = f.story_flags();
  // The order of the tests matters: the stage is raised even when the level has already started,
  // but then no scene plays, and none will later because the stage is no longer lower.
  if (story != nullptr && raise_stage(*story, kEntryStage) && entering(f)) start_scene(f, "enter_veldrane2");
  map_record(f, kRoom2);
}

void run_fortress_room_6(GameFrame& f) {
  Hashtable* story = f.story_flags();
  // Written only if absent, so a value kept from an earlier visit survives coming back.
  if (story != nullptr && entering(f)) story->set_double_if_absent_cached(HT_SLOT(), "1+veldrane+5+pulley", 0);
  map_record(f, kRoom6);
}

void run_fortress_room_9(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story != nullptr && entering(f)) start_fortress_intro_scene(f, *story);
  // Repeated on each update, which holds the marked effects at a subopacity of 200 whatever else
  // changes it in between.
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::cutscene) == fortress_effect_mark::intro_piece) value(e, alt::Effects::subopacity) = kFadedSub;
  });
  if (global_number(f, global_value::last_text_id) == kMusicText) change_music_call(f, 2, 1, 0, 0);
  if (take_scene_key(f, "goroom")) {
    FrameObject& location = *first_of(f, type_id::LocationObject);
    text(location, alt::LocationObject::room_change_request) = "1,veldraneb,7+,1,1,1";
    value(location, alt::LocationObject::room_change_trigger) = 0;
  }
}

void run_fortress_room_13(GameFrame& f) {
  for_each_instance(f, type_id::MenuElement, [](FrameObject& e) {
    // Elements with an id of 0 or less are left alone; the others get the same three values again
    // on each update.
    if (value(e, alt::MenuElement::element_id) <= 0) return;
    value(e, alt::MenuElement::life) = kReleasedLife;
    value(e, alt::MenuElement::glyph_counter) = kReleasedGlyphs;
    value(e, alt::MenuElement::next_text_id) = 0;
  });
  Hashtable* story = f.story_flags();
  // This also decides room 19: once "-wuggelveldrane" exists, that room returns at once. Coming
  // here without "esquaval_bonifrey" therefore closes off the text box there.
  if (story != nullptr && !story->has_cached(HT_SLOT(), "esquaval_bonifrey") && !story->has_cached(HT_SLOT(), "-wuggelveldrane")) {
    story->set_double_if_absent_cached(HT_SLOT(), "-wuggelveldrane", 1);
  }
}

void run_fortress_room_18(GameFrame& f) {
  for_each_instance(f, type_id::RoomProp, [](FrameObject& p) {
    // Frame and animation must both match, so a prop showing frame 94 of another animation stays.
    if (sprite_of(p).get_frame() == kUsurpFrame && sprite_of(p).animation_is("8")) p.destroy();
  });
  for_each_instance(f, type_id::Effects, [](FrameObject& e) {
    if (value(e, alt::Effects::type) == effect_kind::pulsing_glow) e.destroy();
  });
}

void run_fortress_room_19(GameFrame& f) {
  Hashtable* story = f.story_flags();
  // Needs "esquaval_bonifrey" and no "-wuggelveldrane". The second key is written just below, so
  // the text box is made and the count raised by 1 only once.
  if (story == nullptr || !story->has_cached(HT_SLOT(), "esquaval_bonifrey") || story->has_cached(HT_SLOT(), "-wuggelveldrane")) return;
  story->set_double_if_absent_cached(HT_SLOT(), "-wuggelveldrane", 1);
  Sprite& text_box = new_sprite(f, type_id::MenuElement, kWuggelX, kWuggelY, level_layer::text);
  value(text_box, alt::MenuElement::text_id) = kWuggelText;
  story->add_double_cached(HT_SLOT(), "esquaval_bonifrey", 1);
}

void run_fortress_room_21(GameFrame& f) {
  if (entering(f)) {
    Sprite& backdrop = new_sprite(f, type_id::FactionAreaProp, 0, 0, level_layer::far);
    // Doubles the size the new sprite comes with, so the factor holds for whatever image it has.
    backdrop.set_width(static_cast<float>(backdrop.get_width() * 2));
    backdrop.set_height(static_cast<float>(backdrop.get_height() * 2));
  }
  FrameObject* view = first_present(f, type_id::ViewAnchor);
  // Without a view the place 0, 0 is used, and the backdrop still gets a defined position.
  const double vx = view != nullptr ? view->exact_x : 0, vy = view != nullptr ? view->exact_y : 0;
  for_each_instance(f, type_id::FactionAreaProp, [&](FrameObject& p) {
    // The view's offset is divided by the depth, so the backdrop moves less than the view. At view
    // x 640 the offset is 0 and x is 1280; at 900 it is 260 / 1.3 = 200 and x is 1480. Downwards
    // the divisor is 3: view y 280 gives 672, and 580 gives 672 + 100 = 772.
    const float x = static_cast<float>(vx + 640 - kBackdropMiddleX) / kBackdropDepthX + static_cast<float>(kBackdropMiddleX);
    const float y = static_cast<float>(vy + 360 - kBackdropMiddleY) / kBackdropDepthY + static_cast<float>(kBackdropTop);
    p.set_position(x, y);
    p.move_to_front();
  });
  Hashtable* story = f.story_flags();
  // Raising the stage also writes the key that closes room 19's text box. The scene and the four
  // map cells, a block of two by two, come only if this happens while entering.
  if (story != nullptr && raise_stage(*story, kArkStage)) {
    story->set_double_if_absent_cached(HT_SLOT(), "-wuggelveldrane", 1);
    if (entering(f)) {
      start_scene(f, "veldrane_ark");
      for (const auto& cell : {std::pair{53, 51}, std::pair{54, 51}, std::pair{53, 52}, std::pair{54, 52}}) {
        set_array_cell_flag_call(f, cell.first, cell.second);
      }
    }
  }
  map_record(f, kRoom21);
}

void run_fortress_room_23(GameFrame& f) { map_record(f, kRoom23); }
void run_fortress_room_25(GameFrame& f) { map_record(f, kRoom25); }
void run_fortress_room_41(GameFrame& f) { map_record(f, kRoom41); }

void run_fortress_room_32(GameFrame& f) {
  Hashtable* story = f.story_flags();
  // The key works as a small state: only the value 1 asks for a checkpoint, and it is moved to 2
  // below so that the request is made once.
  if (story == nullptr || story->get_number_cached(HT_SLOT(), "shieldercheckp") != 1 || !story->has_cached(HT_SLOT(), "shieldercheckp")) return;
  if (Hashtable* s = f.scene_variables()) s->set_double_if_absent_cached(HT_SLOT(), "make_checkpoint", 0);
  story->set_double_cached(HT_SLOT(), "shieldercheckp", 2);
}

void run_fortress_room_48(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr || !story->has_cached(HT_SLOT(), "rsvp")) return;
  bool shown = false;
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& e) { shown = shown || value(e, alt::MenuElement::text_id) == kRsvpText; });
  // The answer waits until a menu element with the text 3681 exists; until then "rsvp" stays and
  // the search is repeated on the next update.
  if (!shown) return;
  // Removing the key ends this branch for later updates; "rsvp2" takes its place.
  story->remove("rsvp");
  story->set_double_if_absent_cached(HT_SLOT(), "rsvp2", 1);
  story->set_string_cached(HT_SLOT(), "map_rsvp", "40,22,0");
}
