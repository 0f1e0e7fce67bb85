package apploaded;

import fixture.RecordingHost;

/**
 * Stands in for an app's activity as a phone loads it: through a class loader of its own, never on
 * the system class path. Its host methods are RecordingHost's, inherited. start() hands an instance
 * over to native code, as SDL hands its activity to the game; the test makes the bridge from its
 * class on a native thread.
 */
public final class AppHost extends RecordingHost {
    private AppHost() {}

    private static native void handOver(Object activity);

    public static void start() { handOver(new AppHost()); }
}
