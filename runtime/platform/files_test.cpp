#include "runtime/platform/files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/testing/child_process.h"
#include "runtime/testing/temp_folder.h"

namespace fs = std::filesystem;

namespace files_test {

TEST(ConvertPath, TurnsGamePathsIntoLinuxPaths) {
  const std::pair<const char*, const char*> cases[] = {
      {"./\\data/lvl/", "./data/lvl/"},
      {"data\\save1", "data/save1"},
      {"data\\lvl\\", "data/lvl/"},
      {"./Assets.dat", "./Assets.dat"},
      {"", ""},
      {"a\\./\\b", "a/.//b"},  // only a leading "./\" is folded
  };
  for (const auto& [game, linux_path] : cases) EXPECT_EQ(convert_path(game), linux_path) << game;
}

// A temporary folder that is the working directory while the test runs, since the game names
// its files relative to its content folder.
class FilesTest : public ::testing::Test {
 protected:
  static void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string read_all(const std::string& path) {
    FileHandle file(path, "r");
    if (!file.is_open()) return "<not open>";
    std::string bytes(static_cast<size_t>(file.get_size()), '\0');
    file.read(bytes.data(), bytes.size());
    return bytes;
  }

  static bool save(const std::string& path, const std::string& text, std::string* reason = nullptr) {
    return write_file_atomically(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, reason);
  }
  // Every name in the folder, hidden ones included.
  static std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempWorkingFolder folder_{"qv_files"};
};

TEST_F(FilesTest, ResolvesEveryComponentIgnoringCase) {
  fs::create_directories("Data/Lvl");
  write("Data/Lvl/Room01.LVL", "room");
  write("Assets.dat", "pack");

  EXPECT_EQ(resolve_path("data\\lvl\\room01.lvl"), "Data/Lvl/Room01.LVL");
  EXPECT_EQ(resolve_path("./\\DATA\\LVL\\"), "./Data/Lvl/");
  EXPECT_EQ(resolve_path("./assets.DAT"), "./Assets.dat");
  EXPECT_EQ(read_all("data\\lvl\\ROOM01.lvl"), "room");
  EXPECT_TRUE(platform_file_exists("DATA\\lvl\\room01.lvl"));
  // Nothing matches: the name keeps its spelling and the open fails.
  EXPECT_EQ(resolve_path("data\\missing\\room01.lvl"), "Data/missing/room01.lvl");
  EXPECT_FALSE(platform_file_exists("data\\missing\\room01.lvl"));
  EXPECT_EQ(read_all("data\\lvl\\room02.lvl"), "<not open>");
}

TEST_F(FilesTest, AnExactNameWinsAndSeveralSpellingsResolveToTheFirst) {
  write("save", "lower");
  write("SAVE", "upper");
  write("Save", "mixed");
  EXPECT_EQ(read_all("save"), "lower");
  EXPECT_EQ(read_all("Save"), "mixed");
  EXPECT_EQ(resolve_path("sAvE"), "SAVE");  // byte order: "SAVE" < "Save" < "save"
}

TEST_F(FilesTest, WritesReuseAFileThatExistsInAnotherCase) {
  fs::create_directories("Data");
  write("Data/Settings", "old");
  {
    FileHandle out("data\\settings", "w");
    ASSERT_TRUE(out.is_open());
    EXPECT_EQ(out.state, FileHandle::kWriting);
    EXPECT_EQ(out.write("new", 3), 3u);
  }
  EXPECT_EQ(read_all("Data/Settings"), "new");
  EXPECT_FALSE(fs::exists("Data/settings"));

  // A new file is created under the game's spelling, inside the existing folder.
  {
    FileHandle out("data\\save1", "w");
    ASSERT_TRUE(out.is_open());
  }
  EXPECT_TRUE(fs::exists("Data/save1"));
}

TEST_F(FilesTest, AtomicWritesReplaceTheFileAndLeaveNoTemporary) {
  fs::create_directories("Data");
  write("Data/Point", "old save");
  const std::string bytes = "new save";
  EXPECT_TRUE(write_file_atomically(
      "data\\point", {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}));
  EXPECT_EQ(read_all("Data/Point"), "new save");
  EXPECT_FALSE(fs::exists("Data/Point.tmp"));

  // A folder that does not exist: reported as failed, nothing written.
  EXPECT_FALSE(write_file_atomically(
      "nowhere\\point", {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}));
}

TEST_F(FilesTest, AtomicWritesUseAUniqueTemporaryKeepPermissionsAndWriteThroughLinks) {
  fs::create_directories("data/save1.tmp");  // the name a fixed temporary would have had
  EXPECT_TRUE(save("data\\save1", "one"));
  EXPECT_EQ(read_all("data/save1"), "one");

  // A private save stays private; a new file gets the usual permissions.
  fs::permissions("data/save1", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(save("data\\save1", "two"));
  EXPECT_EQ(fs::status("data/save1").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_TRUE(save("data\\settings", "s"));
  EXPECT_EQ(static_cast<mode_t>(fs::status("data/settings").permissions() & fs::perms::all), 0666 & ~mask);

  // A save that is a link to another file writes that file and stays a link.
  fs::create_symlink("save1", "data/save2");
  EXPECT_TRUE(save("data\\save2", "three"));
  EXPECT_TRUE(fs::is_symlink("data/save2"));
  EXPECT_EQ(read_all("data/save1"), "three");
  EXPECT_EQ(names_in("data"), (std::vector<std::string>{"save1", "save1.tmp", "save2", "settings"}));
}

TEST_F(FilesTest, FailedWritesSayWhyAndLeaveNothingBehind) {
  fs::create_directories("data/folder");
  fs::create_symlink("loop_b", "data/loop_a");
  fs::create_symlink("loop_a", "data/loop_b");
  const std::pair<const char*, const char*> cases[] = {
      {"nowhere\\point", "No such file or directory"},
      {"data\\folder", "Is a directory"},
      {"data\\loop_a", "Too many levels of symbolic links"},
  };
  for (const auto& [path, why] : cases) {
    std::string reason;
    EXPECT_FALSE(save(path, "x", &reason)) << path;
    EXPECT_EQ(reason, why) << path;
  }
  EXPECT_EQ(names_in("data"), (std::vector<std::string>{"folder", "loop_a", "loop_b"}));
}

// Beyond the process's file-size limit the kernel sends SIGXFSZ, which would end the game with
// no log line and a temporary file left over. The save fails and says why instead.
TEST_F(FilesTest, AWriteOverTheFileSizeLimitFailsInsteadOfEndingTheGame) {
  fs::create_directories("data");
  EXPECT_TRUE(passes_in_child_process([] {
    const rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string reason;
    const bool saved = save("data\\save1", std::string(100, 'x'), &reason);
    return !saved && reason == "File too large" && names_in("data").empty();
  }));
}

// A process id that no process has: a child that has already ended and been waited for.
pid_t ended_process() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// Saves killed half-way leave their hidden temporary behind; the next start (and the next save of
// the same file) removes those of writers that are gone, and nothing else.
TEST_F(FilesTest, TemporariesThatKilledSavesLeftAreSweptAndNothingElse) {
  fs::create_directories("data/.save1.1.1.tmp");  // a folder, whatever its name
  ASSERT_TRUE(save("data\\save1", "whole"));
  // Writers killed while they write a large save, until one is caught with its temporary open.
  const std::string large(8 << 20, 'x');
  bool caught = false;
  for (int attempt = 0; attempt < 40 && !caught; ++attempt) {
    const pid_t writer = ::fork();
    if (writer == 0) {
      for (;;) save("data\\save1", large);
    }
    ::usleep(static_cast<useconds_t>(2000 + attempt * 500));
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    for (const std::string& name : names_in("data")) caught |= name.rfind(".save1." + std::to_string(writer), 0) == 0;
  }
  const std::string gone = std::to_string(ended_process());
  const std::string mine = std::to_string(::getpid());
  const std::vector<std::string> left = {".point." + gone + ".0.tmp", ".save2." + gone + ".7.tmp"};
  // Not the writer's leftovers: other names, a live writer's (this process, process 1).
  const std::vector<std::string> kept = {".save1.tmp", "notes." + gone + ".0.tmp", ".save1.x." + gone + ".tmp",
                                         ".." + gone + ".0.tmp",  ".save1." + mine + ".0.tmp", ".save1.1.0.tmp"};
  for (const std::string& name : left) write("data/" + name, "half");
  for (const std::string& name : kept) write("data/" + name, "other");

  // A save sweeps only its own target's leftovers.
  ASSERT_TRUE(save("data\\point", "checkpoint"));
  EXPECT_FALSE(fs::exists("data/" + left[0]));
  EXPECT_TRUE(fs::exists("data/" + left[1]));

  EXPECT_GE(remove_interrupted_writes("data"), 1);
  std::vector<std::string> expected = kept;
  expected.insert(expected.end(), {".save1.1.1.tmp", "point", "save1"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names_in("data"), expected) << (caught ? "a killed writer was caught mid-save" : "no kill landed mid-save");
  const std::string whole = read_all("data/save1");
  EXPECT_TRUE(whole == "whole" || whole == large) << whole.size();
  EXPECT_EQ(remove_interrupted_writes("data"), 0);
  EXPECT_EQ(remove_interrupted_writes("nowhere"), 0);
}

TEST_F(FilesTest, FileHandleSizeKeepsThePositionAndFailedOpensStayClosed) {
  write("blob", "0123456789");
  FileHandle file("blob", "r");
  ASSERT_TRUE(file.is_open());
  EXPECT_EQ(file.state, 0);
  char two[2];
  EXPECT_EQ(file.read(two, 2), 2u);
  EXPECT_EQ(file.get_size(), 10);
  EXPECT_EQ(file.tell(), 2);
  EXPECT_TRUE(file.seek(-1, SEEK_END));
  EXPECT_EQ(file.read(two, 2), 1u);  // a short read, not an error
  file.close();
  EXPECT_EQ(file.state, FileHandle::kNotOpen);
  file.close();  // closing twice is harmless

  FileHandle missing("no such file", "r");
  EXPECT_FALSE(missing.is_open());
  EXPECT_EQ(missing.error, ENOENT);
  EXPECT_EQ(missing.read(two, 2), 0u);
  EXPECT_EQ(missing.get_size(), -1);
}

TEST_F(FilesTest, AFolderIsNotAFile) {
  fs::create_directories("Data/Lvl");
  EXPECT_FALSE(platform_file_exists("data\\lvl"));
  EXPECT_FALSE(platform_file_exists("data\\lvl\\"));
  EXPECT_FALSE(file_exists(""));
  // Opening a folder for reading would "succeed" and report a nonsense size.
  FileHandle folder("data\\lvl", "r");
  EXPECT_FALSE(folder.is_open());
  EXPECT_EQ(folder.error, EISDIR);
}

TEST_F(FilesTest, ListingSkipsDotNamesAndTellsFilesFromFolders) {
  fs::create_directories("Data/Music/Sub");
  fs::create_directories("Data/Music/.git");
  write("Data/Music/b.ogg", "");
  write("Data/Music/a.ogg", "");
  write("Data/Music/.hidden", "");
  fs::create_directory_symlink("Sub", "Data/Music/link");

  for (const char* name : {"data\\music\\", "data\\music", "DATA/MUSIC"}) {
    std::vector<DirectoryEntry> entries;
    list_directory(name, [&](const DirectoryEntry& e) { entries.push_back(e); });
    sort_directory_entries(entries);
    ASSERT_EQ(entries.size(), 4u) << name;
    EXPECT_EQ(entries[0].name, "Sub");
    EXPECT_EQ(entries[0].is_file, 0);
    EXPECT_EQ(entries[1].name, "a.ogg");
    EXPECT_EQ(entries[1].is_file, 1);
    EXPECT_EQ(entries[2].name, "b.ogg");
    EXPECT_EQ(entries[3].name, "link");
    EXPECT_EQ(entries[3].is_file, 0);  // a link to a folder is a folder
  }
  EXPECT_EQ(count_files("data\\music\\"), 2);

  int visits = 0;
  list_directory("", [&](const DirectoryEntry&) { ++visits; });
  list_directory("data\\nothing\\", [&](const DirectoryEntry&) { ++visits; });
  EXPECT_EQ(visits, 0);
}

TEST(SortDirectoryEntries, ComparesBytesAndPutsPrefixesFirst) {
  std::vector<DirectoryEntry> entries;
  for (const char* name : {"a9", "a10", "a1", "a", "\xc3\xa9", "B"}) entries.push_back({name, 1});
  sort_directory_entries(entries);
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  // Bytes compare unsigned: the UTF-8 lead byte 0xC3 sorts after ASCII.
  EXPECT_EQ(names, (std::vector<std::string>{"B", "a", "a1", "a10", "a9", "\xc3\xa9"}));
}

}  // namespace
