// `tapkitchen validate [FILE...]`: checks scene and template files the way the
// game loads them, one clear message per bad file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tapkitchen {

class SceneValidator {
public:
    explicit SceneValidator(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}
    // With no files, checks every scene of the build list and every template.
    // Returns the number of bad files.
    int validate(const std::vector<std::string>& files, std::ostream& out);

private:
    std::string assetsDir_;
};

}  // namespace tapkitchen
