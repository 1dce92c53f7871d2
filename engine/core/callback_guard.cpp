/*
 * Turns the exception being handled into one log line with the hook and the object's path, and
 * swallows any error met while doing so.
 */
#include "engine/core/callback_guard.h"

#include <exception>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

namespace {

std::string Describe(std::exception_ptr error) {
    try {
        // Rethrowing gives access to the exception's type; the handlers below catch it again right
        // here.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error";
    }
}

}  // namespace

void ReportCallbackError(const Component* component, const char* hook) noexcept {
    try {
        std::string where = component ? component->GetSceneObject().Path() : std::string("?");
        Log::Error(std::string(hook) + " on " + where + " failed: " + Describe(std::current_exception()));
    } catch (...) {
        // Out of memory while reporting: nothing more can be said.
    }
}

}  // namespace engine
