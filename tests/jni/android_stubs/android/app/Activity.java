package android.app;

/** Test stand-in: UI-thread work runs at once, on the calling thread. */
public class Activity {
    protected void onCreate(android.os.Bundle savedInstanceState) {}
    protected void onDestroy() {}
    public final void runOnUiThread(Runnable action) { action.run(); }
    public void startActivity(android.content.Intent intent) {
        android.util.Log.i("Activity", "startActivity " + intent);
    }
    public final String getString(int id) { return "https://example.org/stub"; }
}
