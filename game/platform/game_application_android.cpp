/*
 * Carries out the platform's services on Android through Java objects. Handles to the activity,
 * its context and the SDK object are made on first use under handlesMutex and then kept. A toast
 * crosses from the calling thread to the UI thread, with its text passed in toastMessage under
 * toastMutex. The sound mode calls depend on SetupSoundModeDetector having run; without a watcher
 * they do nothing and the mode is an empty string.
 */
#include "game/platform/game_application_android.h"

#include <string>

#include "engine/android/java_class.h"
#include "engine/android/java_error.h"
#include "engine/android/java_runnable.h"
#include "engine/android/main_thread_log.h"
#include "engine/core/log.h"
#include "game/platform/logger.h"

namespace Quillo {

using engine::JavaClass;
using engine::JavaObject;

JavaObject GameApplicationAndroid::GetPlayerActivity() {
    std::lock_guard lock(handlesMutex);
    if (!playerActivity) playerActivity = JavaClass(PLAYER_CLASS).GetStatic<JavaObject>("currentActivity");
    return playerActivity;
}

JavaObject GameApplicationAndroid::GetPlayerContext() {
    // Fetched before the lock below, because GetPlayerActivity takes the same mutex and one thread
    // would otherwise lock it twice.
    JavaObject activity = GetPlayerActivity();
    std::lock_guard lock(handlesMutex);
    if (!playerContext) playerContext = activity.Call<JavaObject>("getApplicationContext");
    return playerContext;
}

// The SDK object is made once, under the lock, so threads that ask at the same time share a single
// instance.
JavaObject GameApplicationAndroid::GetNative() {
    std::lock_guard lock(handlesMutex);
    if (!sdkInstance) sdkInstance = JavaClass(SDK_CLASS).New();
    return sdkInstance;
}

void GameApplicationAndroid::ShareMultiple(const std::string& body, const std::vector<std::string>& filePaths,
                                           const std::string& url, const std::string& subject,
                                           const std::string& mimeType, bool chooser,
                                           const std::string& chooserText) {
    JavaClass intentClass("android.content.Intent");
    JavaClass uriClass("android.net.Uri");
    JavaObject intent = intentClass.New();
    // This is the name of a static field of Intent, whose value is read below. No paths choose
    // ACTION_SEND; one or more choose ACTION_SEND_MULTIPLE, which takes its streams as a list.
    const char* action = filePaths.empty() ? "ACTION_SEND" : "ACTION_SEND_MULTIPLE";
    intent.Call<JavaObject>("setAction", intentClass.GetStatic<std::string>(action));
    intent.Call<JavaObject>("setType", mimeType);
    intent.Call<JavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_SUBJECT"), subject);
    intent.Call<JavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_TEXT"), body);
    if (!url.empty()) {
        JavaObject uri = uriClass.CallStatic<JavaObject>("parse", url);
        intent.Call<JavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_STREAM"), uri);
    }
    if (!filePaths.empty()) {
        JavaObject streams = JavaClass("java.util.ArrayList").New();
        for (const std::string& path : filePaths) {
            streams.Call("add", uriClass.CallStatic<JavaObject>("parse", "file://" + path));
        }
        intent.Call<JavaObject>("putParcelableArrayListExtra",
                                intentClass.GetStatic<std::string>("EXTRA_STREAM"), streams);
    }
    JavaObject activity = JavaClass(PLAYER_CLASS).GetStatic<JavaObject>("currentActivity");
    // The chooser wraps the intent in Android's own selection dialog titled chooserText; without
    // it the system resolves the intent itself and may use the user's default app.
    if (chooser) {
        activity.Call("startActivity",
                      intentClass.CallStatic<JavaObject>("createChooser", intent, chooserText));
    } else {
        activity.Call("startActivity", intent);
    }
}

// Asks for the package's launch intent, which Android returns as null when the package is unknown
// or has nothing to launch. An installed package without a launchable activity therefore also
// gives false, as does a Java error.
bool GameApplicationAndroid::IsAppInstalled(const std::string& bundleID) {
    try {
        JavaObject packages = GetPlayerActivity().Call<JavaObject>("getPackageManager");
        return !packages.Call<JavaObject>("getLaunchIntentForPackage", bundleID).IsNull();
    } catch (const engine::JavaError& error) {
        engine::Log::Info(std::string("exception") + error.what());
        return false;
    }
}

std::string GameApplicationAndroid::GetCountryCode() {
    return GetNative().Call<std::string>("GetCountryCode", GetPlayerContext());
}

// Stores the text and queues a step on the UI thread, so it returns before anything is shown. The
// text is not part of the queued step: if "A" and then "B" are stored before the first step runs,
// both steps show "B".
void GameApplicationAndroid::ShowToast(const std::string& message) {
    {
        std::lock_guard lock(toastMutex);
        toastMessage = message;
    }
    // The weak reference lets the object be destroyed while the step waits; the step then does
    // nothing. It needs the object to be owned by a shared_ptr, or no toast appears.
    engine::RunOnUiThread(GetPlayerActivity(), [self = weak_from_this()] {
        if (auto alive = self.lock()) alive->ShowToastStep();
    });
}

void GameApplicationAndroid::ShowToastStep() {
    engine::MainThreadLog::Post(engine::LogLevel::Info, "Running on UI thread");
    std::string message;
    {
        // The lock covers just the copy, so callers of ShowToast do not wait for the Java calls
        // below.
        std::lock_guard lock(toastMutex);
        message = toastMessage;
    }
    JavaObject text = JavaClass("java.lang.String").New(message);
    // The first step makes the toast and later ones change its text, so a new message replaces the
    // one on screen instead of queuing behind it.
    if (toast) {
        toast.Call("setText", text);
    } else {
        JavaClass toastClass("android.widget.Toast");
        toast = toastClass.CallStatic<JavaObject>("makeText", GetPlayerContext(), text,
                                                  toastClass.GetStatic<int32_t>("LENGTH_SHORT"));
    }
    toast.Call("show");
}

std::string GameApplicationAndroid::GetAdvertisingIdentifier() {
    return GetNative().Call<std::string>("GetAdvertisingId", GetPlayerContext());
}

void GameApplicationAndroid::SetupSoundModeDetector() {
    try {
        soundModeWatcher = JavaClass(SOUND_MODE_CLASS).New();
    } catch (const engine::JavaError& error) {
        // An empty handle marks the watcher as missing, which the sound mode methods below test,
        // so a device where it cannot be made loses just this feature.
        soundModeWatcher = JavaObject();
        Logger::Error(std::string("The sound mode watcher could not be made: ") + error.what());
    }
    if (soundModeWatcher) soundModeWatcher.Call("Setup", GetPlayerContext());
}

void GameApplicationAndroid::StartListeningSoundModeChange() {
    if (soundModeWatcher) soundModeWatcher.Call("StartListeningSoundModeChange");
}

void GameApplicationAndroid::StopListeningSoundModeChange() {
    if (soundModeWatcher) soundModeWatcher.Call("StopListeningSoundModeChange");
}

std::string GameApplicationAndroid::GetSoundMode() {
    // An empty string means there is no watcher, so callers must accept it beside the real modes.
    return soundModeWatcher ? soundModeWatcher.Call<std::string>("GetSoundMode") : std::string();
}

}  // namespace Quillo
