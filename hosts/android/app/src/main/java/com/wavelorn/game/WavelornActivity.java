package com.wavelorn.game;

import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.content.pm.PackageManager;
import android.graphics.Insets;
import android.media.AudioAttributes;
import android.media.AudioFocusRequest;
import android.media.AudioManager;
import android.net.Uri;
import android.os.Build;
import android.os.Bundle;
import android.os.SystemClock;
import android.util.Log;
import android.view.DisplayCutout;
import android.view.KeyEvent;
import android.view.View;
import android.view.Window;
import android.view.WindowInsets;
import android.view.WindowInsetsController;
import android.view.WindowManager;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;

import org.libsdl.app.SDLActivity;

/**
 * The game's one activity, on SDL's own: SDL owns the surface, the GL ES context, the input, the
 * sound device and the life cycle, and runs the game's SDL_main on a thread of its own. This class
 * adds what a children's game on a phone needs around it: the system bars hidden and the picture kept
 * out of the camera's cutout, the back gesture given to the game only where the game takes it, the
 * audio focus, and the twelve static host methods the game calls (from SDL's thread).
 */
public class WavelornActivity extends SDLActivity implements AudioManager.OnAudioFocusChangeListener {
    private static final String TAG = "wavelorn";
    private static final int TIRAMISU = 33;  // the back gesture comes through OnBackInvokedCallback

    // The activity the static host methods act on: the one created last, cleared when it goes.
    private static volatile WavelornActivity current;

    private boolean gameTakesBack;
    // An OnBackInvokedCallback (API 33 and later), registered while the game takes back.
    private Object backCallback;
    private boolean backRegistered;
    private AudioFocusRequest focusRequest;  // API 26 and later

