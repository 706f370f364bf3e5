// Writes beside each PNG of a folder its ready form (platform/render/raw_image.h), so the
// window backend maps the atlases instead of inflating them at start. Only pictures whose
// ready form is missing or older than the PNG are redone; a ready form whose PNG is gone goes.
//
//   pixelpack FOLDER
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/backend/gl/png_io.h"
#include "platform/render/raw_image.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pixelpack FOLDER\n");
        return 2;
    }
    const fs::path dir = argv[1];
    std::error_code ec;
    std::vector<fs::path> todo;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const fs::path& p = e.path();
        if (p.extension() == ".rgba") {
            fs::path png = p;
            png.replace_extension(".png");
            if (!fs::exists(png, ec)) fs::remove(p, ec);
            continue;
        }
        if (p.extension() != ".png") continue;
        const fs::path ready = darts::raw::ReadyPathFor(p.string());
        if (fs::exists(ready, ec) && fs::last_write_time(ready, ec) >= fs::last_write_time(p, ec))
            continue;
        todo.push_back(p);
    }
    if (ec) {
        std::fprintf(stderr, "pixelpack: cannot read %s: %s\n", dir.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    // A few at a time: the build runs other steps beside this one.
    std::vector<std::string> failures(todo.size());
    const size_t workers = std::min<size_t>(4, std::max<size_t>(1, todo.size()));
    std::vector<std::thread> threads;
    for (size_t w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            for (size_t i = w; i < todo.size(); i += workers) {
                darts::RgbaImage img;
                std::string error;
                const std::string png = todo[i].string();
                if (!darts::png::Read(png, img, error) ||
                    !darts::raw::Write(darts::raw::ReadyPathFor(png), img.width, img.height,
                                       img.pixels, error))
                    failures[i] = error;
            }
        });
    for (auto& t : threads) t.join();
    int code = 0;
    for (const std::string& f : failures)
        if (!f.empty()) {
            std::fprintf(stderr, "pixelpack: %s\n", f.c_str());
            code = 1;
        }
    return code;
}
