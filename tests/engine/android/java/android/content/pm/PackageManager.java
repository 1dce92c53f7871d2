package android.content.pm;

import android.content.Intent;
import org.drizzle.standins.Device;

/** Stand-in of the Android class for tests on a desktop JVM: the packages of Device.install. */
public class PackageManager {
    public static class NameNotFoundException extends Exception {
        private static final long serialVersionUID = 1L;

        public NameNotFoundException(String name) {
            super(name);
        }
    }

    /** The game's own package, installed or updated at Device.packageUpdateTime. */
    public PackageInfo getPackageInfo(String packageName, int flags) throws NameNotFoundException {
        if (!Device.PACKAGE_NAME.equals(packageName)) throw new NameNotFoundException(packageName);
        PackageInfo info = new PackageInfo();
        info.packageName = packageName;
        info.lastUpdateTime = Device.packageUpdateTime;
        return info;
    }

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
