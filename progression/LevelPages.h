// The level buttons of a level selection a page at a time: big arrows turn the
// pages, and the screen opens on the page that holds the next level to play.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace tapkitchen {

class LevelPages : public engine::Component {
    TK_COMPONENT(LevelPages)
public:
    std::vector<engine::ObjectRef> pages;  // each holds its level buttons
    engine::ObjectRef previousButton;      // hidden on the first page
    engine::ObjectRef nextButton;          // hidden on the last page
    int32_t shown = 0;                     // the page on screen

    void NextPage();
    void PreviousPage();

    void start() override;
    void reflect(engine::FieldVisitor& v) override;

private:
    void show(int32_t page);
};

}  // namespace tapkitchen
