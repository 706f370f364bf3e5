/*
 * Holds the entry point pointers, null at first, and fills them by name in the order of the list;
 * Load stops at the first name not found, leaving the later pointers as they were.
 */
#include "platform/backend/gl/gl_api.h"

namespace darts::gl {

#define DARTS_GL_DEFINE(name, type) type name = nullptr;
DARTS_GL_FUNCTIONS(DARTS_GL_DEFINE)
#undef DARTS_GL_DEFINE

bool Load(ProcAddress getProc, const char** missing) {
#define DARTS_GL_LOAD(name, type)                       \
    name = reinterpret_cast<type>(getProc("gl" #name)); \
    if (!name) {                                        \
        if (missing) *missing = "gl" #name;             \
        return false;                                   \
    }
    DARTS_GL_FUNCTIONS(DARTS_GL_LOAD)
#undef DARTS_GL_LOAD
    return true;
}

}  // namespace darts::gl
