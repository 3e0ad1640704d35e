"""A real window on Xvfb, closed the two ways a desktop closes it: the window manager's close
(WM_DELETE_WINDOW) and the window destroyed from outside (xdotool windowclose). Both must end
the game at once with exit 0, no error line, and a complete save on disk.

Run by ctest with the game's path in SHAFTFIRE_GAME."""
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "bench", "window"))
import window_timing as xwin  # noqa: E402  (the X calls live with the timing tool)

GAME = os.environ.get("SHAFTFIRE_GAME", "build/dev/shaftfire")
START_SECONDS = 60.0  # a debug build beside a full parallel test run can take seconds to start
EXIT_SECONDS = 20.0  # it ends in well under a second; the margin is for a loaded machine


class WindowCloseTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        read, write = os.pipe()
        cls.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1366x768x24", "-nolisten",
                                       "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            cls.display = ":" + pipe.readline().strip()

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()

    def play_then(self, close, ready="Loaded scene 2", settle=0.5):
        """Starts the game on scene 2, closes its window with `close` `settle` seconds after the
        log shows `ready`, and checks the exit, the log and the save; returns the log."""
        data = tempfile.mkdtemp(prefix="shaftfire-window-close-")
        self.addCleanup(shutil.rmtree, data, True)
        env = dict(os.environ, DISPLAY=self.display, SHAFTFIRE_DATA_DIR=data, SDL_AUDIODRIVER="dummy")
        log_path = os.path.join(data, "game.log")
        with open(log_path, "w") as log:
            game = subprocess.Popen([GAME, "--scene", "2"], env=env, stdout=log, stderr=subprocess.STDOUT)
        self.addCleanup(lambda: game.poll() is None and game.kill())

        def read_log():
            with open(log_path) as f:
                return f.read()

        # Closed once the log shows `ready`, with the window on screen (looked for often: the title
        # card's moment, before the first frame is shown, lasts a few tenths of a second).
        deadline = time.monotonic() + START_SECONDS
        window = None
        while time.monotonic() < deadline and game.poll() is None and window is None:
            time.sleep(0.02)
            if ready in read_log():
                window = xwin.find_window(self.display)
        self.assertIsNotNone(window, "no window came up to '" + ready + "': " + read_log())
        time.sleep(settle)
        close(window)
        game.wait(timeout=EXIT_SECONDS)
        output = read_log()
        self.assertEqual(game.returncode, 0, output)
        self.assertNotIn("[error]", output)
        self.assertNotIn("X Error", output)
        with sqlite3.connect(os.path.join(data, "prefs.db")) as db:
            self.assertEqual(db.execute("PRAGMA integrity_check").fetchone()[0], "ok")
            # Naming the scene on the command line makes it the saved one, written at start.
            saved = db.execute("SELECT value FROM prefs WHERE key = 'lastPlayedLevel'").fetchone()
        self.assertEqual(saved, (2,))
        self.assertIn("Loaded scene 2", output)
        return output

    def test_the_window_managers_close_ends_the_game_with_its_save(self):
        def ask(window):
            display = xwin.X.XOpenDisplay(self.display.encode())
            xwin.ask_to_close(display, window)
            xwin.X.XCloseDisplay(display)
        self.play_then(ask)

    def test_a_window_destroyed_from_outside_ends_the_game_with_its_save(self):
        def destroy(window):
            subprocess.run(["xdotool", "windowclose", str(window)], env=dict(os.environ, DISPLAY=self.display),
                           check=False, capture_output=True)
        # While the title card shows, before the first frame is shown (the scene is then built and
        # saves its start before the game ends), and during play.
        for moment, ready, settle in (("title card", "Rendering with", 0.0), ("play", "Loaded scene 2", 0.5)):
            with self.subTest(moment):
                output = self.play_then(destroy, ready, settle)
                self.assertIn("The window was closed from outside", output)


if __name__ == "__main__":
    unittest.main()
