// SaveAll and Load of a 100-entry game document, each beside plain file calls on the same bytes (the baseline).
// Both sides fsync, so the ratio shows what the rename, the folder fsync and the JSON work add.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "save/DataEntry.h"
#include "save/GameSaveData.h"
#include "save/SaveUtils.h"

namespace {

namespace fs = std::filesystem;
using Tavro::Save::DataEntry;
using Tavro::Save::GameSaveData;
using Tavro::Save::SaveUtils;

// A data folder on the real disk (fsync must cost what it costs), removed at the end.
class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "cubehook-save-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
        Engine::Log::SetStderrEnabled(false);
        Engine::Application::ResetForTests();
        Engine::Application::SetDataPath(path.string());
        SaveUtils::Reset();
        for (int i = 0; i < 100; ++i) DataEntry<int>("entry_" + std::to_string(i), i).V(i * 7);
        SaveUtils::SaveAll();
    }
    ~Folder() {
        SaveUtils::Reset();
        fs::remove_all(path);
    }
    [[nodiscard]] std::string Bytes() const {
        return SaveUtils::Load<GameSaveData>()->ToJsonText(false);
    }
    fs::path path;
};

void BM_SaveAll(benchmark::State& state) {
    Folder folder;
    for (auto _ : state) SaveUtils::SaveAll();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * folder.Bytes().size()));
}
BENCHMARK(BM_SaveAll);

void BM_SaveAll_Baseline(benchmark::State& state) {
    Folder folder;
    const std::string bytes = folder.Bytes();
    const std::string file = (folder.path / "plain.data").string();
    for (auto _ : state) {
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0)
            state.SkipWithError("plain write failed");
        ::close(fd);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SaveAll_Baseline);

void BM_Load(benchmark::State& state) {
    Folder folder;
    for (auto _ : state) {
        SaveUtils::Reset();
        benchmark::DoNotOptimize(SaveUtils::Load<GameSaveData>());
    }
}
BENCHMARK(BM_Load);

void BM_Load_Baseline(benchmark::State& state) {
    Folder folder;
    const std::string file = SaveUtils::GetFilePath("game_save", 1);
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        benchmark::DoNotOptimize(text.str());
    }
}
BENCHMARK(BM_Load_Baseline);

}  // namespace
