// Finding files through the search paths: the one place that turns a resource name
// into a path. No SDL.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// The bytes of a file at a path, mapped read-only where the system allows: a picture
// of megabytes is neither copied nor zeroed before it is decoded.
class FileBytes {
public:
    FileBytes() = default;
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    // False when the file cannot be opened or read.
    bool open(const std::string& path);
    const unsigned char* data() const { return bytes; }
    size_t size() const { return length; }

private:
    void release();
    const unsigned char* bytes = nullptr;
    size_t length = 0;
    bool mapped = false;
};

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
    // it is), or "" when none does; while a language other than the source's is in
    // force, a search path's lang/<code>/name comes before its name. Names that climb out of their
    // folder ("..") are refused.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The names of the regular files in folder under every search path, each once
    // (sorted); a folder that climbs out of them gives none.
    std::vector<std::string> listFolder(const std::string& folder) const;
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
