package android.os;

/** Test-only stand-in for android.os.Bundle. */
public final class Bundle {}
