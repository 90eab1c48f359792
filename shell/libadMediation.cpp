/*
 * Registers the libadMediation component type from its own source file.
 */
#include "shell/libadMediation.h"

#include "platform/ComponentRegistry.h"

using tapkitchen::libadMediation;
TK_REGISTER(libadMediation)
