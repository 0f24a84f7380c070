#pragma once
// A process-wide instance made with new on first use and deleted only by an explicit release, so that a host
// can end it and start over within one process.

namespace Tvl {

template <class T> class Singleton {
public:
    static T& instance()
    {
        if (!instance_)
            instance_ = new T;
        return *instance_;
    }
    static bool exists() { return instance_ != nullptr; }
    static void release()
    {
        T* doomed = instance_;
        instance_ = nullptr;
        delete doomed;
    }

protected:
    Singleton() = default;

private:
    static inline T* instance_ = nullptr;
};

}  // namespace Tvl
