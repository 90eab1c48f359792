/*
 * Shows a level selection one page at a time. start() picks the opening page from the saved locks,
 * the arrow operations step from there, and all of them go through show(), which keeps the page
 * index, the pages and the arrows in line.
 */
#include "progression/LevelPages.h"

#include "core/SoundManager.h"
#include "platform/GameObject.h"
#include "progression/LockingLevel.h"

namespace tapkitchen {

void LevelPages::start() {
    // The last page with an unlocked level holds the newest level to play.
    int32_t newest = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(pages.size()); ++i)
        if (pages[i])
            for (const LockingLevel* level : pages[i]->getComponentsInChildren<LockingLevel>(true))
                if (level->unlocked()) newest = i;
    show(newest);
}

void LevelPages::NextPage() {
    SoundManager::ButtonSoundOnCurrent();
    show(shown + 1);
}

void LevelPages::PreviousPage() {
    SoundManager::ButtonSoundOnCurrent();
    show(shown - 1);
}

void LevelPages::show(int32_t page) {
    const int32_t last = static_cast<int32_t>(pages.size()) - 1;
    if (last < 0) return;
    // Clamps the request, so a step past either end stays put: of three pages, 3 becomes 2 and -1
    // becomes 0.
    shown = page < 0 ? 0 : (page > last ? last : page);
    for (int32_t i = 0; i <= last; ++i)
        if (pages[i]) pages[i]->setActive(i == shown);
    if (previousButton) previousButton->setActive(shown > 0);
    if (nextButton) nextButton->setActive(shown < last);
}

void LevelPages::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, pages);
    TK_FIELD(v, previousButton);
    TK_FIELD(v, nextButton);
    TK_FIELD(v, shown);
}

}  // namespace tapkitchen
