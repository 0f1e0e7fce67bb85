package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;
import android.view.KeyEvent;

/**
 * Test-only stand-in: the members of SDL's own activity that the game's activity overrides or calls.
 * The app is built with SDL's real classes from the SDL source of the desktop's version.
 */
public class SDLActivity extends Activity {
    protected String[] getLibraries() { return new String[] {"SDL2", "main"}; }
    @Override
    protected void onCreate(Bundle savedInstanceState) {}
    @Override
    protected void onResume() {}
    @Override
    protected void onPause() {}
    @Override
    protected void onDestroy() {}
    @Override
    public void onWindowFocusChanged(boolean hasFocus) {}
    @Override
    public boolean dispatchKeyEvent(KeyEvent event) { return false; }
    @Override
    @Deprecated
    public void onBackPressed() {}
}
