/*
 * Loads a whole JPEG file into memory and decodes it with libjpeg into a surface of three bytes a
 * pixel. libjpeg reports fatal errors through a callback that jumps back into decode, where
 * everything is released and nullptr returned. Without SPROUT_HAVE_JPEG, readJpeg returns nullptr
 * for every path.
 */
#include "render/JpegReader.h"

#include <SDL.h>

#ifdef SPROUT_HAVE_JPEG
#include <csetjmp>
#include <cstdio>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "render/PixelSurface.h"
#endif

namespace eng {

#ifdef SPROUT_HAVE_JPEG

namespace {

// manager must stay the first member: libjpeg hands back a pointer to it, and fail casts that to
// the whole Failure.
struct Failure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// error_exit must not return to libjpeg, and the library's default ends the process.
void fail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<Failure*>(info->err)->jump, 1);
}

void quiet(j_common_ptr, int) {}

// Succeeds only for a file of more than 4 bytes read in full, so readJpeg may look at the first
// two.
bool readFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = size > 4 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<size_t>(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

// Decodes the bytes into a new surface; nullptr on any error. No C++ object lives across the setjmp.
SDL_Surface* decode(const unsigned char* data, size_t size) {
    jpeg_decompress_struct info;
    Failure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = fail;
    failure.manager.emit_message = quiet;
    // volatile keeps the pointer's value defined after longjmp, so the error path can free a
    // half-filled surface.
    SDL_Surface* volatile surface = nullptr;
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    // Must be set between reading the header and starting decompression.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    surface = newPixelSurface(static_cast<int>(info.output_width), static_cast<int>(info.output_height), 3);
    if (!surface || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    // jpeg_read_scanlines advances output_scanline, which both picks the row and ends the loop.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = static_cast<JSAMPROW>(surface->pixels) +
                       static_cast<size_t>(info.output_scanline) * static_cast<size_t>(surface->pitch);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return surface;
}

}  // namespace

SDL_Surface* readJpeg(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!readFile(path, bytes) || bytes[0] != 0xff || bytes[1] != 0xd8) return nullptr;
    return decode(bytes.data(), bytes.size());
}

#else

SDL_Surface* readJpeg(const std::string&) {
    return nullptr;
}

#endif

}  // namespace eng
