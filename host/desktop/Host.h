#pragma once
// The desktop host: start-up as an Android host would do it, then the window loop or the driver.
#include <string>
#include <vector>

#include "HostOptions.h"

// Sets the data directory, the content search path and the driver settings, then calls the native
// entry points (library load, renderer initialisation with the window size).
void startHost(const HostOptions& options);
// The same with the window's size in pixels.
void startHost(const HostOptions& options, int width, int height);

// The data folder the options name, else the user's own.
std::string dataFolder(const HostOptions& options);
// Takes the data folder of `options` for this process (one game per folder). False when another game
// holds it: the reason is on standard error, and in a window (`window`) in a message box too.
bool takeDataFolder(const HostOptions& options, bool window);
// The exit status of a game refused its data folder.
constexpr int kDataFolderInUse = 3;

// Runs a headless session (the options' script); returns the exit status.
int runHeadless(const HostOptions& options);

// Runs the game in a window until it ends; returns the exit status.
int runWindow(const HostOptions& options);
// While held, the window loop takes no events and makes no frames, so the last frame stays on screen
// (the page's probe shows a frame made in virtual time this way).
void holdWindowLoop(bool held);

// main(): parses the options and runs; returns the exit status.
int hostMain(const std::vector<std::string>& args);
