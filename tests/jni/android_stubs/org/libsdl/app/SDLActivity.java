package org.libsdl.app;

/** Test stand-in for SDL's activity: only what LaneDashActivity overrides. */
public class SDLActivity extends android.app.Activity {
    protected String[] getLibraries() { return new String[] {"SDL2", "main"}; }
    protected String getMainFunction() { return "SDL_main"; }
}
