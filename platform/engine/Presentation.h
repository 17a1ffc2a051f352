#pragma once

namespace orchard {

// Whether the running engine makes what only shows: effect objects,
// particles, animator frames and sounds. A simulation (the bot, level
// tuning, long tests) turns it off to play the rules at the speed of the
// machine. Everything the rules wait for keeps its time either way, because
// the callers time their crushes and goal counts from their own estimates,
// never from an effect; so a game plays the same with and without it.
// Creating one makes it the current one; destroying it restores the
// previous one.
class Presentation {
public:
    Presentation();
    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    // Of the running engine; true when no engine runs.
    static bool Shown();

    bool shown() const { return m_shown; }
    void setShown(bool shown) { m_shown = shown; }

private:
    bool m_shown = true;
    Presentation* m_previous;
};

}  // namespace orchard
