// The fortress's room events: the room key picks the room's group, every test running on every
// pass in a fixed order (at most one key matches).

#include "game/areas/area07/area07.h"
#include "game/areas/home/home.h"
#include "game/kit/event_kit.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/move_states.h"
#include "runtime/scene/frame_object.h"
#include "runtime/scene/hashtable.h"

namespace {

// The flag is added with an OR, leaving the object's other flags as they are. Callers repeat this
// every pass, so an object that appears later gets it too.
void shader_off_for_trastel(GameFrame& f) {
  for_each_instance(f, type_id::N_Trastel, [](FrameObject& o) { o.flags |= kFlagShaderOff; });
}


}  // namespace

void run_section7_room_events(GameFrame& f) {
  // The location object is used without a null test, so one must exist before this runs.
  const std::string& room = text(*first_of(f, type_id::LocationObject), alt::LocationObject::room);
  if (room == "2+") run_fortress_room_2(f);
  if (room == "6+") run_fortress_room_6(f);
  if (room == "9+") run_fortress_room_9(f);
  // The protagonist is looked up only when the room matches. The room's events run only while he
  // is in the item_get state, and since that can hold for several passes, the story flag is
  // written only if absent.
  if (room == "18+" && value(*first_of(f, type_id::Mother), alt::Mother::move1) == special_state::item_get) {
    rebuild_map_icons_call(f, "veldrane+50+45+2");
    if (Hashtable* story = f.story_flags()) story->set_double_if_absent_cached(HT_SLOT(), "-getusurp", 1);
    run_fortress_room_18(f);
  }
  if (room == "13+") run_fortress_room_13(f);
  if (room == "19+") run_fortress_room_19(f);
  if (room == "21+") run_fortress_room_21(f);
  if (room == "23+") run_fortress_room_23(f);
  if (room == "25+") run_fortress_room_25(f);
  if (room == "32+") run_fortress_room_32(f);
  if (room == "33+") run_fortress_room_33(f);
  if (room == "35+") run_fortress_room_35(f);
  if (room == "36+") run_fortress_room_36(f);
  if (room == "37+") run_fortress_room_37(f);
  if (room == "38+") run_fortress_room_38(f);
  if (room == "41+") run_fortress_room_41(f);
  if (room == "42+") {
    // The flag is set before the room's own step, here and in room "43+".
    shader_off_for_trastel(f);
    run_fortress_room_42(f);
  }
  if (room == "48+") run_fortress_room_48(f);
  // Once the story has this key the room's events no longer run.
  if (room == "49+" && !story_has(f, HT_SLOT(), "-presandpit")) run_fortress_room_49(f);
  if (room == "50+") run_fortress_room_50(f);
  if (room == "51+") run_fortress_room_51(f);
  if (room == "43+") {
    shader_off_for_trastel(f);
    run_fortress_room_43(f);
  }
}
