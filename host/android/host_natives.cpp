/*
 * Connects the Java class SalonLibrary to one DeviceSession. Loading the library creates the host
 * bridge, start creates a session that borrows it, step runs a frame into a buffer the caller
 * owns, and stop ends the session but keeps the bridge. All of this state sits in one Library
 * record, and each native holds its lock while using it. Touches, keys and life events may come
 * from other threads, as they are only queued for the game.
 */
#include "host/android/host_natives.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/log.h"
#include "game/library/salon_library.h"
#include "game/shell/AdSponsor.h"
#include "game/shell/Quorvix.h"
#include "host/android/device_session.h"
#include "host/android/java_text.h"
#include "host/android/jni_host_bridge.h"

using Hold = std::lock_guard<std::mutex>;

namespace salon::android {
namespace {

enum class LifeEvent { Background, Foreground };

// What step answers (SalonLibrary.STEP_DONE, STEP_ENDED, STEP_REFUSED).
constexpr jint kStepDone = 1;
constexpr jint kStepEnded = 0;
// A refusal leaves a log line with its reason, while an ended game is an ordinary answer and logs
// nothing.
constexpr jint kStepRefused = -1;

struct Library {
  std::mutex lock;
  std::unique_ptr<JniHostBridge> bridge;
  // Declared after the bridge so that it is destroyed before it: the session's engine holds a
  // pointer to the bridge.
  std::unique_ptr<DeviceSession> session;
  // Set by each successful start; only step compares against it.
  std::thread::id gameThread;
  std::vector<LifeEvent> pending;  // heard at the start of the next step
};

Library& library() {
  static Library lib;
  return lib;
}

// The running session, or null with a log line naming the native that came too early or
// too late.
DeviceSession* running(Library& lib, const char* native) {
  if (lib.session == nullptr) engine::logf("SalonLibrary.%s: the game is not running", native);
  return lib.session.get();
}

// Needs a running session, which step has checked. Events are replayed in order, so a background
// and a foreground that both arrive between two frames both reach the engine, and clearing the
// list makes each count once.
void hearLifeEvents(Library& lib) {
  for (const LifeEvent event : lib.pending) {
    if (event == LifeEvent::Background) lib.session->engine().enterBackground();
    else lib.session->engine().enterForeground();
  }
  lib.pending.clear();
}

void queueTouch(const char* native, engine::TouchPhase phase, jfloat x, jfloat y) {
  Library& lib = library();
  const Hold hold(lib.lock);
  DeviceSession* session = running(lib, native);
  if (session == nullptr) return;
  // Not-a-number and infinite coordinates are dropped here, before they can reach the game's hit
  // tests.
  if (!std::isfinite(x) || !std::isfinite(y)) {
    engine::logf("SalonLibrary.%s: refused a touch at a point that is not a number", native);
    return;
  }
  session->engine().queueTouch(phase, 0, {x, y});
}

void queueLifeEvent(const char* native, LifeEvent event) {
  Library& lib = library();
  const Hold hold(lib.lock);
  // Queued only while a game runs, so an event heard before start is logged and forgotten, not
  // saved for the next game.
  if (running(lib, native) != nullptr) lib.pending.push_back(event);
}

jint step(JNIEnv* env, jobject frame) {
  Library& lib = library();
  // Held for the whole frame, so input from other threads waits until the frame is done. The mutex
  // is not recursive: a host method the game calls during the frame must not call back into a
  // SalonLibrary native on the same thread.
  const Hold hold(lib.lock);
  DeviceSession* session = running(lib, "step");
  if (session == nullptr) return kStepRefused;
  if (std::this_thread::get_id() != lib.gameThread) {
    engine::logf("SalonLibrary.step: refused on a thread other than the one that started the game");
    return kStepRefused;
  }
  // JNI gives a null address for a buffer that is not direct, and the capacity is asked for only
  // when there is an address.
  void* address = frame != nullptr ? env->GetDirectBufferAddress(frame) : nullptr;
  const jlong capacity = address != nullptr ? env->GetDirectBufferCapacity(frame) : -1;
  // The size needed is fixed at 1024 x 768 x 4 = 3145728 bytes, whatever frame size the host gave
  // to start. A larger buffer is accepted and its tail left untouched.
  if (address == nullptr || capacity < static_cast<jlong>(DeviceSession::kFrameBytes)) {
    const std::string got = frame == nullptr     ? "null"
                            : address == nullptr ? "a buffer that is not direct"
                                                 : std::to_string(capacity);
    engine::logf("SalonLibrary.step: refused: the frame needs a direct buffer of %zu bytes, got %s",
                 DeviceSession::kFrameBytes, got.c_str());
    return kStepRefused;
  }
  // Checked before the events are heard and the frame is run, so after the end the buffer keeps
  // what it held.
  if (session->ended()) return kStepEnded;
  hearLifeEvents(lib);
  session->step({static_cast<std::uint8_t*>(address), DeviceSession::kFrameBytes});
  // Asked again because the game may end during this very frame; its picture is then in the buffer
  // although the answer is kStepEnded.
  return session->ended() ? kStepEnded : kStepDone;
}

}  // namespace
}  // namespace salon::android

