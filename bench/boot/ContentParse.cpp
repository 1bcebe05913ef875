// The plainest start of a game: a program that reads every file of the
// content folder and parses it (JSON documents, PNG images), then exits.
// The boot benchmark measures the game's start against it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>
#include <stb_image.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: boot_content_parse CONTENT_DIR\n");
        return 2;
    }
    size_t documents = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1])) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string extension = entry.path().extension().string();
        if (extension == ".json") {
            documents += nlohmann::ordered_json::parse(bytes).size();
        } else if (extension == ".png") {
            int w = 0, h = 0, channels = 0;
            unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
            documents += pixels ? 1 : 0;
            stbi_image_free(pixels);
        }
    }
    std::printf("%zu\n", documents);
    return 0;
}
