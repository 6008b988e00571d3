#pragma once

// The file layer at once: names, the failures of reading and writing, and the atomic writer.
#include "platform/atomicfile.h"
#include "platform/fileerror.h"
#include "platform/filename.h"
