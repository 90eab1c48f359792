/*
 * Turns the recipes of sounds.json into 16-bit samples while the SoundBank constructor runs. A
 * recipe with layers is parsed into notes, mixed as floats and then converted; one with words to
 * say goes to the Speaker, which reads a WAV from its cache or has espeak-ng write one, and falls
 * back on a chime. A bad recipe throws a RecipeError that is caught clip by clip, so it costs only
 * its own clip, which stays in the bank without samples. A document that cannot be read or parsed
 * leaves the bank empty.
 */
#include "platform/SoundBank.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double Pi = 3.14159265358979323846;
constexpr double LongestClip = 60;  // seconds; keeps a typo from filling the memory

// Its text starts with the place in the document, such as /clips/NAME/layers/0/freq, which the
// readers below pass down as `where`.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Seeds a clip's noise from its name and names the cached voice files. A change here alters every
// noisy clip and orphans the files already cached.
uint64_t fnv1a(std::string_view text, uint64_t hash = 14695981039346656037ull) {
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// A small seeded generator, so a clip's noise is the same on every run.
class Noise {
public:
    // The generator shifts and xors its own state, so a state of zero would stay zero for good;
    // setting the lowest bit rules that out.
    explicit Noise(uint64_t seed) : state_(seed | 1) {}
    double next() {  // in [-1, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        // The top 53 bits fit a double exactly; divided by 2^52 they lie in [0, 2), and less 1 in
        // [-1, 1).
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 52) - 1;
    }

private:
    uint64_t state_;
};

enum class Wave { Sine, Triangle, Square, Saw, Noise, Crackle };

// Times in seconds, pitches in Hz. The pitch glides from `freq` to `to`; a steady note has the
// same value in both.
struct Note {
    double at, duration, freq, to;
};

// One layer of a clip: a waveform, an envelope and the notes it plays.
struct Layer {
    Wave wave = Wave::Sine;
    double volume = 0.5, attack = 0.005, release = 0.02, decay = 0;  // decay 0: held
    std::vector<Note> notes;
};

std::string shown(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// The fallback is returned without a range check, so it may lie outside the limits: a missing
// "loop" gives 0 although a written one must be at least 0.01.
double number(const json& j, const char* key, double fallback, double lo, double hi, const std::string& where) {
    if (!j.contains(key)) return fallback;
    const json& v = j[key];
    if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi)
        throw RecipeError(where + "/" + key + ": expected a number from " + shown(lo) + " to " + shown(hi));
    return v.get<double>();
}

