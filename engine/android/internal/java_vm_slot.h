// Where the installed VM is kept, for the module's own code.
#pragma once

#include <jni.h>

namespace engine::jni {

JavaVM* InstalledVm();

}  // namespace engine::jni
