/*
 * Describes one invoice form as data and leaves the printing to the shared FormaFolhas code.
 * Grevik fills a Forma with page set-up, cell tables, positions and switches, and
 * ImpressaoNotaSaidaGrevik passes it on together with the screen. No query or printer is touched
 * here. Cells that depend on the row hold a condition that is evaluated against a record at print
 * time, which is why one description can serve all notes.
 */
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Grevik.h"

#include "db/Query.h"
#include "printlayouts/outbound/FormaFolhas.h"

namespace U_Impressao_Nota_Saida_Grevik {

using namespace ImpressaoComum;
using FormaFolhas::Forma;

namespace {

const char* const kMascara = "###,###,##0.00";

// Three cells of the row table use this condition: the pieces after the description, the net
// weight at 91 and the quantity at 94. They switch together, so a row shows either the weight or
// the quantity, not both.
std::function<bool(const Registro&)> Kg() { return Igual("CODIGO_UNIDADE_MEDIDA", "KG"); }

Forma Grevik() {
    Forma M;
    M.Pagina = {66, 160, rdprint::Seis, rdprint::S20cpp, true};
    M.Marca = "/*PRG#7592*/";
    M.Dialogo = true;
    // The issue date has two entries, at column 146 for the first page and 148 for continuations;
    // a change to it has to be made in both.
    M.Cabecalho = {
        {3, 103, Comp12, Fixo("XX")},
        {3, 144, Expandido, Numero("000000")},
        {8, 1, Comp17, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {8, 56, Padrao, BlocosVantor::CodigoOperacao()},
        {11, 1, Padrao, Campo("NOME_CLIENTE")},
        {11, 104, Padrao, BlocosVantor::CGCCliente()},
        {11, 146, Padrao, Campo("DATA_EMISSAO"), Paginas::Primeira},
        {11, 148, Padrao, Campo("DATA_EMISSAO"), Paginas::Continuacao},
        {13, 1, Padrao, Campo("ENDERECO_CLIENTE")},
        {13, 80, Padrao, Campo("BAIRRO_CLIENTE")},
        {13, 124, Padrao, Campo("CEP_CLIENTE")},
        {13, 146, Padrao, Campo("DATA_SAIDA")},
        {15, 1, Padrao, Campo("CIDADE_CLIENTE")},
        {15, 66, Padrao, Campo("FONE_CLIENTE")},
        {15, 97, Padrao, Campo("UF_CLIENTE")},
        {15, 106, Padrao, BlocosVantor::InscricaoCliente()},
    };
    M.Selo = {16, 10};
    M.Folhas = FormaFolhas::Folhas(17, 18);
    M.Folhas.SoComSeguinte = true;
    // A product in kilograms shows its pieces after the description and its
    // net weight in the quantity column.
    M.Produto = {
        {0, 2, Padrao, BlocosVantor::CodigoProduto()},
        {0, 14, Padrao,
         Junta({Campo("DESCRICAO", 40), Se(Kg(), Junta({Fixo(" - "), Valor("QUANTIDADE", "00#.###")}))})},
        {0, 70, Padrao, Campo("CODIGO_CLASSIFICACAO", 4)},
        {0, 77, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 85, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 91, Padrao, Se(Kg(), ValorR("PESO_LIQUIDO", "#,###,###.000", 12))},
        {0, 94, Padrao, Escolhe(Kg(), Fixo(""), BlocosVantor::Quantidade())},
        {0, 106, Padrao, ValorR("VALOR_UNITARIO", "###,###,##0.0000", 10)},
        {0, 126, Padrao, BlocosVantor::ValorItem("TOTAL_ITEM")},
        {0, 140, Padrao, Valor("ALIQUOTA_ICMS", "#0.0")},
    };
    M.ColunaTexto = 14;
    M.ColunaTotalTexto = 126;
    M.ObservacaoNaFolha = true;
    M.LinhaNcm = false;
    // Starting at column 1, a width of 152 stays inside the 160 columns set in Pagina.
    M.Obs.Largura = 152;
    M.Obs.Partes = 3;
    M.Obs.Coluna = 1;
    M.LinhaObservacoes = 37;
    M.ObservacaoIcms = Forma::Icms::MetodoForaDaBase;
    M.LinhaObservacaoPedido = 0;
    M.CatUltima = {39, 12};
    FormaFolhas::PosicoesTotais caixas{42, 44, 47, 49, 51, 52, {1, 94, 102, 128}, {1, 82, 120, 128},
                                       {5, 20, 54, 116, 142}};
    // The switches must be set before DefineTotais receives the positions; set later they would
    // not reach it.
    caixas.Observacoes = false;
    caixas.MarcaSempre = true;
    caixas.CGCPorTipo = true;
    FormaFolhas::DefineTotais(M, caixas);
    M.Contrato = {52, 60};
    M.LinhaNotaPedido = 54;
    M.PartesNotaPedido = 5;
    M.LarguraNotaPedido = 79;
    M.ColunaNotaPedido = 1;
    M.NotaPedidoJunta = true;
    M.Cotacao = {0, 0};
    M.LinhaAposSemEstado = 58;
    M.CabecalhoResumo = {54, 1};
    M.ColunasResumo = {1, 10, 23, 48, 65};
    M.Pauta = false;
    M.LinhaAposEstado = 0;
    M.MarcaUltima = {0, 2};
    M.SaltoClassificacoes = 1;
    M.ColunasClassificacoes = {1, 18, 34, 50};
    // Stands at the same position, 39 and 12, as CatUltima, so the two should be moved together.
    M.Continuacao = {{39, 12, Padrao, Fixo("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32")}};
    // The asterisk columns are given separately from the boxes: they start at 2 where the boxes
    // start at 1, and the last row leaves out column 54. A column changed in caixas therefore does
    // not move its asterisks.
    FormaFolhas::Asteriscos(M, caixas, {2, 94, 102, 128}, {2, 82, 120, 128}, {5, 20, 116, 142});
    M.MarcaContinua = {59, 2};
    M.Rodape = {
        {63, 40, Padrao, BlocosVantor::ClienteCanhoto(60)},
        {63, 105, Padrao, BlocosVantor::ValorTotalCanhoto()},
        {63, 144, Expandido, Numero("000000")},
    };
    M.SerieOuUm = true;
    return M;
}

}  // namespace

// The form is built at the first call and reused by later ones; it holds nothing of a particular
// note.
void ImpressaoNotaSaidaGrevik(TF_Nota_Faturada** F) {
    static const Forma forma = Grevik();
    FormaFolhas::Imprime(forma, F);
}

}  // namespace U_Impressao_Nota_Saida_Grevik
