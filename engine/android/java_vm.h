// The process's Java VM, which every call of the bridge goes through.
#pragma once

namespace engine {

class JavaVm {
public:
    // `vm` is the JNI `JavaVM*`: from JNI_OnLoad on Android, or from whoever created the VM.
    static void Install(void* vm);
    static bool IsInstalled();
    static bool IsCurrentThreadAttached();
};

// Attaches the calling thread to the VM for the scope, and detaches it at the end when this
// attached it; a thread the VM already knows (the Android UI thread, the thread that created the
// VM) is left as it is.
class JavaThreadAttachment {
public:
    JavaThreadAttachment();
    ~JavaThreadAttachment();
    JavaThreadAttachment(const JavaThreadAttachment&) = delete;
    JavaThreadAttachment& operator=(const JavaThreadAttachment&) = delete;

private:
    bool attachedHere = false;
};

}  // namespace engine
