package android.util;

/** Test-only stand-in for android.util.Log. */
public final class Log {
    public static int d(String tag, String msg) { return 0; }

    public static int e(String tag, String msg) { return 0; }
}
