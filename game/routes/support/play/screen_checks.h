#pragma once
// What every route run's screens are checked for, once the run has ended: no report's screen shows
// a text without a line of its own in the demo's dialogue (a "text N"), no pass shows a text or a
// key prompt crossing the view's edge or its panel, or a text under a picture drawn over it (the
// game's words check, "Drawn words: ..."). RouteRun, the fixture of the route runs, makes the
// check on every run it plays; a stop's picture in play is checked for a placeholder's box on the
// protagonist where the stops' pictures are kept.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_binary_test_support.h"
#include "game/routes/support/play/pictures.h"
#include "game/routes/support/play/reports.h"
#include "tools/content/dialogue_file_writer.h"

namespace demo_route {

// A stop's picture in play (the Level, no page open) shows a placeholder's box on the protagonist's
// body, where his report's "view" puts his feet; a stop without that report or picture shows none.
inline bool box_on_protagonist(const std::filesystem::path& png, const Report& r) {
  if (r.field("frame") != "1" || r.field("newpause") != "0" || r.field("view").empty()) return false;
  const Picture picture(png);
  return picture.full_size() && placeholder_box_on_body(picture, r.view_x(), r.view_y());
}

// The demo's dialogue, as the build's demo content holds it (made once: it never changes).
inline const DialogueFileWriter& demo_lines() {
  static const DialogueFileWriter dia = demo_dialogue();
  return dia;
}

// The ids of a report's "texts" that the demo's dialogue gives no line of its own: each would
// read "text N" on screen.
inline std::string texts_without_a_line(const DialogueFileWriter& dia, const Report& r) {
  std::string missing;
  std::istringstream ids(r.field("texts"));
  for (std::string id; std::getline(ids, id, ',');) {
    if (id != "-" && !dia.has_line(std::atoi(id.c_str()))) missing += " " + id;
  }
  return missing;
}

// The words check's findings in a log ("Drawn words: pass 12: text 3593 crosses the view's left
// edge at -40,600 to 300,640"): each line as the log has it.
inline std::vector<std::string> drawn_words_findings_in(const std::string& log) {
  std::vector<std::string> out;
  const std::string marker = "Drawn words: pass ";
  for (size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) {
    out.push_back(log.substr(at, log.find('\n', at) - at));
  }
  return out;
}

// Fails the test on every finding of the words check in a run's log and on every report whose
// screen shows a "text N": no route passes over one.
inline void expect_readable_screens(const std::string& log) {
  for (const std::string& finding : drawn_words_findings_in(log)) ADD_FAILURE() << finding;
  for (const auto& [pass, report] : reports(log)) {
    EXPECT_EQ(texts_without_a_line(demo_lines(), report), "")
        << "pass " << pass << " shows \"text N\" on screen: " << report.line();
  }
}

// The fixture of the route runs: every run of the game binary it plays has its screens checked.
class RouteRun : public game_binary::GameBinary {
 protected:
  void check_run_log(const std::string& log) override { expect_readable_screens(log); }
};

}  // namespace demo_route
