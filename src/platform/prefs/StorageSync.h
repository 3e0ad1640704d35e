#pragma once

namespace engine {

// Where files are kept in memory and copied to lasting storage by the platform (the browser's
// IndexedDB), the store says here that its files changed; the platform copies them soon after,
// coalescing a run of changed frames into one copy. On a desktop the files are the storage and
// this does nothing.
struct StorageSync {
    static void FilesChanged();
};

}  // namespace engine
