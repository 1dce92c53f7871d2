package android.content.pm;

import android.content.Intent;
import org.drizzle.standins.Device;

/** Stand-in of the Android class for tests on a desktop JVM: the packages of Device.install. */
public class PackageManager {
    public Intent getLaunchIntentForPackage(String packageName) {
        Device.record("PackageManager.getLaunchIntentForPackage " + packageName);
        if (!Device.packageManagerFailure.isEmpty()) {
            String failure = Device.packageManagerFailure;
            Device.packageManagerFailure = "";
            throw new SecurityException(failure);
        }
        return Device.isInstalled(packageName) ? new Intent("android.intent.action.MAIN") : null;
    }
}
