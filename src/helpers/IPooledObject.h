#pragma once

namespace Tavik::Helpers {

template <class T>
class Pool;

// A pooled kind may give itself back: the pool asks every object before each search for a
// free one, and the object calls pool.SetObjectAvailable(this) if it is done.
template <class T>
class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual void CheckAvailable(Pool<T>& pool) = 0;
};

}  // namespace Tavik::Helpers
