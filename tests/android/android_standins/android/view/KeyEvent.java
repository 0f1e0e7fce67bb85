package android.view;

/** Test-only stand-in for android.view.KeyEvent; its constant is Android's own value. */
public class KeyEvent {
    public static final int KEYCODE_BACK = 4;
}
