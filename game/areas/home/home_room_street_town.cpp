// The street's ("2+") town story steps, its third group: the scene triggers "harrik" and
// "harrik2", the bar scene with Kestil, the bubbles kept beside actor 49, the speaker Mirrowen's
// progress (actor 301) with its stock gift, and the rows the town's actors take on entry.

#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/areas/home/home_story_rooms.h"
#include "game/cutscenes/cutscenes.h"
#include "game/common/player_hold.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/number_text.h"

namespace {

// The story flag "kestil_bar".
enum class BarStage : int {
  waiting = 1,  // Kestil waits at the bar for the protagonist
  started = 2,  // the bar scene runs
};

// The story flag "mirrowen", the speaker Mirrowen's progress.
enum class MirrowenStage : int {
  met = 10,
  marked = 11,  // the map marker placed
  asked = 13,
  answered = 14,
  given = 15,  // the item given
  done = 16,
};

// The story flag "-theveldrane".
enum class TheveldraneStage : int {
  doctor_due = 3,  // the next entry between x 1280 and 2560 starts the doctor's scene
  doctor_seen = 4,
};

constexpr double kMirrowen = 301, kBubbleHolder = 49, kSumira = 2, kFulgo = 4;
constexpr double kHeldBubble = 1074;
constexpr double kHarrikX = 3456, kHarrikY = 544;
constexpr double kBarLeft = 4600, kBarRight = 4980, kBarTop = 144, kBarBottom = 580, kBarStool = 4512;
constexpr double kMirrowenZoneX = 8608, kMirrowenZoneY = 576;
constexpr double kDoctorLeft = 1280, kDoctorRight = 2560;
constexpr int kGiftItem = 25, kOwnedColumn = 5;
constexpr const char* kNotice = "5,11,569,0";
constexpr const char* kTalkNotice = "5,3,0,1";

// An absent flag matches no stage, because the presence test comes first, so callers can ask for a
// stage without checking the key themselves. The key and the enum must belong together; the
// comparison is on the plain number.
bool story_is(Hashtable& story, LiteralKey key, auto stage) {
  return story.has_cached(HT_SLOT(), key) && story.get_number_cached(HT_SLOT(), key) == static_cast<int>(stage);
}
void set_story(Hashtable& story, LiteralKey key, auto stage) { story.set_int_cached(HT_SLOT(), key, static_cast<int>(stage)); }

bool actor_exists(GameFrame& f, double id) {
  return count_where(f, type_id::Demo, SelectionStart::select_all, [id](FrameObject& d) { return value(d, alt::Demo::id) == id; }) > 0;
}

// Runs fn with the actors of `id` selected (and every zone), when there is one.
template <class Fn>
void with_actors(GameFrame& f, double id, Fn fn) {
  // Both selections last while fn runs, so a call made from fn, such as
  // set_actor_trigger_string_call, meets the chosen actors and all trigger zones as the current
  // selection.
  with_kept(f, type_id::Demo, SelectionStart::select_all, [id](FrameObject& d) { return value(d, alt::Demo::id) == id; },
            [&](InstanceList& actors) {
              SelectionGuard zones(f, type_id::TriggerZone, SelectionStart::select_all);
              fn(actors);
            });
}

void lock(GameFrame& f) {
  // The parameter count is zeroed before each of the two calls, so neither starts with parameters
  // left over from whatever ran before it.
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  lock_player(f);
}

void harrik_scene(GameFrame& f, Hashtable& scene, Hashtable& story) {
  // Clearing the table also removes the "harrik" key that led here, so one trigger gives one
  // scene. Everything else in the table goes too, including a "harrik2" set at the same moment.
  scene.clear();
  story.remove("sumira_out");
  FrameObject& box = *first_of(f, type_id::Mother);
  // The player's position is held twice, in the named values x and y and in the object's own
  // place, and both are set so that they agree.
  value(box, alt::Mother::x) = round_half_up(kHarrikX);
  value(box, alt::Mother::y) = round_half_up(kHarrikY);
  place_at(box, kHarrikX, kHarrikY);
  value(box, alt::Mother::direction) = 1;
  // Built from the place just set, so it must follow place_at; here it reads "3456,544".
  text(home::location(f), alt::LocationObject::scenery) = number_to_string(box.exact_x) + "," + number_to_string(box.exact_y);
  first_of(f, type_id::Tavik)->color.a = 0;
  lock(f);
  start_cutscene_call(f, 1);
  // Stored when the key is absent, so a repeat of the scene keeps the number drawn the first time.
  story.set_int_if_absent_cached(HT_SLOT(), "stay_safe", random_int(2));
  story.set_int_cached(HT_SLOT(), story_flag::objective, 1742);
  story.set_int_if_absent_cached(HT_SLOT(), "sad_tavik", 0);
}

void start_bar_scene(GameFrame& f, Hashtable& story) {
  FrameObject& box = *first_of(f, type_id::Mother);
  // Both x edges count as inside, while y includes the top and excludes the bottom: at x 4980, y
  // 579 starts the scene and y 580 does not.
  if (!story_is(story, "kestil_bar", BarStage::waiting) || box.exact_x < kBarLeft || box.exact_x > kBarRight ||
      box.exact_y < kBarTop || box.exact_y >= kBarBottom) {
    return;
  }
  // Moving the stage on takes the flag out of "waiting", the state this function requires, so the
  // next update can't start the scene again.
  set_story(story, "kestil_bar", BarStage::started);
  story.set_int_cached(HT_SLOT(), story_flag::objective, 1743);
  lock(f);
  // The walk order is written after lock, which zeroes the player's state first. The target x 4512
  // lies left of the zone's left edge, 4600, so the player walks out of the trigger area to the
  // stool.
  value(box, alt::Mother::move1) = special_state::walk_to_place;
  value(box, alt::Mother::move3) = kBarStool;
  start_cutscene_call(f, 2);
}

void keep_bubbles_beside_holder(GameFrame& f) {
  SelectionGuard guard(f, type_id::Demo, SelectionStart::select_all);
  InstanceList& holders = f.instances(type_id::Demo);
  // Leaves the holders alone selected, and ends here when there are none, so the pairing below has
  // at least one actor to draw on.
  if (keep_selected(holders, [](FrameObject& d) { return value(d, alt::Demo::id) == kBubbleHolder; }) == 0) return;
  FrameObject& v = *first_of(f, type_id::ViewAnchor);
  int n = 0;
  for_each_instance(f, type_id::MenuElement, [&](FrameObject& b) {
    if (value(b, alt::MenuElement::text_id) != kHeldBubble) return;
    // The counter advances for matching bubbles alone, so the first bubble with text 1074 takes
    // the first holder, whatever other menu elements lie between them. Offsets are relative to the
    // view: a holder at x 5000 with the view at 4600 gives 5000 - 140 - 4600 = 260.
    FrameObject& d = *holders.paired(n++);
    value(b, alt::MenuElement::offset_x) = d.exact_x - 140 - v.exact_x;
    value(b, alt::MenuElement::offset_y) = d.exact_y - 210 - v.exact_y;
  });
}

void give_craft_item_25(GameFrame& f, Hashtable& scene) {
  Array* craft = f.first_data<Array>(type_id::CraftTable);
  if (craft == nullptr) return;
  // A nonzero cell means the item is owned. The line number then replaces the 3704 the caller has
  // put under "gotelse2", and the table stays as it was. Without a craft table nothing is given,
  // though the caller's story stage has already moved on.
  if (craft->get2(kOwnedColumn, kGiftItem).as_number() != 0) {
    scene.set_int_cached(HT_SLOT(), "gotelse2", 4154);  // already owned: another line
    return;
  }
  craft->set_int2(craft_table_column::offered, kGiftItem, 1);
  craft->set_int2(kOwnedColumn, kGiftItem, 1);
}

void set_mirrowen_trigger_rows(GameFrame& f, Hashtable& story) {
  // The stage is read once, so when a talk below moves the flag on, this update still writes the
  // row of the old stage and the new one takes effect on the next. Stages 10, 12 and 14 choose no
  // row and leave the zone's record alone.
  const double stage = story.get_number_cached(HT_SLOT(), "mirrowen");
  FrameObject& box = *first_of(f, type_id::Mother);
  FrameObject& controls = *first_of(f, type_id::ControlState);
  const bool talking = value(box, alt::Mother::move6) == kMirrowen;
  const char* row = nullptr;
  // The test is "at least", so stages 15 and 16 share this row.
  if (stage >= static_cast<int>(MirrowenStage::given)) {
    row = "5,3671,0,0,Mirrowen,301,1,0,0,Grelm Idle";
  } else if (stage == static_cast<int>(MirrowenStage::asked)) {
    row = "5,3666,0,0,Mirrowen,301,1,0,0,Grelm Idle";
    if (talking) {
      set_story(story, "mirrowen", MirrowenStage::answered);
      text(controls, alt::ControlState::notice_request) = kTalkNotice;
    }
  } else if (stage == static_cast<int>(MirrowenStage::marked)) {
    row = "5,3660,0,0,Mirrowen,301,1,0,0,Grelm Idle";
  } else if (stage < static_cast<int>(MirrowenStage::met)) {
    row = "5,3658,0,0,Mirrowen,301,1,0,0,Grelm Idle";
    if (talking) {
      set_story(story, "mirrowen", MirrowenStage::met);
      text(controls, alt::ControlState::notice_request) = kTalkNotice;
    }
  }
  if (row == nullptr) return;
  for_each_instance(f, type_id::TriggerZone, [&](FrameObject& z) {
    // The zone is recognised by its exact place, 8608, 576; moving it in the room data would leave
    // its record unchanged.
    if (z.exact_x == kMirrowenZoneX && z.exact_y == kMirrowenZoneY) text(z, alt::TriggerZone::record) = row;
  });
}

void run_mirrowen_progress(GameFrame& f, Hashtable& story) {
  FrameObject& box = *first_of(f, type_id::Mother);
  FrameObject& controls = *first_of(f, type_id::ControlState);
  // The steps that follow wait until the player has left the sign-reading state, so a notice
  // doesn't come up over text still being read.
  const bool free = value(box, alt::Mother::move1) != special_state::read_sign;
  auto notice = [&](MirrowenStage next) {
    text(controls, alt::ControlState::notice_request) = kNotice;
    set_story(story, "mirrowen", next);
    story.set_string_cached(HT_SLOT(), "map_wuspel", "41,23,0");
  };
  if (story_is(story, "mirrowen", MirrowenStage::met) && free) notice(MirrowenStage::marked);
  // This test stands before the one that sets "given", so an item handed over in this update can't
  // be marked done in the same pass. The pause code must also be back at none, which lets the
  // result notice close first.
  if (global_number(f, global_value::pause_menu_code) == pause_page::none && story_is(story, "mirrowen", MirrowenStage::given) &&
      free) {
    notice(MirrowenStage::done);
  }
  if (story_is(story, "mirrowen", MirrowenStage::answered) && free) {
    if (Hashtable* scene = f.scene_variables()) {
      scene->remove("GotElse1");
      scene->remove("GotElse2");
      scene->set_int_if_absent_cached(HT_SLOT(), "gotelse1", 3707);
      scene->set_int_if_absent_cached(HT_SLOT(), "gotelse2", 3704);
      // A pause page already requested under this key is kept.
      scene->set_int_if_absent_cached(HT_SLOT(), "newpause", pause_page::result_notice);
      set_story(story, "mirrowen", MirrowenStage::given);
      give_craft_item_25(f, *scene);
    }
  }
  // Without the flag the zone keeps its own record, so the row for stages below 10 needs the key
  // to be present with a lower number.
  if (story.has_cached(HT_SLOT(), "mirrowen")) set_mirrowen_trigger_rows(f, story);
}

void set_town3_actors(GameFrame& f) {
  with_actors(f, kSumira, [&](InstanceList& actors) {
    set_actor_trigger_string_call(f, "5,2032,-120,-210,Sumira,2");
    for_each_selected(actors, [](FrameObject& d) {
      value(d, alt::Demo::nextanim) = 0;
      value(d, alt::Demo::eyesfollow) = 1;
    });
  });
  with_actors(f, kFulgo, [&](InstanceList& actors) {
    set_actor_trigger_string_call(f, "5,1985,-140,-210,Fulgo,4,-1,0,0,Default");
    for_each_selected(actors, [](FrameObject& d) {
      value(d, alt::Demo::nextanim) = 0;
      value(d, alt::Demo::eyesfollow) = 1;
    });
  });
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    const double id = value(d, alt::Demo::id);
    // These two actors are marked for removal rather than destroyed inside the loop over their
    // kind.
    if (id == 5 || id == 51) value(d, alt::Demo::destroy) = 1;
    if (id != 60) return;
    text(d, alt::Demo::animation) = "Default";
    value(d, alt::Demo::nextanim) = 0;
    text(d, alt::Demo::animwas).clear();
    // Actor 60 is limited to frames 5 to 7 of its animation.
    value(d, alt::Demo::animstart) = 5;
    value(d, alt::Demo::animend) = 7;
  });
}

}  // namespace

