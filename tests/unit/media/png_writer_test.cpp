// A picture written to the pictures folder is whole under its name or not there: a write cut short (here
// by a file size limit, as a full disk would) leaves the earlier picture and no part file.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "render/PngReader.h"
#include "render/PngWriter.h"

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PngWriter, APictureIsWholeUnderItsNameOrNotWrittenAtAll) {
    char pattern[] = "/tmp/sprout-png-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern, path = dir + "/cg_1.png";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    for (int i = 0; i < 256 * 256; ++i) static_cast<Uint32*>(surface->pixels)[i] = i * 2654435761u;

    ASSERT_TRUE(eng::writePngAtomically(surface, path));
    SDL_Surface* back = eng::readPng(path);
    ASSERT_NE(back, nullptr) << "a whole PNG";
    EXPECT_EQ(back->w, 256);
    SDL_FreeSurface(back);
    const std::string first = bytesOf(path);

    static_cast<Uint32*>(surface->pixels)[0] ^= 0xffffff;
    signal(SIGXFSZ, SIG_IGN);
    rlimit small{4096, RLIM_INFINITY}, none{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = eng::writePngAtomically(surface, path);
    setrlimit(RLIMIT_FSIZE, &none);
    EXPECT_FALSE(written);
    EXPECT_EQ(bytesOf(path), first) << "the earlier picture stays whole";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1) << "no part file left";
    SDL_FreeSurface(surface);
    fs::remove_all(dir);
}

}  // namespace
