// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the program's own directory as the program finds it after leaving the directory it was
// started in, for the program directory tests.
#include "platform/system/program_directory.h"

#include <unistd.h>

#include <iostream>

int main()
{
    if (::chdir("/") != 0)
        return 2;
    std::cout << platform::programDirectory() << "\n";
    return 0;
}
