// `tapkitchen validate [FILE...]`: checks scene and template files the way the
// game loads them, one clear message per bad file, and then what the game relies
// on across its scenes: level buttons named by the kitchen's level keys, a recipe
// for every order a level asks for, ingredients in AllItems order, upgrade lists
// as long as the shop sells, shop keys the kitchen reads, a tutorial entry per
// level, three standing points where a tutorial runs, and a complete build list.
// Each violation is one line: file, object, rule, what is wrong.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tapkitchen {

class SceneValidator {
public:
    explicit SceneValidator(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}
    // With no files, checks every scene of the build list, every template, and the
    // build list itself. Named files are checked against each other: the rules of
    // a restaurant's pair of scenes need both of them named.
    // Returns the number of bad files and violations.
    int validate(const std::vector<std::string>& files, std::ostream& out);

private:
    std::string assetsDir_;
};

}  // namespace tapkitchen
