package android.content.pm;

/** Test-only stand-in for android.content.pm.PackageInfo. */
public class PackageInfo {
    public long lastUpdateTime;
}
