/*
 * Gives each object, as it is constructed, the next id from one shared counter, starting at 1.
 */
#include "engine/core/object.h"

namespace engine {

namespace {
uint64_t nextInstanceId = 1;
}

Object::Object() : instanceId(nextInstanceId++) {
}

}  // namespace engine
