// Loads every scene of the level collection and reports what a level designer must fix.
#pragma once

#include <string>
#include <vector>

namespace Drizzle {

struct LevelProblem {
    std::string file;        // the scene file, relative to the assets folder
    std::string objectPath;  // empty when the problem is the scene as a whole
    std::string message;
};

class LevelChecker {
public:
    // Every level of the collection, in its order; a scene shared by several levels is checked once.
    std::vector<LevelProblem> CheckCollection();
    std::vector<LevelProblem> CheckScene(const std::string& sceneName);
};

// Prints each problem as "file: object: message" on standard error; 0 when there is none, else 1.
int RunLevelCheck();

}  // namespace Drizzle
