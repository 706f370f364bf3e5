/*
 * Keeps the best stars and score of each course in a text file, one line of name, stars and score
 * per course. Callers load the whole table, query or raise entries in memory and then save it;
 * nothing reaches the disk before Save. Without a document path, loading gives an empty table and
 * saving returns false.
 */
#include "course_mode/course_records.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/game.h"
#include "platform/log.h"

namespace darts::course {

CourseRecords CourseRecords::Load() {
    CourseRecords r;
    std::string dir = Game::GetDocumentPath();
    if (dir.empty()) return r;
    std::ifstream in(dir + FileName);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream w(line);
        std::string name;
        Record rec;
        if (!(w >> name >> rec.stars >> rec.score) || rec.stars < 0 || rec.stars > 3 ||
            rec.score < 0) {
            if (!line.empty())
                Log::Error("course.dat: line " + std::to_string(lineNo) +
                           " is not a course record; it is left out");
            continue;
        }
        // If a name appears twice, the later line wins. Names must not contain whitespace, because
        // the reader splits on it.
        r.mRecords[name] = rec;
    }
    return r;
}

const CourseRecords::Record* CourseRecords::Find(const std::string& course) const {
    auto it = mRecords.find(course);
    return it == mRecords.end() ? nullptr : &it->second;
}

// A course without a record counts as 0.
int CourseRecords::HighScore(const std::string& course) const {
    const Record* r = Find(course);
    return r ? r->score : 0;
}

// Stars and score rise separately: a stored 2 stars and 150 points met by 3 and 120 becomes 3 and
// 150.
bool CourseRecords::Set(const std::string& course, int stars, int score) {
    Record& r = mRecords[course];
    bool changed = false;
    if (score > r.score) {
        r.score = score;
        changed = true;
    }
    if (stars > r.stars) {
        r.stars = stars;
        changed = true;
    }
    return changed;
}

bool CourseRecords::Save() const {
    std::string dir = Game::GetDocumentPath();
    if (dir.empty()) return false;
    // Written aside and moved into place, so a failed write leaves the old file whole.
    std::string path = dir + FileName, tmp = path + ".tmp";
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream out(tmp, std::ios::trunc);
        for (const auto& [name, rec] : mRecords)
            out << name << ' ' << rec.stars << ' ' << rec.score << '\n';
        if (!out.good()) {
            Log::Error("could not write course.dat");
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::Error("could not replace course.dat");
        return false;
    }
    return true;
}

}  // namespace darts::course
