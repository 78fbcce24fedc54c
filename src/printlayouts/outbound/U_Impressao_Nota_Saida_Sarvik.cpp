#include "printlayouts/outbound/U_Impressao_Nota_Saida_Sarvik.h"

#include "billing/U_nota_faturada.h"
#include "printlayouts/outbound/FormaParcelas.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Saida_Sarvik {

using namespace ImpressaoComum;
using FormaParcelas::E;
using FormaParcelas::Forma;
using ImpressaoNotaSaida::Nota;

namespace {

const char* const kMascara = "###,###,##0.00";

bool Estrangeiro(const Registro& r) { return r.Dados->FieldByName("tipo_pessoa").AsString() == "E"; }

Forma Sarvik() {
    Forma M;
    M.Pagina = {96, 175, rdprint::Oito, rdprint::S20cpp, true};
    M.Itens = &TF_Nota_Faturada::Q_Item_Nota_Geral;
    M.Cabecalho = CabecalhoSarvik();
    M.Cabecalho.push_back({20, 152, Padrao, FormaParcelas::HoraServidor()});
    // A foreign customer's tax-number box reads differently on the first page.
    M.CabecalhoPrimeira = {
        {15, 110, Padrao, Escolhe(Estrangeiro, Fixo("00.000.000/0000-0        0"), BlocosVantor::CGCCliente())}};
    M.CabecalhoContinua = {{15, 110, Padrao, BlocosVantor::CGCCliente()}};
    M.LinhaParcelas = 25;
    M.ColunasParcela = {{90, 52}, {149, 120}};
    M.Folhas = FormaParcelas::Folhas(20, 31);
    M.Produto = {
        {0, 1, Padrao, E("CODIGO_PRODUTO", "#####", 5)},
        {0, 11, Padrao, Campo("DESCRICAO", 27)},
        {0, 87, Padrao, Campo("CODIGO_CLASSIFICACAO", 4)},
        {0, 93, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 100, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 69, Padrao, E("PESO_LIQUIDO", "##,###.000", 12)},
        {0, 103, Padrao, E("QUANTIDADE", "##,###.000", 12)},
        {0, 122, Padrao, E("VALOR_UNITARIO", kMascara, 9)},
        {0, 145, Padrao, E("TOTAL_ITEM", kMascara, 10)},
    };
    M.ProdutoSemSuframa = {{0, 160, Padrao, E("ALIQUOTA_ICMS", "#0", 2)}};
    M.EstiloObservacao = Comp20;
    M.ColunaSelo = 11;
    M.ColunaTexto = 2;
    const std::string d(10, '*');
    FormaParcelas::Asteriscos(M, {{60, 63}, {3, 40, 77, 115, 145}, 67,
                                  {{3, std::string(20, '*')}, {89, "**"}, {105, d}, {124, "**"}, {135, d}}, 69,
                                  {3, 75, 124, 135}, 72, {3, 30, 45, 75, 105, 150}});
    M.MarcaContinua = {89, 153};
    M.TextoMarca = [](int p, int P, bool) { return rtl::FormatFloat("00", p) + " / " + rtl::FormatFloat("00", P); };
    M.Rodape = CanhotoSarvik();
    FormaParcelas::DefineTotais(M, {60, {3, 40, 145}, 63, {3, 40, 110, 145}, 67, {2, 89, 105, 135}, Padrao, 69,
                                    {2, 75, 124, 135}, 72, {6, 30, 50, 90, 150}});
    M.MarcaUltima = {89, 153};
    // One a line from 77 (78 on a note of several pages), eight at most.
    M.Classificacoes = [](Nota& n, db::TDataSet& ncm, int P) {
        n.Linha = P > 1 ? 78 : 77;
        ImprimeClassificacoes(n.RDprint, ncm, n.Linha, {2}, 8);
    };
    return M;
}

}  // namespace

Tabela CabecalhoSarvik() {
    return {
        {4, 110, Padrao, Fixo("XX")},
        {4, 155, Padrao, Numero("000000")},
        {11, 2, Padrao, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {11, 62, Padrao, BlocosVantor::CodigoOperacao()},
        {15, 2, Padrao, Campo("NOME_CLIENTE")},
        {15, 151, Padrao, Campo("DATA_EMISSAO")},
        {17, 2, Padrao, Campo("ENDERECO_CLIENTE")},
        {17, 90, Padrao, Campo("BAIRRO_CLIENTE")},
        {17, 130, Padrao, Campo("CEP_CLIENTE")},
        {17, 151, Padrao, Campo("DATA_SAIDA")},
        {20, 2, Padrao, Campo("CIDADE_CLIENTE")},
        {20, 75, Padrao, Campo("FONE_CLIENTE")},
        {20, 103, Padrao, Campo("UF_CLIENTE")},
        {20, 115, Padrao, BlocosVantor::InscricaoCliente()},
    };
}

Tabela CanhotoSarvik() {
    return {
        {90, 80, Padrao, Campo("nome_fantazia")},
        {90, 132, Padrao, Campo("PLACA_VEICULO")},
        {90, 151, Padrao, Numero("000000")},
    };
}

void ImpressaoNotaSaidaSarvik(TF_Nota_Faturada** F) {
    static const Forma forma = Sarvik();
    FormaParcelas::Imprime(forma, F);
}

}  // namespace U_Impressao_Nota_Saida_Sarvik
