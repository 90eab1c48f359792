// `tapkitchen play`: the game in a window, with the real services: saved values
// in the player's data folder, analytics appended to a log beside them, the
// desktop device, adverts shown in the window, and sound when a mixer is there.
//
// With --script, --capture-at and -o it instead plays a scenario script as
// `tapkitchen run` does (its seed, prefs, start and steps, a fixed frame time,
// the headless services), in the real window with its banner showing, and
// writes what the window shows at that moment as a PNG: the check that the
// window shows what `tapkitchen screenshot --banner` draws headless.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/SdlWindow.h"
#include "platform/WindowAdverts.h"

namespace tapkitchen {

struct PlayOptions {
    std::string dataDir;  // empty: $XDG_DATA_HOME/tapkitchen, or ~/.local/share/tapkitchen
    // The capture: all three, or none.
    std::string script;
    double captureAt = 0;
    std::string output;
    std::optional<double> dt;  // the capture's frame time; the script's (or 1/60) when not given
};

// Exit status 0 when the player closed the game, non-zero when it could not run.
int play(const std::string& assetsDir, const PlayOptions& options, std::ostream& err);

// What the window does with each frame, apart from the window itself: the pointer
// and the back key go to the advert on screen or to the game; the game stands
// still and is silent while a full-screen advert covers it or the window stands
// upright (showing the picture that asks to turn it); and while the window
// is put away everything rests, the advert too, and nothing needs drawing.
class PlayLoop {
public:
    PlayLoop(engine::Engine& engine, engine::WindowAdverts& adverts, engine::Renderer& renderer)
        : engine_(engine), adverts_(adverts), renderer_(renderer) {}

    void handle(const engine::WindowEvent& event);
    void advance(float frameTime);
    bool resting() const { return away_; }
    // Draws the game and the advert over it when that shows something new; while
    // the window is away nothing, unless it was uncovered (`exposed`) and must show
    // the game again as it was. True when there is a frame to present.
    bool draw(bool exposed);

private:
    void hear(bool heard);
    void answerClose();
    // No advert covers the game and the window is not upright.
    bool playing() const { return !adverts_.covering() && !renderer_.upright(); }

    engine::Engine& engine_;
    engine::WindowAdverts& adverts_;
    engine::Renderer& renderer_;
    bool advertHasPress_ = false;  // the press now down went to the advert, and so will its release
    bool advertHasBack_ = false;   // the same for the back key
    bool away_ = false;
    bool heard_ = true;  // what the sound output was last told
};

}  // namespace tapkitchen
