#pragma once
// Shared by the application-frame tests: a fresh data folder, an engine whose event lines
// are recorded, and byte builders that do not use the game's own writer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "event_log.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace darts::test {

namespace fs = std::filesystem;

// A temporary folder that is removed afterwards.
struct TempDir {
    fs::path path;
    TempDir() {
        static int counter = 0;
        path = fs::temp_directory_path() /
               ("darts_core_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }
};

// Little-endian bytes, built by hand.
struct Bytes {
    std::vector<uint8_t> b;
    Bytes& F64(double v) {
        uint8_t raw[8];
        std::memcpy(raw, &v, 8);
        b.insert(b.end(), raw, raw + 8);
        return *this;
    }
    Bytes& I32(int32_t v) {
        uint32_t u = uint32_t(v);
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t((u >> (8 * i)) & 0xff));
        return *this;
    }
    Bytes& U8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Bytes& Entry(uint8_t unlock, int32_t rank, int32_t score) {
        return U8(unlock).I32(rank).I32(score);
    }
};

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// An engine with a fresh data folder whose event lines are kept for inspection.
class CoreTest : public ::testing::Test, public EventLog {
protected:
    CoreTest() {
        Log::SetQuiet(true);
        Resources::SetDataFolder(dir.path.string());
        engine.Events().SetListener(&EventLog::Record, static_cast<EventLog*>(this));
    }
    ~CoreTest() override {
        engine.Events().SetListener(nullptr, nullptr);
        Resources::SetDataFolder("");
        Log::SetQuiet(false);
    }

    // The "file" field of each save event, in order.
    std::vector<std::string> SavedFiles() const {
        std::vector<std::string> out;
        for (const auto& l : Lines("save")) {
            auto p = l.find("\"file\":\"");
            if (p == std::string::npos) continue;
            p += 8;
            out.push_back(l.substr(p, l.find('"', p) - p));
        }
        return out;
    }
    void RunFrames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }

    TempDir dir;
    Engine engine;
};

}  // namespace darts::test
