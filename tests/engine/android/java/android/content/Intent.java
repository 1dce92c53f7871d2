package android.content;

import android.os.Parcelable;
import java.io.Serializable;
import java.util.ArrayList;
import java.util.Map;
import java.util.TreeMap;
import org.drizzle.standins.Device;

/**
 * Stand-in of the Android class for tests on a desktop JVM, with the overloads of putExtra that
 * the real one has for these kinds, so that the bridge has to pick the right one.
 */
public class Intent implements Parcelable {
    public static final String ACTION_SEND = "android.intent.action.SEND";
    public static final String ACTION_SEND_MULTIPLE = "android.intent.action.SEND_MULTIPLE";
    public static final String ACTION_CHOOSER = "android.intent.action.CHOOSER";
    public static final String EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
    public static final String EXTRA_TEXT = "android.intent.extra.TEXT";
    public static final String EXTRA_STREAM = "android.intent.extra.STREAM";
    public static final String EXTRA_INTENT = "android.intent.extra.INTENT";
    public static final String EXTRA_TITLE = "android.intent.extra.TITLE";

    private String action;
    private String type;
    private final Map<String, String> extras = new TreeMap<>();

    public Intent() {
        Device.track(this);
    }

    public Intent(String action) {
        this();
        this.action = action;
    }

    public Intent setAction(String action) {
        this.action = action;
        return this;
    }

    public String getAction() {
        return action;
    }

    public Intent setType(String type) {
        this.type = type;
        return this;
    }

    public String getType() {
        return type;
    }

    public Intent putExtra(String name, String value) {
        return put(name, "String " + value);
    }

    public Intent putExtra(String name, CharSequence value) {
        return put(name, "CharSequence " + value);
    }

    public Intent putExtra(String name, Parcelable value) {
        return put(name, "Parcelable " + describe(value));
    }

    public Intent putExtra(String name, Serializable value) {
        return put(name, "Serializable " + value);
    }

    public Intent putExtra(String name, int value) {
        return put(name, "int " + value);
    }

    public Intent putExtra(String name, boolean value) {
        return put(name, "boolean " + value);
    }

    public Intent putParcelableArrayListExtra(String name, ArrayList<? extends Parcelable> value) {
        StringBuilder list = new StringBuilder("ParcelableList [");
        for (int i = 0; i < value.size(); ++i) list.append(i == 0 ? "" : ", ").append(describe(value.get(i)));
        return put(name, list.append("]").toString());
    }

    public static Intent createChooser(Intent target, CharSequence title) {
        Intent chooser = new Intent(ACTION_CHOOSER);
        chooser.putExtra(EXTRA_INTENT, target);
        chooser.putExtra(EXTRA_TITLE, title);
        return chooser;
    }

    private Intent put(String name, String described) {
        extras.put(name, described);
        return this;
    }

    private static String describe(Object value) {
        return value == null ? "null" : value.toString();
    }

    /** Action, type and extras, as the recorder writes an intent. */
    @Override
    public String toString() {
        return "Intent{action=" + action + " type=" + type + " extras=" + extras + "}";
    }
}
