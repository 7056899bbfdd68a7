// The game's own reasons for a failed read or save, and their category.
#include "file_problem.h"

#include <string>

namespace quinzola {

namespace {

// Gives FileProblem values a category of their own, so they travel in the same std::error_code as
// system errors. MakeError and SystemError build the two kinds, and a code's meaning depends on
// its category as well as its number.
class FileProblemCategoryImpl final : public std::error_category {
public:
    const char* name() const noexcept override { return "quinzola-file"; }
    std::string message(int value) const override
    {
        switch (static_cast<FileProblem>(value)) {
        case FileProblem::Busy:
            return "another program holds the file's lock";
        case FileProblem::NotRegularFile:
            return "not a regular file";
        case FileProblem::TooLarge:
            return "the file is too large";
        case FileProblem::WritesRefused:
            return "writing the file is refused in this run";
        case FileProblem::WouldBeTooLarge:
            return "the file would become too large to read back";
        case FileProblem::CountAtLimit:
            return "the file holds as many entries as it can count";
        }
        return "unknown file problem";
    }
};

}  // namespace

const std::error_category& FileProblemCategory()
{
    // Categories compare by address, so all codes must share this one object. It is built on first
    // use.
    static const FileProblemCategoryImpl category;
    return category;
}

std::error_code MakeError(FileProblem problem) { return {static_cast<int>(problem), FileProblemCategory()}; }

// errno must be passed in before another call can change it.
std::error_code SystemError(int errorNumber) { return {errorNumber, std::system_category()}; }

}  // namespace quinzola
