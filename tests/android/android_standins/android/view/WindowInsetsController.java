package android.view;

/** Test-only stand-in for android.view.WindowInsetsController; its constant is Android's own value. */
public interface WindowInsetsController {
    int BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE = 2;

    void hide(int types);
    void setSystemBarsBehavior(int behavior);
}
