package android.os;

/** Test-only stand-in for android.os.SystemClock. */
public final class SystemClock {
    public static long elapsedRealtime() { return System.nanoTime() / 1000000; }
}
