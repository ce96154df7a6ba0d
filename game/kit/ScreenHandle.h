#pragma once
// A game-wide handle (DV_Hand, hnd_View_1_HandSpa[k], stn_View_1_HandSpa, ...)
// published by the screen that owns what it points at: set when the screen
// builds the piece, cleared when the screen goes, so no call-back can reach a
// hint layer or panel that died with its screen. A newer screen that has
// published its own piece meanwhile keeps it.
//
//   ScreenHandle<Hand_Indication> hand_;                       // a member of the screen
//   hand_.publish(DV_Hand, addChild(Hand_Indication::create(), 5));

template <class T>
class ScreenHandle {
 public:
  ScreenHandle() = default;
  ~ScreenHandle() { withdraw(); }
  ScreenHandle(const ScreenHandle&) = delete;
  ScreenHandle& operator=(const ScreenHandle&) = delete;

  /// Points `handle` at `piece` (owned by the screen) until this holder goes; returns it.
  T* publish(T*& handle, T* piece) {
    withdraw();
    handle_ = &handle;
    piece_ = piece;
    handle = piece;
    return piece;
  }
  /// The piece published, or null.
  T* get() const { return piece_; }
  T* operator->() const { return piece_; }

 private:
  void withdraw() {
    if (handle_ != nullptr && *handle_ == piece_) *handle_ = nullptr;
    handle_ = nullptr;
    piece_ = nullptr;
  }

  T** handle_ = nullptr;
  T* piece_ = nullptr;
};
