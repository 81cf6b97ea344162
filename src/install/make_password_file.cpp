// Lays the default password file into a program folder, as an installation does.
// An existing file is left as it is.

#include <iostream>

#include "access/password.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Aufruf: solvendix-install PROGRAMMORDNER\n";
        return 1;
    }
    if (solvendix::passwordFileExists(argv[1])) return 0;
    if (auto status = solvendix::PasswortFile_neu(argv[1]); !status) {
        std::cerr << status.error().message << "\n";
        return 2;
    }
    return 0;
}
