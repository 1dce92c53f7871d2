package android.content;

/** Stand-in of the Android class for tests on a desktop JVM. */
public abstract class BroadcastReceiver {
    public abstract void onReceive(Context context, Intent intent);
}
