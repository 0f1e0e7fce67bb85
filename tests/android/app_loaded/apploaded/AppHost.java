package apploaded;

import fixture.RecordingHost;

/**
 * Stands in for an app's activity class as a phone loads it: through a class loader of its own,
 * never on the system class path. Its twelve host methods are RecordingHost's, inherited; its native
 * bind() is where the test makes the bridge, on this Java thread. The calls made afterwards from a
 * native thread must reach it all the same.
 */
public final class AppHost extends RecordingHost {
    private AppHost() {}

    private static native void bind();

    public static void start() { bind(); }
}
