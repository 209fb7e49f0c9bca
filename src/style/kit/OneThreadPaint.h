#pragma once

#include <functional>

namespace nookly {

// Runs `paint` on one of the global thread pool's threads while the caller
// waits, and returns when it is done.
//
// Qt's raster engine hands every large translucent, gradient or transformed
// fill to the global thread pool in pieces and waits for them: hundreds of
// wake-ups and waits a frame, each costing far more than the pixels on a busy
// machine. A painter used from a thread of that pool fills on its own thread,
// so a frame painted here costs one hand-over instead.
//
// `paint` may use a painter begun by the caller and the caller's GUI-thread
// caches and models: the caller is blocked meanwhile, so one thread at a time
// touches them. It draws in the caller's appearance. It must not make QObjects
// (they would belong to the pool's thread). On a thread of the pool already,
// `paint` runs at once.
void paintOnOneThread(const std::function<void()>& paint);

} // namespace nookly
