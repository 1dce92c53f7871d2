package android.os;

/** Stand-in of the Android interface for tests on a desktop JVM. */
public interface Parcelable {}
