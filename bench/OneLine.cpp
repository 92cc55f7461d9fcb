// The floor of bench_start: a C++ program that prints one line, linked as pradolin-calc is.
#include <iostream>

int main() {
    std::cout << "Vyplatí se povinnému: 20 034,00 Kč\n";
    return 0;
}
