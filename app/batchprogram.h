#pragma once

#include <optional>

// The program's start before any window: a batch command named by the arguments runs on a
// QGuiApplication, on the offscreen platform unless another is asked for, with the process's
// standard streams; --help and --version print the usage or the version, and an option the
// window does not take is a usage error, before any application object exists. Returns the exit
// code; nothing when the window is to start.
std::optional<int> runBatchProgram(int &argc, char **argv);
