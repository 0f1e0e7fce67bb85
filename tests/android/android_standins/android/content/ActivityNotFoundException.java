package android.content;

/** Test-only stand-in for android.content.ActivityNotFoundException. */
public class ActivityNotFoundException extends RuntimeException {
    private static final long serialVersionUID = 1L;
}
