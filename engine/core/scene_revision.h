#pragma once
// The scene revision: a count bumped by everything that may change what a
// frame shows (a node's property, the tree, a picture, a label's text, a
// canvas drawn into, particles alive, waves, fades, scene changes). The frame
// renderer draws again only when it moved since the frame it last drew, so an
// idle screen costs next to nothing while the host keeps showing its picture.
//
// It is one count for the whole process: a change to a node outside the
// shown scene only costs a frame drawn needlessly, never a stale one.

#include <cstdint>

namespace engine {

namespace detail {
inline std::uint64_t sceneRevision = 0;
}  // namespace detail

/// Notes that what a frame shows may have changed.
inline void markSceneChanged() { ++detail::sceneRevision; }
/// The count of changes so far.
inline std::uint64_t sceneRevision() { return detail::sceneRevision; }

/// Sets `field` to `value`, noting a change when they differ.
template <class T>
void changeShown(T& field, const T& value) {
  if (field == value) return;
  field = value;
  markSceneChanged();
}

}  // namespace engine
