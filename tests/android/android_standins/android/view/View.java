package android.view;

import android.content.Context;

/** Test-only stand-in: the members of android.view.View the game's activity uses. */
public class View {
    /** Stand-in for View.OnTouchListener. */
    public interface OnTouchListener {
        boolean onTouch(View v, MotionEvent event);
    }

    public View(Context context) {}

    public void setOnTouchListener(OnTouchListener listener) {}
}
