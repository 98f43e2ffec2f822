package org.lanedash.test;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the game's Android activity in the JNI tests. It records every call it receives
 * as "Method(argument)", answers the rewarded advert "Double" the way an advert SDK does (from a
 * thread of its own, through the game's reply native), throws from one method and lacks another
 * ("ADShowMobileType"), so the game's handling of a failing host can be seen.
 */
public class TestHost {
  public static TestHost currentActivity;

  private final List<String> calls = new ArrayList<>();
  private final List<Thread> replies = new ArrayList<>();

  public static native void nativeSendMessage(String objectName, String methodName);

  public synchronized void ADShowTable() { calls.add("ADShowTable()"); }
  public synchronized void ADShowNative() { calls.add("ADShowNative()"); }
  public synchronized void ADShowQuit() { calls.add("ADShowQuit()"); }
  public synchronized void ADShowMoreExciting() { calls.add("ADShowMoreExciting()"); }
  public synchronized void hideBannerAd() { calls.add("hideBannerAd()"); }
  public synchronized void hideBannerAllAd() { calls.add("hideBannerAllAd()"); }
  public synchronized void YinSiZhengCe() { calls.add("YinSiZhengCe()"); }
  public synchronized void ADShowAward1(int award) { calls.add("ADShowAward1(" + award + ")"); }

  public synchronized void ADShowNativeCall() {
    calls.add("ADShowNativeCall()");
    throw new IllegalStateException("no advert loaded");
  }

  public synchronized void ADShowAward(String award) {
    calls.add("ADShowAward(" + award + ")");
    if ("Double".equals(award)) sendReply("GamePlayGUI", "DoubelGemCall_Back");
  }

  /** A reply from a thread of the host's own, as an SDK's "advert watched" callback. */
  public synchronized void sendReply(String objectName, String methodName) {
    Thread t = new Thread(() -> nativeSendMessage(objectName, methodName), "advert-callback");
    replies.add(t);
    t.start();
  }

  /** Waits until every reply sent so far has been handed to the game. */
  public void awaitReplies() throws InterruptedException {
    List<Thread> pending;
    synchronized (this) {
      pending = new ArrayList<>(replies);
      replies.clear();
    }
    for (Thread t : pending) t.join();
  }

  public synchronized String[] takeCalls() {
    String[] taken = calls.toArray(new String[0]);
    calls.clear();
    return taken;
  }
}
