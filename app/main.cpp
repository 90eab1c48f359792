// The tapkitchen program: play the game, or drive it headless.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/AutoplayCommand.h"
#include "app/GameData.h"
#include "app/PlayCommand.h"
#include "app/ScenarioRunner.h"
#include "app/SceneValidator.h"
#include "app/Screenshot.h"
#include "app/TidyCommand.h"
#include "platform/SoundBank.h"
#include "shell/ShellComponents.h"

// Declares the subcommands, parses once, finds the data folder and then hands over to the chosen
// subcommand, whose result becomes the exit status. CLI11 keeps references to the option variables
// and fills them while parsing, so they are declared out here and must live until the parse is
// done.
int main(int argc, char** argv) {
    tapkitchen::registerGame();
    CLI::App app{"TapKitchen: a cooking game for young children"};
    // Exactly one subcommand must be given; a bare call is a parse error.
    app.require_subcommand(1);
    app.set_version_flag("--version", "tapkitchen " TK_VERSION);
    std::string assets;
    app.add_option("--assets", assets, "folder of scene data (default: the installed game's, or assets/ beside the program)")
        ->check(CLI::ExistingDirectory);

    tapkitchen::PlayOptions playOptions;
    auto* play = app.add_subcommand("play", "open the game in a window");
    play->add_option("--data-dir", playOptions.dataDir, "folder of the saved game (default $XDG_DATA_HOME/tapkitchen)");
    auto* captureScript = play->add_option("--script", playOptions.script, "capture: a scenario script to play in the window")
                              ->check(CLI::ExistingFile);
    auto* captureAt = play->add_option("--capture-at", playOptions.captureAt, "capture: seconds into the run");
    auto* captureTo = play->add_option("-o,--output", playOptions.output, "capture: the PNG of the window to write");
    // The three capture options name one another, so giving one or two of them is refused at
    // parsing and a capture has its script, moment and output together.
    captureScript->needs(captureAt, captureTo);
    captureAt->needs(captureScript, captureTo);
    captureTo->needs(captureScript, captureAt);
    // Needing the script is enough, as the script in turn needs the other two.
    play->add_option("--dt", playOptions.dt, "capture: fixed frame time in seconds")->needs(captureScript);

    std::string script;
    auto* run = app.add_subcommand("run", "play a scenario script headless and print a JSON report");
    run->add_option("script", script, "scenario script (JSON)")->required();

    std::vector<std::string> files;
    auto* validate = app.add_subcommand("validate", "check scene and template files (all of them by default)");
    validate->add_option("files", files, "scene or template files");

    std::vector<std::string> tidyFiles;
    bool tidyCheck = false;
    auto* tidy = app.add_subcommand("tidy", "write data files in their one layout (all of them by default)");
    tidy->add_option("files", tidyFiles, "data files (JSON)");
    tidy->add_flag("--check", tidyCheck, "change nothing; list the files not in the layout, and fail if there are any");

    int scene = 0;
    std::vector<int> levelNumbers;
    bool all = false, allRestaurants = false;
    auto* autoplay = app.add_subcommand("autoplay", "play levels headless, tapping stations as a child would");
    // The option pointers are kept because they tell after parsing whether an option was given,
    // which the bound variable alone cannot: scene is 0 both by default and after "--scene 0".
    auto* sceneOption = autoplay->add_option("--scene", scene, "a restaurant's gameplay scene");
    auto* levelOption = autoplay->add_option("--level", levelNumbers, "level numbers, from 1 (one or several)");
    auto* allFlag = autoplay->add_flag("--all", all, "every level of the scene");
    auto* restaurantsFlag = autoplay->add_flag("--all-restaurants", allRestaurants,
                                               "every level of every restaurant in the build list: the balance table");
    tapkitchen::AutoplayOptions autoplayOptions;
    autoplay->add_option("--pace", autoplayOptions.style.pace, "seconds the player waits after each tap (a young child: 1)")
        ->check(CLI::NonNegativeNumber);
    auto* followFlag = autoplay->add_flag("--follow-hints", autoplayOptions.style.followsHints,
                                          "tap only where the hint hand points, waiting for it after each tap");
    // Following the hints needs the hint hand to be shown, so the two flags cannot be combined.
    autoplay->add_flag("--hints-off", autoplayOptions.hintsOff, "play with the hint setting off")->excludes(followFlag);
    levelOption->excludes(allFlag);
    // This flag already covers every scene and level, so a narrower choice beside it is refused;
    // --pace and the hint flags still combine with it.
    restaurantsFlag->excludes(sceneOption)->excludes(levelOption)->excludes(allFlag);

    tapkitchen::ScreenshotOptions shotOptions;
    auto* shot = app.add_subcommand("screenshot", "draw what the window shows at a moment of a headless run into a PNG");
    shot->add_option("--scene", shotOptions.scene, "the scene to start")->required();
    shot->add_option("--script", shotOptions.script, "scenario script (JSON) to play up to that moment");
    shot->add_option("--at", shotOptions.at, "seconds into the run")->required();
    shot->add_option("-o,--out", shotOptions.out, "the PNG to write")->required();
    shot->add_option("--size", shotOptions.size, "the window's shape in pixels, WIDTHxHEIGHT (default 1280x720)");
    shot->add_flag("--banner", shotOptions.banner,
                   "the window's banner strip below the game, with the banner showing in it");

    std::string voicesDir;
    auto* voices = app.add_subcommand("voices", "speak the spoken clips once into a cache folder (the web build packs them)");
    voices->add_option("folder", voicesDir, "the cache folder; the clips go into its voices/")->required();

    // The macro returns from main on a parse error, and also after --help or --version, so those
    // work without any game data.
    CLI11_PARSE(app, argc, argv);
    std::error_code ec;
    // With --assets that folder is the sole candidate; otherwise the candidates are worked out
    // from the program's own path, which Linux gives through this link. The error_code overload
    // yields an empty path instead of throwing when the link cannot be read.
    const auto folders = assets.empty() ? tapkitchen::gameDataFolders(std::filesystem::read_symlink("/proc/self/exe", ec),
                                                                      TK_DATA_FROM_PROGRAM)
                                        : std::vector<std::filesystem::path>{assets};
    const auto found = tapkitchen::findGameData(folders);
    // This comes before every subcommand, so even tidy or validate with files named outright stops
    // here when no data folder is found.
    if (!found) {
        std::cerr << "tapkitchen: " << tapkitchen::noGameData(folders) << '\n';
        return 1;
    }
    assets = found->string();

    if (*voices) {
        bool spoken = true;
        // The bank is a temporary, gone at the end of this statement. The callback writes to a
        // local by reference, and a single message through it is enough to turn the exit status to
        // 1.
        engine::SoundBank(assets, voicesDir, [&spoken](const std::string& m) {
            std::cerr << "tapkitchen voices: " << m << '\n';
            spoken = false;
        });
        return spoken ? 0 : 1;
    }

    if (*shot) return tapkitchen::screenshot(assets, shotOptions, std::cerr);

    if (*autoplay) {
        tapkitchen::AutoplayCommand command(assets, std::cout, std::cerr, autoplayOptions);
        // Checked before the scene and level tests, since this mode takes neither and would be
        // turned away by them.
        if (allRestaurants) return command.restaurants();
        if (!*sceneOption) {
            std::cerr << "tapkitchen autoplay: give --scene N, or --all-restaurants\n";
            return 1;
        }
        if (!*levelOption && !all) {
            std::cerr << "tapkitchen autoplay: give --level N or --all\n";
            return 1;
        }
        // An empty list stands for every level. It can only come from --all, because the check
        // above has made sure that otherwise --level was given.
        return command.levels(scene, all ? std::vector<int>{} : levelNumbers);
    }

    if (*run) {
        nlohmann::json report = tapkitchen::ScenarioRunner(assets).run(script);
        // The report goes to standard output whether or not the run succeeded, and the errors are
        // repeated on standard error, so a program reading the output still gets plain JSON.
        std::cout << report.dump(2) << std::endl;
        if (!report["ok"].get<bool>()) {
            for (const auto& e : report["errors"]) std::cerr << "tapkitchen run: " << e.get<std::string>() << "\n";
            return 1;
        }
        return 0;
    }
    if (*tidy) return tapkitchen::TidyCommand(assets, std::cout).run(tidyFiles, tidyCheck);
    // Any result but 0 is folded to 1. An exit status keeps only its low eight bits on Linux, so
    // 256 passed on as it is would read as success.
    if (*validate) return tapkitchen::SceneValidator(assets).validate(files, std::cout) == 0 ? 0 : 1;
    if (*play) return tapkitchen::play(assets, playOptions, std::cerr);
    // A new subcommand needs its own branch above; without one it would end here, doing nothing
    // and reporting success.
    return 0;
}
