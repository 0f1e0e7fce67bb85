package android.os;

/** Test-only stand-in for android.os.Build. */
public class Build {
    public static class VERSION {
        public static final int SDK_INT = 36;
    }
}
