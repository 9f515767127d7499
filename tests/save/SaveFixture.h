#pragma once
// A fresh data folder per test, a cleared save store and captured error and warning lines.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "save/SaveUtils.h"

namespace SaveTest {

namespace fs = std::filesystem;

class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/cubehook-save-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        data_ = pattern;
        Engine::Application::ResetForTests();
        Engine::Application::SetDataPath(data_.string());
        Engine::Application::SetVersion("1.4.2");
        Tavro::Save::SaveUtils::Reset();
        Engine::Log::SetStderrEnabled(false);
        logId_ = Engine::Log::Subscribe([this](const std::string& m, const std::string&, Engine::LogType type) {
            if (type == Engine::LogType::Error) errors_.push_back(m);
            if (type == Engine::LogType::Warning) warnings_.push_back(m);
        });
    }
    void TearDown() override {
        Engine::Log::Unsubscribe(logId_);
        Engine::Log::SetStderrEnabled(true);
        Tavro::Save::SaveUtils::SetWriterForTests(nullptr);
        Tavro::Save::SaveUtils::Reset();
        Engine::Application::ResetForTests();
        fs::remove_all(data_);
    }

    [[nodiscard]] fs::path Folder() const { return data_ / "TavroGames" / "game_save"; }
    [[nodiscard]] fs::path File(int index) const {
        return Folder() / ("game_save_" + std::to_string(index) + ".data");
    }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Writes a file with a chosen write time (seconds since the epoch), so the load order does not depend on
    // how fast the test runs.
    static void Write(const fs::path& path, const std::string& text, long seconds, long nanoseconds = 0) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    // A game document text with the given index and one int entry "level".
    static std::string Doc(int index, int level) {
        return R"({"applicationVersionAtLastSave":"1.0","currentFileIdx":)" + std::to_string(index) +
               R"(,"keys":["level"],"jsonValues":["{\"data\":)" + std::to_string(level) + R"(}"]})";
    }
    // Every file below the root, relative to it.
    [[nodiscard]] std::vector<std::string> Tree() const {
        std::vector<std::string> paths;
        const fs::path root = data_ / "TavroGames";
        if (!fs::exists(root)) return paths;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (!entry.is_directory()) paths.push_back(fs::relative(entry.path(), root).string());
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    fs::path data_;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;

private:
    std::uint64_t logId_ = 0;
};

}  // namespace SaveTest
