#pragma once

namespace engine {

// The browser owns the page's thread: a frame loop must hand control back to it, or the page
// never draws, takes input or loads. In the browser build these wait inside the loop (the loop
// is suspended and resumed by the browser, see web/shaftfire-lib.js); elsewhere they do nothing.
// Every call from main down to these must be a plain call, not one that could throw through the
// browser's exception glue, or the suspension cannot pass it: keep that path noexcept.
struct BrowserFrame {
    // True in the browser build.
    static bool InBrowser() noexcept;
    // Waits for the browser's next animation frame: the display's own pace, stopped while the
    // tab is hidden (so the game pauses with it).
    static void WaitForAnimationFrame() noexcept;
    // Lets the browser run its pending work (input, drawing, network) and comes straight back;
    // for frames that run as fast as they can (the bot's fixed-step sessions).
    static void Yield() noexcept;
    // main's exit status, returned from main as `return BrowserFrame::MainReturns(status);`.
    // The page's main ends inside a browser callback, where nothing else would see its status;
    // the page reports it (to its console and to a test) once main's locals are torn down.
    static int MainReturns(int status) noexcept;
    // Tells the page what to show at once on the next load, before the game's module has
    // arrived: a title in `textCss` over `backgroundCss` (CSS colours, e.g. "rgb(18,26,46)").
    // The page keeps it in its local storage; nothing happens outside the browser.
    static void RememberTitleCard(const char* title, const char* backgroundCss, const char* textCss) noexcept;
};

}  // namespace engine
