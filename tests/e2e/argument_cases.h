// The command lines that end the program before its window: usage errors and
// pictures that cannot be used. Each case runs with a display (in Xvfb) and
// without one (argument_table_test.cpp), with the same expected lines and
// status.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "testkit/test_files.h"

using Bytes = test_files::Bytes;

// What a case lays in the program's working folder under its last argument.
enum class Lay {
    NOTHING,
    BYTES,       // the case's bytes
    UNREADABLE,  // a good PNG without read permission
    DIRECTORY,
    FIFO,
};

struct ArgumentCase {
    const char* name;
    std::vector<std::string> arguments;
    Lay lay;
    Bytes (*bytes)(const std::string& folder);  // for Lay::BYTES
    int status;
    const char* line;  // the first line on standard error, without its newline
};

void PrintTo(const ArgumentCase& c, std::ostream* out);

std::span<const ArgumentCase> argumentCases();

// All the case writes on standard error: its line, and the usage line after
// a usage error.
std::string expectedStderr(const ArgumentCase& c);

// Lays the case's file in `folder`. False, with a test failure, when it cannot.
bool layArgumentFile(const ArgumentCase& c, const std::string& folder);

// An arrow pointing right along the top and an "F" below it, as convert's
// arguments: upside down, mirrored or turned, the picture looks different.
inline constexpr const char* ARROW_AND_F =
    "-size 256x256 xc:'#1838a0' -fill '#f0c020' "
    "-draw 'polygon 20,40 170,40 170,15 235,60 170,105 170,80 20,80' -fill white "
    "-draw 'polygon 60,120 200,120 200,150 95,150 95,175 170,175 170,205 95,205 95,245 60,245' "
    "-depth 8 ";
