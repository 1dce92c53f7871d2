package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

/** Stand-in of SDL's activity for tests on a desktop JVM: nothing to load, no thread to start. */
public class SDLActivity extends Activity {
    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
    }

    protected String[] getArguments() {
        return new String[0];
    }

    protected String getMainFunction() {
        return "SDL_main";
    }

    @Override
    protected void onDestroy() {
        super.onDestroy();
    }
}
