// The one way the program tells the user what went wrong: a single line on
// standard error that starts with "vase: ". Paths and arguments come from
// the user's files and command line, so every byte that could end the line
// or drive the terminal is written as an escape instead.
#pragma once

#include <array>
#include <cstdio>
#include <initializer_list>

// The pieces of one message, written one after the other, e.g.
// {path, ": ", "empty file"}.
using MessageParts = std::initializer_list<const char*>;

// Writes "vase: ", the parts and a newline to `out` as one line. Returns
// false when the line could not be written.
bool writeMessage(std::FILE* out, MessageParts parts);

// A whole number as text, for one of the pieces: {"--size ", messageNumber(w).data()}.
using MessageNumber = std::array<char, 24>;
MessageNumber messageNumber(long long value);

// writeMessage to standard error, where every "vase: ..." line goes.
void sayProblem(MessageParts parts);

// A line of figures about a file, on standard error as the messages, with
// the same escapes but no "vase: " before it: it starts with the file's name.
void sayReport(MessageParts parts);

// The line that names a file the program saved under a name of its own
// choosing, "saved vase-001.png", on `out`, flushed at once.
void saySaved(std::FILE* out, const char* name);

// The bytes of the character that starts `text`, which is not empty: 1 for
// ASCII, 2 to 4 for a well-formed UTF-8 sequence (no overlong form, no
// surrogate, nothing past U+10FFFF), 0 for a byte that starts none.
int utf8CharacterLength(const char* text);
