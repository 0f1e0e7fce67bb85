package android.view;

/** Test-only stand-in for android.view.Choreographer. */
public final class Choreographer {
    /** Stand-in for Choreographer.FrameCallback. */
    public interface FrameCallback {
        void doFrame(long frameTimeNanos);
    }

    public static Choreographer getInstance() { return new Choreographer(); }

    public void postFrameCallback(FrameCallback callback) {}

    public void removeFrameCallback(FrameCallback callback) {}
}
