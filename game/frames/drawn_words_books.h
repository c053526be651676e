#pragma once
// The words check's books for a scripted run (game/frames/input_script.h): which findings of the
// words check (game/frames/drawn_words.h) the last passes drew, since when and where, and which
// have been said, so that each finding is said once a run, once it has held its place long enough
// to be read.

#include <map>
#include <set>
#include <string>

class GameFrame;

class DrawnWordsBooks {
 public:
  // What the pass draws of words that a player cannot read whole, once its text or prompt has held
  // its place long enough to be read (kLastingPasses; a row or a prompt sliding across the view's
  // edge moves on), through gaps of a few passes (kLastingGap: a prompt's animation frame, a piece
  // blinking): "Drawn words: pass 12: text 3593 crosses the view's left edge at -40,600 to
  // 300,640", with the pass it came to that place on and where it was then; each finding once.
  void say_findings(GameFrame& frame, long pass);

 private:
  // A finding that has shown since pass `since`, last on pass `seen`, its text or prompt held in
  // one place (`held`); `where` it was then.
  struct LastingFinding {
    long since = -1, seen = -1;
    std::string where, held;
  };
  std::map<std::string, LastingFinding> lasting_;  // the findings of the last passes, and since when
  std::set<std::string> said_;
};
