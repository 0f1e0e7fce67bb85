package com.wavelorn.game;

import android.view.Surface;

/**
 * The native game's entry (hosts/android/jni_game_entry.cpp), bound by the library's JNI_OnLoad.
 * Every call comes on the UI thread, which is the game's main thread. The game works in points with
 * the origin at the bottom left; touches are handed over in the surface's pixels from the top left,
 * as Android gives them, and turned into points on the native side.
 */
final class GameLibrary {
    private GameLibrary() {}

    /**
     * Makes the game (a game made before goes first). host: the class whose twelve static methods
     * answer the game, from the app's own class loader. The game starts at the first surface size.
     */
    static native boolean nativeCreate(Class<?> host, String assetRoot, String storePath);

    /** The surface to draw on and its size in pixels; null and 0 x 0 when it is gone. */
    static native void nativeSurfaceChanged(Surface surface, int width, int height);

    /** One frame, stepped and drawn; the display's frame time. */
    static native void nativeFrame(long frameTimeNanos);

    static native void nativeTouchDown(float x, float y);

    static native void nativeTouchMove(float x, float y);

    static native void nativeTouchUp(float x, float y);

    static native void nativeTouchCancel(float x, float y);

    /** The back key, released. */
    static native void nativeBackKey();

    /** The game goes out of sight: its frame loop stops. */
    static native void nativePause();

    /** The game is seen again. */
    static native void nativeResume();

    /** The game and everything it holds go. */
    static native void nativeDestroy();
}
