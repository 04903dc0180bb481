// The numbers the command line's options stand for when they are left out,
// and the largest they take: written here once, where the option table
// that describes them and the program that uses them both read them.
#pragma once

// The window without -geometry: its size and its place on the screen.
inline constexpr int DEFAULT_WINDOW_WIDTH = 300;
inline constexpr int DEFAULT_WINDOW_HEIGHT = 300;
inline constexpr int DEFAULT_WINDOW_X = 50;
inline constexpr int DEFAULT_WINDOW_Y = 50;

// The largest side of a frame drawn with --output; without --size, the
// frame is the window's size.
inline constexpr int FRAME_OUTPUT_MAX_SIDE = 8192;

// --turn's largest angle either way, in degrees: ten turns.
inline constexpr int TURN_MAX_DEGREES = 3600;
