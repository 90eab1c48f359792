// The eleven restaurants, a row each: everything the game knows about a
// restaurant by its number, the one the restaurant choice records. Every other
// part reads its restaurant's facts here.
#pragma once

#include <span>

namespace tapkitchen {

class Restaurants {
public:
    struct Row {
        int number;  // 1 to 11, RestaurantSelectionManager.selectedTable
        // As the designers and the build list call it: the gameplay scene has this
        // name, the level selection this name followed by "Levels".
        const char* name;
        // A level key is this directly followed by the level number, counted from 1.
        const char* levelPrefix;
        int levelSelection;  // scene numbers
        int gameplay;
        // What analytics is told, letter for letter: the choice of the restaurant;
        // a level pressed (followed by its number); a won level with an order or
        // coin target, and one with a customer target (each followed by its index).
        const char* choiceLabel;
        const char* selectionLabel;
        const char* winLabel;
        const char* customerWinLabel;
        // Opens the restaurant's card on the restaurant choice; none for those never locked.
        const char* unlockKey;
    };

    static std::span<const Row> all();
    // None for any other number: 0 is what a process holds before the first choice.
    static const Row* byNumber(int number);
    // The restaurant whose kitchen is this scene, or none.
    static const Row* byGameplayScene(int scene);
};

}  // namespace tapkitchen