void home_room_2_story_events(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  if (story == nullptr || scene == nullptr) return;
  const bool entry = home::room_starts(f);
  // The scripts are loaded on entry, ahead of the scene itself, which waits until the player walks
  // into the bar's zone.
  if (story_is(*story, "kestil_bar", BarStage::waiting) && entry) load_cutscene_scripts_call2(f, "community_center", "17_kestil");
  if (scene->has_cached(HT_SLOT(), "harrik")) harrik_scene(f, *scene, *story);
  // The key is removed at once, so the party change and the new song happen one time per trigger.
  if (scene->has_cached(HT_SLOT(), "harrik2")) {
    scene->remove("harrik2");
    story->set_string_cached(HT_SLOT(), story_flag::party, "2");
    text(*first_of(f, type_id::ViewAnchor), alt::ViewAnchor::newsong) = "mystery,4,1,,";
  }
  if (story_is(*story, "kestil_bar", BarStage::waiting)) start_bar_scene(f, *story);
  if (actor_exists(f, kBubbleHolder)) keep_bubbles_beside_holder(f);
  if (actor_exists(f, kMirrowen)) run_mirrowen_progress(f, *story);
  if (entry && story->has_cached(HT_SLOT(), "town3")) set_town3_actors(f);
  FrameObject& box = *first_of(f, type_id::Mother);
  // Both edges are excluded, and the place is read after the steps above: a player whom
  // harrik_scene has just put at x 3456 is outside the range.
  if (entry && story_is(*story, "-theveldrane", TheveldraneStage::doctor_due) && box.exact_x > kDoctorLeft &&
      box.exact_x < kDoctorRight) {
    set_story(*story, "-theveldrane", TheveldraneStage::doctor_seen);
    value(box, alt::Mother::direction) = 1;
    story->set_int_cached(HT_SLOT(), story_flag::objective, 2015);
    load_cutscene_scripts_call(f, "doctor_sumira");
    start_cutscene_call_flag(f, 1, 0);
  }
  // Runs after set_town3_actors on purpose of order: when both flags are set, this row with -180
  // replaces the one with -210 given there. "theveldrane" is a separate key from "-theveldrane"
  // above.
  if (entry && story->has_cached(HT_SLOT(), "theveldrane")) {
    with_actors(f, kSumira, [&](InstanceList&) { set_actor_trigger_string_call(f, "5,2032,-120,-180,Sumira,2"); });
  }
}
