package android.telephony;

import org.drizzle.standins.Device;

/** Stand-in of the Android class for tests on a desktop JVM: the countries of Device. */
public class TelephonyManager {
    public String getSimCountryIso() {
        return Device.simCountry;
    }

    public String getNetworkCountryIso() {
        return Device.networkCountry;
    }
}
