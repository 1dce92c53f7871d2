package org.drizzle.engine;

import android.app.Activity;
import android.os.Bundle;
import org.libsdl.app.SDLActivity;

/**
 * The activity the game runs in: SDL's activity, which loads the native libraries and runs the
 * engine on its own thread, plus the current activity that the native bridge reads.
 */
public class DrizzleActivity extends SDLActivity {
    /** The activity hosting the game now; null before the first onCreate and after onDestroy. */
    public static volatile Activity currentActivity;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        currentActivity = this;
        super.onCreate(savedInstanceState);
    }

    /** The game's library exports a plain main (it is the desktop program's too). */
    @Override
    protected String getMainFunction() {
        return "main";
    }

    @Override
    protected void onDestroy() {
        if (currentActivity == this) currentActivity = null;
        super.onDestroy();
    }
}
