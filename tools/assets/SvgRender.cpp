/*
 * Draws an SVG into a cairo surface with librsvg and encodes the surface as PNG or JPEG.
 * renderSvgFile loads the document, takes its pixel size, draws it and hands the surface to
 * writeJpeg or writePng by file extension. Both writers build the complete file in memory before
 * tools::writeFileAtomically gets it, so an encoding error leaves an existing output untouched.
 * The caller keeps ownership of a surface passed to a writer.
 */
#include "assets/SvgRender.h"

#include <jpeglib.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "common/Files.h"

namespace assets {

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Cairo calls this repeatedly with pieces of the PNG; closure is the string that collects them.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool writePng(cairo_surface_t* surface, const std::string& outPath, std::string& error) {
    std::string bytes;
    if (cairo_surface_write_to_png_stream(surface, appendToString, &bytes) != CAIRO_STATUS_SUCCESS) {
        error = "cannot encode PNG";
        return false;
    }
    if (!tools::writeFileAtomically(outPath, bytes)) {
        error = "cannot write " + outPath;
        return false;
    }
    return true;
}

bool writeJpeg(cairo_surface_t* surface, const std::string& outPath, int quality, std::string& error) {
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // In RGB24 the top byte is undefined, so alpha is taken as 255 there.
    const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    if (!pixels || w <= 0 || h <= 0) {
        error = "empty image";
        return false;
    }

    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space and also reset the quality tables, so this call stays
    // after the one and before jpeg_set_quality.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint32_t* src = reinterpret_cast<const uint32_t*>(pixels + cinfo.next_scanline * stride);
        for (int x = 0; x < w; ++x) {
            // Premultiplied ARGB over white: c + (255 - a).
            const uint32_t p = src[x];
            const unsigned a = alpha ? (p >> 24) & 0xff : 255;
            // A premultiplied channel never exceeds its alpha, so the sum stays within 255. Red at
            // half alpha, a = 128 and red = 128, becomes 255, 127, 127.
            row[x * 3 + 0] = static_cast<unsigned char>(((p >> 16) & 0xff) + 255 - a);
            row[x * 3 + 1] = static_cast<unsigned char>(((p >> 8) & 0xff) + 255 - a);
            row[x * 3 + 2] = static_cast<unsigned char>((p & 0xff) + 255 - a);
        }
        JSAMPROW rows[1] = {row.data()};
        // This call advances next_scanline, which drives the loop and the source row.
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Buffer and size are final only after jpeg_finish_compress. libjpeg leaves the memory to the
    // caller, hence the copy and the free.
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    free(buffer);
    if (!tools::writeFileAtomically(outPath, bytes)) {
        error = "cannot write " + outPath;
        return false;
    }
    return true;
}

bool renderSvgFile(const std::string& svgPath, const std::string& outPath, std::string& error) {
    GError* gerr = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(svgPath.c_str(), &gerr);
    if (!handle) {
        error = std::string("does not parse: ") + (gerr ? gerr->message : "unknown error");
        if (gerr) g_error_free(gerr);
        return false;
    }
    gdouble fw = 0, fh = 0;
    // Sizes that cannot be resolved to pixels, such as percentages, fail here, as does anything
    // under one pixel.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &fw, &fh) || fw < 1 || fh < 1) {
        g_object_unref(handle);
        error = "needs a width and a height in pixels on its root element";
        return false;
    }
    const int w = static_cast<int>(std::lround(fw));
    const int h = static_cast<int>(std::lround(fh));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // The viewport uses the rounded size, so a document 99.6 wide is fitted to the 100 px surface.
    RsvgRectangle viewport = {0, 0, static_cast<double>(w), static_cast<double>(h)};
    // gerr is still null after the successful load, as GLib requires of an error argument.
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerr);
    cairo_destroy(cr);
    g_object_unref(handle);
    bool ok = false;
    if (!drawn) {
        error = std::string("cannot be drawn: ") + (gerr ? gerr->message : "unknown error");
        if (gerr) g_error_free(gerr);
    } else if (endsWith(outPath, ".jpg")) {
        ok = writeJpeg(surface, outPath, 90, error);
    } else {
        ok = writePng(surface, outPath, error);
    }
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace assets
