package android.content;

import android.app.Application;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import java.io.File;
import android.media.AudioManager;
import android.telephony.TelephonyManager;
import java.util.LinkedHashMap;
import java.util.Map;
import org.drizzle.standins.Device;

/**
 * Stand-in of the Android class for tests on a desktop JVM. One application context behind every
 * activity, as on a device; receivers are delivered to synchronously.
 */
public abstract class Context {
    public static final String AUDIO_SERVICE = "audio";
    public static final String TELEPHONY_SERVICE = "phone";

    private static final Application application = new Application();
    private static final Map<BroadcastReceiver, IntentFilter> receivers = new LinkedHashMap<>();
    private static final AudioManager audio = new AudioManager();
    private static final TelephonyManager telephony = new TelephonyManager();
    private static final PackageManager packages = new PackageManager();
    private static final AssetManager assets = new AssetManager();

    public Context getApplicationContext() {
        return application;
    }

    public Object getSystemService(String name) {
        if (AUDIO_SERVICE.equals(name)) return audio;
        if (TELEPHONY_SERVICE.equals(name)) return telephony;
        return null;
    }

    public String getPackageName() {
        return Device.PACKAGE_NAME;
    }

    public AssetManager getAssets() {
        return assets;
    }

    public File getFilesDir() {
        return new File(Device.filesDir);
    }

    public PackageManager getPackageManager() {
        return packages;
    }

    public void startActivity(Intent intent) {
        if (!Device.startActivityFailure.isEmpty()) {
            String failure = Device.startActivityFailure;
            Device.startActivityFailure = "";
            throw new ActivityNotFoundException(failure);
        }
        Device.record(name() + ".startActivity " + intent);
    }

    public Intent registerReceiver(BroadcastReceiver receiver, IntentFilter filter) {
        Device.record(name() + ".registerReceiver " + filter.getAction(0));
        synchronized (receivers) {
            receivers.put(receiver, filter);
        }
        return null;
    }

    public void unregisterReceiver(BroadcastReceiver receiver) {
        Device.record(name() + ".unregisterReceiver");
        synchronized (receivers) {
            if (receivers.remove(receiver) == null) throw new IllegalArgumentException("Receiver not registered");
        }
    }

    /** What the system does for a broadcast: each receiver whose filter has the action gets it. */
    public static void broadcast(Intent intent) {
        Map<BroadcastReceiver, IntentFilter> now;
        synchronized (receivers) {
            now = new LinkedHashMap<>(receivers);
        }
        for (Map.Entry<BroadcastReceiver, IntentFilter> entry : now.entrySet()) {
            if (entry.getValue().hasAction(intent.getAction())) entry.getKey().onReceive(application, intent);
        }
    }

    private String name() {
        return this instanceof Application ? "Application" : "Activity";
    }
}
