/*
 * Keeps the ring of recent handler calls in the frame's state. The two record functions fill in a
 * call and append it there, and readers index from the oldest call still kept.
 */
#include "game/effects/least_body_calls.h"

#include "game/kit/event_kit.h"

void LeastBodyCallLog::record(const LeastBodyCall& call) {
  ring_[static_cast<size_t>(total_ % kCapacity)] = call;
  ++total_;
}

int LeastBodyCallLog::size() const { return total_ < kCapacity ? static_cast<int>(total_) : kCapacity; }

// total_ counts calls past the capacity too. After 300 calls the oldest kept is number 44, so
// at(0) reads slot 44 and at(255) wraps to slot 43. i must be below size().
const LeastBodyCall& LeastBodyCallLog::at(int i) const {
  const int64_t first = total_ - size();
  return ring_[static_cast<size_t>((first + i) % kCapacity)];
}

int LeastBodyCallLog::count(std::string_view handler) const {
  int n = 0;
  for (int i = 0; i < size(); ++i) n += at(i).handler == handler ? 1 : 0;
  return n;
}

void record_group_call(GameFrame& f, const char* handler, int list_id) {
  LeastBodyCall call;
  call.handler = handler;
  call.selected = f.instances(list_id).selected_count();
  call.pass = f.frame_counter;
  f.state<LeastBodyCallLog>().record(call);
}

void record_instance_call(GameFrame& f, const char* handler, const FrameObject& object) {
  LeastBodyCall call;
  call.handler = handler;
  call.object = object.serial();
  call.loop_index = f.loop_index;
  call.pass = f.frame_counter;
  f.state<LeastBodyCallLog>().record(call);
}

const LeastBodyCallLog& least_body_calls(GameFrame& f) { return f.state<LeastBodyCallLog>(); }
