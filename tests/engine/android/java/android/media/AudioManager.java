package android.media;

import android.content.Context;
import android.content.Intent;
import org.drizzle.standins.Device;

/** Stand-in of the Android class for tests on a desktop JVM: the ringer mode of Device. */
public class AudioManager {
    public static final int RINGER_MODE_SILENT = 0;
    public static final int RINGER_MODE_VIBRATE = 1;
    public static final int RINGER_MODE_NORMAL = 2;
    public static final String RINGER_MODE_CHANGED_ACTION = "android.media.RINGER_MODE_CHANGED";
    public static final String EXTRA_RINGER_MODE = "android.media.EXTRA_RINGER_MODE";

    public int getRingerMode() {
        return Device.ringerMode;
    }

    /** As the system does when the player flips the switch: the mode changes, then a broadcast. */
    public void setRingerMode(int mode) {
        Device.ringerMode = mode;
        Intent changed = new Intent(RINGER_MODE_CHANGED_ACTION);
        changed.putExtra(EXTRA_RINGER_MODE, mode);
        Context.broadcast(changed);
    }
}
