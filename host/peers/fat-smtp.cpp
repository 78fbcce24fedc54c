// fat-smtp: the company's mail server on 127.0.0.1, for tests and the demo.
#include "lib/Program.h"
#include "lib/Settings.h"
#include "smtp/Smtp.h"

int main(int argc, char** argv) {
    return peer::RunProgram("fat-smtp", argc, argv, [](const peer::Settings& s, const std::string&) {
        return std::make_unique<smtp::TSmtp>(smtp::OpcoesDe(s));
    });
}
