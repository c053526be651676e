/*
 * Runs one logic step in two halves: handlers, object update and removals first, then events,
 * layer scroll and counters. The frame counter selects the first-step path, so it rises only after
 * the events have run. Scrolling comes after the events, so a view they move takes effect in the
 * same step.
 */
#include "runtime/scene/frame_step.h"

#include "runtime/scene/frame.h"
#include "runtime/scene/numbers.h"

bool frame_step(Frame& frame, double frame_time) {
  frame_step_prepare(frame);
  return frame_step_run_events(frame, frame_time);
}

void frame_step_prepare(Frame& frame) {
  FrameData* data = frame.frame_data;
  if (frame.frame_counter == 0) {
    if (data != nullptr) data->on_start(frame);
    frame.update_objects();
    if (data != nullptr) data->on_first_frame(frame);
  } else {
    if (data != nullptr) data->on_pre_update(frame);
    frame.update_objects();
    frame.flush_destroyed();
  }
}

bool frame_step_run_events(Frame& frame, double frame_time) {
  // The start handler may not change the descriptor, but read it again rather than assume.
  FrameData* data = frame.frame_data;
  if (data != nullptr) data->handle_events(frame);
  frame.update_layer_scroll();
  frame.last_key = -1;
  ++frame.frame_counter;
  frame.total_time += frame_time;
  return !frame.end_flag;
}

void Frame::update_layer_scroll() {
  if (view_left == applied_scroll_x && view_top == applied_scroll_y) return;
  applied_scroll_x = view_left;
  applied_scroll_y = view_top;
  for (int i = 0; i < layer_count(); ++i) {
    Layer& l = layer(i);
    // The offset is the part of the scroll the layer does not share: scroll -3 with coefficient
    // 0.5 gives -3 - trunc(-1.5) = -3 - (-1) = -2.
    l.shift_y = applied_scroll_y - trunc_i32(applied_scroll_y * l.coef_y);
    l.shift_x = applied_scroll_x - trunc_i32(applied_scroll_x * l.coef_x);
    l.offset_x = l.shift_x;
    l.offset_y = l.shift_y;
  }
}
