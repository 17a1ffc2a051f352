#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>

namespace orchard::testing_support {

// Forks a writer that calls `save(value)` for value = first, first + 1, ...
// for ever, waits until its first save is through, lets it run up to
// `maxMicros` more and kills it. True when the first save was through, so
// the kill landed at some moment of a later save.
inline bool KillWhileSaving(int first, std::mt19937& rng, unsigned maxMicros,
                            const std::function<void(int)>& save) {
    int ready[2];
    if (::pipe(ready) != 0) {
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        ::close(ready[0]);
        for (int value = first;; ++value) {
            save(value);
            if (value == first) {
                const char byte = 1;
                (void)!::write(ready[1], &byte, 1);
            }
        }
    }
    ::close(ready[1]);
    char byte = 0;
    const bool saved = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(rng() % maxMicros));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return saved;
}

}  // namespace orchard::testing_support
