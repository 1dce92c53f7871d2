package android.content.res;

import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.Arrays;
import org.drizzle.standins.Device;

/** Stand-in of the Android class for tests on a desktop JVM: the APK's assets are Device's folder. */
public final class AssetManager {
    /** Names in a folder of the assets, sorted; none for a file or a path that is not there. */
    public String[] list(String path) throws IOException {
        String[] names = new File(Device.assetsSource, path).list();
        if (names == null) return new String[0];
        Arrays.sort(names);
        return names;
    }

    public InputStream open(String fileName) throws IOException {
        File file = new File(Device.assetsSource, fileName);
        if (!file.isFile()) throw new java.io.FileNotFoundException(fileName);
        return new FileInputStream(file);
    }
}
