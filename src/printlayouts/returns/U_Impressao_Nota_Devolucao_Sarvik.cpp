#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Sarvik.h"

#include "db/Query.h"
#include "printlayouts/returns/EsqueletoParvel.h"

namespace U_Impressao_Nota_Devolucao_Sarvik {

using namespace ImpressaoComum;
using namespace ImpressaoNotaDevolucao;

namespace {

const std::string M = "###,###,##0.00";

Layout Monta() {
    Layout L = EsqueletoParvel::BaseSuframa(31, 15, false);
    L.Dialogo = false;
    L.Preview = true;
    L.LPP = rdprint::Oito;
    L.Linhas = 96;
    L.Colunas = 175;
    L.CabecalhoDoc = {
        {4, 125, Padrao, Fixo("XX")},
        {4, 155, Padrao, Numero("000000")},
        {11, 2, Padrao, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {11, 62, Padrao, EsqueletoParvel::CodigoNatureza()},
        {15, 2, Padrao, Campo("RAZAO_SOCIAL_CLIENTE")},
        {15, 110, Padrao, EsqueletoParvel::CGCRecebedor()},
        {15, 151, Padrao, Campo("DATA_EMISSAO")},
        {17, 2, Padrao, Campo("ENDERECO_CLIENTE")},
        {17, 90, Padrao, Campo("BAIRRO_CLIENTE")},
        {17, 130, Padrao, Campo("CEP_CLIENTE")},
        {17, 151, Padrao, Campo("DATA_ENTRADA")},
        {20, 2, Padrao, Campo("CIDADE_CLIENTE")},
        {20, 75, Padrao, Campo("FONE_CLIENTE")},
        {20, 103, Padrao, Campo("UF_CLIENTE")},
        {20, 115, Padrao, EsqueletoParvel::InscricaoRecebedor()},
    };
    L.Item = {
        {0, 1, Padrao, ValorR("CODIGO_PRODUTO", "#####", 5)},
        {0, 11, Padrao, Campo("DESCRICAO_PRODUTO", 27)},
        {0, 87, Padrao, Campo("CLASSIFICACAO_FISCAL", 4)},
        {0, 93, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 100, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 2)},
        {0, 69, Padrao, ValorR("PESO", "##,###.000", 12)},
        {0, 103, Padrao, ValorR("QUANTIDADE", "##,###.000", 12)},
        {0, 122, Padrao, ValorR("VALOR_UNITARIO", M, 9)},
        {0, 145, Padrao, ValorR("VALOR_TOTAL_PRODUTO", M, 10)},
        {0, 160, Padrao, Se(EsqueletoParvel::SemSuframa, Valor("ALIQUOTA_ICMS", "#0"))},
    };
    L.SemProduto = {
        {0, 11, Padrao, Campo("DESCRICAO_PRODUTO", 50)},
        {0, 145, Padrao,
         Se([](const Registro& r) { return !r.Dados->FieldByName("VALOR_TOTAL_PRODUTO").IsNull(); },
            ValorR("VALOR_TOTAL_PRODUTO", M, 10))},
    };
    L.Totais = {
        {60, 3, Padrao, ValorR("BASE_ICMS", M, 10)},
        {60, 40, Padrao, ValorR("IMPOSTO_ICMS", M, 10)},
        {60, 145, Padrao, ValorR("TOTAL_PRODUTOS", M, 10)},
        {63, 3, Padrao, ValorR("FRETE", M, 10)},
        {63, 40, Padrao, ValorR("DESPESAS_ACESSORIAS", M, 10)},
        {63, 110, Padrao, ValorR("VALOR_TOTAL_IPI", M, 10)},
        {63, 145, Padrao, ValorR("VALOR_TOTAL", M, 10)},
        {67, 2, Padrao, Campo("RAZAO_SOCIAL_TRANSPORTADORA")},
        {67, 89, Padrao, Campo("TIPO_FRETE")},
        {67, 105, Padrao, Campo("PLACA_VEICULO")},
        {67, 135, Padrao, EsqueletoParvel::CGCTransportadora()},
        {69, 2, Padrao, Campo("ENDERECO_TRANSPORTADORA")},
        {69, 75, Padrao, Campo("CIDADE_TRANSPORTADORA")},
        {69, 124, Padrao, Campo("UF_TRANSPORTADORA")},
        {69, 135, Padrao, Campo("INSCRICAO_ESTADUAL_TRANSP")},
        {72, 6, Padrao, Campo("QUANTIDADE_VOLUMES")},
        {72, 30, Padrao, Campo("ESPECIE_VOLUMES")},
        {72, 90, Padrao, EsqueletoParvel::PesoBrutoEstrangeiro()},
        {72, 150, Padrao, ValorR("PESO_LIQUIDO", "###.00", 10)},
    };
    const std::string dez(10, '*'), vinte(20, '*');
    L.Continua = Fixos({{60, 3, dez}, {60, 40, dez}, {60, 77, dez}, {60, 115, dez}, {60, 145, dez},
                        {63, 3, dez}, {63, 40, dez}, {63, 77, dez}, {63, 115, dez}, {63, 145, dez},
                        {67, 3, vinte}, {67, 89, "**"}, {67, 105, dez}, {67, 124, "**"}, {67, 135, dez},
                        {69, 3, vinte}, {69, 75, vinte}, {69, 124, "**"}, {69, 135, dez},
                        {72, 3, "**"}, {72, 30, dez}, {72, 45, dez}, {72, 75, dez}, {72, 105, dez}, {72, 150, dez}});
    L.Continua.push_back({89, 153, Padrao, Folha("", "")});
    L.Notas = NotasDevolvidas{50, 2, 56};
    L.Ultima = {{89, 153, Padrao, FolhaUltima("")}};
    L.Rodape = {{90, 151, Padrao, Numero("000000")}};
    return L;
}

}  // namespace

void ImpressaoNotaDevolucaoSarvik(rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaDevolucao::Imprime(L, Tela, RDprint);
}

}  // namespace U_Impressao_Nota_Devolucao_Sarvik
