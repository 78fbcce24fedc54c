#include "printlayouts/outbound/U_Impressao_Nota_Saida_Mirvak.h"

#include "db/Query.h"
#include "printlayouts/outbound/FormaFolhas.h"
#include "rtl/Exception.h"

namespace U_Impressao_Nota_Saida_Mirvak {

using namespace ImpressaoComum;
using FormaFolhas::Forma;

namespace {

const char* const kCat = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";
const char* const kMascara = "###,###,##0.00";

// Both forms' footer: customer, total and delivery place on 61 and 62, the
// number on 62.
Tabela Rodape(int colunaCliente, int colunaValor, int colunaNumero) {
    return {
        {61, colunaCliente, Padrao, Corta(Junta({Fixo("Cliente: "), Campo("NOME_CLIENTE")}), 60)},
        {61, colunaValor, Padrao, Junta({Fixo("Valor Total: "), Valor("valor_total", kMascara)})},
        {62, colunaCliente, Padrao, FormaFolhas::LocalEntrega()},
        {62, colunaNumero, Expandido, Numero("000000")},
    };
}

Forma Mirvak() {
    Forma M;
    M.Pagina = {66, 96, rdprint::Seis, rdprint::S20cpp, false};
    M.Marca = "/*PRG#6197*/";
    M.PortaPorTipo = true;
    M.Cabecalho = FormaFolhas::Cabecalho({{4, 106}, {4, 144}, 9, 2, 49, 12, 2, 104, 14, 4, 90, 16, 4, 95});
    M.Selo = {17, 10};
    M.Folhas = FormaFolhas::Folhas(14, 19);
    M.Produto = FormaFolhas::Produto({2, 12, 58, 70, 75, 81, 87, 100, 120, 136, "#0.0"});
    M.Obs.Coluna = 2;
    M.CatUltima = {36, 88};
    const FormaFolhas::PosicoesTotais caixas{39, 41, 44, 46, 48, 49, {2, 99, 102, 128}, {2, 82, 120, 128},
                                             {12, 20, 50, 116, 142}};
    FormaFolhas::DefineTotais(M, caixas);
    M.Contrato = {49, 60};
    M.CabecalhoResumo = {50, 2};
    M.MarcaUltima = {0, 2};
    M.ColunasClassificacoes = {2, 18, 34, 50};
    M.Continuacao = {{36, 12, Padrao, Fixo(kCat)}};
    FormaFolhas::Asteriscos(M, caixas, {2, 98, 102, 128}, {2, 82, 120, 128}, {12, 20, 116, 142});
    M.MarcaContinua = {56, 2};
    M.Rodape = Rodape(30, 95, 144);
    return M;
}

Forma Empresa6() {
    Forma M;
    M.Pagina = {66, 166, rdprint::Seis, rdprint::S20cpp, true};
    M.Marca = "/*PRG#6811*/";
    M.Dialogo = true;
    M.Cabecalho = FormaFolhas::Cabecalho({{4, 108}, {4, 144}, 9, 5, 50, 12, 5, 105, 14, 5, 90, 16, 5, 96});
    M.Folhas = FormaFolhas::Folhas(15, 19);
    // The seal row of a load sealed with "." is no row of the note.
    M.Folhas.Ignora = [](db::TQuery& q) { return q.FieldByName("DESCRICAO").AsString() == "NUMERO DO LACRE..........:  ."; };
    M.Produto = FormaFolhas::Produto({6, 22, 0, 63, 67, 75, 82, 97, 112, 135, "#0"});
    M.Produto.push_back({0, 142, Padrao, Valor("ALIQUOTA_IPI", "#0")});
    M.Produto.push_back({0, 150, Padrao, Valor("VALOR_IPI", kMascara)});
    M.Obs.Coluna = 3;
    M.Obs.Largura = 150;
    M.Obs.Partes = 1;
    M.LinhaObservacoes = 36;
    M.ObservacaoIcms = Forma::Icms::Propria;
    M.TamanhoObservacaoPedido = 140;
    M.LinhaObservacaoPedido = 37;
    const FormaFolhas::PosicoesTotais caixas{39, 41, 44, 46, 48, 50, {4, 100, 104, 128}, {4, 84, 122, 128},
                                             {12, 22, 52, 118, 144}};
    FormaFolhas::DefineTotais(M, caixas);
    M.Contrato = {50, 60};
    M.LinhaNotaPedido = 51;
    M.PartesNotaPedido = 2;
    M.LinhaAposSemEstado = 56;
    M.CabecalhoResumo = {51, 3};
    M.Vencimentos = true;
    M.MarcaUltima = {56, 45};
    M.ColunasClassificacoes = {3, 18, 34, 50};
    FormaFolhas::Asteriscos(M, caixas, {4, 100, 104, 128}, {4, 84, 122, 128}, {12, 22, 118, 144});
    M.MarcaContinua = {56, 3};
    M.Rodape = Rodape(31, 96, 142);
    return M;
}

}  // namespace

void ImpressaoNotaSaidaMirvak(TF_Nota_Faturada** F) {
    // The screen's current note decides for the whole selection.
    if (BlocosVantor::EmpresaNotaAtual(**F, "/*PRG#6197*/") == 6) {
        ImpressaoNotaSaidaMirvakEmpresa6(F);
        rtl::Abort();
    }
    static const Forma forma = Mirvak();
    FormaFolhas::Imprime(forma, F);
}

void ImpressaoNotaSaidaMirvakEmpresa6(TF_Nota_Faturada** F) {
    static const Forma forma = Empresa6();
    FormaFolhas::Imprime(forma, F);
}

}  // namespace U_Impressao_Nota_Saida_Mirvak
