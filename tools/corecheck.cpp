// Small driver that exercises the base library until the engine can run scenes.
#include <cstdio>

int main()
{
    std::printf("*** zorv base library check\n");
    return 0;
}
