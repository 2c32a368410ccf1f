#pragma once
// What a reader holds while it reads: a block, a file, a half-read set. A
// fatal error ends the program and the system takes everything back; where
// the fatal exit unwinds instead (the fuzzers turn it into an exception, so
// one run goes through millions of damaged files) the holder gives back what
// the failed read took. A read that succeeds keeps what it built.
template <typename T>
class Held {
public:
    Held(T value, void (*release)(T)) : value_(value), release_(release) {}
    ~Held() {
        if (release_) release_(value_);
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    T get() const { return value_; }
    // The read went well: the value is the caller's from now on.
    T keep() {
        release_ = nullptr;
        return value_;
    }

private:
    T value_;
    void (*release_)(T);
};
