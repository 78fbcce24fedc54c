#include "boundary/U_Impressao.h"

#include <map>

#include "rtl/CodePage.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

namespace U_Impressao {

namespace {
// Names are compared as the operating system compares symbol names: bytes.
std::map<std::string, TRotinaExportada, std::less<>>& Tabela() {
    static std::map<std::string, TRotinaExportada, std::less<>> t;
    return t;
}
}  // namespace

void RegistraExportacao(std::string_view nome, TRotinaExportada rotina) {
    Tabela().insert_or_assign(std::string(nome), rotina);
}

std::vector<std::string> Exportacoes() {
    std::vector<std::string> nomes;
    for (const auto& [nome, rotina] : Tabela()) nomes.push_back(nome);
    return nomes;
}

TRotinaExportada LocalizaExportacao(std::string_view nome) {
    if (nome.empty()) throw ErroCarregandoDll();
    auto it = Tabela().find(rtl::ToAnsi(nome));
    if (it == Tabela().end() || !it->second) throw ErroCarregandoDll();
    return it->second;
}

bool ExecutaExportacaoMensagem(std::string_view nome, std::string_view mensagem,
                               void (*chamada)(TRotinaExportada, void*), void* contexto) {
    TRotinaExportada rotina = nullptr;
    try {
        rotina = LocalizaExportacao(rtl::Trim(std::string(nome)));
    } catch (const ErroCarregandoDll&) {
        vcl::MessageDlg(mensagem, vcl::mtError, {vcl::mbOK}, 0);
        return false;
    }
    chamada(rotina, contexto);
    return true;
}

}  // namespace U_Impressao
