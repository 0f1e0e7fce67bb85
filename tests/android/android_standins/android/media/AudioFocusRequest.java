package android.media;

/** Test-only stand-in for android.media.AudioFocusRequest. */
public final class AudioFocusRequest {
    public static class Builder {
        public Builder(int focusGain) {}
        public Builder setAudioAttributes(AudioAttributes attributes) { return this; }
        public Builder setOnAudioFocusChangeListener(AudioManager.OnAudioFocusChangeListener listener) {
            return this;
        }
        public AudioFocusRequest build() { return new AudioFocusRequest(); }
    }
}
