#pragma once
// A fresh data directory for a test: the preference store and the content search path point into it,
// data files are enciphered with the game's own cipher, log lines are captured.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Log.h"
#include "data/DataCipher.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

class DataDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/sprout-data-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        eng::UserDefault::instance().open(dir + "/prefs");
        savedPaths = eng::FileUtils::instance().searchPaths();
        eng::FileUtils::instance().setSearchPaths({dir});
        eng::Log::setSink([this](const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override {
        eng::Log::setSink(nullptr);
        eng::FileUtils::instance().setSearchPaths(savedPaths);
        eng::Clock::reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    void writeFile(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(eng::FileUtils::writeFileAtomically(dir + "/" + name, bytes));
    }
    // A data file as the game ships it: the plain CSV enciphered under the build's key.
    void writeDataFile(const std::string& name, const std::string& plain) {
        writeFile(name, DataCipher::encipher(plain, DataCipher::defaultKey()));
    }

    int logCount(const std::string& part) const {
        int n = 0;
        for (const std::string& line : logLines) n += line.find(part) != std::string::npos;
        return n;
    }

    std::string dir;
    std::vector<std::string> savedPaths;
    std::vector<std::string> logLines;
};
