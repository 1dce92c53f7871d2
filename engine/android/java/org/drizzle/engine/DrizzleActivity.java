package org.drizzle.engine;

import android.app.Activity;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.os.Bundle;
import android.util.Log;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import org.libsdl.app.SDLActivity;

/**
 * The activity the game runs in: SDL's activity, which loads the native libraries and runs the
 * engine on its own thread, plus the current activity that the native bridge reads.
 *
 * <p>The engine reads its assets from a folder, and an APK's assets are not one: the folder
 * "drizzle" of the APK's assets is copied into the app's files folder before the engine starts,
 * again after each install or update of the app.
 */
public class DrizzleActivity extends SDLActivity {
    /** The activity hosting the game now; null before the first onCreate and after onDestroy. */
    public static volatile Activity currentActivity;

    private static final String TAG = "Drizzle";
    private static final String ASSETS = "drizzle";

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        currentActivity = this;
        extractAssets();
        super.onCreate(savedInstanceState);
    }

    @Override
    protected void onDestroy() {
        if (currentActivity == this) currentActivity = null;
        super.onDestroy();
    }

    /** The game's library exports a plain main (it is the desktop program's too). */
    @Override
    protected String getMainFunction() {
        return "main";
    }

    /** The command line of the engine: the extracted assets and the folder its state lives in. */
    @Override
    public String[] getArguments() {
        return new String[] {"--assets", assetsFolder().getPath(), "--data-dir",
                             new File(getFilesDir(), "data").getPath()};
    }

    private File assetsFolder() {
        return new File(getFilesDir(), ASSETS);
    }

    // The stamp is written last, so a copy cut short by the process dying is made again.
    private void extractAssets() {
        File stamp = new File(getFilesDir(), ASSETS + ".stamp");
        String installed = installedVersion();
        if (assetsFolder().isDirectory() && installed.equals(readText(stamp))) return;
        try {
            if (stamp.exists() && !stamp.delete()) throw new IOException("cannot remove " + stamp);
            deleteTree(assetsFolder());
            copyTree(getAssets(), ASSETS, assetsFolder());
            writeText(stamp, installed);
        } catch (IOException failed) {
            Log.e(TAG, "The game's assets could not be extracted", failed);
        }
    }

    private String installedVersion() {
        try {
            return Long.toString(getPackageManager().getPackageInfo(getPackageName(), 0).lastUpdateTime);
        } catch (PackageManager.NameNotFoundException unknown) {
            return "";
        }
    }

    // A path that lists nothing is a file (an empty folder is not packaged).
    private static void copyTree(AssetManager assets, String path, File target) throws IOException {
        String[] names = assets.list(path);
        if (names.length == 0) {
            copyFile(assets, path, target);
            return;
        }
        if (!target.isDirectory() && !target.mkdirs()) throw new IOException("cannot make " + target);
        for (String name : names) copyTree(assets, path + "/" + name, new File(target, name));
    }

    private static void copyFile(AssetManager assets, String path, File target) throws IOException {
        byte[] buffer = new byte[64 * 1024];
        try (InputStream in = assets.open(path);
             OutputStream out = new FileOutputStream(target)) {
            for (int read; (read = in.read(buffer)) > 0;) out.write(buffer, 0, read);
        }
    }

    private static void deleteTree(File file) throws IOException {
        File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) deleteTree(child);
        }
        if (file.exists() && !file.delete()) throw new IOException("cannot remove " + file);
    }

    private static String readText(File file) {
        try (InputStream in = new FileInputStream(file)) {
            byte[] bytes = new byte[(int) file.length()];
            int read = 0;
            while (read < bytes.length) {
                int more = in.read(bytes, read, bytes.length - read);
                if (more < 0) break;
                read += more;
            }
            return new String(bytes, 0, read, StandardCharsets.UTF_8);
        } catch (IOException absent) {
            return null;
        }
    }

    private static void writeText(File file, String text) throws IOException {
        try (OutputStream out = new FileOutputStream(file)) {
            out.write(text.getBytes(StandardCharsets.UTF_8));
        }
    }
}
