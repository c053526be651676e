#pragma once
// The files written, made, moved or removed in a set of folders, as the kernel reports them
// (inotify): what the game-logic targets take away or put back between inputs, without comparing
// every file of the Level's folder each time.
//
//   FolderWatch watch;
//   watch.add("data");               // each folder of the tree
//   ...                              // a run writes data/save1
//   std::set<std::string> changed;
//   if (!watch.take_changes(changed)) { /* compare every file instead */ }

#include <map>
#include <set>
#include <string>

class FolderWatch {
 public:
  FolderWatch();
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Watches the files directly in `folder` (a relative path as the changes are named; "." for the
  // working directory). Watching a folder twice is harmless.
  void add(const std::string& folder);
  // Adds to `changed` the path (the folder joined with the name, lexically normal) of every file
  // changed since the last take or drop. False when that list cannot be trusted to be whole: no
  // watch could be set up, the kernel's queue overflowed, or a folder itself was made, moved or
  // removed (its files were not watched).
  bool take_changes(std::set<std::string>& changed);
  // Forgets the changes reported so far (those the caller made itself).
  void drop_changes();

 private:
  int fd_ = -1;
  bool whole_ = true;                   // every add succeeded
  std::map<int, std::string> folders_;  // watch descriptor -> folder
};
