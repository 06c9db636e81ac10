#pragma once
// File helpers of the content tools: whole-file reads, atomic writes and freshness checks.
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

namespace fs = std::filesystem;

bool readFile(const fs::path& path, std::string& out);
// The engine's atomic write (a temporary file of its own, flushed to the disk and renamed over `path`),
// so an interrupted build or a power cut never leaves a half-written output that looks fresh. Creates
// the missing directories.
bool writeFileAtomically(const fs::path& path, const std::string& data);

enum class WriteResult { Unchanged, Written, Failed };
// Writes only when the text differs from what the file holds (keeps the time stamp of unchanged files).
WriteResult writeIfChanged(const fs::path& path, const std::string& data);

// True when `output` exists and is newer than every input and than `reference`.
bool isFresh(const fs::path& output, const std::vector<fs::path>& inputs, fs::file_time_type reference);

// The files under `dir` (recursively when asked) whose names end with `suffix`, in name order.
std::vector<fs::path> listFiles(const fs::path& dir, const std::string& suffix, bool recursive);

}  // namespace tools
