package android.view;

/** Test-only stand-in for android.view.SurfaceHolder. */
public interface SurfaceHolder {
    /** Stand-in for SurfaceHolder.Callback. */
    interface Callback {
        void surfaceCreated(SurfaceHolder holder);

        void surfaceChanged(SurfaceHolder holder, int format, int width, int height);

        void surfaceDestroyed(SurfaceHolder holder);
    }

    void addCallback(Callback callback);

    Surface getSurface();
}
