package android.content;

/** Stand-in of the Android class for tests on a desktop JVM. */
public class IntentFilter {
    private final String action;

    public IntentFilter(String action) {
        this.action = action;
    }

    public final boolean hasAction(String other) {
        return action.equals(other);
    }

    public final String getAction(int index) {
        return action;
    }
}
