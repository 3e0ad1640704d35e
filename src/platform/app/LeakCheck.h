#pragma once

namespace engine {

// The leak checker of a sanitizer build, and what it needs to name the GL driver: the driver is
// unloaded before the check at exit runs, so its allocations have no module name and no
// suppression (scripts/lsan.supp) can match them. Both calls do nothing in other builds.
class LeakCheck {
public:
    // Marks the GL driver libraries loaded so far (*_dri.so, libgallium) never to be unloaded.
    // Call once a GL context exists.
    static void KeepGlDriversLoaded();
    // Runs the leak check now instead of after exit (it is skipped then). Flushes stdout first:
    // a leak report ends the process without flushing, and the run's summary must not be lost.
    static void RunNow();
};

}  // namespace engine
