package org.drizzle.engine;

/** Runs a step of the engine's native code once, on whichever thread runs it. */
public final class NativeRunnable implements Runnable {
    private long step;

    /** {@code step} is owned by the native side until the first run, which frees it. */
    public NativeRunnable(long step) {
        this.step = step;
    }

    @Override
    public void run() {
        long taken;
        synchronized (this) {
            taken = step;
            step = 0;
        }
        if (taken != 0) nativeRun(taken);
    }

    private static native void nativeRun(long step);
}
