#include "platform/app/BrowserFrame.h"

#ifdef __EMSCRIPTEN__
extern "C" {
// web/shaftfire-lib.js: suspends the calling loop until the browser calls back.
void shaftfire_wait_for_frame(int animationFrame) noexcept;
void shaftfire_main_returns(int status) noexcept;
}
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
bool BrowserFrame::InBrowser() noexcept { return true; }
void BrowserFrame::WaitForAnimationFrame() noexcept { shaftfire_wait_for_frame(1); }
void BrowserFrame::Yield() noexcept { shaftfire_wait_for_frame(0); }
int BrowserFrame::MainReturns(int status) noexcept {
    shaftfire_main_returns(status);
    return status;
}
#else
bool BrowserFrame::InBrowser() noexcept { return false; }
void BrowserFrame::WaitForAnimationFrame() noexcept {}
void BrowserFrame::Yield() noexcept {}
int BrowserFrame::MainReturns(int status) noexcept { return status; }
#endif

}  // namespace engine
