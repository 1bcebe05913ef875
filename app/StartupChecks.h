#pragma once
// Checks of the folders the game is started with, made before anything opens,
// so a bad path ends the start with one line naming the folder.
#include <filesystem>
#include <string>

// Empty when `folder` holds the game's content (a build list); otherwise
// what is wrong, naming the folder.
std::string CheckContentFolder(const std::filesystem::path& folder);

// Creates the data folder when missing and proves a file can be written in
// it. Empty when it can; otherwise what is wrong, naming the folder.
std::string PrepareDataFolder(const std::filesystem::path& folder);
