// Names of assets held in component fields: pictures, sound clips and object
// templates. Each is just its authored name; the renderer, the mixer and the
// scene loader resolve them.
#pragma once

#include <string>

namespace engine {

// A picture: "emoji:1F35E" (a colour emoji by code point) or "shape:panel" and so on.
struct Picture {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const Picture&) const = default;
};

// A sound clip, by its name in the sound catalogue.
struct Clip {
    std::string name;
    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Clip&) const = default;
};

// An object template: a file under assets/ holding one object tree to copy.
struct Template {
    std::string file;
    bool empty() const { return file.empty(); }
    bool operator==(const Template&) const = default;
};

}  // namespace engine
