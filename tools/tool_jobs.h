#pragma once
// Side-by-side work for the build-time tools.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace darts::tools {

// Runs job(i) for every i below count on up to four threads (the build runs other steps
// beside a tool), then prints each error a job returned as "TOOL: error". 1 when any job
// failed, else 0: the tool's exit code.
inline int RunJobs(const char* tool, size_t count, const std::function<std::string(size_t)>& job) {
    std::vector<std::string> failures(count);
    const size_t workers = std::min<size_t>(4, std::max<size_t>(1, count));
    std::vector<std::thread> threads;
    for (size_t w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            for (size_t i = w; i < count; i += workers) failures[i] = job(i);
        });
    for (auto& t : threads) t.join();
    int code = 0;
    for (const std::string& f : failures)
        if (!f.empty()) {
            std::fprintf(stderr, "%s: %s\n", tool, f.c_str());
            code = 1;
        }
    return code;
}

}  // namespace darts::tools
