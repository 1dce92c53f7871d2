package android.util;

import org.drizzle.standins.Device;

/** Stand-in of the Android class for tests on a desktop JVM: lines go to Device's record. */
public final class Log {
    private Log() {}

    public static int e(String tag, String msg, Throwable tr) {
        Device.record("Log.e " + tag + " " + msg + ": " + tr);
        return 0;
    }
}
