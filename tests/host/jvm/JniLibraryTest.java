import com.sdk.quorvix.QuorvixRewardedAdmob;
import com.studio.salon.BridgeLog;
import com.studio.salon.PlainHost;
import com.studio.salon.SalonLibrary;
import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.ByteBuffer;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.imageio.ImageIO;

/**
 * The library in a real JVM: natives called in the wrong order and with bad arguments, then the
 * game played through splash, title, carousel and dress-up exactly as play.script plays it in the
 * headless runner, with rewards arriving meanwhile from a thread of the ad SDK's. The bridge's
 * calls Java heard, and the last frame, must equal the runner's.
 *
 * Arguments: LIBRARY ASSETS WORK_DIR HEADLESS_HOST_LOG HEADLESS_SHOT. Exit status 0 when every
 * check holds; each failure is printed.
 */
public final class JniLibraryTest {
  private static final List<String> failures = new ArrayList<>();

  private static void check(boolean holds, String what) {
    if (!holds) failures.add(what);
  }

  private static String assets;
  private static Path work;

  public static void main(String[] args) throws Exception {
    PlainHost.load(args[0]);
    assets = args[1];
    work = Path.of(args[2]);
    nativesOutOfOrder();
    badStarts();
    badFrames();
    playAsTheHeadlessRunner(Path.of(args[3]), new File(args[4]));
    theBackKeyOnTheTitleEndsTheGame();
    for (String f : failures) System.out.println("FAILED: " + f);
    System.out.println(failures.isEmpty() ? "all checks held" : failures.size() + " failed");
    System.exit(failures.isEmpty() ? 0 : 1);
  }

  private static String dir(String name) throws Exception {
    Path d = work.resolve(name);
    Files.createDirectories(d);
    return d.toString();
  }

  private static void nativesOutOfOrder() {
    ByteBuffer frame = ByteBuffer.allocateDirect(SalonLibrary.FRAME_BYTES);
    check(SalonLibrary.step(frame) == SalonLibrary.STEP_REFUSED, "a frame before start is refused");
    SalonLibrary.touchBegan(10, 10);
    SalonLibrary.touchMoved(10, 10);
    SalonLibrary.touchEnded(10, 10);
    SalonLibrary.keyReleased(SalonLibrary.KEY_BACK);
    SalonLibrary.background();
    SalonLibrary.foreground();
    SalonLibrary.stop();
  }

  private static void badStarts() throws Exception {
    String writable = dir("bad-starts");
    int[][] frames = {{0, 768}, {1024, 0}, {-1024, 768}, {1024, -768}, {100000, 768},
                      {1024, 100000}, {Integer.MIN_VALUE, Integer.MAX_VALUE}};
    for (int[] f : frames) {
      check(!SalonLibrary.start(f[0], f[1], assets, writable, 1),
            "a frame of " + f[0] + " x " + f[1] + " is refused");
    }
    check(!SalonLibrary.start(1024, 768, work.resolve("no-such-assets").toString(), writable, 1),
          "missing assets are refused");
    check(!SalonLibrary.start(1024, 768, null, writable, 1), "no assets directory is refused");
    check(!SalonLibrary.start(1024, 768, assets, null, 1), "no writable directory is refused");
    ByteBuffer frame = ByteBuffer.allocateDirect(SalonLibrary.FRAME_BYTES);
    check(SalonLibrary.step(frame) == SalonLibrary.STEP_REFUSED,
          "after refused starts nothing runs");
  }

  private static void badFrames() throws Exception {
    check(SalonLibrary.start(1024, 768, assets, dir("bad-frames"), 1), "a sound start runs");
    check(!SalonLibrary.start(1024, 768, assets, dir("bad-frames"), 1),
          "a second start while running is refused");

    check(SalonLibrary.step(null) == SalonLibrary.STEP_REFUSED, "a null buffer is refused");
    ByteBuffer small = ByteBuffer.allocateDirect(SalonLibrary.FRAME_BYTES - 1);
    for (int i = 0; i < small.capacity(); ++i) small.put(i, (byte) 0x5A);
    check(SalonLibrary.step(small) == SalonLibrary.STEP_REFUSED, "a small buffer is refused");
    boolean untouched = true;
    for (int i = 0; i < small.capacity(); ++i) untouched &= small.get(i) == 0x5A;
    check(untouched, "a refused buffer is left as it was");
    check(SalonLibrary.step(ByteBuffer.allocate(SalonLibrary.FRAME_BYTES))
              == SalonLibrary.STEP_REFUSED,
          "a buffer that is not direct is refused");

    ByteBuffer frame = ByteBuffer.allocateDirect(SalonLibrary.FRAME_BYTES);
    int[] elsewhere = new int[1];
    Thread other = new Thread(() -> elsewhere[0] = SalonLibrary.step(frame));
    other.start();
    join(other);
    check(elsewhere[0] == SalonLibrary.STEP_REFUSED, "a frame from another thread is refused");
    check(SalonLibrary.step(frame) == SalonLibrary.STEP_DONE, "the game's own thread steps");
    check(frame.get(3) == (byte) 0xFF, "the frame is opaque");
    SalonLibrary.touchBegan(Float.NaN, 10);
    SalonLibrary.touchEnded(Float.POSITIVE_INFINITY, 10);

    Thread stopper = new Thread(SalonLibrary::stop);  // an activity's UI thread, say
    stopper.start();
    join(stopper);
    check(SalonLibrary.step(frame) == SalonLibrary.STEP_REFUSED, "a frame after stop is refused");
    SalonLibrary.touchBegan(10, 10);
    SalonLibrary.keyReleased(SalonLibrary.KEY_BACK);
    SalonLibrary.stop();
  }

