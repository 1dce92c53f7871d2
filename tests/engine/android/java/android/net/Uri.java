package android.net;

import android.os.Parcelable;
import org.drizzle.standins.Device;

/** Stand-in of the Android class for tests on a desktop JVM: a parsed text, kept as given. */
public abstract class Uri implements Parcelable {
    public static Uri parse(String text) {
        Device.record("Uri.parse " + text);
        return new Parsed(text);
    }

    private static final class Parsed extends Uri {
        private final String text;

        Parsed(String text) {
            this.text = text;
            Device.track(this);
        }

        @Override
        public String toString() {
            return text;
        }
    }
}
