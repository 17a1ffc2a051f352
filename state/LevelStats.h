#pragma once

#include <string>

namespace orchard {

// The best result of one level: stars (0..3) and score. The name, "Level "
// and the 1-based number, is written into saves and never read back.
class LevelStats {
public:
    LevelStats() = default;
    LevelStats(int star, int score, int level);

    const std::string& Name() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }
    int Star() const { return mStar; }
    void setStar(int star) { mStar = star; }
    int Score() const { return mScore; }
    void setScore(int score) { mScore = score; }

    bool operator==(const LevelStats&) const = default;

private:
    std::string mName;
    int mStar = 0;
    int mScore = 0;
};

}  // namespace orchard
