package android.app;

import android.content.Context;

/** Stand-in of the Android class for tests on a desktop JVM. */
public class Application extends Context {}
