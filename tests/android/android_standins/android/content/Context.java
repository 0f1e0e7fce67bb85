package android.content;

import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import java.io.File;

/** Test-only stand-in: the members of android.content.Context the game's activity uses. */
public class Context {
    public File getFilesDir() { return new File("."); }

    public AssetManager getAssets() { return new AssetManager(); }

    public PackageManager getPackageManager() { return new PackageManager(); }

    public String getPackageName() { return "com.wavelorn.game"; }
}
