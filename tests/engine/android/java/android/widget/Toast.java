package android.widget;

import android.content.Context;
import org.drizzle.standins.Device;

/** Stand-in of the Android class for tests on a desktop JVM; it must be used on the UI thread. */
public class Toast {
    public static final int LENGTH_SHORT = 0;
    public static final int LENGTH_LONG = 1;

    private final int number;
    private CharSequence text;

    private Toast(int number, CharSequence text) {
        this.number = number;
        this.text = text;
    }

    public static Toast makeText(Context context, CharSequence text, int duration) {
        Toast toast = new Toast(Device.nextToastNumber(), text);
        Device.record(toast.name() + " makeText " + text + " duration " + duration + onUi());
        return toast;
    }

    public void setText(CharSequence text) {
        this.text = text;
        Device.record(name() + " setText " + text + onUi());
    }

    public void show() {
        Device.record(name() + " show " + text + onUi());
    }

    private String name() {
        return "Toast#" + number;
    }

    private static String onUi() {
        return Device.isUiThread() ? "" : " (not on the UI thread)";
    }
}
