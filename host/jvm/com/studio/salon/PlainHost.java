package com.studio.salon;

import java.nio.ByteBuffer;

/**
 * A host without Android: it loads the library and plays the game through its natives on the
 * calling thread, one frame at a time, on a virtual clock of 60 frames a second. Taps are given
 * in design coordinates (1024 x 768, origin bottom-left) and sent as frame pixels, as a device's
 * touches are.
 */
public final class PlainHost {
  public final ByteBuffer frame = ByteBuffer.allocateDirect(SalonLibrary.FRAME_BYTES);
  private final int frameWidth;
  private final int frameHeight;
  private long frames;

  /** Loads the library at `path` (its JNI_OnLoad runs here). */
  public static void load(String path) {
    System.load(path);
  }

  public PlainHost(int frameWidth, int frameHeight) {
    this.frameWidth = frameWidth;
    this.frameHeight = frameHeight;
  }

  /** Starts the game on this host's frame; the calls of its launch are stamped frame 0. */
  public boolean start(String assetsDir, String writableDir, long seed) {
    BridgeLog.setFrame(frames);
    return SalonLibrary.start(frameWidth, frameHeight, assetsDir, writableDir, seed);
  }

  /** Frames stepped so far. */
  public long frames() {
    return frames;
  }

  /** One frame; the calls the game makes during it are stamped with its number. */
  public int step() {
    BridgeLog.setFrame(frames);
    int result = SalonLibrary.step(frame);
    if (result == SalonLibrary.STEP_DONE) frames++;
    return result;
  }

  /** The whole number of frames nearest to `seconds`. */
  public void waitSeconds(double seconds) {
    for (long n = Math.round(seconds * 60); n > 0; --n) step();
  }

  /** Down, a frame, up, a frame. */
  public void tap(float x, float y) {
    SalonLibrary.touchBegan(frameX(x), frameY(y));
    step();
    SalonLibrary.touchEnded(frameX(x), frameY(y));
    step();
  }

  /** The back key, and the frame that hears it. */
  public void back() {
    SalonLibrary.keyReleased(SalonLibrary.KEY_BACK);
    step();
  }

  private float frameX(float x) {
    return x * ((float) frameWidth / SalonLibrary.FRAME_WIDTH);
  }

  private float frameY(float y) {
    return frameHeight - y * ((float) frameHeight / SalonLibrary.FRAME_HEIGHT);
  }
}
