#include "tools/content/dialogue_file_writer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>

#include "game/dialogue/text_markup.h"
#include "game/objects/object_type_table.h"
#include "game/objects/object_types.h"
#include "tools/content/array_writer.h"
#include "tools/content/demo_game_lines.h"
#include "tools/content/demo_room_kit.h"
#include "tools/content/level_file_writer.h"
#include "tools/content/scene_file_writer.h"
#include "tools/content/start_points.h"

namespace {

// The dialogue table's fields.
constexpr int kSpeakerField = 1;
constexpr int kLineField = 2;
constexpr int kCommandsField = 3;

// The codes of the token-list form, each copied whole up to its closing brace.
constexpr std::string_view kCodes[] = {
    "{new}", "{pace", "{skip", "{dye", "{type", "{size", "{fade", "{sound", "{life", "{kill", "{lock}",
    "{font", "{bub", "{ask", "{next", "{below", "{right", "{left", "{top", "{name,", "{button",
};

bool starts_code(std::string_view rest) {
  for (std::string_view code : kCodes) {
    if (rest.starts_with(code)) return true;
  }
  return false;
}

// The title menu's pages: the main page, the developer and demo pages, the difficulty, return
// and boss-rush pages, the options page with its values, and the two binding pages.
constexpr std::pair<int, const char*> kTitleRows[] = {
    {3817, "Load Game"}, {3818, "New Game"}, {4224, "Boss Rush"}, {3819, "Options"}, {3820, "Quit"},
    {3822, "Demos"}, {3823, "Start Points"}, {4156, "Developer Start"}, {3824, "Demo: the village"},
    {3825, "Demo: the woods"}, {3826, "Demo: the desert"}, {3828, "Back"},
    {3927, "Try Again"}, {4223, "Relaxed"}, {4225, "Boss Rush: first round"}, {4226, "Boss Rush: second round"},
    {4227, "Boss Rush: third round"}, {4230, "Boss Rush: every boss"}, {3839, "Options"},
    {3831, "Effects volume"}, {3832, "Music volume"}, {3833, "Window mode"}, {3834, "Window scale"},
    {3836, "Keyboard controls"}, {3837, "Input device"}, {3838, "Swap confirm and cancel"},
    {4174, "Controller controls"}, {3840, "Windowed"}, {3841, "Full screen"}, {3842, "Start Points"},
    {4157, "Keyboard controls"}, {4173, "Controller controls"}, {4164, "Right"}, {4165, "Left"}, {4166, "Down"},
    {4167, "Up"}, {4159, "Shoot"}, {4158, "Jump"}, {4160, "Wrench"}, {4161, "Special"}, {4162, "Pause"},
    {4175, "Map"}, {4168, "Reset to defaults"}, {4163, "Press a key..."},
};

// The names of the areas, as the banner shows them when a room of a new area opens.
constexpr std::pair<int, const char*> kAreaNames[] = {
    {3525, "Dunmarrow"}, {3526, "Gelmory 17"}, {3527, "Tavik's House"}, {3528, "Kestil's Boat"},
    {3529, "The Wasteland"}, {3530, "Calvostra"}, {3531, "Calvostra Labs"}, {3532, "Calvostra Corals"},
    {3533, "Calvostra Outskirts"}, {3534, "Yorrendal"}, {3535, "The Tower"}, {3536, "Ombrisk"},
    {3537, "Dark Cave"}, {3538, "Mountain"}, {3539, "One Veldrane West"}, {3540, "One Veldrane East"},
    {3541, "Planet Core Lift"}, {3542, "Lomb Urvin"}, {3543, "Orrunfeld"}, {3544, "Rocket Approach"},
    {3545, "Midway"}, {3546, "Into the Earth"},
};

// The pause pages' texts: the titles and tab labels of the three tabs, the tool descriptions,
// the crafting introduction, the quit question; the statue and save pages with the slot
// summaries and questions, and the load list.
constexpr int kPauseAndSaveTexts[] = {104,  105,  106,  3512, 3516, 3518, 3521, 3522, 3523, 3524, 3547,
                                      3548, 3549, 3550, 3552, 3553, 3554, 3555, 3556, 3557, 3558,
                                      3559, 3569, 3570, 3571, 3572, 3573, 3574, 3575, 3576, 3577, 3920, 3921,
                                      3923, 4153, 4229, 3599};
// The demo rooms' texts: the fifth room's sign, the villager's line, the item captions, the
// schematic's name.
constexpr std::pair<int, const char*> kDemoRoomTexts[] = {
    {kDemoSignText, "the fifth room's sign"},     {1681, "the villager's words"},
    {demo_rooms::kWrenchCaption, "the wrench's item caption"}, {demo_rooms::kBombCaption, "the bombs' item caption"},
    {demo_rooms::kUsurperCaption, "the usurper's item caption"}, {demo_rooms::kSchematicName, "the schematic's name"},
};

// The lines the story scenes (game/scenes) put on screen by number: what their actors say, the
// replies to their questions and the lines their steps wait for. The demo has no story text of
// its own for them; each gets a short line that reads as speech instead of its number.
constexpr int kSceneTexts[] = {
    7, 8, 9, 11, 29, 47, 77, 84, 93, 114, 120, 121, 125, 127, 128, 135, 138, 142, 145, 148, 151,
    155, 163, 167, 170, 171, 172, 174, 176, 181, 185, 187, 188, 191, 192, 209, 211, 221, 222, 223,
    224, 225, 229, 231, 232, 233, 234, 235, 236, 238, 239, 243, 248, 250, 271, 274, 276, 277, 278,
    279, 280, 282, 283, 300, 304, 308, 309, 310, 314, 316, 317, 321, 322, 323, 324, 326, 331, 333,
    334, 338, 343, 344, 345, 355, 357, 358, 376, 377, 378, 392, 397, 399, 410, 424, 425,
    427, 439, 440, 441, 456, 458, 459, 461, 462, 463, 464, 467, 468, 469, 470, 472, 473, 474, 475,
    477, 478, 480, 482, 483, 486, 487, 490, 491, 498, 499, 500, 501, 506, 514, 515, 525, 527,
    528, 529, 530, 531, 537, 538, 540, 550, 586, 595, 607, 611, 612, 614, 618, 628, 629,
    630, 633, 636, 638, 640, 646, 647, 648, 680, 695, 701,
};
constexpr const char* kSceneSayings[] = {
    "Over here, quickly!",        "Did you hear that?",       "We have to keep moving.",
    "Stay close to me.",          "That was too close.",      "Look, up ahead!",
    "I knew you would come.",     "Hold on tight!",           "What was that noise?",
    "Leave it to me.",            "Not bad at all.",          "Let's get out of here.",
    "Something is wrong here.",   "Are you all right?",       "Watch your step.",
    "I'll explain later.",        "This way, follow me.",     "We made it!",
    "Careful, it's not over yet.", "Who goes there?",         "Thanks for the help.",
    "Give me a moment.",          "It's now or never.",       "Where are we going?",
};


// The lines a story scene waits for by number ("while the last line shown is 459 ..."), with the
// lines they follow and the lines around them in their scenes. The dialogue box records a line as the last one shown only when the line's
// commands say "event", so each waited line carries it; one the scene does not put on screen itself
// follows the line it does (a "{next" code on that line), as the story's lines chain.
struct ChainedLine {
  int id;
  const char* text;
  bool waited;  // a scene acts while it is the last line shown
  int next;     // the line whose box opens when this one's closes; 0 for none
};
constexpr ChainedLine kChainedLines[] = {
    // The bedside visit: the second line starts the visitors' song.
    {7, "Rise and shine, you have visitors!", false, 8},
    {8, "We even brought some music.", true, 0},
    // The train ride: the surfer drops in beside the protagonist, who crosses his arms.
    {458, "Need a lift? Hop on, I'll have you off this train in no time!", false, 459},
    {459, "Show-off.", true, 0},
    // The island's conversation: the thrown shirt scares the companion, whose next line calls for
    // a song.
    {500, "Pimbrel! Put your shirt back on!", true, 501},
    {501, "Somebody play something, quick. Anything.", true, 0},
    // Room 6+: the companion's explanation, four lines; the protagonist crosses his arms at the
    // third, and she runs off after the fourth.
    {589, "The bridge is out, so we take the old mine road.", true, 0},
    {595, "So yes, it was my idea. Don't look at me like that.", true, 0},
    {602, "Wait here. I'll be right back.", false, 0},
    // Room 3+, between the blackouts: the reader's two lines; the ally answers the second.
    {614, "The lights go out here every night. You get used to it.", false, 618},
    {618, "Whoever keeps tripping over the cable, though...", true, 0},
    // Room 14+: the islander's words once the companion has run ahead; the protagonist crosses his
    // arms.
    {695, "She always runs off ahead like that.", false, 701},
    {701, "You'll have to keep up with her yourself.", true, 0},
    // The desert's capture: the bystander's first line brings the beam down on the stage; the
    // companion's second line goes on to the protagonist's fall into the bed, the soldiers looking
    // away and the beam's end, after which the alarm goes up.
    {400, "Look, up there! Something is coming down!", false, 406},
    {406, "A beam! It's taking them!", true, 0},
    {416, "Stay down, and don't make a sound.", false, 417},
    {417, "Ow. That bed is harder than it looks.", true, 420},
    {420, "Nobody look at the prisoners. Eyes front!", true, 422},
    {422, "The beam is gone... and so is our cover.", true, 0},
    // The island's landing: the townsman's third line turns the protagonist about, his fourth ends
    // on the line after which the protagonist stands idle again.
    {526, "You fell out of the sky, you know.", true, 0},
    {532, "Don't worry, it happens more than you'd think.", false, 533},
    {533, "Welcome to the island, anyway.", true, 0},
};

// The lines the rooms' own code waits for (game/areas), shown in the rooms' scene scripts or
// dialogue rows: music cues, shakes of the view, poses and story steps. Each is recorded when
// shown, so that the room's step runs whichever script shows it.
// A line of these that a placeholder scene shows stays six seconds once revealed, then closes.
constexpr const char* kShownLineLife = "{life030}";
constexpr std::pair<int, const char*> kRoomWaitedLines[] = {
    // The village, the island town and the forest.
    {3995, "Varrowyn! Over here!"}, {3612, "Listen... the night is singing."}, {567, "Yes."},
    {1234, "Watch it, they're coming round again!"}, {3928, "You must be Varrowyn's friend."},
    {3950, "Varrowyn? She went into the woods."}, {3975, "She loves these pastries, you know."},
    {3982, "It's late. She should be back by now."},
    // The tower, the mountain's pit and the fortresses.
    {1517, "Halt! Nobody passes the gate."}, {1854, "Did you feel that thump?"},
    {2205, "Hear that? They're playing our song."}, {2306, "Step lightly now."}, {2312, "Hey! You there!"},
    // The city: the creature's roar at the meeting, the tree's quake, the father's shaking lines.
    {2710, "RRRROOOAAARRR!"}, {2780, "The whole tree is shaking!"}, {2883, "Everything is shaking!"},
    // The storm fortress's rooms: the grey music and the first room's quakes, one of which moves the
    // cat.
    {2517, "Shh. Do you hear it?"}, {2520, "There it is, that tune."}, {2536, "And it's gone again."},
    {2922, "The ground is moving!"}, {2963, "Look at the cat go!"},
    // The final battle, the station, and the village's storm, its aftermath, the corner fight and the
    // shaking house.
    {4010, "I've got your back! Firing!"}, {3368, "The station is breaking up!"},
    {3132, "The whole shaft is shaking!"}, {3241, "It's still shaking out there."},
    {3713, "Hold on, here it comes!"}, {1158, "Turn around. Slowly."}, {1159, "Oh, really now."},
    {1163, "Don't look down."},
};

}  // namespace

