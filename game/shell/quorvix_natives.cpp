/*
 * Carries rewarded-video results from the SDK's thread to the game's. The exported natives push a
 * Result into one shared queue under its lock, and runQueuedRewards later takes the whole queue
 * and acts on it in order. The JNI arguments are not used, so nothing from the Java side has to
 * outlive the native call.
 */
#include "game/shell/quorvix_natives.h"

#include <mutex>
#include <vector>

#include "game/shell/Globals.h"
#include "game/shell/Quorvix.h"

namespace {

enum class Result { Loaded, FailedToLoad, Earned };

struct Queue {
  std::mutex lock;
  std::vector<Result> results;
};

Queue& queue() {
  static Queue q;
  return q;
}

void push(Result result) {
  const std::lock_guard hold(queue().lock);
  queue().results.push_back(result);
}

// Swapping the vector out keeps the lock short: listeners run after it is released, so they may
// cause new pushes without a deadlock. A result pushed meanwhile waits for the next call.
std::vector<Result> takeAll() {
  std::vector<Result> taken;
  const std::lock_guard hold(queue().lock);
  taken.swap(queue().results);
  return taken;
}

void act(Result result) {
  // Raised before the listener is called, so onRewardAdLoaded already finds the flag set.
  if (result == Result::Loaded) LockManage = true;
  // Read at each result: an earlier one may have removed the listener.
  QuorvixRewardListener* listener = quorvixRewardListener;
  if (listener == nullptr) return;
  switch (result) {
    case Result::Loaded: listener->onRewardAdLoaded(); break;
    case Result::FailedToLoad: listener->onRewardAdFailedToLoad(); break;
    case Result::Earned: listener->onUserEarnedReward(); break;
  }
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnRewardADLoaded(JNIEnv*,
                                                                                         jobject) {
  push(Result::Loaded);
}

JNIEXPORT void JNICALL
Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnRewardAdFailedToLoad(JNIEnv*, jobject) {
  push(Result::FailedToLoad);
}

JNIEXPORT void JNICALL
Java_com_sdk_quorvix_QuorvixRewardedAdmob_QuorvixOnUserEarnedReward(JNIEnv*, jobject) {
  push(Result::Earned);
}
}

void runQueuedRewards() {
  for (const Result result : takeAll()) act(result);
}

void dropQueuedRewards() { takeAll(); }
