package android.view;

import android.graphics.Insets;

/** Test-only stand-in for android.view.WindowInsets; the type masks are Android's own values. */
public final class WindowInsets {
    public static final class Type {
        public static int systemBars() { return 1 | 2 | 4; }  // status bars, navigation bars, caption bar
        public static int displayCutout() { return 1 << 7; }
    }

    public Insets getInsets(int typeMask) { return new Insets(); }
    public DisplayCutout getDisplayCutout() { return null; }
}
