package com.google.android.gms.ads.identifier;

import android.content.Context;
import java.io.IOException;
import org.drizzle.standins.Device;

/** Stand-in of the Google Play services class for tests on a desktop JVM: the id of Device. */
public class AdvertisingIdClient {
    public static Info getAdvertisingIdInfo(Context context) throws IOException {
        Device.record("AdvertisingIdClient.getAdvertisingIdInfo");
        if (!Device.advertisingFailure.isEmpty()) throw new IOException(Device.advertisingFailure);
        return new Info(Device.advertisingId, Device.limitAdTracking);
    }

    public static final class Info {
        private final String id;
        private final boolean limited;

        public Info(String id, boolean limited) {
            this.id = id;
            this.limited = limited;
        }

        public String getId() {
            return id;
        }

        public boolean isLimitAdTrackingEnabled() {
            return limited;
        }
    }
}
