#pragma once

#include <optional>

// The program's start when its arguments name a batch command: the command runs on a
// QGuiApplication, on the offscreen platform unless another is asked for, with the process's
// standard streams, and its exit code is returned; nothing when the window is to start.
std::optional<int> runBatchProgram(int &argc, char **argv);
