package com.studio.salon;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * What the Java side of the bridge heard: every static call the game made, in order, with the
 * signature Java declares for it, its arguments, the answer given, the thread it came on and
 * the frame it came in. Answers, and methods that throw, are set beforehand, as a script.
 */
public final class BridgeLog {
  /** One call as Java received it. */
  public static final class Call {
    public final String className;  // as the JNI names it: "com/sdk/quorvix/QuorvixBridge"
    public final String method;
    public final String signature;  // built from the Java declaration
    public final List<Object> args;
    public final String answer;  // null for a method returning nothing
    public final Thread thread;
    public final long frame;

    Call(Class<?> owner, String method, Object[] args, String answer, long frame) {
      this.className = owner.getName().replace('.', '/');
      this.method = method;
      this.signature = signatureOf(owner, method);
      this.args = Collections.unmodifiableList(Arrays.asList(args));
      this.answer = answer;
      this.thread = Thread.currentThread();
      this.frame = frame;
    }

    @Override
    public String toString() {
      return "frame " + frame + " " + className + "." + method + " " + signature + " " + args
          + " -> " + answer;
    }
  }

  private static final List<Call> calls = new ArrayList<>();
  private static final Map<String, String> answers = new HashMap<>();
  private static final Set<String> throwing = new HashSet<>();
  private static long frame;

  private BridgeLog() {}

  /** From now on `method` answers `text`; a method without an answer says "". */
  public static synchronized void answer(String method, String text) {
    answers.put(method, text);
  }

  /** From now on `method` throws once it has been recorded. */
  public static synchronized void throwFrom(String method) {
    throwing.add(method);
  }

  /** The frame the host is stepping now, stamped on each call. */
  public static synchronized void setFrame(long now) {
    frame = now;
  }

  /** Every call so far, oldest first. */
  public static synchronized List<Call> calls() {
    return new ArrayList<>(calls);
  }

  /** Records a call of a method that returns nothing. */
  public static void command(Class<?> owner, String method, Object... args) {
    record(owner, method, args, null);
  }

  /** Records a call of a method that returns text, and gives its answer. */
  public static String query(Class<?> owner, String method, Object... args) {
    final String text;
    synchronized (BridgeLog.class) {
      text = answers.getOrDefault(method, "");
    }
    record(owner, method, args, text);
    return text;
  }

  private static void record(Class<?> owner, String method, Object[] args, String answer) {
    final boolean fails;
    synchronized (BridgeLog.class) {
      calls.add(new Call(owner, method, args, answer, frame));
      fails = throwing.contains(method);
    }
    if (fails) throw new IllegalStateException("scripted failure of " + method);
  }

  /** The JNI signature of the static method `name` as Java declares it. */
  static String signatureOf(Class<?> owner, String name) {
    for (Method m : owner.getDeclaredMethods()) {
      if (m.getName().equals(name) && Modifier.isStatic(m.getModifiers())) {
        StringBuilder s = new StringBuilder("(");
        for (Class<?> p : m.getParameterTypes()) s.append(typeCode(p));
        return s.append(')').append(typeCode(m.getReturnType())).toString();
      }
    }
    return "?";
  }

  private static String typeCode(Class<?> type) {
    if (type == int.class) return "I";
    if (type == void.class) return "V";
    return "L" + type.getName().replace('.', '/') + ";";
  }
}