// A frequency in Hz, or a note name such as "C5", "F#4" or "Bb3" (A4 = 440 Hz).
double frequency(const json& v, const std::string& where) {
    if (v.is_number() && v.get<double>() >= 1 && v.get<double>() <= 20000) return v.get<double>();
    const std::string bad = where + ": expected a frequency (1 to 20000 Hz) or a note name such as \"C5\"";
    if (!v.is_string()) throw RecipeError(bad);
    const std::string s = v.get<std::string>();
    // A letter's position is its semitone above C, with spaces for the black keys: C is 0, E 4, F
    // 5, A 9, B 11.
    static const std::string letters = "C D EF G A B";
    size_t letter = s.empty() ? std::string::npos : letters.find(s[0]);
    if (letter == std::string::npos || s[0] == ' ') throw RecipeError(bad);
    int semitone = static_cast<int>(letter);
    size_t i = 1;
    if (i < s.size() && (s[i] == '#' || s[i] == 'b')) semitone += s[i++] == '#' ? 1 : -1;
    // Exactly one character must be left, the octave digit. This also refuses a bare "C" or "C#",
    // where nothing is left.
    if (i + 1 != s.size() || s[i] < '0' || s[i] > '8') throw RecipeError(bad);
    // Semitones counted so that A4 is 69. "C5" gives 12 * 6 + 0 = 72, about 523.3 Hz; "Bb3" gives
    // 12 * 4 + 11 - 1 = 58, about 233.1 Hz.
    const int midi = 12 * (s[i] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Wave waveOf(const json& j, const std::string& where) {
    static const std::vector<std::pair<std::string, Wave>> names = {
        {"sine", Wave::Sine},   {"triangle", Wave::Triangle}, {"square", Wave::Square},
        {"saw", Wave::Saw},     {"noise", Wave::Noise},       {"crackle", Wave::Crackle}};
    if (!j.contains("wave")) return Wave::Sine;
    for (const auto& [name, wave] : names)
        if (j["wave"] == name) return wave;
    throw RecipeError(where + "/wave: expected sine, triangle, square, saw, noise or crackle");
}

// {"wave", "at", "duration", "freq" and "to" (a glide), or "notes" every "step"
// seconds ("-" rests), "volume", "attack", "release", "decay"}.
Layer readLayer(const json& j, const std::string& where) {
    if (!j.is_object()) throw RecipeError(where + ": expected an object");
    Layer p;
    p.wave = waveOf(j, where);
    p.volume = number(j, "volume", p.volume, 0, 1, where);
    p.attack = number(j, "attack", p.attack, 0, LongestClip, where);
    p.release = number(j, "release", p.release, 0, LongestClip, where);
    p.decay = number(j, "decay", p.decay, 0, LongestClip, where);
    const double at = number(j, "at", 0, 0, LongestClip, where);
    if (!j.contains("duration")) throw RecipeError(where + "/duration: missing");
    const double duration = number(j, "duration", 0, 0.001, LongestClip, where);
    if (j.contains("notes")) {
        const json& notes = j["notes"];
        if (!notes.is_array()) throw RecipeError(where + "/notes: expected a list of notes");
        // Without a "step" each note starts as the one before it ends. A shorter step makes the
        // notes overlap, a longer one leaves gaps.
        const double step = number(j, "step", duration, 0.001, LongestClip, where);
        for (size_t i = 0; i < notes.size(); ++i) {
            // A rest adds no note but still uses up its step, because start times come from the
            // index: with a step of 0.1, the third entry starts 0.2 s after "at" whatever came
            // before it.
            if (notes[i] == "-") continue;
            const double f = frequency(notes[i], where + "/notes/" + std::to_string(i));
            p.notes.push_back({at + step * static_cast<double>(i), duration, f, f});
        }
    } else {
        if (!j.contains("freq")) throw RecipeError(where + "/freq: missing");
        const double f = frequency(j["freq"], where + "/freq");
        p.notes.push_back({at, duration, f, j.contains("to") ? frequency(j["to"], where + "/to") : f});
    }
    // The start and the duration can each be within their limits and still add up to too much, as
    // 40 s and 30 s do, so the sum is checked for every note.
    for (const auto& n : p.notes)
        if (n.at + n.duration > LongestClip) throw RecipeError(where + ": ends after " + shown(LongestClip) + " s");
    return p;
}

// Expects a phase in [0, 1), one turn of the wave. The triangle starts at its top: phase 0 gives
// 1, 0.25 gives 0 and 0.5 gives -1.
double oscillator(Wave wave, double phase, Noise& noise) {
    switch (wave) {
        case Wave::Sine: return std::sin(2 * Pi * phase);
        case Wave::Triangle: return 4 * std::abs(phase - 0.5) - 1;
        case Wave::Square: return phase < 0.5 ? 1 : -1;
        case Wave::Saw: return 2 * phase - 1;
        default: return noise.next();
    }
}

// Adds one layer into `mix`; a looping clip wraps what runs past its end to its start.
void render(const Layer& p, std::vector<float>& mix, bool wrap, Noise& noise) {
    const double rate = SoundBank::SynthRate;
    for (const auto& n : p.notes) {
        const auto first = static_cast<size_t>(std::lround(n.at * rate));
        const auto count = static_cast<size_t>(std::lround(n.duration * rate));
        double phase = 0, filtered = 0, pop = 0;
        const double popFade = std::exp(-1 / (0.002 * rate));
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / rate;
            // Glides are exponential, so a sweep sounds even across octaves.
            const double f = n.freq * std::pow(n.to / n.freq, t / n.duration);
            double s;
            if (p.wave == Wave::Noise) {
                // White noise through a one-pole low-pass at f, brought back to full loudness.
                const double a = 1 - std::exp(-2 * Pi * f / rate);
                filtered += a * (noise.next() - filtered);
                s = filtered * std::sqrt((2 - a) / a);
            } else if (p.wave == Wave::Crackle) {
                // Sparse pops, f of them a second on average, each a 2 ms burst.
                pop *= popFade;
                // The first draw, scaled to [0, 1), falls below f / rate about f times in a second
                // of samples. The second sets the new pop's height, from 0.4 up to 1.
                if ((noise.next() + 1) / 2 < f / rate) pop = 0.4 + 0.3 * (noise.next() + 1);
                s = pop * noise.next();
            } else {
                s = oscillator(p.wave, phase, noise);
                // The phase is carried from sample to sample instead of being worked out from t,
                // so the wave stays continuous while f glides. Dropping whole turns keeps it in
                // the range the oscillator expects.
                phase = std::fmod(phase + f / rate, 1.0);
            }
            // Attack and release are straight ramps and decay is a time constant, all multiplied
            // together. In a note shorter than attack plus release the ramps overlap and it never
            // reaches full volume. A zero skips its factor, which also avoids dividing by zero.
            double env = p.volume;
            if (p.attack > 0) env *= std::min(1.0, t / p.attack);
            if (p.release > 0) env *= std::min(1.0, (n.duration - t) / p.release);
            if (p.decay > 0) env *= std::exp(-t / p.decay);
            size_t at = first + i;
            // In a 2 s loop, a note at 1.9 s lasting 0.3 s sounds its last 0.2 s at the start of
            // the clip. The remainder also copes with a note longer than the whole loop.
            if (wrap) at %= mix.size();
            else if (at >= mix.size()) mix.resize(at + 1, 0.0f);
            mix[at] += static_cast<float>(s * env);
        }
    }
}

// Layers may sum to more than full scale; such peaks are clipped here rather than overflowing the
// 16-bit sample.
Sound toSound(const std::vector<float>& mix, int rate) {
    Sound out{rate, {}};
    out.samples.reserve(mix.size());
    for (float v : mix) out.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)));
    return out;
}

