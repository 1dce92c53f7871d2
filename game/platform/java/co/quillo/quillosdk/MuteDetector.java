package co.quillo.quillosdk;

import android.content.BroadcastReceiver;
import android.content.Context;
import android.content.Intent;
import android.content.IntentFilter;
import android.media.AudioManager;

/**
 * The ringer switch of the device ("normal", "vibrate" or "silent"), made by the native side with
 * no arguments and set up with a context. While listening, the mode follows the system's
 * ringer-mode broadcasts; otherwise it is read when asked.
 */
public class MuteDetector {
    private Context context;
    private AudioManager audio;
    private BroadcastReceiver receiver;
    private volatile String listenedMode = "";

    public MuteDetector() {}

    public void Setup(Context context) {
        this.context = context.getApplicationContext();
        Object service = context.getSystemService(Context.AUDIO_SERVICE);
        audio = service instanceof AudioManager ? (AudioManager) service : null;
    }

    public void StartListeningSoundModeChange() {
        if (context == null || audio == null || receiver != null) return;
        listenedMode = modeName(audio.getRingerMode());
        receiver = new BroadcastReceiver() {
            @Override
            public void onReceive(Context from, Intent intent) {
                listenedMode = modeName(audio.getRingerMode());
            }
        };
        context.registerReceiver(receiver, new IntentFilter(AudioManager.RINGER_MODE_CHANGED_ACTION));
    }

    public void StopListeningSoundModeChange() {
        if (receiver == null) return;
        context.unregisterReceiver(receiver);
        receiver = null;
    }

    /** Empty before Setup. */
    public String GetSoundMode() {
        if (audio == null) return "";
        return receiver != null ? listenedMode : modeName(audio.getRingerMode());
    }

    private static String modeName(int mode) {
        switch (mode) {
            case AudioManager.RINGER_MODE_SILENT:
                return "silent";
            case AudioManager.RINGER_MODE_VIBRATE:
                return "vibrate";
            default:
                return "normal";
        }
    }
}
