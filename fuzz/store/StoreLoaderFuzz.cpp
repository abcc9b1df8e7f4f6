// Feeds arbitrary bytes to the settings loader, as a document and as the
// settings file on disk. Whatever it accepts must write back to a document
// that loads to the same values; nothing may crash. Built with QUORVEL_FUZZ:
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQUORVEL_FUZZ=ON
//     -DQUORVEL_BUILD_APP=OFF -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF
//   cmake --build build-fuzz && cp -r fuzz/store/seeds /tmp/corpus &&
//   build-fuzz/quorvel-fuzz-storeloader -max_len=4096 -max_total_time=300 /tmp/corpus
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/Store.h"

namespace {

using engine::Store;

bool SameValue(const Store::Value& a, const Store::Value& b) {
    const double* x = std::get_if<double>(&a);
    const double* y = std::get_if<double>(&b);
    if (x && y && std::isnan(*x) && std::isnan(*y)) return true;
    return a == b;
}

bool SameValues(const Store::Values& a, const Store::Values& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || !SameValue(i->second, j->second)) return false;
    return true;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "store fuzz: %s\n", what);
    std::abort();
}

const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quorvel-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) Fail("no temporary folder");
        return pattern;
    }();
    return folder;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) Fail("cannot write the settings file");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    Store::Values parsed;
    const Store::ParseResult result = Store::Parse(text, parsed);
    if (result == Store::ParseResult::Unusable && !parsed.empty()) Fail("values from junk");
    if (result != Store::ParseResult::Unusable) {
        std::string written;
        if (!Store::Serialize(parsed, written)) Fail("accepted values do not serialize");
        Store::Values reread;
        if (Store::Parse(written, reread) != Store::ParseResult::Whole) Fail("output rejected");
        if (!SameValues(parsed, reread)) Fail("values changed on the way back");
    }

    // The same bytes as the settings file, with no backup beside it.
    const std::string& folder = Folder();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    WriteFile(folder + "/" + Store::kFileName, text);
    Store store(folder);
    const bool tooBig = size > Store::kMaxFileSize;
    switch (store.outcome()) {
        case Store::LoadOutcome::Loaded:
            if (tooBig || result != Store::ParseResult::Whole) Fail("loaded a bad file");
            break;
        case Store::LoadOutcome::Salvaged:
            if (result != Store::ParseResult::Partial) Fail("salvaged a whole or junk file");
            break;
        case Store::LoadOutcome::Reset:
            if (!tooBig && result != Store::ParseResult::Unusable) Fail("dropped a usable file");
            break;
        default:
            Fail("unexpected outcome");
    }
    if (store.outcome() != Store::LoadOutcome::Loaded && store.setAside().size() != 1)
        Fail("bad file not set aside");
    return 0;
}
