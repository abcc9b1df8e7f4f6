// Finding files through the search paths: the one place that turns a resource name
// into a path. No SDL.
#pragma once

#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();

    // The folder that relative search paths start from (default: the working folder,
    // or QUORVEL_ASSETS_DIR when set).
    void setResourceRoot(const std::string& folder);
    const std::string& getResourceRoot() const { return root; }
    // Replaces the search paths; each is a folder, absolute or under the resource root.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths; }

    // The full path of the first search path holding name (an absolute name is taken as
    // it is), or "" when none does. Names that climb out of their folder ("..") are
    // refused.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The file's bytes; false when it cannot be found or read.
    bool getContents(const std::string& name, std::string& out) const;
    // The bytes of a file at a path already found (fullPathForFilename's answer).
    static bool readFile(const std::string& path, std::string& out);

private:
    FileUtils();
    std::string root;
    std::vector<std::string> searchPaths;
};

}  // namespace engine
