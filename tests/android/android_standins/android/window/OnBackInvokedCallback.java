package android.window;

/** Test-only stand-in for android.window.OnBackInvokedCallback. */
public interface OnBackInvokedCallback {
    void onBackInvoked();
}
