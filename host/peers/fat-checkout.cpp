// fat-checkout: the card acquirer's checkout REST API on 127.0.0.1, for tests and the demo.
#include "checkout/Checkout.h"
#include "lib/Program.h"

int main(int argc, char** argv) {
    return peer::RunProgram("fat-checkout", argc, argv, [](const peer::Settings& s, const std::string& db) {
        return std::make_unique<checkout::Checkout>(s, db);
    });
}
