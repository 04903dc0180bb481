// Where this build folder keeps what the tests run and read. The values are
// compiled from one source the build writes into each folder, so that every
// other source of the tests compiles to the same object in the plain build
// and in the sanitizer build, and the compiler cache makes it once for both.
#pragma once

namespace build_tree {

// The build's own program, beside the texture the build generates.
extern const char* const PROGRAM;
// The same program copied alone into a folder, as the end-to-end sessions start it.
extern const char* const PROGRAM_ALONE;
extern const char* const FOLDER;
extern const char* const DEFAULT_TEXTURE;
// Where the tests leave the pictures of what failed.
extern const char* const TEST_OUTPUT;
extern const char* const ICONS;
extern const char* const MAN_PAGE;
// The picture loader alone in a process, for its peak memory.
extern const char* const PICTURE_PROBE;
// The library that counts what a program holds from malloc.
extern const char* const LIVE_HEAP_LIBRARY;
// The fuzzers' seeds the build writes.
extern const char* const PICTURE_FUZZ_SEEDS;
extern const char* const PROFILE_FUZZ_SEEDS;

// Whether the programs the cases run (the viewer, the picture probe) are
// built with AddressSanitizer, whose shadow memory and quarantine make
// their resident memory say nothing about their own.
extern const bool PROGRAM_SANITIZED;

}  // namespace build_tree
