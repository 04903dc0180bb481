// The default texture's file: red, green and blue bytes, no header, read
// transposed so that each of its rows runs along one arc of the vase.
#pragma once

#include <cstdint>
#include <span>

// The file's name, looked for where the program is started, beside its
// executable and where it is installed.
inline constexpr const char* RAW_TEXTURE_FILE = "VentPrairie.raw";

// Reads count x stride triples from the file at `path` in file order, the
// k-th (k = i * stride + j) into texel j * stride + i of `texels`, three
// bytes a texel. Texels past the end of `texels` are dropped, so no call
// writes past it; those the file does not supply are left as they were, and
// a short last triple keeps the bytes that were there. Only a regular file
// is read: a FIFO nobody writes or a terminal would wait for ever, so those,
// devices, sockets and folders supply nothing. False when the file could not
// be opened.
bool readRawTexture(const char* path, std::span<std::uint8_t> texels, int count, int stride);
