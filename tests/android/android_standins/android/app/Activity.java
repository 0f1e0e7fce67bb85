package android.app;

import android.content.Context;
import android.content.Intent;
import android.view.KeyEvent;
import android.view.View;
import android.view.Window;
import android.window.OnBackInvokedDispatcher;

/** Test-only stand-in: the members of android.app.Activity the game's activity uses. */
public class Activity extends Context {
    protected void onCreate(android.os.Bundle savedInstanceState) {}
    protected void onResume() {}
    protected void onPause() {}
    protected void onDestroy() {}
    public void onWindowFocusChanged(boolean hasFocus) {}
    public boolean dispatchKeyEvent(KeyEvent event) { return false; }
    @Deprecated
    public void onBackPressed() {}
    public boolean moveTaskToBack(boolean nonRoot) { return true; }
    public Window getWindow() { return new Window(); }
    public <T extends View> T findViewById(int id) { return null; }
    public OnBackInvokedDispatcher getOnBackInvokedDispatcher() { return null; }
    public final void runOnUiThread(Runnable action) { action.run(); }
    public void finish() {}
    public void startActivity(Intent intent) {}
}
