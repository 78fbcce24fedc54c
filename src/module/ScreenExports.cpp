// The screens a host opens on their own, without the billing workspace: one
// C symbol each, taking no arguments, called after DBSync. The host's menu
// entry (fat-host --open NAME) calls it by name; `fat_screen_exports` lists
// them, so a host offers exactly the screens this module has.
//
// To export a screen, add one line below, e.g.
//   FAT_SCREEN_EXPORT(ex_cadastro_banco, U_Banco::CadastrarBancos())
// (exports.map already lets every ex_ name out).
#include <vector>

#include "finance/banks/U_Banco.h"
#include "finance/receivables/U_Instrucao_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "freight/bills/U_Fretes_CTRC.h"
#include "inbound/print/aberturas/U_Nota_Entrada_Impressao_Abre.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "finance/payables/U_Titulo_Pagar.h"

namespace {
std::vector<const char*>& Telas() {
    static std::vector<const char*> nomes;
    return nomes;
}
}  // namespace

#define FAT_SCREEN_EXPORT(nome, chamada)                                               \
    extern "C" __attribute__((visibility("default"))) void nome() { chamada; }          \
    namespace {                                                                          \
    const bool registra_##nome = (Telas().push_back(#nome), true);                       \
    }

// The bank registry ("Cadastrar Bancos").
FAT_SCREEN_EXPORT(ex_cadastro_banco, U_Banco::CadastrarBancos())
// The receivable titles ("Títulos a Receber").
FAT_SCREEN_EXPORT(ex_titulos_receber, U_Titulo_Receber_Novo::TitulosReceber())
// The inbound-invoice workspace ("Notas Entrada").
FAT_SCREEN_EXPORT(ex_nota_entrada_novo, U_Nota_Entrada_Novo::Abre())
// The payable titles ("Título a Pagar").
FAT_SCREEN_EXPORT(ex_titulo_pagar, U_Titulo_Pagar::Abre())
// The road freight bills ("Conhecimento de Transportes Rodoviário de Cargas").
FAT_SCREEN_EXPORT(ex_fretes_ctrc, U_Fretes_CTRC::Abre())
// The settlement of receivable titles ("Liquidação de Títulos").
FAT_SCREEN_EXPORT(ex_liquidacao_titulos, U_Recebimento_Titulo::LiquidacaoTitulos())
// The collection instructions of open receivable titles ("Instruções").
FAT_SCREEN_EXPORT(ex_instrucoes_titulos, U_Instrucao_Titulo::InstrucoesTitulos())
// An inbound invoice's prints, each over the invoice the clerk names: the
// print dialog ("Impressão"), the materials receipt ("Recibo Materiais") and
// the single-invoice report's dialog ("Nota de Entrada").
FAT_SCREEN_EXPORT(ex_nota_entrada_impressao, U_Nota_Entrada_Impressao_Abre::Impressao())
FAT_SCREEN_EXPORT(ex_nota_entrada_recibo, U_Nota_Entrada_Impressao_Abre::Recibo())
FAT_SCREEN_EXPORT(ex_nota_entrada_unica, U_Nota_Entrada_Impressao_Abre::NotaUnica())

// The names of the screen exports, ending in a null pointer.
extern "C" __attribute__((visibility("default"))) const char* const* fat_screen_exports() {
    static const std::vector<const char*> lista = [] {
        std::vector<const char*> l = Telas();
        l.push_back(nullptr);
        return l;
    }();
    return lista.data();
}
