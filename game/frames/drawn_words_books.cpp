/*
 * Turns the per-pass findings of the words check into log lines, timing each by its text in a map
 * that outlives the pass.
 */
#include "game/frames/drawn_words_books.h"

#include <string>
#include <utility>

#include "game/frames/drawn_words.h"
#include "runtime/platform/log.h"

void DrawnWordsBooks::say_findings(GameFrame& frame, long pass) {
  for (DrawnWordsFinding& f : drawn_words_findings(frame)) {
    LastingFinding& lasting = lasting_[f.what];
    if (lasting.seen < 0 || pass - lasting.seen > kLastingGap || lasting.held != f.held) {
      lasting = LastingFinding{pass, pass, std::move(f.where), std::move(f.held)};
    }
    lasting.seen = pass;
    // Both end passes count: a finding since pass 12 is said on pass 26, as 26 - 12 + 1 = 15.
    if (pass - lasting.since + 1 >= kLastingPasses && said_.insert(f.what).second) {
      log_write_string("Drawn words: pass " + std::to_string(lasting.since) + ": " + f.what + " at " + lasting.where + "\n");
    }
  }
  std::erase_if(lasting_, [pass](const auto& entry) { return pass - entry.second.seen > kLastingGap; });
}
