#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/render/XWindowGuard.h"

namespace engine {
namespace {

// A display server of the test's own (Xvfb), with the few X calls the test makes, taken from the
// X library as the game takes them. Not ready() where there is no Xvfb or no X library.
class VirtualDisplay {
public:
    VirtualDisplay() {
        library_ = dlopen("libX11.so.6", RTLD_LAZY);
        if (!library_ || !Load() || !StartServer()) return;
        display_ = openDisplay(name_.c_str());
    }
    ~VirtualDisplay() {
        if (display_) closeDisplay(display_);
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ready() const { return display_ != nullptr; }
    Display* display() const { return display_; }

    Window MakeWindow(unsigned width, unsigned height) {
        const Window window = createWindow(display_, rootWindow(display_), 0, 0, width, height, 0, 0, 0);
        syncDisplay(display_, False);
        return window;
    }
    void DestroyWindow(Window window) {
        destroyWindow(display_, window);
        Sync();
    }
    void Sync() { syncDisplay(display_, False); }

    // The X errors the calls cause are counted here instead of ending the process.
    static int OnError(Display*, XErrorEvent* error) {
        lastError = error->error_code;
        return 0;
    }
    static inline int lastError = 0;
    using ErrorHandler = int (*)(Display*, XErrorEvent*);
    ErrorHandler (*setErrorHandler)(ErrorHandler) = nullptr;

private:
    template <typename F>
    bool Find(F& function, const char* name) {
        function = reinterpret_cast<F>(dlsym(library_, name));
        return function != nullptr;
    }
    bool Load() {
        return Find(openDisplay, "XOpenDisplay") && Find(closeDisplay, "XCloseDisplay") &&
               Find(rootWindow, "XDefaultRootWindow") && Find(createWindow, "XCreateSimpleWindow") &&
               Find(destroyWindow, "XDestroyWindow") && Find(syncDisplay, "XSync") &&
               Find(setErrorHandler, "XSetErrorHandler");
    }
    // Xvfb writes its display number on the pipe once it accepts clients. It ends with this
    // process, even one that an X error ended, so no server outlives a failed test.
    bool StartServer() {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return false;
        const std::string fd = std::to_string(pipeEnds[1]);
        const char* argv[] = {"Xvfb",       "-displayfd", fd.c_str(), "-screen", "0",
                              "640x480x24", "-nolisten",  "tcp",      nullptr};
        server_ = fork();
        if (server_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            close(pipeEnds[0]);
            execvp("Xvfb", const_cast<char**>(argv));
            _exit(127);
        }
        close(pipeEnds[1]);
        char number[16] = {};
        pollfd wait{pipeEnds[0], POLLIN, 0};
        constexpr int kStartMilliseconds = 20000;  // a loaded machine
        const bool answered =
            server_ > 0 && poll(&wait, 1, kStartMilliseconds) == 1 && read(pipeEnds[0], number, sizeof number - 1) > 0;
        close(pipeEnds[0]);
        name_ = ":" + std::string(number, std::strcspn(number, "\n"));
        return answered;
    }

    void* library_ = nullptr;
    pid_t server_ = 0;
    std::string name_;
    Display* display_ = nullptr;
    Display* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(Display*) = nullptr;
    Window (*rootWindow)(Display*) = nullptr;
    Window (*createWindow)(Display*, Window, int, int, unsigned, unsigned, unsigned, unsigned long,
                           unsigned long) = nullptr;
    int (*destroyWindow)(Display*, Window) = nullptr;
    int (*syncDisplay)(Display*, Bool) = nullptr;
};

struct Geometry {
    Status status;
    Window root;
    int x, y;
    unsigned width, height, border, depth;
};

// Asks for a window's geometry the way the GL driver does: through whatever the process's symbol
// lookup finds first, with every answer poisoned beforehand, as a stack left them.
Geometry AskGeometry(Display* display, Window window) {
    using GetGeometry = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);
    const auto get = reinterpret_cast<GetGeometry>(dlsym(RTLD_DEFAULT, "XGetGeometry"));
    Geometry g{-1, 0xBADBAD, 0x3F800000, 0x3F800000, 0x3F800000, 0x3F800000, 0x3F800000, 0x3F800000};
    if (get) g.status = get(display, window, &g.root, &g.x, &g.y, &g.width, &g.height, &g.border, &g.depth);
    return g;
}

// Once a window is destroyed from outside, the software GL driver still asks for its size before
// each frame and sizes its buffers by the answer, failed or not: a failed question must answer
// 0 x 0, never what was in memory, while a live window still gets its own size.
TEST(XWindowGuardTest, AWindowsSizeIsItsOwnWhileItLivesAndNothingOnceDestroyed) {
    VirtualDisplay x;
    if (!x.ready()) GTEST_SKIP() << "no Xvfb or X library on this machine";
    const auto previousHandler = x.setErrorHandler(&VirtualDisplay::OnError);
    const Window live = x.MakeWindow(123, 45);
    const Window destroyed = x.MakeWindow(200, 100);
    x.DestroyWindow(destroyed);

    const Geometry alive = AskGeometry(x.display(), live);
    EXPECT_NE(alive.status, 0);
    EXPECT_EQ(alive.width, 123u);
    EXPECT_EQ(alive.height, 45u);

    VirtualDisplay::lastError = 0;
    const Geometry gone = AskGeometry(x.display(), destroyed);
    EXPECT_EQ(gone.status, 0);
    EXPECT_EQ(VirtualDisplay::lastError, BadDrawable);
    EXPECT_EQ(gone.width, 0u);
    EXPECT_EQ(gone.height, 0u);
    EXPECT_EQ(gone.x, 0);
    EXPECT_EQ(gone.y, 0);
    EXPECT_EQ(gone.depth, 0u);
    x.setErrorHandler(previousHandler);
}

// A window destroyed before its first frame was shown: GL's dispatcher on X cannot find the
// window the swap names and reports GLXBadDrawable through X's error handler, whose default ends
// the process (exit 1, the save's start never committed). The guard notes a lost window instead.
TEST(XWindowGuardTest, ASwapOfADestroyedWindowIsNotedAsALostWindowAndTheGameLivesOn) {
    VirtualDisplay x;
    if (!x.ready()) GTEST_SKIP() << "no Xvfb or X library on this machine";
    void* glx = dlopen("libGLX.so.0", RTLD_LAZY);
    const auto swap = glx ? reinterpret_cast<void (*)(Display*, Window)>(dlsym(glx, "glXSwapBuffers")) : nullptr;
    if (!swap) GTEST_SKIP() << "no GLX library on this machine";
    XWindowGuard::Watch(x.display());
    const Window destroyed = x.MakeWindow(200, 100);
    x.DestroyWindow(destroyed);
    ASSERT_FALSE(XWindowGuard::WindowLost());
    swap(x.display(), destroyed);
    x.Sync();
    EXPECT_TRUE(XWindowGuard::WindowLost());
}

}  // namespace
}  // namespace engine
