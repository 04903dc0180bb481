/*
 * Saves a profile as text into the next numbered profile file, then names the saved file on
 * `said`.
 */
#include "shell/profile_save.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>

#include "base/message.h"
#include "base/output_file.h"
#include "profile/profile_file.h"

bool saveProfileFile(const Profile& profile, std::FILE* said)
{
    std::array<char, PROFILE_TEXT_MAX_BYTES> text = {};
    const int length = formatProfileText(profile, text);
    OutputFile file = {};
    // The order of this test matters: when formatting gives a negative length, openNumberedFile is
    // never called, so no numbered file is made.
    if (length < 0 || !openNumberedFile(PROFILE_FILE_NAME, file)) {
        return false;
    }
    // The text's chars as the bytes the writer takes.
    writeOutputBytes(file, {reinterpret_cast<const std::uint8_t*>(text.data()),
                            static_cast<std::size_t>(length)});
    // The write's own result is ignored, because a failed write stays in `file` and comes out
    // here.
    if (!finishOutputFile(file)) {
        return false;
    }
    saySaved(said, outputFileName(file));
    return true;
}
