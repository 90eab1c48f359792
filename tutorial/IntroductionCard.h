// The picture card that opens a level bringing something new: the new food in
// a panel, a glow and a bouncing hand over each station it comes from or that
// has just arrived, and a voice. The clock waits behind it until one tap
// closes it. What is new is read from the kitchen: the stations whose lock
// opens with this level, and the ingredients no earlier level asked for.
#pragma once

#include <string>
#include <vector>

#include "level/TappingObject.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"

namespace tapkitchen {

class IntroductionCard : public engine::Component {
    TK_COMPONENT(IntroductionCard)
public:
    engine::ObjectRef shade;  // covers the screen and takes the closing tap
    engine::ObjectRef panel;  // pops in at the top with the pictures
    std::vector<engine::Ref<engine::Image>> pictures;  // one slot per new ingredient shown, the middle one first
    std::vector<engine::ObjectRef> markers;            // one per station shown, moved onto it
    engine::Clip voice;
    float popTime = 0.3f;        // seconds the panel takes to grow in
    float closableAfter = 0.6f;  // a tap sooner than this keeps the card (the child has not looked yet)
    bool showing = false;
    float shownAt = 0;  // game time

    void Close();

    void start() override;
    void reflect(engine::FieldVisitor& v) override;

private:
    struct News {
        std::vector<std::string> keys;           // ingredient keys, in the order the level asks for them
        std::vector<TappingObject*> stations;  // where they sit
    };
    News whatIsNew() const;
    void show(const News& news);
};

}  // namespace tapkitchen
