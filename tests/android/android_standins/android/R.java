package android;

/** Test-only stand-in for android.R; its value is Android's own. */
public final class R {
    public static final class id {
        public static final int content = 0x01020002;
    }
}
