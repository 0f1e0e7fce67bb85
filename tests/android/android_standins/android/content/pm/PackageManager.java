package android.content.pm;

/** Test-only stand-in: the members of android.content.pm.PackageManager the game's activity uses. */
public class PackageManager {
    /** Stand-in for PackageManager.NameNotFoundException. */
    public static class NameNotFoundException extends Exception {
        private static final long serialVersionUID = 1L;
    }

    public PackageInfo getPackageInfo(String packageName, int flags) throws NameNotFoundException {
        throw new NameNotFoundException();
    }
}
