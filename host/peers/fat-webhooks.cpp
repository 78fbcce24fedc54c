// fat-webhooks: the integration REST API of the webhooks on 127.0.0.1, for tests and the demo.
#include "lib/Program.h"
#include "webhooks/Webhooks.h"

int main(int argc, char** argv) {
    return peer::RunProgram("fat-webhooks", argc, argv, [](const peer::Settings& s, const std::string& db) {
        return std::make_unique<webhooks::Webhooks>(s, db);
    });
}
