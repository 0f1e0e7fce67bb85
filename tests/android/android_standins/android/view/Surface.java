package android.view;

/** Test-only stand-in for android.view.Surface. */
public class Surface {}
