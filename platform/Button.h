// An interface button. Code binds handlers when its screen starts; scene data
// may bind public operations of other objects' components. A switched-off button
// still catches the press: it shakes, and its refused-press handlers run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {

// A press handler authored in scene data: call operation "Class.Operation" on target.
struct Binding {
    ObjectRef target;
    std::string call;
    void reflect(FieldVisitor& v) {
        TK_FIELD(v, target);
        TK_FIELD(v, call);
    }
};

class Button : public Component {
    TK_COMPONENT(Button)
public:
    bool interactable = true;
    std::vector<Binding> onClick;

    void addListener(std::function<void()> handler) { listeners_.push_back(std::move(handler)); }
    void removeAllListeners() { listeners_.clear(); }
    // Handlers for a press the button cannot take now, while it is switched off.
    void addRefusedListener(std::function<void()> handler) { refusedListeners_.push_back(std::move(handler)); }
    // The press landed on this button: runs the handlers if it is switched on,
    // the refused-press handlers if not.
    void click();
    // Unscaled seconds since a press was last refused; negative before the first.
    double refusedAge() const;
    bool pressedLook() const { return pressed_; }
    void setPressedLook(bool pressed) { pressed_ = pressed; }

    void reflect(FieldVisitor& v) override;
    std::string validate() const override;
    void onDisable() override { pressed_ = false; }

private:
    std::vector<std::function<void()>> listeners_;
    std::vector<std::function<void()>> refusedListeners_;
    bool pressed_ = false;
    double refusedAt_ = -1;
};

}  // namespace engine
