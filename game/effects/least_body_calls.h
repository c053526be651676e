#pragma once
// The kind dispatcher calls the handlers of every effect kind from its first pass on. The kinds
// whose behaviour comes with later work of this subsystem have least bodies (one file each, named
// for what it will become); a least body records its call here and does nothing else, so tests
// can see which handlers the dispatcher reached, with which instance or selection. The log is a
// ring of the latest calls: it never allocates and never grows, whatever runs.

#include <array>
#include <cstdint>
#include <string_view>

class FrameObject;
class GameFrame;

struct LeastBodyCall {
  const char* handler = "";
  // The instance handed to an instance handler (its serial), 0 for a group handler.
  uint32_t object = 0;
  // The dispatcher's loop index at the call (instance handlers), and how many instances of the
  // handler's list were selected (group handlers).
  int loop_index = 0;
  int selected = 0;
  int pass = 0;  // the frame counter
};

class LeastBodyCallLog {
 public:
  static constexpr int kCapacity = 256;

  void record(const LeastBodyCall& call);
  // The calls kept, oldest first.
  int size() const;
  const LeastBodyCall& at(int i) const;
  // How many of the kept calls went to this handler.
  int count(std::string_view handler) const;
  void reset() { total_ = 0; }

 private:
  std::array<LeastBodyCall, kCapacity> ring_{};
  int64_t total_ = 0;
};

// A group handler's least body: records the call with the selected count of its list.
void record_group_call(GameFrame& f, const char* handler, int list_id);
// An instance handler's least body: records the call with the instance.
void record_instance_call(GameFrame& f, const char* handler, const FrameObject& object);
const LeastBodyCallLog& least_body_calls(GameFrame& f);
