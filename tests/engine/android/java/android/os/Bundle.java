package android.os;

/** Stand-in of the Android class for tests on a desktop JVM. */
public final class Bundle {}
