package android.view;

/**
 * Test-only stand-in: the members of android.view.View the game's activity uses, with Android's values,
 * deprecated where Android deprecates them.
 */
public class View {
    @Deprecated
    public static final int SYSTEM_UI_FLAG_HIDE_NAVIGATION = 0x2;
    @Deprecated
    public static final int SYSTEM_UI_FLAG_FULLSCREEN = 0x4;
    @Deprecated
    public static final int SYSTEM_UI_FLAG_LAYOUT_STABLE = 0x100;
    @Deprecated
    public static final int SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION = 0x200;
    @Deprecated
    public static final int SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN = 0x400;
    @Deprecated
    public static final int SYSTEM_UI_FLAG_IMMERSIVE_STICKY = 0x1000;

    /** Stand-in for View.OnApplyWindowInsetsListener. */
    public interface OnApplyWindowInsetsListener {
        WindowInsets onApplyWindowInsets(View v, WindowInsets insets);
    }

    @Deprecated
    public void setSystemUiVisibility(int visibility) {}
    public void setOnApplyWindowInsetsListener(OnApplyWindowInsetsListener listener) {}
    public void setPadding(int left, int top, int right, int bottom) {}
}
