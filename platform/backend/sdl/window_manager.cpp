#include "platform/backend/sdl/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

namespace darts {

bool WindowManagerDoesFullscreen(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    // SDL has libX11 loaded already; the three calls needed are borrowed from it rather
    // than linking it a second time.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return true;
    using InternAtomFn = Atom (*)(Display*, const char*, Bool);
    using GetPropertyFn = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                  unsigned long*, unsigned long*, unsigned char**);
    using FreeFn = int (*)(void*);
    auto internAtom = reinterpret_cast<InternAtomFn>(dlsym(x11, "XInternAtom"));
    auto getProperty = reinterpret_cast<GetPropertyFn>(dlsym(x11, "XGetWindowProperty"));
    auto freeData = reinterpret_cast<FreeFn>(dlsym(x11, "XFree"));
    bool found = true;
    if (internAtom && getProperty && freeData) {
        Display* display = info.info.x11.display;
        // An EWMH window manager names its own window on the root; with none, the atom
        // usually does not even exist.
        found = false;
        Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
        if (check != None) {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            if (getProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                            &type, &format, &count, &after, &data) == Success &&
                type == XA_WINDOW && count == 1)
                found = true;
            if (data) freeData(data);
        }
    }
    dlclose(x11);
    return found;
#else
    (void)window;
    return true;
#endif
}

}  // namespace darts
