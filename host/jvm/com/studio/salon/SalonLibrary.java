package com.studio.salon;

import java.nio.ByteBuffer;

/**
 * The game's native library as an activity drives it from its surface and life-cycle callbacks.
 * The thread that calls start is the game's: step must come from it. Touches, the key,
 * background and foreground may come from any thread; the game hears them at its next step.
 */
public final class SalonLibrary {
  /** The picture step copies: the 1024 x 768 design window, premultiplied RGBA, rows top first. */
  public static final int FRAME_WIDTH = 1024;
  public static final int FRAME_HEIGHT = 768;
  public static final int FRAME_BYTES = FRAME_WIDTH * FRAME_HEIGHT * 4;

  /** What step answers. */
  public static final int STEP_DONE = 1;
  public static final int STEP_ENDED = 0;
  public static final int STEP_REFUSED = -1;

  /** The key code of the back key. */
  public static final int KEY_BACK = 4;

  private SalonLibrary() {}

  /** Launches the game on a frame of width x height pixels; false (and a log line) if refused. */
  public static native boolean start(int width, int height, String assetsDir, String writableDir,
                                     long seed);
  /** One frame, its picture copied into a direct buffer of FRAME_BYTES bytes. */
  public static native int step(ByteBuffer frame);
  /** A finger at a frame pixel, origin top-left. */
  public static native void touchBegan(float x, float y);
  public static native void touchMoved(float x, float y);
  public static native void touchEnded(float x, float y);
  public static native void keyReleased(int keyCode);
  public static native void background();
  public static native void foreground();
  /** Ends the game; a later start begins afresh. */
  public static native void stop();
}