std::string encode_dialogue_text(std::string_view source) {
  std::string out;
  bool first = true;
  auto token = [&](std::string_view t) {
    if (!first) out.push_back('|');
    first = false;
    out.append(t);
  };
  for (size_t i = 0; i < source.size(); ++i) {
    const auto byte = static_cast<uint8_t>(source[i]);
    if (byte == '\r') continue;
    if (byte == '\n') {
      token("{new}");
      continue;
    }
    if (byte == '{' && starts_code(source.substr(i))) {
      const size_t close = source.find('}', i);
      const size_t end = close == std::string_view::npos ? source.size() : close + 1;
      token(source.substr(i, end - i));
      i = end - 1;
      continue;
    }
    const int glyph = glyph_number(byte);
    token(glyph != 0 ? std::to_string(glyph) : std::string());
  }
  return out;
}

DialogueFileWriter& DialogueFileWriter::line(int text_id, std::string_view speaker, std::string_view text,
                                             std::string_view commands) {
  if (has_line(text_id)) written_twice_.push_back(text_id);
  rows_[text_id] = Row{encode_dialogue_text(speaker), encode_dialogue_text(text), std::string(commands)};
  return *this;
}

size_t DialogueFileWriter::shown_letters(int text_id) const {
  const auto row = rows_.find(text_id);
  if (row == rows_.end()) return 0;
  size_t letters = 0;
  std::string_view rest = row->second.text;
  while (!rest.empty()) {
    const size_t bar = rest.find('|');
    const std::string_view token = rest.substr(0, bar);
    if (!token.empty() && token.front() != '{') ++letters;
    rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
  }
  return letters;
}

