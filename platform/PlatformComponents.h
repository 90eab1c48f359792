// The platform layer's components, registered once at program start.
#pragma once

namespace engine {

void registerPlatformComponents();

}  // namespace engine
