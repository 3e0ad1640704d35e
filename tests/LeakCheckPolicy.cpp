// Leak checking in the sanitizer build. Every test runs in its own process, so this decides per
// test. The software GL driver keeps worker threads alive to the end, and the leak checker's
// stop-the-world pass crashes on them now and then; processes that made a GL context skip the
// final leak check, every other test keeps it.
#include "platform/render/GlContext.h"

extern "C" int __lsan_is_turned_off() { return engine::GlContext::AnyCreated() ? 1 : 0; }
