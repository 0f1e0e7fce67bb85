package android.view;

/** Test-only stand-in: the members of android.view.Window the game's activity uses. */
public class Window {
    public View getDecorView() { return new View(); }
    public WindowManager.LayoutParams getAttributes() { return new WindowManager.LayoutParams(); }
    public void setAttributes(WindowManager.LayoutParams params) {}
    public WindowInsetsController getInsetsController() { return null; }
}
