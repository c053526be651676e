#pragma once

// The solid walls that close a boss arena at both its sides: one screen high, 64 pixels wide.
inline constexpr double kArenaWallWidth = 64, kArenaWallHeight = 720;