DialogueFileWriter& DialogueFileWriter::placeholder_lines(int last_text_id) {
  for (int id = 1; id <= last_text_id; ++id) {
    if (rows_.count(id) == 0) rows_[id] = Row{std::string(), encode_dialogue_text("text " + std::to_string(id)), std::string(), true};
  }
  return *this;
}

ArrayFileWriter DialogueFileWriter::to_array() const {
  ArrayFileWriter out;
  for (const auto& [id, row] : rows_) {
    out.set_text(id, kSpeakerField, 1, row.speaker);
    out.set_text(id, kLineField, 1, row.text);
    out.set_text(id, kCommandsField, 1, row.commands);
  }
  return out;
}

std::string DialogueFileWriter::bytes() const { return to_array().bytes(); }

bool DialogueFileWriter::write(const std::string& content_dir, const std::string& file_name) const {
  if (!written_twice_.empty()) {
    std::string ids;
    for (int id : written_twice_) ids += " " + std::to_string(id);
    std::fprintf(stderr, "Dialogue file %s: text ids given two lines:%s\n", file_name.c_str(), ids.c_str());
    return false;
  }
  return to_array().write_into((std::filesystem::path(content_dir) / "data").string(), file_name);
}

std::string title_row_line(std::string_view text) { return "{lock}" + std::string(text); }

