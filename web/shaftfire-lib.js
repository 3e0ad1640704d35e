// The engine's calls into the page (linked into shaftfire.js with --js-library).
mergeInto(LibraryManager.library, {
  // Suspends the game's frame loop until the browser's next animation frame (animationFrame 1)
  // or until its pending work has run (0). The loop keeps its shape; the browser drives it.
  // SDL's browser audio calls autoResumeAudioContext and dynCall from its inline JavaScript,
  // which the linker cannot see; depending on them here keeps them in.
  shaftfire_wait_for_frame__deps: ['$Asyncify', '$autoResumeAudioContext', '$dynCall'],
  shaftfire_wait_for_frame: function (animationFrame) {
    return Asyncify.handleSleep(function (wakeUp) {
      var resume = function () {
        wakeUp();
        // Back here with nothing suspended: main has returned inside this callback, where the
        // runtime does not see it end; report its status as an ordinary exit would.
        if (!Asyncify.currData && Module['shaftfireMainStatus'] !== undefined && Module['onExit'])
          Module['onExit'](Module['shaftfireMainStatus']);
      };
      if (animationFrame) requestAnimationFrame(resume);
      else setTimeout(resume, 0);
    });
  },
  shaftfire_main_returns: function (status) {
    Module['shaftfireMainStatus'] = status;
  },
  // The title card the game showed: the page paints it at once on the next load.
  shaftfire_remember_title_card: function (title, background, text) {
    if (Module['shaftfireRememberTitleCard'])
      Module['shaftfireRememberTitleCard'](UTF8ToString(title), UTF8ToString(background), UTF8ToString(text));
  },
  // The saved store committed a frame's writes: the page copies the save folder to IndexedDB.
  shaftfire_storage_changed: function () {
    if (Module['shaftfireStorageChanged']) Module['shaftfireStorageChanged']();
  },
});
