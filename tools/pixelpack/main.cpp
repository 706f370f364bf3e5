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
#include <vector>

#include "platform/backend/gl/png_io.h"
#include "platform/render/raw_image.h"
#include "tools/tool_jobs.h"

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
    return darts::tools::RunJobs("pixelpack", todo.size(), [&](size_t i) {
        darts::RgbaImage img;
        std::string error;
        const std::string png = todo[i].string();
        bool ok = darts::png::Read(png, img, error) &&
                  darts::raw::Write(darts::raw::ReadyPathFor(png), img.width, img.height,
                                    img.pixels, error);
        return ok ? std::string() : error;
    });
}
