// The store pages the game opens. The package identifier and the publisher's
// pages are settings of the build (assets/settings.json), not code.
#pragma once

#include <string>

namespace tapkitchen {

class StoreLinks {
public:
    // The game's details page in the store, as a web link.
    static std::string detailsPage();
    // The game's page in the store app: "market://details?id=" + the package.
    static std::string marketPage();
    // A value of assets/settings.json; empty when it is missing.
    static std::string setting(const std::string& name);
};

}  // namespace tapkitchen
