#include "boundary/U_Impressao.h"

#include <map>

#include "rtl/CodePage.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

namespace U_Impressao {

namespace {
struct Exportada {
    TRotinaExportada rotina;
    std::type_index assinatura;
};
// Names are compared as the operating system compares symbol names: bytes.
std::map<std::string, Exportada, std::less<>>& Tabela() {
    static std::map<std::string, Exportada, std::less<>> t;
    return t;
}

const Exportada& Localiza(std::string_view nome) {
    if (nome.empty()) throw ErroCarregandoDll();
    auto it = Tabela().find(rtl::ToAnsi(nome));
    if (it == Tabela().end() || !it->second.rotina) throw ErroCarregandoDll();
    return it->second;
}
}  // namespace

void RegistraExportacao(std::string_view nome, TRotinaExportada rotina, const std::type_info& assinatura) {
    Tabela().insert_or_assign(std::string(nome), Exportada{rotina, std::type_index(assinatura)});
}

std::vector<std::string> Exportacoes() {
    std::vector<std::string> nomes;
    for (const auto& [nome, rotina] : Tabela()) nomes.push_back(nome);
    return nomes;
}

TRotinaExportada LocalizaExportacao(std::string_view nome) { return Localiza(nome).rotina; }

TRotinaExportada LocalizaExportacao(std::string_view nome, const std::type_info& assinatura) {
    const Exportada& e = Localiza(nome);
    if (e.assinatura != std::type_index(assinatura)) throw ErroCarregandoDll();
    return e.rotina;
}

bool ExecutaExportacaoMensagem(std::string_view nome, std::string_view mensagem, const std::type_info& assinatura,
                               void (*chamada)(TRotinaExportada, void*), void* contexto) {
    TRotinaExportada rotina = nullptr;
    try {
        rotina = LocalizaExportacao(rtl::Trim(std::string(nome)), assinatura);
    } catch (const ErroCarregandoDll&) {
        vcl::MessageDlg(mensagem, vcl::mtError, {vcl::mbOK}, 0);
        return false;
    }
    chamada(rotina, contexto);
    return true;
}

}  // namespace U_Impressao
