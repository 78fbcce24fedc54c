/*
 * Describes one preprinted return form as data and hands it to the shared printing routine. Monta
 * fills a Layout with positions (line, column, font, text source), switches and the Grava
 * callback, and the entry point keeps the result in a static for later prints. The text sources
 * are called while a return prints, so a value that changes from print to print belongs in a
 * callback and not in Monta. Totals and continued pages are separate tables: a box moved in one
 * has to be moved by hand in the other.
 */
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Lomevo.h"

#include <memory>

#include "db/Query.h"
#include "printlayouts/returns/ImpressaoNotaDevolucao.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Devolucao_Lomevo {

using namespace ImpressaoComum;
using namespace ImpressaoNotaDevolucao;

namespace {

// Printed: the mark alone, in whatever transaction the caller has open; the
// layout commits nothing of its own.
void Grava(Execucao& x) {
    // The unique_ptr owns the query and frees it on return, also when ExecSQL throws.
    std::unique_ptr<db::TQuery> q(NovaQuery(nullptr, {"UPDATE korva_ven.devolucao_cliente ",
                                                      "   SET situacao = 'I' ",
                                                      " WHERE id_devolucao_cliente = :id_devolucao_cliente "}));
    // The key is taken from the header's current row, so the cursor must still stand on the return
    // being marked; on another row the mark would go to that one.
    q->ParamByName("id_devolucao_cliente").SetAsFloat(x.Cabecalho->FieldByName("ID_DEVOLUCAO_CLIENTE").AsFloat());
    q->ExecSQL();
}

// The continued page's postal code: eight digits as 99999-999; one stored
// otherwise (with its dash already) as it stands, as on the first page.
std::string CepContinuacao(const Registro& r) {
    const std::string cep = r.Dados->FieldByName("CEP_CLIENTE").AsString();
    // Length and content are both tested: 01310100 passes and is cut, while 01310-100 has nine
    // characters and an empty code has none, so both come back unchanged.
    const bool digitos = cep.size() == 8 && cep.find_first_not_of("0123456789") == std::string::npos;
    return digitos ? CortaCEP(cep) : cep;
}

// Totais and Continua are assigned first and appended to afterwards; an assignment moved below the
// appends would drop them.
Layout Monta() {
    Layout L;
    L.Dialogo = false;
    L.Fonte = rdprint::S12cpp;
    L.Linhas = 66;
    L.Colunas = 140;
    L.Preview = false;
    L.Cabecalho.ClienteDireto = true;
    L.Cabecalho.Substituicao = false;
    L.Cabecalho.OrdemDaNota = true;
    L.Cabecalho.VolumesDasNotas = true;
    L.Numero = Numeracao::NotaEntrada;
    L.SemGravacao = {"C"};
    L.Grava = Grava;
    L.ReimpressaoGrava = true;
    L.Itens.Classificacao = true;
    L.LinhaItens = 20;
    L.AvancaAntes = true;
    L.ObsItem = ObservacaoItem{15, 80};
    L.LinhasContagem = 18;
    L.LinhasQuebra = 18;
    // Counted in printed lines, observation lines included, not in items:
    // seventeen items with observations would otherwise run over the
    // note's observation at lines 36 to 38.
    L.MinimoContinua = 17;
    L.TesteAntes = false;
    L.Transporte.ColunaDe = 10;
    L.Transporte.ColunaPara = 28;
    L.Obs = {.Campo = "OBSERVACAO", .Corrida = false, .Linha = 36, .Coluna = 30, .Largura = 80, .Linhas = 3};
    L.Tributacao.reset();
    // Two positions appear twice, 12/104 and 14/126, told apart by Paginas; without that argument
    // both texts would land on the same spot. The first page's time is read from the clock inside
    // a lambda, because the table is built once and a ready string would repeat the time of the
    // first print.
    L.CabecalhoDoc = {
        {2, 109, Padrao, Fixo("X")},
        {3, 124, Padrao, NumeroSeis()},
        {7, 2, Padrao, Campo("DESCRICAO_NATUREZA_OPERACAO", 25)},
        {7, 47, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {10, 2, Padrao, Campo("RAZAO_SOCIAL_CLIENTE")},
        {10, 90, Padrao, CGC("CGC_CLIENTE", "TIPO_PESSOA")},
        {10, 125, Padrao, Campo("DATA_EMISSAO")},
        {12, 2, Padrao, Campo("ENDERECO_CLIENTE")},
        {12, 65, Padrao, Campo("BAIRRO_CLIENTE")},
        {12, 104, Padrao, Campo("CEP_CLIENTE"), Paginas::Primeira},
        {12, 104, Padrao, CepContinuacao, Paginas::Continuacao},
        {12, 125, Padrao, TrechoCampo("DATA_ENTRADA", 1, 10)},
        {14, 2, Padrao, Campo("CIDADE_CLIENTE")},
        {14, 84, Padrao, Campo("UF_CLIENTE")},
        {14, 90, Padrao, Campo("INSCRICAO_ESTADUAL_CLIENTE")},
        {14, 126, Padrao, [](const Registro&) { return rtl::FormatDateTime("hh:nn:ss", rtl::Now()); }, Paginas::Primeira},
        {14, 126, Padrao,
         [](const Registro& r) {
             // A null entry date prints nothing, where formatting it would give a time the return
             // does not have.
             const db::TField& f = r.Dados->FieldByName("DATA_ENTRADA");
             return f.IsNull() ? std::string() : rtl::FormatDateTime("hh:nn:ss", f.AsDateTime());
         },
         Paginas::Continuacao},
    };
    const std::string M = "###,###,##0.00";
    L.Item = {
        {0, 1, Padrao, AD(Campo("CODIGO_PRODUTO"), 8)},
        {0, 10, Padrao, Campo("DESCRICAO_PRODUTO", 50)},
        {0, 62, Padrao, Campo("CODIGO_CLASSIFICACAO")},
        {0, 67, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 74, Padrao, Campo("CODIGO_UNIDADE_MEDIDA")},
        // A weighed item's quantity box shows the weight its total is billed by.
        {0, 84, Padrao, QuantidadeFaturada("##0.000#", 10)},
        {0, 95, Padrao, ValorAD("VALOR_UNITARIO", M, 10)},
        {0, 115, Padrao, ValorAD("VALOR_TOTAL_PRODUTO", M, 11)},
        {0, 132, Padrao, AD(Taxa("ALIQUOTA_ICMS", "###%"), 5)},
    };
    L.Totais = {
        {42, 10, Padrao, ValorAD("BASE_ICMS", M, 15)},
        {42, 35, Padrao, ValorAD("IMPOSTO_ICMS", M, 15)},
        {42, 72, Padrao, Fixo("0,00")},
        {42, 99, Padrao, Fixo("0,00")},
        {42, 114, Padrao, ValorAD("TOTAL_PRODUTOS", M, 21)},
        {44, 10, Padrao, ValorAD("FRETE", M, 15)},
        {44, 72, Padrao, Fixo("0,00")},
        {44, 91, Padrao, ValorAD("VALOR_TOTAL_IPI", M, 15)},
        {44, 114, Padrao, ValorAD("VALOR_TOTAL", M, 21)},
    };
    // Designated initializers must follow the order in which the struct declares its members, so a
    // box is added at its declared place and not by its position on the paper.
    const Tabela caixas = TabelaCaixas({.Transportadora = {47, 2}, .TipoFrete = {47, 81}, .Placa = {47, 85},
                                        .CGCTransportadora = {47, 107},
                                        .EnderecoTransportadora = {49, 2}, .CidadeTransportadora = {49, 64},
                                        .UFTransportadora = {49, 101}, .IETransportadora = {49, 107},
                                        .Volumes = {51, 4}, .Especie = {51, 21}, .PesoBruto = {51, 103},
                                        .PesoLiquido = {51, 126}, .PlacaComp12 = false});
    L.Totais.insert(L.Totais.end(), caixas.begin(), caixas.end());
    L.Continua = Fixos({{47, 6, "****************"}, {47, 82, "***"}, {47, 87, "********"}, {47, 102, "***"},
                        {47, 114, "********"}, {49, 6, "****************"}, {49, 65, "****************"},
                        {49, 102, "***"}, {49, 114, "*********"}, {51, 6, "***"}, {51, 28, "*****"},
                        {51, 103, "*******"}, {51, 127, "*******"}});
    // Two lines by five columns give ten more starred boxes over the totals, added to the list
    // just assigned.
    for (int linha : {42, 44})
        for (int coluna : {14, 40, 63, 93, 123}) L.Continua.push_back({linha, coluna, Padrao, Fixo("******")});
    L.Continua.push_back({63, 124, Padrao, NumeroSeis()});
    L.Notas = NotasDevolvidas{53, 23, 57};
    L.Ultima = {{62, 124, Padrao, NumeroSeis()}};
    return L;
}

}  // namespace

void ImpressaoNotaDevolucaoLomevo(rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    // Built on the first call and reused by later ones; if Monta throws, the next call builds it
    // again. The layout is const, so nothing about a single return may be kept in it.
    static const Layout L = Monta();
    ImpressaoNotaDevolucao::Imprime(L, Tela, RDprint);
}

}  // namespace U_Impressao_Nota_Devolucao_Lomevo
