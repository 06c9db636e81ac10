// Atomic writes of whole files.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;

// Writers racing on one file each rename a whole file of their own over it: every write succeeds,
// a reader never sees a mixture or a cut, and no temporary file stays behind.
TEST(FileUtilsAtomicWrite, RacingWritersOfOneFileLeaveAWholeFile) {
    char pattern[] = "/tmp/sprout-atomic-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern, path = dir + "/save.plist";
    constexpr int kWriters = 4, kRounds = 20;
    std::vector<std::string> payloads;
    for (int i = 0; i < kWriters; ++i) payloads.push_back(std::string(64 * 1024, static_cast<char>('a' + i)));
    ASSERT_TRUE(eng::FileUtils::writeFileAtomically(path, payloads[0]));

    std::atomic<int> failures{0}, torn{0};
    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done) {
            std::string seen;
            if (!eng::FileUtils::readFile(path, seen)) continue;
            if (seen.size() != payloads[0].size() || seen.find_first_not_of(seen[0]) != std::string::npos)
                ++torn;
        }
    });
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int r = 0; r < kRounds; ++r)
                if (!eng::FileUtils::writeFileAtomically(path, payloads[static_cast<size_t>(w)])) ++failures;
        });
    for (auto& t : writers) t.join();
    done = true;
    reader.join();

    EXPECT_EQ(0, failures.load());
    EXPECT_EQ(0, torn.load());
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
    EXPECT_EQ(std::vector<std::string>{"save.plist"}, left);
    fs::remove_all(dir);
}

}  // namespace
