package android.view;

import android.content.Context;

/** Test-only stand-in for android.view.SurfaceView. */
public class SurfaceView extends View {
    public SurfaceView(Context context) { super(context); }

    public SurfaceHolder getHolder() { return null; }
}