    /**
     * SDL loads these in order and calls SDL_main in the last; the other SDL libraries come in as it
     * needs them.
     */
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "wavelorn"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        current = this;
        keepOutOfCutouts();
        hideSystemBars();
    }

    @Override
    protected void onResume() {
        super.onResume();
        requestAudioFocus();
    }

    @Override
    protected void onPause() {
        abandonAudioFocus();
        super.onPause();
    }

    @Override
    protected void onDestroy() {
        setGameTakesBack(false);
        if (current == this) current = null;
        super.onDestroy();
    }

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        // The bars come back for a swipe and after a dialog; they go again once the game has the focus.
        if (hasFocus) hideSystemBars();
    }

    // Immersive: the status and navigation bars hidden, shown for a moment by a swipe from the edge.
    private void hideSystemBars() {
        Window window = getWindow();
        if (Build.VERSION.SDK_INT >= 30) {
            WindowInsetsController controller = window.getInsetsController();
            if (controller == null) return;
            controller.hide(WindowInsets.Type.systemBars());
            controller.setSystemBarsBehavior(WindowInsetsController.BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE);
        } else {
            hideSystemBarsBefore30(window.getDecorView());
        }
    }

    @SuppressWarnings("deprecation")
    private static void hideSystemBarsBefore30(View decor) {
        decor.setSystemUiVisibility(View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY | View.SYSTEM_UI_FLAG_FULLSCREEN
                | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION | View.SYSTEM_UI_FLAG_LAYOUT_STABLE
                | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION);
    }

    // The window reaches into the cutout's edges (the picture fills the screen beside it), and the
    // content is padded by the cutout's safe insets, so the top-left buttons are never under the camera.
    // From API 35 every window is drawn edge to edge; the padding is what keeps the content out.
    private void keepOutOfCutouts() {
        if (Build.VERSION.SDK_INT < 28) return;
        Window window = getWindow();
        WindowManager.LayoutParams attributes = window.getAttributes();
        attributes.layoutInDisplayCutoutMode =
                WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
        window.setAttributes(attributes);
        View content = findViewById(android.R.id.content);
        if (content == null) return;
        content.setOnApplyWindowInsetsListener((view, insets) -> {
            if (Build.VERSION.SDK_INT >= 30) {
                Insets cutout = insets.getInsets(WindowInsets.Type.displayCutout());
                view.setPadding(cutout.left, cutout.top, cutout.right, cutout.bottom);
            } else {
                DisplayCutout cutout = insets.getDisplayCutout();
                if (cutout == null) {
                    view.setPadding(0, 0, 0, 0);
                } else {
                    view.setPadding(cutout.getSafeInsetLeft(), cutout.getSafeInsetTop(),
                            cutout.getSafeInsetRight(), cutout.getSafeInsetBottom());
                }
            }
            return insets;
        });
    }

    // Back. The game says, from its own thread, whether the screen now showing takes the back key
    // (every screen but the main menu). While it does, the back gesture or key goes to the game; at the
    // main menu the system's own back acts and takes the app to the background.

    /** Called by the game (on SDL's thread) whenever that answer changes. */
    public static void gameTakesBack(boolean takes) {
        WavelornActivity activity = current;
        if (activity != null) activity.runOnUiThread(() -> activity.setGameTakesBack(takes));
    }

    private void setGameTakesBack(boolean takes) {
        gameTakesBack = takes;
        if (Build.VERSION.SDK_INT < TIRAMISU) return;  // the key path below asks gameTakesBack itself
        OnBackInvokedDispatcher dispatcher = getOnBackInvokedDispatcher();
        if (backCallback == null) {
            OnBackInvokedCallback callback = () -> sendBackToGame();
            backCallback = callback;
        }
        if (takes && !backRegistered) {
            dispatcher.registerOnBackInvokedCallback(OnBackInvokedDispatcher.PRIORITY_DEFAULT,
                    (OnBackInvokedCallback) backCallback);
            backRegistered = true;
        } else if (!takes && backRegistered) {
            dispatcher.unregisterOnBackInvokedCallback((OnBackInvokedCallback) backCallback);
            backRegistered = false;
        }
    }

    // Below API 33 back still comes as a key: it is kept from SDL's view, which would hand every back
    // to the game, and goes the old onBackPressed way instead.
    @Override
    @SuppressWarnings("deprecation")
    public boolean dispatchKeyEvent(KeyEvent event) {
        if (Build.VERSION.SDK_INT < TIRAMISU && event.getKeyCode() == KeyEvent.KEYCODE_BACK) {
            if (event.getAction() == KeyEvent.ACTION_UP && !event.isCanceled()) onBackPressed();
            return true;
        }
        return super.dispatchKeyEvent(event);
    }

    @Override
    @Deprecated
    public void onBackPressed() {
        if (gameTakesBack) {
            sendBackToGame();
        } else {
            moveTaskToBack(true);
        }
    }

    private static void sendBackToGame() {
        try {
            GameLibrary.nativeBack();
        } catch (UnsatisfiedLinkError e) {
            Log.e(TAG, "the game's library is not loaded");
        }
    }

    // Audio focus: asked for when the game comes to the front, given back when it leaves; while another
    // app or a call holds it, the game is silent.

    private void requestAudioFocus() {
        AudioManager audio = (AudioManager) getSystemService(Context.AUDIO_SERVICE);
        if (audio == null) return;
        int result;
        if (Build.VERSION.SDK_INT >= 26) {
            if (focusRequest == null) {
                AudioAttributes attributes = new AudioAttributes.Builder()
                        .setUsage(AudioAttributes.USAGE_GAME)
                        .setContentType(AudioAttributes.CONTENT_TYPE_MUSIC)
                        .build();
                focusRequest = new AudioFocusRequest.Builder(AudioManager.AUDIOFOCUS_GAIN)
                        .setAudioAttributes(attributes)
                        .setOnAudioFocusChangeListener(this)
                        .build();
            }
            result = audio.requestAudioFocus(focusRequest);
        } else {
            result = requestAudioFocusBefore26(audio);
        }
        sendAudioFocus(result == AudioManager.AUDIOFOCUS_REQUEST_GRANTED);
    }

    @SuppressWarnings("deprecation")
    private int requestAudioFocusBefore26(AudioManager audio) {
        return audio.requestAudioFocus(this, AudioManager.STREAM_MUSIC, AudioManager.AUDIOFOCUS_GAIN);
    }

    @SuppressWarnings("deprecation")
    private void abandonAudioFocus() {
        AudioManager audio = (AudioManager) getSystemService(Context.AUDIO_SERVICE);
        if (audio == null) return;
        if (Build.VERSION.SDK_INT >= 26) {
            if (focusRequest != null) audio.abandonAudioFocusRequest(focusRequest);
        } else {
            audio.abandonAudioFocus(this);
        }
    }

    @Override
    public void onAudioFocusChange(int change) {
        switch (change) {
            case AudioManager.AUDIOFOCUS_GAIN:
                sendAudioFocus(true);
                break;
            case AudioManager.AUDIOFOCUS_LOSS:
            case AudioManager.AUDIOFOCUS_LOSS_TRANSIENT:
                sendAudioFocus(false);
                break;
            default:
                // A loss that lets the game duck: the system lowers its sound itself.
                break;
        }
    }

    private static void sendAudioFocus(boolean held) {
        try {
            GameLibrary.nativeAudioFocus(held);
        } catch (UnsatisfiedLinkError e) {
            Log.e(TAG, "the game's library is not loaded");
        }
    }

    // The twelve host methods the game calls (wl::kHostMethods), on SDL's thread: what touches the
    // activity goes over to the UI thread.

    // The maker's other apps, in the order of the parents' area's list (game/menus/promotions.cpp);
    // the fourth entry stands for the whole catalogue.
    private static final String[] MORE_APPS = {
        "com.wavelorn.reefpainter", "com.wavelorn.shellsorter", "com.wavelorn.tinyboats",
        "com.wavelorn.catalogue", "com.wavelorn.tidesongs", "com.wavelorn.crabcounting",
        "com.wavelorn.deeplights",
    };
    private static final int CATALOGUE_ENTRY = 3;
    private static final String DEVELOPER_PAGE = "market://search?q=pub:Wavelorn";

    // Ads: none in the first minutes after launch, and at most one per cool-down, whichever placement
    // asks. The end of a bubble round asks for an interstitial and the chooser it leads to asks for
    // its own ad two taps later.
    private static final long ADS_QUIET_AFTER_LAUNCH_MILLIS = 3 * 60 * 1000;
    private static final long AD_COOL_DOWN_MILLIS = 3 * 60 * 1000;
    private static final long launchMillis = SystemClock.elapsedRealtime();
    private static long lastAdMillis = Long.MIN_VALUE / 2;

    /** True, and the cool-down starts, when an ad may be shown now. */
    private static boolean takeAdTurn() {
        long now = SystemClock.elapsedRealtime();
        if (now - launchMillis < ADS_QUIET_AFTER_LAUNCH_MILLIS) return false;
        if (now - lastAdMillis < AD_COOL_DOWN_MILLIS) return false;
        lastAdMillis = now;
        return true;
    }

    public static void quitApp() {
        WavelornActivity activity = current;
        if (activity != null) activity.runOnUiThread(activity::finish);
    }

    public static void moreApp(int value) {
        openStore(DEVELOPER_PAGE);
    }

    public static void showMoreApp(int index) {
        if (index < 0 || index >= MORE_APPS.length) return;
        openStore(index == CATALOGUE_ENTRY ? DEVELOPER_PAGE : "market://details?id=" + MORE_APPS[index]);
    }

    public static void sendEventScreen(String screen) {
        Log.d(TAG, "screen " + screen);
    }

    public static void sendEventScreen2(String category, String name) {
        Log.d(TAG, "screen " + category + " " + name);
    }

    public static void reviewApp() {
        WavelornActivity activity = current;
        if (activity != null) openStore("market://details?id=" + activity.getPackageName());
    }

    public static boolean isAppInstalled(String packageId) {
        WavelornActivity activity = current;
        if (activity == null) return false;
        try {
            activity.getPackageManager().getPackageInfo(packageId, 0);
            return true;
        } catch (PackageManager.NameNotFoundException e) {
            return false;
        }
    }

    // No ad SDK is linked into this build, so no ad is ever ready and none is shown. One that is added
    // must be a self-certified SDK with child-directed treatment on, its ads closable (docs/android.md).
    public static void showChartBoost(int location) {
        if (!takeAdTurn()) return;
        // The ad network would show its closable ad for the location here.
    }

    public static void loadChartBoost(int location) {}

    public static boolean isChartboostReady(int location) {
        return false;
    }

    public static void showInterstitialAds() {
        if (!takeAdTurn()) return;
        // The ad SDK would show its closable interstitial here.
    }

    public static void loadInterstitialAds() {}

    private static void openStore(String uri) {
        WavelornActivity activity = current;
        if (activity == null) return;
        activity.runOnUiThread(() -> {
            try {
                activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(uri)));
            } catch (ActivityNotFoundException e) {
                Log.d(TAG, "no store to open " + uri);
            }
        });
    }
}
