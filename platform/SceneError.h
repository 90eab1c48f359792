// Bad scene data: one message naming the file, the JSON pointer and what was expected.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

struct SceneError : std::runtime_error {
    SceneError(std::string file, std::string pointer, std::string what)
        : std::runtime_error(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + what),
          file(std::move(file)), pointer(std::move(pointer)), problem(std::move(what)) {}
    std::string file, pointer, problem;
};

}  // namespace engine