DialogueFileWriter demo_dialogue() {
  DialogueFileWriter dia;
  // The demo scene's greeting, a chain of two timed boxes: the speaker's header, paces, a
  // waving and a shaking word, dyes, then the follow-up with the bound keys. The follow-up stays
  // on through the next rooms as they are walked (a box outlives a room change), so it stands
  // below the view's middle: there, where a line without a speaker stands, it would lie under the
  // desert's first line when the way there is walked at once. The wave (4 px either way) is on
  // the first line, under the panel's wide top margin: on the last line, its glyphs dip below the
  // panel's edge, and a room change's pause holds them there for the player to see.
  dia.line(kDemoGreetingText, "Elite",
           "{life030}{pace0.50}Welcome to {dye04}Quorvane{dye00}, {type02}wavy{type00}\n"
           "and {type01}shaky{type00} words.{next\\2\\0\\40\\}");
  dia.line(2, "Elite", "{life030}{below}Press {button01} to jump and {button06} to look up.", "buttons");
  // The texts of the menu pages take bubble style 3: they stand on the pages' pieces without a
  // panel of their own, and their glyphs keep appearing while a menu holds the game.
  auto menu = [&dia](int id, const std::string& text) { dia.line(id, "", "{bub03}" + text); };
  // The pause pages: the objective the game starts with, the page titles, the tab labels, the
  // tool descriptions and the quit question.
  menu(1725, "Take the wrench and look around the house.");
  // The statue, the save page with its summaries and question, the notices after a save or a find.
  menu(3512, "No save yet.");
  menu(3518, "A new tweak, ready to fit into a stack slot.");
  // The notices beside a key item's icon when one is added to or taken from the inventory.
  menu(3599, "A new key item.");
  menu(3569, "A key item is gone.");
  menu(3521, "Save");
  menu(3522, "Tweaks");
  menu(3523, "Statue");
  menu(3524, "Save Game");
  menu(3547, "Empty slot");
  // The difficulty modes, as the difficulty page lists them and a save's summary names its own.
  for (const auto& [mode, name] : {std::pair{3548, "Normal"}, {3549, "Hard"}, {3550, "Challenge"}, {3551, "Challenge+"}}) {
    menu(mode, name);
  }
  // The save page's hint, its overwrite question and the load list's question stand on the
  // footer, between its end caps: no longer than kFooterLetters.
  menu(3552, "Choose a slot");
  menu(3553, "Overwrite it?");
  menu(3554, "Game saved");
  menu(3920, "Load Game");
  menu(3921, "Load it?");
  dia.line(3925, "", "Damaged save");
  menu(3923, "Not saved");
  menu(3555, "Key Items");
  menu(3556, "Back");
  menu(3557, "Tools");
  menu(3558, "Key Items");
  menu(3559, "Quit");
  menu(3570, "Tools");
  // The tools page shows these while the pause holds the game, so they take the pages' style too
  // (a plain line would reveal nothing there); the wrench's, the bombs' and the usurper's are their
  // item captions. Each fits the tool panel's width beside the icons. The bombs' caption stands
  // centred under him at the fights room's left end, where the view stops at the room's side: it
  // is short enough to stay whole in the view wherever he takes them (from some 40 px in).
  menu(3571, "The wrench: hit, hook and turn.");
  menu(3572, "The gun's first bullet kind.");
  menu(3573, "Bombs.");
  menu(3574, "Usurper: pick with V, hold C.");
  menu(3575, "The wrench, upgraded once.");
  menu(3576, "The wrench, upgraded twice.");
  menu(3577, "Paused");
  dia.line(3578, "", "Rest in the bed, save at the statue, open the lock with the key.");
  // The quit question stands at x 808 over the tabs' pages, where the key items page's list panel
  // reaches to x 1058: short enough to end inside it, not across its border. On that page it lies
  // in the list's second column, between the rows of its sixth and eighth items (50 pixels apart):
  // yellow, it reads apart from the white names and their tags around it however many are listed.
  menu(4153, "{dye04}Quit to title?");
  // The end results: the rows' labels, the challenge mode's unlock notice and the New Game+
  // question, whose first choice starts one. The question stands centred on the view, across the
  // edge of the grade's half: it is asked in a box of its own, which that edge does not cross.
  menu(4145, "Play time");
  menu(4146, "Loot");
  menu(4147, "Tweaks");
  dia.line(4148, "", "Start a New Game+?{ask\\4149\\}");
  dia.line(4149, "", "Choose:\nYes\nNo");
  menu(4152, "Challenge mode unlocked");
  menu(4228, "Consistent challenge");
  for (const ChainedLine& l : kChainedLines) {
    const std::string next = l.next != 0 ? "{next\\" + std::to_string(l.next) + "\\0\\0\\}" : "";
    dia.line(l.id, "", l.text + next, l.waited ? "event" : "");
  }
  // Those the placeholder scenes show are timed: the scene runs on while they are read.
  const std::vector<int> shown = placeholder_scene_text_ids();
  for (const auto& [id, text] : kRoomWaitedLines) {
    const bool timed = std::find(shown.begin(), shown.end(), id) != shown.end();
    dia.line(id, "", std::string(timed ? kShownLineLife : "") + text, "event");
  }
  // The box beside the protagonist while he holds up a chest's component, one per item.
  for (const auto& [id, name] : {std::pair{3593, "Springs"}, {3594, "Gears"}, {3595, "Copper Wire"}, {3596, "Scrap Metal"}}) {
    dia.line(id, "", name);
  }
  // The way home's closing scenes: who welcomes him in the village, the street and the house, each
  // line over its speaker (the scene's actor 1 or 2) and gone by itself a few seconds after it is
  // read.
  {
    constexpr struct {
      int id;
      const char* speaker;
      int actor;
      const char* text;
    } kClosingLines[] = {
        {kVillageClosingLines[0], "Yeska", kClosingFirstActor, "Home at last. The village looks just the same."},
        {kVillageClosingLines[1], "Pimbrel", kClosingSecondActor, "Race you to the street!"},
        {kStreetClosingLines[0], "Sumira", kClosingFirstActor, "Welcome back! The whole street missed you."},
        {kStreetClosingLines[1], "Varrowyn", kClosingSecondActor, "Go on home, we'll talk tomorrow."},
        {kHomeClosingLines[0], "Yeska", kClosingFirstActor, "Your own bed at last."},
        {kHomeClosingLines[1], "Yeska", kClosingFirstActor, "Rest well. You've earned it."},
    };
    for (const auto& l : kClosingLines) {
      dia.line(l.id, l.speaker, std::string("{life015}") + l.text, "whotalk\\" + std::to_string(l.actor));
    }
  }
  // Sumira's words at her talk point in the village street (house 2+).
  dia.line(86, "Sumira", "Morning! The square is just up the street.");
  // Actor 447's first words, and the demo's introduction.
  dia.line(1681, "Adrovna", "Fresh from the oven. Take one.");
  // The city creature's fight: the hanging rider summons, the second companion joins the rocks.
  dia.line(2744, "Yeska", "It's calling for help! Pull it down with your beam!", "whotalk\\14");
  dia.line(2746, "Pimbrel", "Leave that rock to me!", "whotalk\\13");
  // The burrowing boss's fight: the ally's tip over his head while the boss lies stunned.
  menu(3606, "Now! A bomb on its head!");
  dia.line(3922, "", "A short demo: explore the village.");
  menu(4229, "Beat every boss in a row.");
  dia.line(3924, "", "A short demo: the woods.");
  dia.line(3926, "", "A short demo: the desert.");
  for (const auto& [id, text] : kTitleRows) dia.line(id, "", title_row_line(text));
  for (const auto& [id, text] : kAreaNames) menu(id, text);  // also the pause page's title
  // The place a New Game+ save names in its slot's summary: where the New Game+ begins, the start
  // room of the house (its record's "status" names this text, not the area's banner).
  menu(4150, "Tavik's House");
  // The workbench's introduction before the crafting page: its title and three lines.
  menu(3516, "Crafting");
  menu(104, "Components you find can be made into tweaks here.");
  menu(105, "Choose a recipe, then confirm to make it.");
  menu(106, "Fit a tweak into a stack slot at a statue.");
  add_start_point_lines(dia);
  // The island town's questions: Dunmo's four (the last one follows either reply to the third) and
  // the companion's three-way question in room 7+, which follows her first line.
  constexpr struct {
    int asks, choices;
    const char* question;
  } kDunmoQuestions[] = {{470, 471, "Staying the week?"},
                         {475, 476, "Need a mechanic?"},
                         {480, 481, "Ever been in love?"},
                         {484, 485, "Will you be gone long?"}};
  for (const auto& q : kDunmoQuestions) {
    dia.line(q.asks, "Dunmo", std::string(q.question) + "{ask\\" + std::to_string(q.choices) + "\\}");
    dia.line(q.choices, "", "Choose:\nYes\nNo");
  }
  dia.line(482, "Dunmo", "So did I, once.{next\\484\\0\\40\\}");
  dia.line(483, "Dunmo", "Maybe one day.{next\\484\\0\\40\\}");
  dia.line(640, "Yeska", "Wait, before we go on.{next\\644\\0\\40\\}");
  dia.line(644, "Yeska", "Which way should we take?{ask\\645\\}");
  dia.line(645, "", "Choose:\nThe harbour\nThe hills\nThe market");
  add_game_lines(dia);
  add_credit_lines(dia);
  // The scenes' other lines: a saying each, where no line of its own was written above.
  for (int id : kSceneTexts) {
    if (!dia.has_line(id)) dia.line(id, "", kSceneSayings[static_cast<size_t>(id) % std::size(kSceneSayings)]);
  }
  return dia.placeholder_lines(kPlaceholderTextIdCount);
}