using salon::android::Library;
using salon::android::library;

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  void* env = nullptr;
  // JNI_ERR makes the JVM refuse the library, and nothing in the shared record has changed by
  // then.
  if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  Library& lib = library();
  const Hold hold(lib.lock);
  lib.session.reset();  // a game lent the bridge that is about to be replaced
  lib.pending.clear();
  lib.bridge = std::make_unique<salon::android::JniHostBridge>(
      vm, static_cast<JNIEnv*>(env),
      std::vector<std::string_view>{Quorvix::kClassName, AdSponsor::kClassName});
  salonStartLibrary();
  return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
  Library& lib = library();
  const Hold hold(lib.lock);
  lib.session.reset();
  lib.pending.clear();
  // The session's destructor has already done this if a game was running; the call here covers a
  // library that was loaded but has no session. The bridge goes last, after everything that could
  // still use it.
  salonStopLibrary();
  lib.bridge.reset();
}

JNIEXPORT jboolean JNICALL Java_com_studio_salon_SalonLibrary_start(JNIEnv* env, jclass,
                                                                    jint width, jint height,
                                                                    jstring assetsDir,
                                                                    jstring writableDir,
                                                                    jlong seed) {
  Library& lib = library();
  const Hold hold(lib.lock);
  // Only JNI_OnLoad makes the bridge, and the session needs it by reference, so there is nothing
  // to start without it.
  if (lib.bridge == nullptr) {
    engine::logf("SalonLibrary.start: refused: the library was not loaded by a JVM");
    return JNI_FALSE;
  }
  // A game that has ended by itself still counts as running here: its session stays until stop is
  // called.
  if (lib.session != nullptr) {
    engine::logf("SalonLibrary.start: refused: the game is already running (stop it first)");
    return JNI_FALSE;
  }
  // The seed keeps its bit pattern in the cast, so a negative jlong is valid too: -1 becomes the
  // largest 64-bit value.
  const salon::android::DeviceStart start{
      .frameWidth = width,
      .frameHeight = height,
      .assetsDir = salon::android::readJavaString(env, assetsDir),
      .writableDir = salon::android::readJavaString(env, writableDir),
      .seed = static_cast<std::uint64_t>(seed)};
  std::string error;
  // On failure this stores null, so the library is left as it was before the call and start can be
  // tried again.
  lib.session = salon::android::DeviceSession::start(start, *lib.bridge, error);
  if (lib.session == nullptr) {
    engine::logf("SalonLibrary.start: refused: %s", error.c_str());
    return JNI_FALSE;
  }
  // Recorded under the same lock that published the session, so no step can see the new session
  // with an old thread id.
  lib.gameThread = std::this_thread::get_id();
  return JNI_TRUE;
}

JNIEXPORT jint JNICALL Java_com_studio_salon_SalonLibrary_step(JNIEnv* env, jclass,
                                                               jobject frame) {
  return salon::android::step(env, frame);
}

JNIEXPORT void JNICALL Java_com_studio_salon_SalonLibrary_touchBegan(JNIEnv*, jclass, jfloat x,
                                                                     jfloat y) {
  salon::android::queueTouch("touchBegan", engine::TouchPhase::Down, x, y);
}

JNIEXPORT void JNICALL Java_com_studio_salon_SalonLibrary_touchMoved(JNIEnv*, jclass, jfloat x,
                                                                     jfloat y) {
  salon::android::queueTouch("touchMoved", engine::TouchPhase::Move, x, y);
}

JNIEXPORT void JNICALL Java_com_studio_salon_SalonLibrary_touchEnded(JNIEnv*, jclass, jfloat x,
                                                                     jfloat y) {
  salon::android::queueTouch("touchEnded", engine::TouchPhase::Up, x, y);
}

JNIEXPORT void JNICALL Java_com_studio_salon_SalonLibrary_keyReleased(JNIEnv*, jclass,
                                                                      jint keyCode) {
  Library& lib = library();
  const Hold hold(lib.lock);
  // The key code is handed on as the host gave it, without any mapping.
  if (auto* session = salon::android::running(lib, "keyReleased"))
    session->engine().queueKeyRelease(keyCode);
}

JNIEXPORT void JNICALL Java_com_studio_salon_SalonLibrary_background(JNIEnv*, jclass) {
  salon::android::queueLifeEvent("background", salon::android::LifeEvent::Background);
}

JNIEXPORT void JNICALL Java_com_studio_salon_SalonLibrary_foreground(JNIEnv*, jclass) {
  salon::android::queueLifeEvent("foreground", salon::android::LifeEvent::Foreground);
}

JNIEXPORT void JNICALL Java_com_studio_salon_SalonLibrary_stop(JNIEnv*, jclass) {
  Library& lib = library();
  const Hold hold(lib.lock);
  if (salon::android::running(lib, "stop") == nullptr) return;
  // Destroys the game on the calling thread while the lock is held, so no other native can meet a
  // half-destroyed session.
  lib.session.reset();
  // Events not yet heard belong to the game that just ended; left in place, they would reach the
  // next one in its first step.
  lib.pending.clear();
}
}
