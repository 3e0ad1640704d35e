/*
 * Passes frame waits, the exit status and the title card to functions of the page's script when
 * built with Emscripten, and compiles to stubs that return at once elsewhere. Both waits go
 * through one imported function, whose argument is 1 for an animation frame and 0 for a plain
 * yield.
 */
#include "platform/app/BrowserFrame.h"

#ifdef __EMSCRIPTEN__
extern "C" {
// web/shaftfire-lib.js: suspends the calling loop until the browser calls back.
void shaftfire_wait_for_frame(int animationFrame) noexcept;
void shaftfire_main_returns(int status) noexcept;
void shaftfire_remember_title_card(const char* title, const char* background, const char* text) noexcept;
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
void BrowserFrame::RememberTitleCard(const char* title, const char* backgroundCss, const char* textCss) noexcept {
    shaftfire_remember_title_card(title, backgroundCss, textCss);
}
#else
bool BrowserFrame::InBrowser() noexcept { return false; }
void BrowserFrame::WaitForAnimationFrame() noexcept {}
void BrowserFrame::Yield() noexcept {}
// Still hands the status back, so main can return it the same way in both builds.
int BrowserFrame::MainReturns(int status) noexcept { return status; }
void BrowserFrame::RememberTitleCard(const char*, const char*, const char*) noexcept {}
#endif

}  // namespace engine
