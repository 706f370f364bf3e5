#pragma once
// Whether this build can start threads of its own. The browser build has none (a page's
// threads need headers its server may not send), so work meant for a helper thread is done
// where it is asked for.
namespace darts {

constexpr bool kCanStartThreads =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    false;
#else
    true;
#endif

}  // namespace darts
