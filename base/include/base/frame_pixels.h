// A frame the program reads back from the window and writes to a file:
// rows of red, green and blue bytes, no alpha. The texture's texels are
// three bytes too (texture_size.h), but that is the picture's layout, not
// the frame's.
#pragma once

inline constexpr int FRAME_CHANNELS = 3;
