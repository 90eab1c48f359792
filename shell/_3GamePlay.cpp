/*
 * Registers the _3GamePlay component type from its own source file.
 */
#include "shell/_3GamePlay.h"

#include "platform/ComponentRegistry.h"

using tapkitchen::_3GamePlay;
TK_REGISTER(_3GamePlay)
