package co.quillo.quillosdk;

import android.content.Context;
import android.telephony.TelephonyManager;
import com.google.android.gms.ads.identifier.AdvertisingIdClient;
import java.util.Locale;

/** Device facts for the service layer, made by the native side with no arguments. */
public class AndroidSDK {
    public AndroidSDK() {}

    /**
     * The ISO 3166 country in upper case ("DE"): of the SIM, else of the mobile network, else of
     * the device locale; empty when none names one.
     */
    public String GetCountryCode(Context context) {
        Object service = context.getSystemService(Context.TELEPHONY_SERVICE);
        if (service instanceof TelephonyManager) {
            TelephonyManager telephony = (TelephonyManager) service;
            String sim = country(telephony.getSimCountryIso());
            if (!sim.isEmpty()) return sim;
            String network = country(telephony.getNetworkCountryIso());
            if (!network.isEmpty()) return network;
        }
        return country(Locale.getDefault().getCountry());
    }

    /**
     * The advertising identifier of Google Play services; empty when the player limited ad
     * tracking or the services cannot tell (missing, or asked from the UI thread).
     */
    public String GetAdvertisingId(Context context) {
        try {
            AdvertisingIdClient.Info info = AdvertisingIdClient.getAdvertisingIdInfo(context);
            if (info == null || info.isLimitAdTrackingEnabled()) return "";
            String id = info.getId();
            return id == null ? "" : id;
        } catch (Exception unavailable) {
            return "";
        }
    }

    private static String country(String code) {
        if (code == null || code.length() != 2) return "";
        return code.toUpperCase(Locale.ROOT);
    }
}
