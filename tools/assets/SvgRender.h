#pragma once
// SVG to PNG or JPG at the document's own pixel size, through librsvg and cairo.
#include <cairo.h>

#include <string>

namespace assets {

// Renders `svgPath` and writes `outPath`; the format follows the output's extension (".png" keeps
// alpha, ".jpg" is composited over white). False with `error` set when the SVG does not parse, has no
// pixel width and height, or the output cannot be written.
bool renderSvgFile(const std::string& svgPath, const std::string& outPath, std::string& error);

// Encodes an image surface (ARGB32 or RGB24) as JPEG over white, atomically.
bool writeJpeg(cairo_surface_t* surface, const std::string& outPath, int quality, std::string& error);
// Writes an image surface as PNG, atomically.
bool writePng(cairo_surface_t* surface, const std::string& outPath, std::string& error);

}  // namespace assets
