// The desktop host's entry point.
#include <cstdio>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::puts("sprout: the desktop host is being built");
    return 0;
}
