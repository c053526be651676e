#pragma once
// GameFrame: the game's one frames object. It serves both frames ("START" and "Level") and stays
// small: the frame's overridden operations, the choice between the two frame descriptors, the
// group-flag bytes that switch event groups on and off, the created-once flags, typed access to
// the game-state tables and a registry where each subsystem keeps its own event state. Event
// groups are free functions of their subsystems that take the frames object.

#include <array>
#include <cstdint>
#include <vector>

#include "runtime/scene/frame.h"

class Hashtable;

inline constexpr int kLevelGroupFlagCount = 133;

// One byte per event group: a group runs only while its byte is non-zero.
struct GroupFlags {
  std::array<uint8_t, kLevelGroupFlagCount> level{};
  // The title frame's own stubs of the general and music function groups check these; its other
  // flags belong to the title subsystem's state.
  uint8_t start_function_groups_active = 0;
  uint8_t start_music_groups_active = 0;
};

// Per-subsystem event state (memos, loop indexes, timers), one struct per subsystem, made on
// first use. A subsystem's state type is known only to that subsystem: nobody edits a shared
// header to add one, and nobody lists it anywhere: every state made so far goes back to its start
// values at each frame start (reset_all). A state goes back to a default-constructed one, or,
// when its type has a reset() member, through that (for what must outlive a frame start, such as
// a test's trace).
class SubsystemStates {
 public:
  SubsystemStates() = default;
  ~SubsystemStates();
  SubsystemStates(const SubsystemStates&) = delete;
  SubsystemStates& operator=(const SubsystemStates&) = delete;

  template <class T>
  T& get() {
    // Each state type numbers itself once, the first time any frame asks for it.
    static const int id = next_id();
    if (static_cast<size_t>(id) >= slots_.size()) slots_.resize(static_cast<size_t>(id) + 1);
    Slot& slot = slots_[static_cast<size_t>(id)];
    if (slot.state == nullptr) {
      slot.state = new T();
      slot.destroy = [](void* p) { delete static_cast<T*>(p); };
      slot.reset = [](void* p) {
        T& state = *static_cast<T*>(p);
        if constexpr (requires { state.reset(); }) {
          state.reset();
        } else {
          state = T{};
        }
      };
    }
    return *static_cast<T*>(slot.state);
  }

  // Every state made so far back to its start values.
  void reset_all();

 private:
  struct Slot {
    void* state = nullptr;
    void (*destroy)(void*) = nullptr;
    void (*reset)(void*) = nullptr;
  };
  static int next_id();
  std::vector<Slot> slots_;
};

class GameFrame final : public Frame {
 public:
  GameFrame() = default;

  // Per pass: the animation of every sprite-kind instance, list by list in type order.
  void update_objects() override;
  // 0 selects "START", 1 "Level". Any other index is a fault of the caller: it is logged and the
  // current descriptor stays, so the running frame keeps its handlers.
  void set_frame_index(int index) override;
  // Gives every list of the sprite and tiled-backdrop kinds its default first instance.
  void set_default_instances() override;
  // The same with the two default objects given (the kinds provide theirs).
  void install_default_instances(FrameObject* sprite_default, FrameObject* backdrop_default);
  Hashtable* settings_table() override { return settings(); }

  // True the first time it is asked for a type, false ever after: the data objects that live
  // through frame changes are created once by the title frame's start.
  bool create_once(int type_id);

  template <class T>
  T& state() {
    return states_.get<T>();
  }
  // Every subsystem's event state back to its start values (memos -1 and -9999999, timers and
  // loop indexes 0); the frame start calls it.
  void reset_states() { states_.reset_all(); }

  // The first instance of a list that has no default object (arrays, hashtables, text holders),
  // or null while the list is empty. Event code must check: the first miss of each type is
  // logged ("No instance of object type N", a detail of the log: runtime/platform/log.h), so a
  // missing table shows in the log once instead of corrupting a shared stand-in.
  FrameObject* first_data_instance(int type_id);
  template <class T>
  T* first_data(int type_id) {
    return static_cast<T*>(first_data_instance(type_id));
  }

  // The game-state tables: the first instance of each table type, null before it exists.
  Hashtable* save_slot_reader();
  Hashtable* story_flags();
  Hashtable* enemy_memory();
  Hashtable* scene_variables();
  Hashtable* settings();

  GroupFlags group_flags;
  std::array<bool, kTypeListCount> created_once{};
  // The loop index of event code's for-each loops: a step run once per instance finds the
  // instance's 1-based position here (for_each_numbered in the event kit writes it).
  int loop_index = 0;

 private:
  Hashtable* first_table(int type_id);

  SubsystemStates states_;
  std::array<bool, kTypeListCount> missing_logged_{};
  // The sprite-kind lists whose instances update_objects animates, recorded on its first call.
  std::vector<InstanceList*> animated_lists_;
  bool lists_recorded_ = false;
};

// The game's frames object, made on first use and kept for the whole run.
GameFrame& game_frame();

// The shared stand-ins that answer for the first instance of an empty list take writes from
// event code like any instance; their values and geometry go back to a clean object at every
// frame start, so nothing written in one frame leaks into the next.
void reset_default_objects(Frame& f);
