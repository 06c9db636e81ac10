/*
 * Encodes a surface as PNG into a string in memory, through a write-only SDL stream whose
 * callbacks append to that string. The bytes go on to FileUtils only when encoding succeeded and
 * produced something, so a failed encoding does not touch the file. The string has to outlive the
 * stream, which holds just a pointer to it.
 */
#include "render/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace eng {

namespace {

// An SDL stream that appends to a string.
size_t appendTo(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(stream->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    return count;
}
Sint64 sizeOf(SDL_RWops* stream) {
    return static_cast<Sint64>(static_cast<std::string*>(stream->hidden.unknown.data1)->size());
}
Sint64 seekEnd(SDL_RWops* stream, Sint64, int) {
    return sizeOf(stream);
}
int closeStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

bool writePngAtomically(SDL_Surface* surface, const std::string& path) {
    if (!surface) return false;
    std::string bytes;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return false;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->write = appendTo;
    stream->size = sizeOf;
    stream->seek = seekEnd;
    stream->read = nullptr;
    stream->close = closeStream;
    // The 1 hands the stream over: SDL_image closes it through closeStream, which frees it.
    if (IMG_SavePNG_RW(surface, stream, 1) != 0 || bytes.empty()) {
        log("cannot encode %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return FileUtils::writeFileAtomically(path, bytes);
}

}  // namespace eng
