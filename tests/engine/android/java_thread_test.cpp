/*
 * Checks how native threads and the Java VM work together: attaching and detaching a thread,
 * dropping a handle on a thread the VM does not know, and running native steps through Java. Steps
 * given to RunOnUiThread run on another thread, so those tests call waitForUiThread before they
 * look at results. What a step logs through MainThreadLog reaches a LogCapture only once the test
 * thread calls Deliver.
 */
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/android/java_class.h"
#include "engine/android/java_error.h"
#include "engine/android/java_runnable.h"
#include "engine/android/java_vm.h"
#include "engine/android/main_thread_log.h"
#include "tests/engine/android/bridge_fixture.h"
#include "tests/engine/core/log_capture.h"

namespace engine::testing {
namespace {

using JavaThreadTest = BridgeTest;

TEST_F(JavaThreadTest, AThreadCallsJavaOnlyWhileAttached) {
    std::string unattached, attached;
    bool attachedInside = false, attachedAfter = true;
    // The worker only fills the captured locals; the checks on them run on the test thread after
    // the join.
    std::thread worker([&] {
        try {
            JavaClass("java.lang.Math");
        } catch (const JavaError& e) {
            unattached = e.what();
        }
        {
            // The inner block ends the attachment before attachedAfter is read below.
            // attachedAfter starts as true, so the check fails if the worker never gets that far.
            JavaThreadAttachment attachment;
            attachedInside = JavaVm::IsCurrentThreadAttached();
            attached = JavaClass("java.lang.Thread")
                           .CallStatic<JavaObject>("currentThread")
                           .Call<std::string>("getName");
        }
        attachedAfter = JavaVm::IsCurrentThreadAttached();
    });
    worker.join();
    EXPECT_EQ(unattached, "the calling thread is not attached to the Java VM");
    EXPECT_TRUE(attachedInside);
    EXPECT_FALSE(attached.empty());
    EXPECT_FALSE(attachedAfter) << "the attachment detaches the thread it attached";

    { JavaThreadAttachment already; }
    EXPECT_TRUE(JavaVm::IsCurrentThreadAttached()) << "a thread the VM knew stays attached";
}

TEST_F(JavaThreadTest, AHandleReleasedOnAnUnattachedThreadIsStillReleased) {
    int before = JavaObject::LiveCount();
    JavaObject intent = JavaClass("android.content.Intent").New("a");
    // The handle moves into the closure and then into a local, which is destroyed on a thread that
    // never attached. `mutable` is needed to move out of the capture. `intent` is still in scope
    // at the count, so a moved-from handle must not count as live.
    std::thread worker([moved = std::move(intent)]() mutable { JavaObject dropped = std::move(moved); });
    worker.join();
    EXPECT_EQ(JavaObject::LiveCount(), before);
    EXPECT_EQ(LiveTracked(), 0);
}

TEST_F(JavaThreadTest, ARunnableRunsItsStepOnceOnTheThreadThatRunsIt) {
    int runs = 0;
    JavaObject runnable = MakeJavaRunnable([&] { ++runs; });
    runnable.Call("run");
    runnable.Call("run");
    EXPECT_EQ(runs, 1);
}

TEST_F(JavaThreadTest, RunOnUiThreadRunsTheStepOnTheActivitysUserInterfaceThread) {
    JavaObject activity = Device().CallStatic<JavaObject>("launch", "org.drizzle.engine.DrizzleActivity");
    JavaObject current =
        JavaClass("org.drizzle.engine.DrizzleActivity").GetStatic<JavaObject>("currentActivity");
    // ASSERT rather than EXPECT, because the next line calls a method on this object.
    ASSERT_FALSE(current.IsNull());
    EXPECT_TRUE(current.Call<bool>("equals", activity)) << "onCreate makes it the current activity";

    // Atomic because the step writes them on the UI thread while the test thread owns them.
    std::atomic<bool> onUiThread{false};
    std::atomic<int> runs{0};
    RunOnUiThread(activity, [&] {
        onUiThread = Device().CallStatic<bool>("isUiThread");
        ++runs;
        MainThreadLog::Post(LogLevel::Info, "from the UI thread");
    });
    // The step refers to locals of this test, so the wait must come before they are read or go out
    // of scope.
    ASSERT_TRUE(Device().CallStatic<bool>("waitForUiThread"));
    EXPECT_EQ(runs.load(), 1);
    EXPECT_TRUE(onUiThread.load());

    // The capture begins after the step has posted its line, and still sees it, because Deliver is
    // what hands the line on.
    LogCapture log;
    MainThreadLog::Deliver();
    EXPECT_EQ(log.Messages(LogLevel::Info), std::vector<std::string>{"from the UI thread"});
    activity.Call("performDestroy");
    EXPECT_TRUE(
        JavaClass("org.drizzle.engine.DrizzleActivity").GetStatic<JavaObject>("currentActivity").IsNull());
}

TEST_F(JavaThreadTest, AStepThatThrowsIsLoggedAndJavaGoesOn) {
    JavaObject activity = Device().CallStatic<JavaObject>("launch", "org.drizzle.engine.DrizzleActivity");
    RunOnUiThread(activity, [] { throw std::runtime_error("no toast today"); });
    // The second step fails inside a JNI lookup, so both a plain C++ exception and an error that
    // began in Java are covered.
    RunOnUiThread(activity, [] { JavaClass("org.drizzle.NoSuchClass"); });
    ASSERT_TRUE(Device().CallStatic<bool>("waitForUiThread"));

    LogCapture log;
    MainThreadLog::Deliver();
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"A native step run by Java failed: no toast today",
                                        "A native step run by Java failed: java.lang.NoClassDefFoundError: "
                                        "org/drizzle/NoSuchClass"}));
    // A failure that got out of the native step into Java would show up among the recorded calls.
    for (const std::string& call : Calls())
        EXPECT_EQ(call.find("ui thread threw"), std::string::npos) << call;
}

}  // namespace
}  // namespace engine::testing
