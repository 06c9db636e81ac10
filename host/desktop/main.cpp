// The desktop host's entry point.
#include <string>
#include <vector>

#include "Host.h"

int main(int argc, char** argv) {
    return hostMain(std::vector<std::string>(argv + 1, argv + argc));
}