// A loop of 0 means a clip that plays once: the mix starts empty and grows with its notes. All
// layers draw from one generator in turn, so changing a noisy layer also changes the noise of the
// layers after it.
Sound synthesise(const std::vector<Layer>& layers, double loop, uint64_t seed) {
    std::vector<float> mix(static_cast<size_t>(std::lround(loop * SoundBank::SynthRate)), 0.0f);
    Noise noise(seed);
    for (const auto& p : layers) render(p, mix, loop > 0, noise);
    return toSound(mix, SoundBank::SynthRate);
}

// {"layers": [...], "loop": seconds (optional: the clip repeats over that length, its tail heard at its start)}.
Sound synthesise(const std::string& clip, const json& recipe, const std::string& where) {
    if (!recipe.contains("layers") || !recipe["layers"].is_array() || recipe["layers"].empty())
        throw RecipeError(where + "/layers: expected a list of layers (or \"say\": text)");
    std::vector<Layer> layers;
    for (size_t i = 0; i < recipe["layers"].size(); ++i)
        layers.push_back(readLayer(recipe["layers"][i], where + "/layers/" + std::to_string(i)));
    return synthesise(layers, number(recipe, "loop", 0, 0.01, LongestClip, where), fnv1a(clip));
}

// What a spoken clip plays when it cannot be spoken: two bright notes going up.
Sound chime() {
    Layer p;
    p.volume = 0.35;
    p.release = 0.05;
    p.decay = 0.12;
    // The second note enters at 0.09 s, while the first still rings until 0.2 s, and the clip ends
    // at 0.37 s.
    p.notes = {{0, 0.2, 1318.5, 1318.5}, {0.09, 0.28, 1760, 1760}};
    return synthesise({p}, 0, 1);
}

