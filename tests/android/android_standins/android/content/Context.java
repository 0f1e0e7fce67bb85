package android.content;

import android.content.pm.PackageManager;

/** Test-only stand-in: the members of android.content.Context the game's activity uses. */
public class Context {
    public static final String AUDIO_SERVICE = "audio";

    public Object getSystemService(String name) { return null; }
    public PackageManager getPackageManager() { return new PackageManager(); }
    public String getPackageName() { return "com.wavelorn.game"; }
}
