// The shell layer's components and whole-run values, and the whole game's list.
#pragma once

namespace tapkitchen {

void registerShellComponents();

// Every layer's list in order, from the engine up: called once at the start of
// each program (the game, the tests, the benches, the fuzz targets).
void registerGame();

}  // namespace tapkitchen
