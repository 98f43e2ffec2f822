package org.lanedash.game;

/** Test stand-in for the resource ids Gradle generates. */
public final class R {
    public static final class string {
        public static final int privacy_policy_url = 1;
    }
}
