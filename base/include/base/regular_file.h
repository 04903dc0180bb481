// Opening the files the program reads without ever blocking on one: a FIFO
// nobody writes, or a terminal, would stop start-up for good.
#pragma once

#include <cstdio>

enum RegularFileStatus : int {
    REGULAR_FILE_OPENED = 0,
    REGULAR_FILE_MISSING = 1,     // no such file
    REGULAR_FILE_UNREADABLE = 2,  // exists, but cannot be opened for reading
    REGULAR_FILE_DIRECTORY = 3,
    REGULAR_FILE_SPECIAL = 4,  // a FIFO, a device or a socket
};

// Opens `path` for binary reading only if it is a regular file. The check is
// made on the opened descriptor, so the file cannot be swapped in between.
// Returns nullptr and sets `status` otherwise.
std::FILE* openRegularFile(const char* path, RegularFileStatus& status);

// What a status means, in a few words for a message ("no such file").
const char* describeRegularFileStatus(RegularFileStatus status);
