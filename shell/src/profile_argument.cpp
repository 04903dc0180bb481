#include "shell/profile_argument.h"

#include <array>
#include <charconv>

#include "base/message.h"

bool loadProfileArgument(const char* path, Profile& profile)
{
    ProfileProblem problem = {};
    if (readProfileFile(path, profile, problem)) {
        return true;
    }
    sayProfileProblem(path, problem);
    return false;
}

// A problem of the whole file names the file alone; one of a line, the file
// and the line, as compilers do.
void sayProfileProblem(const char* path, const ProfileProblem& problem)
{
    if (problem.line <= 0) {
        sayProblem({path, ": ", problem.reason});
        return;
    }
    std::array<char, 16> line = {};
    std::to_chars(line.data(), line.data() + line.size() - 1, problem.line);
    sayProblem({path, ":", line.data(), ": ", problem.reason});
}
