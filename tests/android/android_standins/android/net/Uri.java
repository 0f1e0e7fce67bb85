package android.net;

/** Test-only stand-in for android.net.Uri. */
public abstract class Uri {
    public static Uri parse(String uriString) { return null; }
}
