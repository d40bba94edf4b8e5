#pragma once
// For tests of code that could block for ever (opening a named pipe, reading
// a device): while a Sentinella lives, a thread waits; if the guarded code
// has not finished within the limit, the test program stops with a message
// instead of hanging.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class Sentinella {
public:
    Sentinella(std::string cosa, std::chrono::seconds limite) : cosa_(std::move(cosa))
    {
        filo_ = std::thread([this, limite] {
            std::unique_lock<std::mutex> l(m_);
            if (!cv_.wait_for(l, limite, [this] { return finito_; })) {
                std::fprintf(stderr, "\nBLOCKED for more than %lld s: %s\n",
                             static_cast<long long>(limite.count()), cosa_.c_str());
                std::fflush(stderr);
                std::_Exit(3);
            }
        });
    }
    ~Sentinella()
    {
        {
            std::lock_guard<std::mutex> l(m_);
            finito_ = true;
        }
        cv_.notify_all();
        filo_.join();
    }
    Sentinella(const Sentinella&) = delete;
    Sentinella& operator=(const Sentinella&) = delete;

private:
    std::string cosa_;
    std::mutex m_;
    std::condition_variable cv_;
    bool finito_ = false;
    std::thread filo_;
};
