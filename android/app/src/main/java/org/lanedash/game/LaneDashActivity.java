package org.lanedash.game;

import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.os.Bundle;
import android.util.Log;

import org.libsdl.app.SDLActivity;

/**
 * The activity hosting Lane Dash: SDL's activity, which runs the game's native main(), plus the
 * host methods the game calls by name through JNI (src/platform/services/jni/). They are called on
 * the game's thread and block it until they return, so anything that touches the screen is posted
 * to the UI thread. A method may throw: the game clears and logs the exception and carries on.
 *
 * No advertising SDK is wired in yet. Each advert method is where its SDK call goes; until then
 * they only log, and the rewarded advert "Double" grants its reward at once, as the desktop
 * stand-in does after its pause.
 *
 * Not built where the game is developed: see "Android" in the repository's README.md.
 */
public class LaneDashActivity extends SDLActivity {
    private static final String TAG = "LaneDash";

    /** The running activity. The game reads it afresh on every request. */
    public static LaneDashActivity currentActivity;

    /**
     * The way back into the game: calls a method by name on the active scene object of that name
     * (e.g. "GamePlayGUI", "DoubelGemCall_Back" once the rewarded advert was watched). Safe from
     * any thread: the game queues the call and runs it on its own thread at the end of a frame.
     * Registered by the game when it starts; calling it earlier throws UnsatisfiedLinkError.
     */
    public static native void nativeSendMessage(String objectName, String methodName);

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        currentActivity = this;
        super.onCreate(savedInstanceState);
    }

    @Override
    protected void onDestroy() {
        if (currentActivity == this) currentActivity = null;
        super.onDestroy();
    }

    /** SDL and its satellites, then the game (libmain.so), in load order. */
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_ttf", "main"};
    }

    /** The game's entry point is a plain main(), not SDL_main. */
    @Override
    protected String getMainFunction() {
        return "main";
    }

    // The host methods, by the names and argument types the game calls.

    public void ADShowTable() { Log.i(TAG, "ADShowTable"); }
    public void ADShowNative() { Log.i(TAG, "ADShowNative"); }
    public void ADShowNativeCall() { Log.i(TAG, "ADShowNativeCall"); }
    public void ADShowQuit() { Log.i(TAG, "ADShowQuit"); }
    public void ADShowMoreExciting() { Log.i(TAG, "ADShowMoreExciting"); }
    public void ADShowMobileType() { Log.i(TAG, "ADShowMobileType"); }
    public void hideBannerAd() { Log.i(TAG, "hideBannerAd"); }
    public void hideBannerAllAd() { Log.i(TAG, "hideBannerAllAd"); }
    public void ADShowAward1(int award) { Log.i(TAG, "ADShowAward1 " + award); }

    public void ADShowAward(String award) {
        Log.i(TAG, "ADShowAward " + award);
        // Stand-in for the SDK's "advert watched" callback, which arrives on the UI thread.
        if ("Double".equals(award)) {
            runOnUiThread(() -> nativeSendMessage("GamePlayGUI", "DoubelGemCall_Back"));
        }
    }

    /** The privacy-policy page, in the browser. */
    public void YinSiZhengCe() {
        final Uri page = Uri.parse(getString(R.string.privacy_policy_url));
        runOnUiThread(() -> {
            try {
                startActivity(new Intent(Intent.ACTION_VIEW, page));
            } catch (ActivityNotFoundException e) {
                Log.w(TAG, "no browser for " + page);
            }
        });
    }
}
