// The browser's GL library is linked in, so the entry points are its own functions: taking
// their addresses keeps the program free of a table of every GL name.
#include <GLES3/gl3.h>

#include "platform/backend/gl/gl_api.h"

namespace darts::gl {

bool LoadLinked(const char** missing) {
#define DARTS_GL_LINK(name, type) name = &gl##name;
    DARTS_GL_FUNCTIONS(DARTS_GL_LINK)
#undef DARTS_GL_LINK
    if (missing) *missing = nullptr;
    return true;
}

}  // namespace darts::gl
