// fat-sefaz: the tax services' web services on 127.0.0.1, for tests and the demo.
#include <fstream>
#include <iostream>

#include "lib/Program.h"
#include "sefaz/Sefaz.h"

int main(int argc, char** argv) {
    return peer::RunProgram("fat-sefaz", argc, argv, [](const peer::Settings& s, const std::string& db) {
        return std::make_unique<sefaz::Sefaz>(s, db);
    });
}
