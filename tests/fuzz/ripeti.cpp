// Runs a fuzz target's entry point once on every file of the folders (or
// files) given, without libFuzzer: the committed seeds and the inputs that
// once failed become an ordinary test of every build. Exits non-zero when
// an input fails a check (the target aborts) or no input is found.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n);

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> file;
    for (int i = 1; i < argc; ++i) {
        const fs::path p(argv[i]);
        if (fs::is_directory(p)) {
            for (const auto& voce : fs::recursive_directory_iterator(p))
                if (voce.is_regular_file())
                    file.push_back(voce.path());
        } else {
            file.push_back(p);
        }
    }
    std::sort(file.begin(), file.end());
    if (file.empty()) {
        std::fprintf(stderr, "no input given\n");
        return 2;
    }
    for (const fs::path& p : file) {
        std::ifstream in(p, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", p.c_str());
            return 2;
        }
        const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "%s\n", p.c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
    }
    std::fprintf(stderr, "%zu inputs\n", file.size());
    return 0;
}
