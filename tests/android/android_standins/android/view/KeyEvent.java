package android.view;

/** Test-only stand-in for android.view.KeyEvent; its constants are Android's own values. */
public class KeyEvent {
    public static final int KEYCODE_BACK = 4;
    public static final int ACTION_UP = 1;

    public int getKeyCode() { return KEYCODE_BACK; }
    public int getAction() { return ACTION_UP; }
    public boolean isCanceled() { return false; }
}
