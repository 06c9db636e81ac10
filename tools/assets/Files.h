#pragma once
// File helpers of the content build: whole-file reads, atomic writes and freshness checks.
#include <filesystem>
#include <string>
#include <vector>

namespace assets {

namespace fs = std::filesystem;

bool readFile(const fs::path& path, std::string& out);
// Writes through a temporary file in the same directory and renames it over `path`, so an interrupted
// build never leaves a half-written output that looks fresh.
bool writeFileAtomically(const fs::path& path, const std::string& data);
// Writes only when the text differs from what the file holds (keeps the time stamp of unchanged files).
// True when the file was written.
bool writeIfChanged(const fs::path& path, const std::string& data);

// True when `output` exists and is newer than every input and than `reference`.
bool isFresh(const fs::path& output, const std::vector<fs::path>& inputs, fs::file_time_type reference);

// The files under `dir` (recursively when asked) whose names end with `suffix`, in name order.
std::vector<fs::path> listFiles(const fs::path& dir, const std::string& suffix, bool recursive);

}  // namespace assets
