#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/store/Catalogue.h"

namespace engine {

namespace {
bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A resource name must stay inside its folder: no "..", no NUL.
bool isSafeName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

std::string join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}
}  // namespace

FileUtils::FileUtils() {
    if (const char* dir = std::getenv("QUORVEL_ASSETS_DIR")) root = dir;
}

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoot(const std::string& folder) {
    root = folder;
}
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths = paths;
}
void FileUtils::addSearchPath(const std::string& path) {
    searchPaths.push_back(path);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (name[0] == '/') return isRegularFile(name) ? name : "";
    if (!isSafeName(name)) return "";
    // A picture with words has its own copy per language under lang/<code>/.
    const std::string& language = Catalogue::language();
    const bool translated = language != Catalogue::kSourceLanguage;
    for (const std::string& sp : searchPaths) {
        std::string folder = (!sp.empty() && sp[0] == '/') ? sp : join(root, sp);
        if (translated) {
            std::string own = join(folder, "lang/" + language + "/" + name);
            if (isRegularFile(own)) return own;
        }
        std::string full = join(folder, name);
        if (isRegularFile(full)) return full;
    }
    std::string direct = join(root, name);
    return isRegularFile(direct) ? direct : "";
}

std::vector<std::string> FileUtils::listFolder(const std::string& folder) const {
    std::set<std::string> names;
    if (!isSafeName(folder)) return {};
    for (const std::string& sp : searchPaths) {
        const std::string base = (!sp.empty() && sp[0] == '/') ? sp : join(root, sp);
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(join(base, folder), error))
            if (entry.is_regular_file(error)) names.insert(entry.path().filename().string());
    }
    return {names.begin(), names.end()};
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

bool FileUtils::getContents(const std::string& name, std::string& out) const {
    std::string path = fullPathForFilename(name);
    return !path.empty() && readFile(path, out);
}

FileBytes::~FileBytes() {
    release();
}

void FileBytes::release() {
    if (mapped)
        ::munmap(const_cast<unsigned char*>(bytes), length);
    else
        delete[] bytes;
    bytes = nullptr;
    length = 0;
    mapped = false;
}

bool FileBytes::open(const std::string& path) {
    release();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    const size_t size = static_cast<size_t>(st.st_size);
    if (size == 0) {
        ::close(fd);
        return true;
    }
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map != MAP_FAILED) {
        ::close(fd);
        bytes = static_cast<const unsigned char*>(map);
        length = size;
        mapped = true;
        return true;
    }
    // No mapping (some file systems): one read into a buffer that is not zeroed first.
    auto* buffer = new unsigned char[size];
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes = buffer;
    length = got;
    return true;
}

bool FileUtils::readFile(const std::string& path, std::string& out) {
    // One read of the whole file into a buffer of its size: pictures are megabytes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    std::string data;
    data.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    // A file that grows or shrinks while read is read as far as it goes.
    for (;;) {
        if (got == data.size()) data.resize(data.size() + 65536);
        const ssize_t n = ::read(fd, &data[got], data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    data.resize(got);
    out.swap(data);
    return true;
}

}  // namespace engine
