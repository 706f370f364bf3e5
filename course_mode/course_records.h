#pragma once
// The bow courses' best results, kept in a file of their own ("course.dat" in the document
// folder, one "name stars score" line per course). The darts stages own every slot of the
// stage file, so writing course results there would overwrite a stage's rank and score.
#include <map>
#include <string>

namespace darts::course {

class CourseRecords {
public:
    static constexpr const char* FileName = "course.dat";
    struct Record {
        int stars = 0;
        int score = 0;
    };

    // From the document folder; a missing file is an empty table, bad lines are logged and
    // kept out (the file is only rewritten with what was read plus the new result).
    static CourseRecords Load();
    const Record* Find(const std::string& course) const;
    int HighScore(const std::string& course) const;
    // Keeps a higher score (with its stars) and more stars; true when anything changed.
    bool Set(const std::string& course, int stars, int score);
    bool Save() const;

private:
    std::map<std::string, Record> mRecords;
};

}  // namespace darts::course
