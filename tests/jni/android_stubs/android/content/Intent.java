package android.content;

/** Test stand-in. */
public class Intent {
    public static final String ACTION_VIEW = "android.intent.action.VIEW";
    private final String description;
    public Intent(String action, android.net.Uri uri) { description = action + " " + uri; }
    @Override public String toString() { return description; }
}