// Mono 16-bit PCM out of a RIFF WAVE file; anything else is refused.
bool readWav(const fs::path& path, Sound& out) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24; };
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return false;
    int channels = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        // A chunk that claims more bytes than the file holds is cut to what is there, so the reads
        // below stay inside the buffer.
        const size_t size = std::min<size_t>(u32(at + 4), b.size() - at - 8);
        const size_t body = at + 8;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (u16(body) != 1 || u16(body + 14) != 16) return false;  // only plain 16-bit PCM
            channels = u16(body + 2);
            out.rate = static_cast<int>(u32(body + 4));
        } else if (std::memcmp(b.data() + at, "data", 4) == 0 && channels > 0) {
            // Several channels are folded into one by keeping the first.
            for (size_t s = body; s + 2 * channels <= body + size; s += 2 * channels)
                out.samples.push_back(static_cast<int16_t>(u16(s)));
            return out.rate > 0 && !out.samples.empty();
        }
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14 with its
        // header.
        at = body + size + (size & 1);
    }
    return false;
}

// Runs espeak-ng with an argument vector: the text comes from a file and never meets a shell.
std::string runEspeak(const std::vector<std::string>& args, bool& notInstalled) {
#ifdef __EMSCRIPTEN__
    // A page runs no programs: its clips are spoken when the web build is made.
    (void)args;
    notInstalled = true;
    return "a web page cannot run espeak-ng";
#else
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) {
        notInstalled = rc == ENOENT;
        return std::strerror(rc);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return std::strerror(errno);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    // Where the spawn itself succeeds but the program cannot be started, the child ends with
    // status 127.
    notInstalled = WIFEXITED(status) && WEXITSTATUS(status) == 127;
    return WIFEXITED(status) ? "it ended with status " + std::to_string(WEXITSTATUS(status)) : "it was killed";
#endif
}

// Spoken clips: espeak-ng says each text once; the WAV is kept under a name made
// from the text and the voice, so a changed recipe is spoken afresh.
class Speaker {
public:
    // A voice that is no object keeps the defaults. A number out of range throws, and the
    // SoundBank then builds a Speaker with none of the recipe's voice settings. `message` is kept
    // by reference and must outlive the Speaker.
    Speaker(const json& voice, const std::string& cacheDir, const SoundMessages& message)
        : dir_(fs::path(cacheDir) / "voices"), message_(message) {
        if (!voice.is_object()) return;
        if (voice.contains("name") && voice["name"].is_string()) name_ = voice["name"].get<std::string>();
        speed_ = static_cast<int>(number(voice, "speed", speed_, 80, 400, "/voice"));
        pitch_ = static_cast<int>(number(voice, "pitch", pitch_, 0, 99, "/voice"));
        peak_ = number(voice, "volume", peak_, 0, 1, "/voice");
    }

