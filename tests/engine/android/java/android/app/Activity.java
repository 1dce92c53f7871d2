package android.app;

import android.content.Context;
import android.os.Bundle;
import org.drizzle.standins.Device;

/** Stand-in of the Android class for tests on a desktop JVM. */
public class Activity extends Context {
    protected void onCreate(Bundle savedInstanceState) {}

    protected void onDestroy() {}

    /** The system's side of creating an activity (hidden on a device). */
    public final void performCreate(Bundle savedInstanceState) {
        onCreate(savedInstanceState);
    }

    public final void performDestroy() {
        onDestroy();
    }

    public final void runOnUiThread(Runnable action) {
        Device.record("Activity.runOnUiThread");
        if (Device.isUiThread()) {
            action.run();
        } else {
            Device.postToUiThread(action);
        }
    }
}
