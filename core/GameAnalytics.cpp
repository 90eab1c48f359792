/*
 * Turns enum values into the text names handed to the engine's analytics.
 */
#include "core/GameAnalytics.h"

#include "platform/Engine.h"

namespace tapkitchen {

template <class E>
static std::string nameOf(E e) {
    // The lookup's result is dereferenced directly, so `e` must be one of the enum's declared
    // values.
    return std::string(*engine::EnumTraits<E>::info().nameOf(static_cast<int>(e)));
}

void GameAnalytics::Report(analyticsScenes scene, analyticsGameEvents event, std::optional<std::string> text) {
    engine::Engine::get().analytics().send(nameOf(scene), nameOf(event), text ? *text : "None");
}

void GameAnalytics::ReportAd(analyticsScenes scene, analyticsAdsEvents event, const std::string&) {
    engine::Engine::get().analytics().send(nameOf(scene), nameOf(event), "None");
}

}  // namespace tapkitchen
