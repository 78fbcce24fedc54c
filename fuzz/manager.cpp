// The document-manager server's query answer: one line read with the
// company's delimiter (from the first bytes) for a tab's documents. No
// error may come out: every line makes a record.
#include "Fuzz.h"
#include "fiscal/U_eDoc_LinhaManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    static const char* const kDelimitadores[] = {"|", ";", "||", "#@", ""};
    const std::string delimitador = kDelimitadores[in.Pick(5)];
    const auto aba = static_cast<U_eDoc_LinhaManager::TAbaManager>(in.Pick(3));
    const U_KORVA::TRetornoManager r = U_eDoc_LinhaManager::LerLinhaManager(in.Rest(), delimitador, aba, 1);
    if (r.situacao.size() > size) __builtin_trap();
    return 0;
}
