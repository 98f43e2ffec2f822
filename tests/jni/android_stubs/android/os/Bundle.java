package android.os;

/** Test stand-in. */
public class Bundle {}
