package android.util;

/** Test stand-in: the lines go to standard output. */
public final class Log {
    public static int i(String tag, String message) { System.out.println(tag + ": " + message); return 0; }
    public static int w(String tag, String message) { System.out.println(tag + ": " + message); return 0; }
}
