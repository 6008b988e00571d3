// The program's batch start without its window, for the link test and to run the batch commands
// as the program does; arguments meant for the window end it with 2.
#include "app/batchprogram.h"

int main(int argc, char *argv[])
{
    return runBatchProgram(argc, argv).value_or(2);
}