bool write_demo_dialogue(const std::string& content_dir) {
  const DialogueFileWriter dia = demo_dialogue();
  for (const char* name : kDialogueFileNames) {
    if (!dia.write(content_dir, name)) return false;
  }
  return true;
}

std::vector<NamedTextId> DialogueFileWriter::follow_ups() const {
  std::vector<NamedTextId> out;
  for (const auto& [id, row] : rows_) {
    if (row.placeholder) continue;
    for (const char* code : {"{next\\", "{ask\\"}) {
      for (size_t at = row.text.find(code); at != std::string::npos; at = row.text.find(code, at + 1)) {
        const int next = std::atoi(row.text.c_str() + at + std::string_view(code).size());
        out.push_back({next, "the follow-up of line " + std::to_string(id)});
      }
    }
  }
  return out;
}

namespace {

// The zones whose texts name a text id: a sign, and an item zone with its caption.
constexpr int kSignZone = 5, kItemZone = 4;

std::vector<int> comma_numbers(std::string_view text) {
  std::vector<int> out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    out.push_back(std::atoi(std::string(text.substr(start, comma - start)).c_str()));
    start = comma + 1;
  }
  return out;
}

}  // namespace

std::vector<NamedTextId> demo_named_texts() {
  std::vector<NamedTextId> out;
  for (const SceneFileWriter& scene : demo_scene_files()) {
    for (int id : scene.text_ids()) out.push_back({id, "a demo scene file's text box"});
  }
  for (int id : placeholder_scene_text_ids()) out.push_back({id, "a placeholder scene's line"});
  for (const auto& [id, what] : kDemoRoomTexts) out.push_back({id, what});
  // The key items' names, token n the name of key item n.
  for (int id : comma_numbers(object_type_row(type_id::KeyItemIconList).text)) {
    out.push_back({id, "the key items' names (KeyItemIconList)"});
  }
  // The box a chest's component shows beside the protagonist, token n for item n.
  for (int id : comma_numbers(object_type_row(type_id::SpareIdList).text)) {
    out.push_back({id, "a chest's component box (SpareIdList)"});
  }
  // The texts the rooms' zones name: a sign's (token 2 of a zone "5,...") and an item zone's
  // caption (token 3 of "4,...").
  for (const DemoRoom& level : demo_levels()) {
    for (const LevelRecord& r : level.room.records()) {
      const bool zone = r.kind == 3 && !r.code.is_text() && r.code.number() == 1;  // not a door
      if (!zone || !r.text.is_text()) continue;
      const std::vector<int> tokens = comma_numbers(r.text.text());
      const std::string where = " of " + level.area + " " + level.name;
      if (tokens.size() > 1 && tokens[0] == kSignZone && tokens[1] > 0) out.push_back({tokens[1], "the sign" + where});
      if (tokens.size() > 2 && tokens[0] == kItemZone) out.push_back({tokens[2], "the item zone's caption" + where});
    }
  }
  // The area table's names: the second number of every row.
  const std::vector<std::string> areas = demo_rooms::area_table_lines();
  for (size_t data = 1; data < areas.size(); data += 2) {
    const std::vector<int> fields = comma_numbers(areas[data]);
    if (fields.size() > 1) out.push_back({fields[1], "the area table's row " + std::to_string(data / 2 + 1)});
  }
  for (const StartPoint& p : start_points()) out.push_back({start_point_text(p.point), "the start-point list's rows"});
  for (const NamedTextId& t : demo_dialogue().follow_ups()) out.push_back(t);
  return out;
}

std::vector<int> demo_text_ids() {
  std::vector<int> ids;
  for (const NamedTextId& t : demo_named_texts()) ids.push_back(t.id);
  ids.insert(ids.end(), std::begin(kSceneTexts), std::end(kSceneTexts));
  for (const ChainedLine& l : kChainedLines) ids.push_back(l.id);
  for (const auto& [id, text] : kRoomWaitedLines) ids.push_back(id);
  for (const auto& [id, text] : kAreaNames) ids.push_back(id);
  ids.insert(ids.end(), std::begin(kPauseAndSaveTexts), std::end(kPauseAndSaveTexts));
  for (const auto& [id, text] : kTitleRows) ids.push_back(id);
  return ids;
}
