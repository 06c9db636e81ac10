/*
 * Reads a whole PNG file into memory and decodes it with libpng into a surface of four bytes a
 * pixel. readPng checks the signature, then decode pulls the bytes through readBytes. Errors from
 * libpng and from decode's own checks alike go through png_error to one cleanup path that returns
 * nullptr.
 */
#include "render/PngReader.h"

#include <SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "render/PixelSurface.h"

namespace eng {

namespace {

struct Input {
    const unsigned char* data;
    size_t size;
    size_t at;
};

void readBytes(png_structp png, png_bytep out, png_size_t n) {
    auto* in = static_cast<Input*>(png_get_io_ptr(png));
    // at never passes size, so the subtraction cannot wrap, whereas at + n could.
    if (in->size - in->at < n) png_error(png, "truncated");
    std::memcpy(out, in->data + in->at, n);
    in->at += n;
}

void quiet(png_structp, png_const_charp) {}

// libpng's error handler must not return; this jumps to the setjmp in decode.
void fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

bool readFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = size > 8 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<size_t>(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

// Decodes `in` into a new surface; nullptr on any error. No C++ object lives across the setjmp.
SDL_Surface* decode(Input* in) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, quiet);
    if (!png) return nullptr;
    png_infop info = png_create_info_struct(png);
    // volatile, as it is assigned after setjmp and read after a jump back.
    SDL_Surface* volatile surface = nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    png_set_read_fn(png, in, readBytes);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, type = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &type, nullptr, nullptr, nullptr);
    if (width == 0 || height == 0 || width > 16384 || height > 16384) png_error(png, "size");
    png_set_expand(png);  // palette and low-bit grey to 8 bits, a transparent colour to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Opaque alpha is added only where the picture has none, so each row comes out as RGBA.
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The rows must fit the surface exactly, since png_read_row writes without knowing its pitch.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) png_error(png, "format");
    surface = newPixelSurface(static_cast<int>(width), static_cast<int>(height));
    if (!surface) png_error(png, "memory");
    // An interlaced picture takes seven passes over the same rows, each filling in more pixels;
    // others take one.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, static_cast<png_bytep>(surface->pixels) + y * surface->pitch, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return surface;
}

}  // namespace

SDL_Surface* readPng(const std::string& path) {
    std::vector<unsigned char> bytes;
    // readFile refuses files of 8 bytes or fewer, so the signature check stays inside the buffer.
    if (!readFile(path, bytes) || png_sig_cmp(bytes.data(), 0, 8) != 0) return nullptr;
    // Starts at 0, because libpng reads the signature again itself. bytes must outlive decode, as
    // Input only points into it.
    Input in{bytes.data(), bytes.size(), 0};
    return decode(&in);
}

}  // namespace eng
