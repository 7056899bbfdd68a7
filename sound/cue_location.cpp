/*
 * Returns the first regular file found, trying the name as given before each folder.
 */
#include "cue_location.h"

#include "file_search.h"

namespace quinzola {

std::string LocateCue(const std::string& fileName, const std::vector<std::string>& dataFolders)
{
    if (IsRegularFile(fileName)) {
        return fileName;
    }
    // Folder order matters: the earliest one holding the file wins.
    for (const std::string& folder : dataFolders) {
        const std::string path = folder + "/" + fileName;
        if (IsRegularFile(path)) {
            return path;
        }
    }
    return {};
}

}  // namespace quinzola
