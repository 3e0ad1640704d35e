/*
 * Wraps the calls that keep GL drivers loaded and run the leak check, compiled in only when
 * SHAFTFIRE_LEAK_CHECKER is defined below; in other builds just the flush of stdout remains.
 */
#include "platform/app/LeakCheck.h"

#include <cstdio>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define SHAFTFIRE_LEAK_CHECKER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro, where clang answers __has_feature.
#define SHAFTFIRE_LEAK_CHECKER 1
#endif

#ifdef SHAFTFIRE_LEAK_CHECKER
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/lsan_interface.h>

#include <string_view>
#endif

namespace engine {

void LeakCheck::KeepGlDriversLoaded() {
#ifdef SHAFTFIRE_LEAK_CHECKER
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("_dri.so") != std::string_view::npos || name.find("libgallium") != std::string_view::npos)
                // Already loaded: this only adds "never unload" to it (the handle is not needed).
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero continues the walk; any other value would end it here and leave later libraries
            // unmarked.
            return 0;
        },
        nullptr);
#endif
}

void LeakCheck::RunNow() {
    std::fflush(stdout);
#ifdef SHAFTFIRE_LEAK_CHECKER
    __lsan_do_leak_check();
#endif
}

}  // namespace engine
