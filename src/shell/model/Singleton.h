// A plain lazily created class-wide instance (created with T's default constructor on first use,
// main thread only). Lives until the process ends.
#pragma once

namespace shell {

template <class T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

} // namespace shell
