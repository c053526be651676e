#include "game/kit/game_frame.h"

#include <algorithm>
#include <vector>

#include "game/kit/kit_hooks.h"
#include "game/objects/object_groups.h"
#include "game/objects/object_type_table.h"
#include "game/objects/object_types.h"
#include "runtime/platform/game_manager.h"
#include "runtime/platform/log.h"
#include "runtime/platform/steam_object.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

static_assert(kTypeListCount == kObjectTypeCount && kListCount == ::kInstanceListCount &&
                  kFirstGroupListId == kFirstObjectGroupId,
              "the frame's lists are the game's types, then its groups");

namespace {

enum class DefaultKind { none, sprite, tiled_backdrop };

// Which default first instance a list gets. Types that are never created still have lists that
// event code reads: two of them stand for sprites, two for backdrops.
DefaultKind default_kind_of(int id) {
  // Groups are settled first, so only ids below kFirstGroupListId reach the type table.
  if (id >= kFirstGroupListId) {
    return id == group_id::RoomBackdrops ? DefaultKind::tiled_backdrop : DefaultKind::sprite;
  }
  switch (id) {
    case type_id::PlaceholderTypeA:
    case type_id::PlaceholderTypeD:
      return DefaultKind::sprite;
    case type_id::PlaceholderTypeE:
    case type_id::PlaceholderTypeH:
      return DefaultKind::tiled_backdrop;
    default:
      break;
  }
  switch (object_type_row(id).object_class) {
    case ObjectClass::sprite: return DefaultKind::sprite;
    case ObjectClass::tiled_backdrop: return DefaultKind::tiled_backdrop;
    default: return DefaultKind::none;
  }
}

}  // namespace

SubsystemStates::~SubsystemStates() {
  // Slots can be empty because ids are handed out across all frames objects. If one object asks
  // first for state A (id 0) and another asks only for B (id 1), the second holds two slots, and
  // its slot 0 has neither state nor functions to call.
  for (Slot& slot : slots_) {
    if (slot.state != nullptr) slot.destroy(slot.state);
  }
}

void SubsystemStates::reset_all() {
  // State is reset in place, so references from get() stay valid. A reset() must not request a
  // state type new to this object, as get() could resize slots_ during this loop.
  for (Slot& slot : slots_) {
    if (slot.state != nullptr) slot.reset(slot.state);
  }
}

int SubsystemStates::next_id() {
  static int next = 0;
  return next++;
}

void GameFrame::update_objects() {
  if (!lists_recorded_) {
    // Every list of the sprite kind, in ascending type id.
    for (int id = 0; id < kTypeListCount; ++id) {
      // Group lists stay out of this: an instance listed under both its type and a group would be
      // animated twice per pass.
      if (default_kind_of(id) == DefaultKind::sprite) animated_lists_.push_back(&instances(id));
    }
    lists_recorded_ = true;
  }
  // Steam's callbacks are pumped before the animations, so an achievement granted by last pass's
  // events is acknowledged before this pass's events run.
  InstanceList& achievements = instances(type_id::Achievements);
  for (int i = 0; i < achievements.size(); ++i) static_cast<SteamObject*>(achievements.instance(i))->update();
  const double frame_time = game_manager().frame_time;
  for (InstanceList* list : animated_lists_) {
    for (int i = 0; i < list->size(); ++i) static_cast<Sprite*>(list->instance(i))->update_animation(frame_time);
  }
}

void GameFrame::set_frame_index(int index) {
  FrameData& start = kit_hooks().start_frame_data();
  FrameData& level = kit_hooks().level_frame_data();
  switch (index) {
    case kStartFrameIndex: frame_data = &start; break;
    case kLevelFrameIndex: frame_data = &level; break;
    default:
      log_write_string("No frame with index ");
      log_write_int(index);
      log_write_char('\n');
      break;
  }
}

void GameFrame::set_default_instances() {
  install_default_instances(&default_sprite_object(), &default_backdrop_object());
}

void GameFrame::install_default_instances(FrameObject* sprite_default,
                                          FrameObject* backdrop_default) {
  // Groups are covered here too. Lists of one kind share one object, so a value written through
  // one empty list is read back through another.
  for (int id = 0; id < kListCount; ++id) {
    switch (default_kind_of(id)) {
      case DefaultKind::sprite: instances(id).set_default(sprite_default); break;
      case DefaultKind::tiled_backdrop: instances(id).set_default(backdrop_default); break;
      case DefaultKind::none: break;
    }
  }
}

bool GameFrame::create_once(int type_id) {
  if (type_id < 0 || type_id >= kTypeListCount) return false;
  // The flag is set before the caller creates anything, so a true answer has to be followed by the
  // creation: later requests get false either way.
  bool& done = created_once[static_cast<size_t>(type_id)];
  if (done) return false;
  done = true;
  return true;
}

FrameObject* GameFrame::first_data_instance(int id) {
  if (id < 0 || id >= kTypeListCount) return nullptr;
  InstanceList& list = instances(id);
  // Tested before first(), which answers an empty list with its default object if it has one.
  if (!list.empty()) return list.first();
  bool& logged = missing_logged_[static_cast<size_t>(id)];
  // The flag is set only when the message is written, so a miss while details are hidden does not
  // use up the one report.
  if (!logged && log_details_shown()) {
    logged = true;
    log_write_string("No instance of object type ");
    log_write_int(id);
    log_write_char('\n');
  }
  return nullptr;
}

Hashtable* GameFrame::first_table(int id) { return static_cast<Hashtable*>(first_data_instance(id)); }

Hashtable* GameFrame::save_slot_reader() { return first_table(type_id::SaveSlotReader); }
Hashtable* GameFrame::story_flags() { return first_table(type_id::StoryFlags); }
Hashtable* GameFrame::enemy_memory() { return first_table(type_id::EnemyMemory); }
Hashtable* GameFrame::scene_variables() { return first_table(type_id::SceneVariables); }
Hashtable* GameFrame::settings() { return first_table(type_id::Settings); }

GameFrame& game_frame() {
  // Never destroyed: objects that live through frame changes are still listed at exit, and their
  // pools may already be gone by the time static destructors would run.
  static GameFrame* frame = new GameFrame();
  return *frame;
}

void reset_default_objects(Frame& f) {
  std::vector<FrameObject*> seen;
  for (int id = 0; id < kListCount; ++id) {
    FrameObject* o = f.instances(id).default_object();
    if (o == nullptr || std::find(seen.begin(), seen.end(), o) != seen.end()) continue;
    seen.push_back(o);
    *o->alterables = Alterables{};
    o->x = o->y = 0;
    o->exact_x = o->exact_y = 0.0;
    o->color = kWhite;
    o->flags = (o->flags | kFlagVisible) & ~kFlagDestroyed;
    o->reset_outside_frame();
  }
}