  private static void join(Thread t) {
    try {
      t.join();
    } catch (InterruptedException e) {
      throw new IllegalStateException(e);
    }
  }

  /** The SDK's thread: rewarded-video results, over and over, until told to stop. */
  private static final class RewardThread extends Thread {
    final AtomicInteger delivered = new AtomicInteger();
    volatile boolean done;

    @Override
    public void run() {
      QuorvixRewardedAdmob sdk = new QuorvixRewardedAdmob();
      while (!done) {
        sdk.QuorvixOnRewardADLoaded();
        sdk.QuorvixOnRewardAdFailedToLoad();
        sdk.QuorvixOnUserEarnedReward();
        delivered.addAndGet(3);
        Thread.yield();
      }
    }
  }

  private static void playAsTheHeadlessRunner(Path headlessLog, File headlessShot)
      throws Exception {
    BridgeLog.answer("isLoadinterstitialAd", "YES");
    BridgeLog.answer("bannerHeight", "0");
    BridgeLog.throwFrom("isIconLoaded");
    int before = BridgeLog.calls().size();

    PlainHost host = new PlainHost(1280, 800);
    check(host.start(assets, dir("play"), 1), "the game starts on a 1280 x 800 frame");
    RewardThread sdk = new RewardThread();
    sdk.start();
    host.waitSeconds(11);
    host.tap(902, 292);
    host.waitSeconds(3);
    for (int i = 0; i < 3; ++i) {
      host.tap(853, 398);
      host.waitSeconds(1.5);
    }
    sdk.done = true;
    join(sdk);
    check(sdk.delivered.get() > 0, "the SDK's thread delivered rewards while the game ran");
    host.tap(512, 413);
    BridgeLog.answer("bannerHeight", "90");
    host.waitSeconds(3);

    List<BridgeLog.Call> calls = BridgeLog.calls().subList(before, BridgeLog.calls().size());
    List<String> heard = new ArrayList<>();
    for (BridgeLog.Call c : calls) {
      heard.add(c.frame + " " + c.className + "." + c.method + " " + c.signature + " " + c.args);
      check(c.thread == Thread.currentThread(), "call on the game's own thread: " + c);
    }
    List<String> expected = headlessCalls(headlessLog);
    check(heard.equals(expected), "the bridge's calls are the headless runner's:\n  java:     "
                                      + heard + "\n  headless: " + expected);
    check(calls.stream().anyMatch(c -> c.method.equals("bannerHeight") && c.answer.equals("90")),
          "the banner's height was asked after the host set it");
    check(samePicture(host.frame, ImageIO.read(headlessShot)),
          "the frame in the buffer is the headless runner's picture");
    SalonLibrary.stop();
  }

  private static final Pattern LINE = Pattern.compile(
      "\\{\"t\": ([^,]+), \"class\": \"([^\"]*)\", \"method\": \"([^\"]*)\", "
      + "\"signature\": \"([^\"]*)\", \"args\": \\[([^\\]]*)\\]");

  /** The runner's host log as "frame class.method signature [args]", callbacks left out. */
  private static List<String> headlessCalls(Path log) throws Exception {
    List<String> out = new ArrayList<>();
    for (String line : Files.readAllLines(log)) {
      Matcher m = LINE.matcher(line);
      if (!m.find()) throw new IllegalStateException("unreadable host log line: " + line);
      if (m.group(2).endsWith("QuorvixRewardedAdmob")) continue;
      long frame = Math.round(Double.parseDouble(m.group(1)) * 60);
      out.add(frame + " " + m.group(2) + "." + m.group(3) + " " + m.group(4) + " ["
              + m.group(5) + "]");
    }
    return out;
  }

  private static boolean samePicture(ByteBuffer frame, BufferedImage shot) {
    if (shot.getWidth() != SalonLibrary.FRAME_WIDTH
        || shot.getHeight() != SalonLibrary.FRAME_HEIGHT) {
      return false;
    }
    for (int y = 0; y < shot.getHeight(); ++y) {
      for (int x = 0; x < shot.getWidth(); ++x) {
        int at = (y * SalonLibrary.FRAME_WIDTH + x) * 4;
        int rgba = ((frame.get(at + 3) & 0xFF) << 24) | ((frame.get(at) & 0xFF) << 16)
            | ((frame.get(at + 1) & 0xFF) << 8) | (frame.get(at + 2) & 0xFF);
        if (rgba != shot.getRGB(x, y)) {
          System.out.printf("pixel (%d, %d): buffer %08x, headless %08x%n", x, y, rgba,
                            shot.getRGB(x, y));
          return false;
        }
      }
    }
    return true;
  }

  /** An activity's UI thread: touches on an empty corner, then the app leaves and returns. */
  private static final class UiThread extends Thread {
    volatile boolean done;

    @Override
    public void run() {
      while (!done) {
        SalonLibrary.touchBegan(2, 2);
        SalonLibrary.touchMoved(3, 3);
        SalonLibrary.touchEnded(3, 3);
        Thread.yield();
      }
      SalonLibrary.background();
      SalonLibrary.foreground();
    }
  }

  private static void theBackKeyOnTheTitleEndsTheGame() throws Exception {
    PlainHost host = new PlainHost(1024, 768);
    check(host.start(assets, dir("back"), 1), "a new game starts after stop");
    UiThread ui = new UiThread();
    ui.start();
    host.waitSeconds(5);
    ui.done = true;
    join(ui);
    host.waitSeconds(6);
    SalonLibrary.keyReleased(SalonLibrary.KEY_BACK);
    check(host.step() == SalonLibrary.STEP_ENDED, "the back key on the title ends the game");
    check(host.step() == SalonLibrary.STEP_ENDED, "an ended game stays ended");
    SalonLibrary.stop();
  }
}
