// EXIF through libexif, which its maintainers fuzz, instead of our own
// reading of TIFF directories.
#include "picture/exif_orientation.h"

#include <libexif/exif-data.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "picture_decode.h"

namespace {

constexpr int FIRST_ORIENTATION = 1;
constexpr int LAST_ORIENTATION = 8;
// libexif reads at most this much of a block, as a JPEG segment holds.
constexpr std::size_t LARGEST_BLOCK = 0xFFFE;

// libexif's allocator hands no pointer of ours to its functions, so a
// failed allocation is noted here, for the one thread reading.
thread_local bool allocationFailed = false;

void* exifAlloc(ExifLong size)
{
    void* const memory = std::calloc(size, 1);
    allocationFailed = allocationFailed || (memory == nullptr && size != 0);
    return memory;
}

void* exifRealloc(void* memory, ExifLong size)
{
    void* const moved = std::realloc(memory, size);
    allocationFailed = allocationFailed || (moved == nullptr && size != 0);
    return moved;
}

void exifFree(void* memory) { std::free(memory); }

int orientationOf(ExifData* data)
{
    ExifEntry* const entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    if (entry == nullptr || entry->format != EXIF_FORMAT_SHORT || entry->components != 1 ||
        entry->data == nullptr || entry->size < 2) {
        return 0;
    }
    const int value = exif_get_short(entry->data, exif_data_get_byte_order(data));
    return value >= FIRST_ORIENTATION && value <= LAST_ORIENTATION ? value : 0;
}

}  // namespace

ExifOrientationResult readExifOrientation(const std::uint8_t* block, std::size_t size,
                                          int& orientation)
{
    orientation = 0;
    if (block == nullptr || size == 0) {
        return EXIF_ORIENTATION_READ;
    }
    std::vector<unsigned char> whole;
    try {
        const std::size_t kept = size < LARGEST_BLOCK ? size : LARGEST_BLOCK;
        whole.resize(sizeof EXIF_HEADER + kept);
        std::memcpy(whole.data(), EXIF_HEADER, sizeof EXIF_HEADER);
        std::memcpy(whole.data() + sizeof EXIF_HEADER, block, kept);
    } catch (const std::bad_alloc&) {
        return EXIF_ORIENTATION_NO_MEMORY;
    }
    allocationFailed = false;
    ExifMem* const memory = exif_mem_new(exifAlloc, exifRealloc, exifFree);
    if (memory == nullptr) {
        return EXIF_ORIENTATION_NO_MEMORY;
    }
    ExifData* const data = exif_data_new_mem(memory);
    exif_mem_unref(memory);
    if (data == nullptr) {
        return EXIF_ORIENTATION_NO_MEMORY;
    }
    // As the file holds it: libexif is not to add or "fix" tags, nor to
    // rewrite the maker's notes.
    exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_set_option(data, EXIF_DATA_OPTION_DONT_CHANGE_MAKER_NOTE);
    exif_data_load_data(data, whole.data(), static_cast<unsigned>(whole.size()));
    const int read = orientationOf(data);
    exif_data_unref(data);
    if (allocationFailed) {
        return EXIF_ORIENTATION_NO_MEMORY;
    }
    orientation = read;
    return EXIF_ORIENTATION_READ;
}
