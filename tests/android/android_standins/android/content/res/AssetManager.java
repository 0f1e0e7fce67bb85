package android.content.res;

import java.io.IOException;
import java.io.InputStream;

/** Test-only stand-in: the members of android.content.res.AssetManager the game's activity uses. */
public final class AssetManager {
    public String[] list(String path) throws IOException { return new String[0]; }

    public InputStream open(String fileName) throws IOException { throw new IOException(fileName); }
}
