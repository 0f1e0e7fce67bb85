package android.content;

import android.net.Uri;

/** Test-only stand-in for android.content.Intent. */
public class Intent {
    public static final String ACTION_VIEW = "android.intent.action.VIEW";

    public Intent(String action, Uri uri) {}
}
