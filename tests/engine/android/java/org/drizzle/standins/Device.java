package org.drizzle.standins;

import android.app.Activity;
import android.os.Bundle;
import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;

/**
 * The state of the pretend device behind the Android stand-ins, and what they were asked to do:
 * every call a stand-in receives is recorded as one line of text, in order.
 */
public final class Device {
    private static final List<String> calls = new ArrayList<>();
    private static final List<WeakReference<Object>> tracked = new ArrayList<>();
    private static final Set<String> installed = new HashSet<>();
    private static final LinkedBlockingQueue<Runnable> uiQueue = new LinkedBlockingQueue<>();
    private static volatile Thread uiThread;

    private static int toasts = 0;

    public static final String PACKAGE_NAME = "org.drizzle.game";

    /** The folder standing for the APK's assets, the app's files folder (both set by the test), and when the app was installed. */
    public static String assetsSource = "";
    public static String filesDir = "";
    public static long packageUpdateTime = 1;

    public static String simCountry = "";
    public static String networkCountry = "";
    public static int ringerMode = 2;
    public static String advertisingId = "";
    public static boolean limitAdTracking = false;
    public static String advertisingFailure = "";
    /** When not empty, the next call of these throws a RuntimeException with this message. */
    public static String packageManagerFailure = "";
    public static String startActivityFailure = "";

    private Device() {}

    public static synchronized void reset() {
        calls.clear();
        tracked.clear();
        installed.clear();
        toasts = 0;
        assetsSource = "";
        filesDir = "";
        packageUpdateTime = 1;
        simCountry = "";
        networkCountry = "";
        ringerMode = 2;
        advertisingId = "";
        limitAdTracking = false;
        advertisingFailure = "";
        packageManagerFailure = "";
        startActivityFailure = "";
    }

    public static synchronized void record(String call) {
        calls.add(call);
    }

    public static synchronized void clearCalls() {
        calls.clear();
    }

    public static synchronized String[] calls() {
        return calls.toArray(new String[0]);
    }

    /** Toasts are numbered from 1 after each reset, so a test can tell one from another. */
    public static synchronized int nextToastNumber() {
        return ++toasts;
    }

    public static synchronized void install(String packageName) {
        installed.add(packageName);
    }

    public static synchronized boolean isInstalled(String packageName) {
        return installed.contains(packageName);
    }

    /** Made objects watched for being collected: none may stay reachable from a JNI handle. */
    public static synchronized void track(Object made) {
        tracked.add(new WeakReference<>(made));
    }

    public static int liveTracked() throws InterruptedException {
        for (int attempt = 0; attempt < 10; ++attempt) {
            System.gc();
            if (countLive() == 0) return 0;
            Thread.sleep(20);
        }
        return countLive();
    }

    private static synchronized int countLive() {
        int live = 0;
        for (WeakReference<Object> reference : tracked) {
            if (reference.get() != null) ++live;
        }
        return live;
    }

    /** Creates an activity as the system would and runs its onCreate. */
    public static Activity launch(String className) throws ReflectiveOperationException {
        Activity activity = (Activity) Class.forName(className).getConstructor().newInstance();
        activity.performCreate(new Bundle());
        return activity;
    }

    /** The user-interface thread: one thread running posted steps in order, as a Looper does. */
    public static void postToUiThread(Runnable step) {
        startUiThread();
        uiQueue.add(step);
    }

    public static boolean isUiThread() {
        return Thread.currentThread() == uiThread;
    }

    /** Holds the user-interface thread until the returned latch is counted down. */
    public static CountDownLatch holdUiThread() {
        CountDownLatch release = new CountDownLatch(1);
        postToUiThread(() -> {
            try {
                release.await();
            } catch (InterruptedException ignored) {
                Thread.currentThread().interrupt();
            }
        });
        return release;
    }

    public static void releaseUiThread(CountDownLatch release) {
        release.countDown();
    }

    /** Waits until every step posted so far has run; false after five seconds. */
    public static boolean waitForUiThread() throws InterruptedException {
        CountDownLatch done = new CountDownLatch(1);
        postToUiThread(done::countDown);
        return done.await(5, TimeUnit.SECONDS);
    }

    private static synchronized void startUiThread() {
        if (uiThread != null) return;
        Thread thread = new Thread(Device::runUiThread, "ui");
        thread.setDaemon(true);
        uiThread = thread;
        thread.start();
    }

    private static void runUiThread() {
        while (true) {
            try {
                uiQueue.take().run();
            } catch (InterruptedException stop) {
                return;
            } catch (RuntimeException thrown) {
                record("ui thread threw " + thrown);
            }
        }
    }
}
