package android.content.pm;

/** Stand-in of the Android class for tests on a desktop JVM. */
public class PackageInfo {
    public String packageName;
    public long lastUpdateTime;
}