    Sound say(const std::string& clip, const std::string& text) {
        if (notInstalled_) return chime();
        // The volume is left out of the key because it is applied after reading, so changing it
        // needs no new speech.
        const std::string key = name_ + "|" + std::to_string(speed_) + "|" + std::to_string(pitch_) + "|" + text;
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a(key)));
        const fs::path wav = dir_ / (std::string(hex) + ".wav");
        Sound s;
        if (readWav(wav, s)) return loudened(s);
        std::error_code ec;
        fs::create_directories(dir_, ec);
        // espeak-ng writes under a name of this process's own, and only a finished file is renamed
        // to the cached name. A run broken off midway therefore leaves no partial clip to be taken
        // for a whole one.
        const fs::path part = dir_ / (std::string(hex) + "." + std::to_string(getpid()) + ".part");
        // The "--" ends the options, so a text that begins with a dash is still spoken.
        std::string failure = runEspeak({"espeak-ng", "-v", name_, "-s", std::to_string(speed_), "-p",
                                         std::to_string(pitch_), "-w", part.string(), "--", text},
                                        notInstalled_);
        if (notInstalled_) {
            message_("espeak-ng is not installed (Debian package espeak-ng): spoken clips play a chime instead");
            return chime();
        }
        if (failure.empty()) fs::rename(part, wav, ec);
        // After a successful rename there is nothing left to remove; after a failure this clears
        // the partial file. Errors go into `ec` and do not throw; a failed rename shows up when
        // the WAV is read next.
        fs::remove(part, ec);
        if (failure.empty() && !readWav(wav, s)) failure = "it wrote no sound to " + wav.string();
        if (!failure.empty()) {
            message_("sounds.json: clip \"" + clip + "\": espeak-ng could not say \"" + text + "\" (" + failure +
                     "); it plays a chime instead");
            return chime();
        }
        return loudened(s);
    }

private:
    // Every voice reaches the same peak, whatever espeak-ng made of its text.
    Sound loudened(Sound s) const {
        // Starting at 1 avoids dividing by zero on a silent clip. With a peak of 0.8 and a loudest
        // sample of 10000 the gain is about 2.62, which brings that sample to 26214.
        int top = 1;
        for (int16_t v : s.samples) top = std::max(top, std::abs(static_cast<int>(v)));
        const double gain = peak_ * 32767 / top;
        for (auto& v : s.samples) v = static_cast<int16_t>(std::lround(v * gain));
        return s;
    }

    fs::path dir_;
    const SoundMessages& message_;
    std::string name_ = "en";
    int speed_ = 150, pitch_ = 50;
    double peak_ = 0.8;
    bool notInstalled_ = false;
};

}  // namespace

SoundBank::SoundBank(const std::string& assetsDir, const std::string& cacheDir, const SoundMessages& message) {
    const std::string file = assetsDir + "/sounds.json";
    json doc;
    try {
        std::ifstream in(file);
        if (!in) {
            message(file + ": cannot be read; the game plays silent");
            return;
        }
        doc = json::parse(in);
    } catch (const json::exception& e) {
        message(file + ": " + e.what() + "; the game plays silent");
        return;
    }
    if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_object()) {
        message(file + ": expected {\"clips\": {name: recipe, ...}}; the game plays silent");
        return;
    }
    std::unique_ptr<Speaker> speaker;
    try {
        speaker = std::make_unique<Speaker>(doc.value("voice", json()), cacheDir, message);
    } catch (const RecipeError& e) {
        message("sounds.json: " + std::string(e.what()) + "; spoken clips use the default voice");
        speaker = std::make_unique<Speaker>(json(), cacheDir, message);
    }
    for (const auto& [clip, recipe] : doc["clips"].items()) {
        const std::string where = "/clips/" + clip;
        try {
            if (!recipe.is_object()) throw RecipeError(where + ": expected a recipe object");
            // "say" wins when a recipe also has layers.
            if (recipe.contains("say")) {
                if (!recipe["say"].is_string() || recipe["say"].get<std::string>().empty())
                    throw RecipeError(where + "/say: expected the words to say");
                sounds_[clip] = speaker->say(clip, recipe["say"].get<std::string>());
            } else {
                sounds_[clip] = synthesise(clip, recipe, where);
            }
        } catch (const RecipeError& e) {
            message("sounds.json: " + std::string(e.what()) + "; clip \"" + clip + "\" plays silent");
            sounds_[clip] = Sound{SynthRate, {}};
        }
    }
}

std::string SoundBank::defaultCacheDir() {
    // A variable that is set but empty counts as unset, so the cache never lands in a path
    // starting at the root.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/tapkitchen";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/tapkitchen";
    return (fs::temp_directory_path() / "tapkitchen-cache").string();
}

}  // namespace engine
