#pragma once
// The columns of a scene-file line (docs/scene-files.md) and the times a skip jumps to, as the
// engine and the skip prompt read them and the content writer writes them.

namespace scene_column {
inline constexpr int kDone = 1;          // 0 in the file; 1 once the line has finished
inline constexpr int kStart = 2;         // start time in ticks
inline constexpr int kEnd = 3;           // end time; 0 for a one-shot line
inline constexpr int kAccumulator = 4;   // a repeating line's accumulator; 0 in the file
inline constexpr int kInterval = 5;      // above 0: a repeating line
inline constexpr int kCommand = 6;       // the command word
inline constexpr int kFirstArgument = 7;
inline constexpr int kLastArgument = 12;  // the last one a command reads
inline constexpr int kCount = 15;         // columns 13 to 15 are carried along unread
}  // namespace scene_column

// Where a skipped cutscene lands (the skip prompt's skip): the clock jumps to kLanding and every
// line that starts at or before kSkippedThrough never runs, so a script's lines at kLanding are
// what a skip still plays: they leave what the skipped lines would have left, and end the run.
namespace scene_skip {
inline constexpr int kSkippedThrough = 99998;
inline constexpr int kLanding = 99999;
}  // namespace scene_skip
