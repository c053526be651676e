#pragma once
// The language choice at start-up: which dialogue file the frames load their text from, and
// which variants of the 16 images with lettering are shown. Japanese has no variant images; its
// logos, credits and controls follow the language or the marker file (see globals and controls).
// Main thread only.

#include <string>

class ImageStore;

struct LanguageState {
  std::string current;                // empty at start
  std::string dialogue_file = "data\\dia";  // read by both frames' start events
};

LanguageState& language_state();

// Called once by the game manager with the language Steam reported ("German": first letter
// upper-cased). Names compare exactly; an unknown name keeps everything as it is.
void set_language(const std::string& language);
// The same on a given image store (tests).
void set_language(const std::string& language, ImageStore& images);

// The dialogue file name the frames load ("data\\dia" or a language variant).
const std::string& dialogue_file_name();
