/*
 * Registers Canvas with the component registry; its behaviour is all in the header.
 */
#include "platform/Canvas.h"

#include "platform/ComponentRegistry.h"

using engine::Canvas;
TK_REGISTER(Canvas)
