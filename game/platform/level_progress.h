// The facade's level bookkeeping: the ordered level list, the current level and the level number,
// kept in the facade's own stored keys.
#pragma once

#include <string>
#include <vector>

namespace Quillo {

// The number counts every level played and keeps counting when the list starts over; the
// position is where in the list the current level is.
class LevelProgress {
public:
    static constexpr const char* POSITION_KEY = "QUILLO_LEVEL_POSITION";
    static constexpr const char* NUMBER_KEY = "QUILLO_LEVEL_NUMBER";

    void SetLevels(std::vector<std::string> names);
    const std::vector<std::string>& Levels() const { return levels; }

    // Empty when the list is.
    std::string CurrentName() const;
    // From 1.
    int Number() const;
    // The number always moves on; the position only while the list has a level after it, which
    // is what the result says.
    bool Next();
    // The first level of the list becomes current; the number is kept.
    void Reset();

private:
    // A stored position the list no longer reaches (it was shortened) reads as the first level.
    int Position() const;

    std::vector<std::string> levels;
};

// Every distinct level name of the resource "LevelCollection", in authoring order; empty (with
// the error logged) when it cannot be read.
std::vector<std::string> LevelCollectionNames();

}  // namespace Quillo
