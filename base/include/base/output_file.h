// Every file the program writes, under one set of rules: a file already
// there is replaced only by a whole new one, with its mode and owner, and a
// symbolic link stays a link; what is not a regular file (a device, a FIFO)
// is written into, never renamed over. A file the run reads is never
// written over, and what is written is binary, never sent to a terminal. A
// failure leaves no partial file and says one line.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/numbered_name.h"

enum OutputKind : int {
    OUTPUT_REPLACING = 0,  // a hidden new file, renamed over the target when whole
    OUTPUT_NUMBERED,       // a new file under the first free numbered name
    OUTPUT_IN_PLACE,       // an existing device or FIFO, written into
    OUTPUT_STANDARD,       // standard output, for the name "-"
};

using OutputPath = std::array<char, PATH_MAX>;

struct OutputFile {
    int fd;
    OutputKind kind;
    // The name in messages and in the "saved ..." line: the name as the user
    // gave it, or the numbered name found.
    OutputPath name;
    // For a replacing write: the hidden file, and the file it replaces once
    // every link on the way to it is followed.
    OutputPath temporary;
    OutputPath target;
    bool partial;        // a file of our own is there to remove on failure
    int error;           // errno of the first failure, 0 while there is none
    const char* reason;  // a failure that no errno names, or nullptr
};

// A file the run reads: nothing it writes may replace it, whatever the
// names and links.
struct RunInput {
    const char* path;  // as the user gave it; nullptr for none
    const char* role;  // "the picture it reads", for the message
};

// What a file already there must hold to be replaced: `bytes` at `offset`,
// the mark the program leaves in the files it writes beside the one named.
struct OutputMark {
    std::size_t offset;
    std::span<const std::uint8_t> bytes;
};

// What a write spares.
struct OutputRules {
    std::span<const RunInput> inputs;
    // nullptr: a regular file there is replaced whatever it holds. Otherwise
    // only a regular file that holds the mark is; anything else there
    // refuses the write.
    const OutputMark* mark;
};

// For a name the user gave. "-": standard output. An existing character
// device or FIFO (after following symbolic links): that file itself, opened
// for writing, never renamed over; a FIFO that nobody reads yet is refused
// at once rather than waited on, and so are a socket, a block device and a
// folder. Otherwise (a regular file, a link to one, or nothing yet): a
// hidden new file in the real target's folder, renamed over the target by
// finishOutputFile; it gets the replaced file's mode (and owner where the
// process may set it), or 0644 & ~umask for a new file. A link stays a
// link. Refused, before anything is written: a file that is one of the
// rules' inputs (the same device and inode, links followed), a terminal, and
// without the rules' mark a file already there. On failure says one line
// ("vase: cannot write PATH: REASON", or "vase: PATH: would replace ROLE,
// INPUT") and returns false. The name is copied: it need not outlive the
// call.
bool openOutputFile(const char* path, OutputFile& file, const OutputRules& rules);

// The first free numbered name ("vase-001.png", then "vase-002.png"),
// created exclusively in the working folder; never overwrites anything, a
// link or a FIFO included. On failure says one line ("vase: cannot save
// NAME: REASON") and returns false.
bool openNumberedFile(NumberedName name, OutputFile& file);

// The name the file will have once finished ("vase-003.png"), for the
// "saved ..." line.
const char* outputFileName(const OutputFile& file);

// Writes every byte; a failure is remembered and reported by
// finishOutputFile. False once anything has failed.
bool writeOutputBytes(OutputFile& file, std::span<const std::uint8_t> bytes);

// Marks the file as failed for a reason of the writer's own (the encoder
// gave up), unless a failure is already remembered.
void failOutputFile(OutputFile& file, const char* reason);

// Flushes, closes, renames into place. On any failure so far or now:
// removes the partial file, leaves an existing target whole, says one line,
// returns false.
bool finishOutputFile(OutputFile& file);

// Gives up quietly: removes the partial file, closes.
void abandonOutputFile(OutputFile& file);

// True when `path` ends with `ending` (".png"), in any case.
bool hasFileEnding(const char* path, const char* ending);
