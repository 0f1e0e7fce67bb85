package com.wavelorn.game;

/**
 * The natives of the game's library, bound by its JNI_OnLoad (hosts/android/jni_app_link.cpp). They
 * come on the UI thread and only leave word for the game, which runs on SDL's thread and takes it at
 * its next frame.
 */
final class GameLibrary {
    private GameLibrary() {}

    /** A back press, by gesture or key, on a screen that takes the back key. */
    static native void nativeBack();

    /** Whether the app holds the audio focus: false silences the game until it comes back. */
    static native void nativeAudioFocus(boolean held);
}
