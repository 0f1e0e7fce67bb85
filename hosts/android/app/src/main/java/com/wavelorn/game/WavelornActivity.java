package com.wavelorn.game;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.net.Uri;
import android.os.Bundle;
import android.os.SystemClock;
import android.util.Log;
import android.view.Choreographer;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.SurfaceHolder;
import android.view.SurfaceView;
import android.view.View;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

/**
 * The game's one activity. It unpacks the asset pack, runs the native game on the UI thread, one
 * frame per display frame, hands it the surface, the touches and the back key, and answers the twelve
 * static host methods the game calls (on this same thread).
 */
public final class WavelornActivity extends Activity
        implements SurfaceHolder.Callback, Choreographer.FrameCallback, View.OnTouchListener {
    private static final String TAG = "wavelorn";

    static {
        // SDL2 first, so that its own JNI_OnLoad keeps the VM for its sound; then the game, whose
        // JNI_OnLoad binds GameLibrary's native methods through this class's loader.
        System.loadLibrary("SDL2");
        System.loadLibrary("wavelorn");
    }

    // The activity the static host methods act on: the one created last, cleared when it goes.
    private static WavelornActivity current;

    private boolean created;
    private boolean resumed;
    private boolean hasSurface;
    private boolean framePosted;
    private int touchPointer = -1;  // the one finger the game follows, as on the desktop

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        current = this;
        SurfaceView view = new SurfaceView(this);
        view.getHolder().addCallback(this);
        view.setOnTouchListener(this);
        setContentView(view);
        String assets = unpackAssets();
        File store = new File(getFilesDir(), "settings.store");
        created = assets != null && GameLibrary.nativeCreate(WavelornActivity.class, assets, store.getPath());
        if (!created) Log.e(TAG, "the game could not start");
    }

    @Override
    protected void onResume() {
        super.onResume();
        resumed = true;
        if (created) GameLibrary.nativeResume();
        postFrame();
    }

    @Override
    protected void onPause() {
        resumed = false;
        stopFrames();
        if (created) GameLibrary.nativePause();
        super.onPause();
    }

    @Override
    protected void onDestroy() {
        stopFrames();
        if (created) GameLibrary.nativeDestroy();
        created = false;
        if (current == this) current = null;
        super.onDestroy();
    }

    // The surface.

    @Override
    public void surfaceCreated(SurfaceHolder holder) {}

    @Override
    public void surfaceChanged(SurfaceHolder holder, int format, int width, int height) {
        hasSurface = true;
        if (created) GameLibrary.nativeSurfaceChanged(holder.getSurface(), width, height);
        postFrame();
    }

    @Override
    public void surfaceDestroyed(SurfaceHolder holder) {
        hasSurface = false;
        stopFrames();
        if (created) GameLibrary.nativeSurfaceChanged(null, 0, 0);
    }

    // The frame loop: one native frame per display frame while the game is seen.

    private void postFrame() {
        if (!created || !resumed || !hasSurface || framePosted) return;
        framePosted = true;
        Choreographer.getInstance().postFrameCallback(this);
    }

    private void stopFrames() {
        if (!framePosted) return;
        framePosted = false;
        Choreographer.getInstance().removeFrameCallback(this);
    }

    @Override
    public void doFrame(long frameTimeNanos) {
        framePosted = false;
        if (!created) return;
        GameLibrary.nativeFrame(frameTimeNanos);
        postFrame();
    }

    // Input.

    @Override
    public boolean onTouch(View view, MotionEvent event) {
        if (!created) return false;
        switch (event.getActionMasked()) {
            case MotionEvent.ACTION_DOWN: {
                touchPointer = event.getPointerId(0);
                GameLibrary.nativeTouchDown(event.getX(0), event.getY(0));
                return true;
            }
            case MotionEvent.ACTION_MOVE: {
                int index = event.findPointerIndex(touchPointer);
                if (index >= 0) GameLibrary.nativeTouchMove(event.getX(index), event.getY(index));
                return true;
            }
            case MotionEvent.ACTION_POINTER_UP:
            case MotionEvent.ACTION_UP: {
                int index = event.getActionIndex();
                if (event.getPointerId(index) != touchPointer) return true;
                touchPointer = -1;
                GameLibrary.nativeTouchUp(event.getX(index), event.getY(index));
                return true;
            }
            case MotionEvent.ACTION_CANCEL: {
                int index = event.findPointerIndex(touchPointer);
                if (index >= 0) GameLibrary.nativeTouchCancel(event.getX(index), event.getY(index));
                touchPointer = -1;
                return true;
            }
            default:
                return true;
        }
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        // The game answers the back key when it is released; its press is kept from the system.
        if (keyCode == KeyEvent.KEYCODE_BACK) return true;
        return super.onKeyDown(keyCode, event);
    }

    @Override
    public boolean onKeyUp(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_BACK) {
            if (created) GameLibrary.nativeBackKey();
            return true;
        }
        return super.onKeyUp(keyCode, event);
    }

    // The asset pack: shipped inside the APK under assets/res, read by the game as plain files, so it
    // is copied to the app's own folder once per installed version.

    private String unpackAssets() {
        File root = new File(getFilesDir(), "assets");
        File stamp = new File(root, ".unpacked");
        String version = installedVersion();
        if (version.equals(readText(stamp))) return root.getPath();
        try {
            copyAssetTree(getAssets(), "res", new File(root, "res"));
            writeText(stamp, version);
            return root.getPath();
        } catch (IOException e) {
            Log.e(TAG, "cannot unpack the assets: " + e);
            return null;
        }
    }

    private String installedVersion() {
        try {
            return Long.toString(getPackageManager().getPackageInfo(getPackageName(), 0).lastUpdateTime);
        } catch (PackageManager.NameNotFoundException e) {
            return "unknown";
        }
    }

    private static void copyAssetTree(AssetManager assets, String path, File target) throws IOException {
        String[] children = assets.list(path);
        if (children == null || children.length == 0) {
            File parent = target.getParentFile();
            if (parent != null && !parent.isDirectory() && !parent.mkdirs()) throw new IOException("mkdirs " + parent);
            try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
                byte[] buffer = new byte[64 * 1024];
                for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
            }
            return;
        }
        for (String child : children) copyAssetTree(assets, path + "/" + child, new File(target, child));
    }

    private static String readText(File file) {
        try (InputStream in = new java.io.FileInputStream(file)) {
            byte[] bytes = new byte[64];
            int n = in.read(bytes);
            return n > 0 ? new String(bytes, 0, n, StandardCharsets.UTF_8) : "";
        } catch (IOException e) {
            return "";
        }
    }

    private static void writeText(File file, String text) throws IOException {
        try (OutputStream out = new FileOutputStream(file)) {
            out.write(text.getBytes(StandardCharsets.UTF_8));
        }
    }

    // The twelve host methods the game calls (wl::kHostMethods), always on this UI thread.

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
        if (current != null) current.finish();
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
        if (current != null) openStore("market://details?id=" + current.getPackageName());
    }

    public static boolean isAppInstalled(String packageId) {
        if (current == null) return false;
        try {
            current.getPackageManager().getPackageInfo(packageId, 0);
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
        if (current == null) return;
        try {
            current.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(uri)));
        } catch (ActivityNotFoundException e) {
            Log.d(TAG, "no store to open " + uri);
        }
    }
}
