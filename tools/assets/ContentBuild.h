#pragma once
// The content build: source content/ plus generator outputs into the pack directory.
#include <filesystem>
#include <string>
#include <vector>

namespace assets {

struct BuildOptions {
    std::filesystem::path source;                  // content/
    std::vector<std::filesystem::path> generated;  // generator output dirs (SVGs only)
    std::filesystem::path output;                  // the pack
    std::string key;                               // data key of the enciphered files
    bool force = false;                            // rebuild everything
    std::string version;                           // the builder's version (empty: the compiled one)
    bool quiet = false;                            // no line per built file
    std::filesystem::path traditional;             // where the "_ft" variant sources go (empty: none)
};

class ContentBuild {
  public:
    explicit ContentBuild(BuildOptions options);

    // Builds everything that is stale; returns the number of failures (each reported on stderr with
    // the source file's name). A failed output is removed so that the next build tries again.
    int run();

    int built() const { return built_; }
    int skipped() const { return skipped_; }
    int failures() const { return failures_; }

    // Name of the pack file a source SVG renders to ("a/b/x.png.svg" -> "x.png"); empty when the
    // file is not a picture source.
    static std::string pictureName(const std::filesystem::path& svg);

  private:
    struct Job {
        std::filesystem::path output;
        std::vector<std::filesystem::path> inputs;
    };

    void fail(const std::filesystem::path& source, const std::string& message);
    bool needsBuild(const std::filesystem::path& output, const std::vector<std::filesystem::path>& inputs);
    void done(const std::filesystem::path& output);

    void buildPictures();
    void buildTables(const std::filesystem::path& dir, bool allowParts);
    void buildPlists(const std::filesystem::path& dir);
    void buildSheets();
    void buildAudio();
    void removeStale();

    BuildOptions options_;
    std::string version_;
    std::vector<std::string> produced_;  // pack file names written or kept this run
    int built_ = 0, skipped_ = 0, failures_ = 0;
};

}  // namespace assets
