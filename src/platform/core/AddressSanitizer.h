#pragma once

// ENGINE_ADDRESS_SANITIZER is 1 when this translation unit is built with AddressSanitizer, else 0.
// GCC announces it with __SANITIZE_ADDRESS__; clang 14 does not define that macro and answers
// __has_feature(address_sanitizer) instead, so code that steps aside for the sanitizer (pooled
// memory it could not see through) asks here rather than testing one compiler's macro.
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef ENGINE_ADDRESS_SANITIZER
#define ENGINE_ADDRESS_SANITIZER 0
#endif
