#include "platform/render/XWindowGuard.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <SDL_syswm.h>
#include <X11/Xlib.h>  // types only: the functions come from the X library SDL has loaded
#include <dlfcn.h>
#endif

#include <atomic>

#include "platform/core/Log.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {
// A function of the X library, looked up in that library itself (a search from the game would
// find the game's own XGetGeometry below first); nullptr while no X library is loaded (Wayland,
// SDL's offscreen driver), where there is no X window to lose.
void* XLibraryFunction(const char* name) {
    void* function = nullptr;
    if (void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD)) {
        function = dlsym(library, name);
        dlclose(library);  // only the count this lookup added: the library stays loaded
    }
    return function ? function : dlsym(RTLD_NEXT, name);
}

using GetGeometry = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned int*, unsigned int*, unsigned int*,
                               unsigned int*);
}  // namespace

// The GL driver's software path on X (a desktop without a GPU driver, a virtual display) asks
// for its window's size before each frame it draws, and uses the width and height it passed in
// even when the call failed; a failed call leaves them as they were, which is whatever the
// driver's stack held. Once the window was destroyed from outside, the driver sized its buffers
// and its copy to the screen by those, and the game died (a segmentation fault in the frame's
// swap or rasteriser, or a heap found corrupt in the teardown): on a loaded machine in a quarter
// to a half of the runs of a debug build, before that frame's save was committed. Defined in the
// game, and exported by its link (CMakeLists.txt), this one comes before the X library's for
// every library in the process. What it reports starts at zero, so a failed call reports a
// window of 0 x 0 pixels, which the driver draws nothing into; the host ends on the lost window
// after that frame.
extern "C" Status XGetGeometry(Display* display, Drawable drawable, Window* root, int* x, int* y, unsigned int* width,
                               unsigned int* height, unsigned int* border, unsigned int* depth) {
    *root = 0;
    *x = *y = 0;
    *width = *height = *border = *depth = 0;
    // Called with a display open, so the X library is loaded: found on the first call.
    static const auto real = reinterpret_cast<GetGeometry>(XLibraryFunction("XGetGeometry"));
    return real ? real(display, drawable, root, x, y, width, height, border, depth) : 0;
}
#endif

namespace engine {

namespace {
std::atomic<bool> g_windowLost{false};
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {
using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
ErrorHandler g_previous = nullptr;

// GLX's errors are numbered from the first error code the display gave the extension. These name
// a window or drawable it cannot find: its dispatcher reports GLXBadDrawable for the swap of a
// window destroyed before its first frame was shown.
constexpr int kGlxBadDrawable = 2;
constexpr int kGlxBadCurrentWindow = 5;
constexpr int kGlxBadCurrentDrawable = 11;
constexpr int kGlxBadWindow = 12;
std::atomic<int> g_glxFirstError{-1};  // -1 until Watch has asked the window's display

bool NamesALostWindow(const XErrorEvent& error) {
    if (error.error_code == BadWindow || error.error_code == BadDrawable) return true;
    const int first = g_glxFirstError;
    if (first < 0) return false;
    const int glx = error.error_code - first;
    return glx == kGlxBadDrawable || glx == kGlxBadCurrentWindow || glx == kGlxBadCurrentDrawable ||
           glx == kGlxBadWindow;
}

int OnXError(Display* display, XErrorEvent* error) {
    if (error && NamesALostWindow(*error)) {
        g_windowLost = true;
        return 0;
    }
    return g_previous ? g_previous(display, error) : 0;
}
}  // namespace

void XWindowGuard::Install() {
    auto set = reinterpret_cast<SetErrorHandler>(XLibraryFunction("XSetErrorHandler"));
    if (!set) return;
    ErrorHandler previous = set(&OnXError);
    if (previous != &OnXError) g_previous = previous;
}

void XWindowGuard::Watch(void* display) {
    Install();
    using QueryExtension = Bool (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(XLibraryFunction("XQueryExtension"));
    int opcode = 0, firstEvent = 0, firstError = 0;
    if (query && display && query(static_cast<Display*>(display), "GLX", &opcode, &firstEvent, &firstError))
        g_glxFirstError = firstError;
}

void* XWindowGuard::DisplayOf(SDL_Window* window) {
    if (!window) return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

void XWindowGuard::DrainErrors(void* display) {
    using Sync = int (*)(Display*, Bool);
    auto sync = reinterpret_cast<Sync>(XLibraryFunction("XSync"));
    if (!display || !sync) return;
    Install();
    sync(static_cast<Display*>(display), False);
}
#else
void XWindowGuard::Install() {}
void XWindowGuard::Watch(void*) {}
void* XWindowGuard::DisplayOf(SDL_Window*) { return nullptr; }
void XWindowGuard::DrainErrors(void*) {}
#endif

bool XWindowGuard::WindowLost() { return g_windowLost; }

}  // namespace engine
