/*
 * Looks the object up by id at each call; a null object becomes id 0.
 */
#include "platform/Ref.h"

#include "platform/GameObject.h"

namespace engine {

GameObject* RefBase::object() const { return GameObject::byId(id_); }
bool RefBase::accepts(GameObject&) const { return true; }
ObjectRef::ObjectRef(GameObject* object) { id_ = object ? object->id() : 0; }

}  // namespace engine
