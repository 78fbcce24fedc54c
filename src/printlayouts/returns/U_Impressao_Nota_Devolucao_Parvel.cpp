#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Parvel.h"

#include <algorithm>
#include <memory>

#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/returns/EsqueletoMirvak.h"
#include "printlayouts/returns/EsqueletoParvel.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Devolucao_Parvel {

using namespace ImpressaoComum;
using namespace ImpressaoNotaDevolucao;
using EsqueletoParvel::Quilo;

namespace {

// Shared by the tables built in Monta; it is initialised with the program's globals, before any
// print asks for the layout.
const std::string M = "###,###,##0.00";

// Below the returned invoices, the observations of the tax groups of the
// first returned invoice's products, three lines of 70 at most each, when
// not every product is in the ICMS base.
void ObservacoesTributarias(Execucao& x) {
    db::TQuery* c = x.Cabecalho;
    // Equal amounts mean there is nothing to explain: products of 1500.00 on a base of 1500.00
    // print no observation, on a base of 1200.00 they do.
    if (c->FieldByName("TOTAL_PRODUTOS").AsFloat() == c->FieldByName("BASE_ICMS").AsFloat()) return;
    // The item cursor may stand anywhere after printing, so it is put back on the first row, whose
    // invoice is the one used. It is not restored afterwards.
    x.Itens->First();
    // Without items there is no invoice number to look up, so this test has to come before the
    // field is read below.
    if (x.Itens->IsEmpty()) return;
    // The tax group's observation is picked by the product's group, the region of the customer's
    // state and the order's category. DISTINCT keeps products that share an observation from
    // printing it again, and the RTRIM test leaves out blank ones, which Oracle treats as null.
    std::unique_ptr<db::TQuery> q(NovaQuery(nullptr, {" SELECT DISTINCT ",
                                                      "(REPLACE(SUBSTR(ITEM_GRUPO_ICMS.OBSERVACAO,1,450),CHR(13),'')) OBSERVACAO ",
                                                      "  FROM KORVA_VEN.ITEM_GRUPO_ICMS, ",
                                                      "       KORVA_MAT.ESTADO, ",
                                                      "       KORVA_VEN.ITEM_SAIDA_PRODUTO, ",
                                                      "       KORVA_MAT.NOTA_SAIDA, ",
                                                      "       KORVA_VEN.PEDIDO, ",
                                                      "       KORVA_FIN.CLIENTE, ",
                                                      "       KORVA_VEN.PRODUTO ",
                                                      " WHERE ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA ",
                                                      "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA ",
                                                      "   AND PEDIDO.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO ",
                                                      "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE ",
                                                      "   AND ESTADO.UF = CLIENTE.UF ",
                                                      "   AND PRODUTO.SEQUENCIAL_PRODUTO = ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO ",
                                                      "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS ",
                                                      "   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF ",
                                                      "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO ",
                                                      "   AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO)           IS NOT NULL "}));
    // Only the first item's invoice is bound; items returned from other invoices add no
    // observations.
    q->ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(x.Itens->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat());
    q->Open();
    // One line past the returned invoices (heading at 59, at most three).
    int linha = 59 + (x.Notas && !x.Notas->IsEmpty() ? std::min(x.Notas->RecordCount(), 3) : 0) + 1;
    // With two returned invoices the first observation goes to 59 + 2 + 1 = 62, with none to 60,
    // and with five, counted as three, to 63. The line number runs on from one observation to the
    // next.
    for (; !q->Eof(); q->Next()) {
        const std::string t = U_KORVA::JuntaLinhas(q->FieldByName("OBSERVACAO").AsString());
        // Copy counts from 1, so the pieces are characters 1 to 70, 71 to 140 and 141 to 210; a
        // text of 150 prints as 70, 70 and 10. What lies beyond 210 is not printed, although the
        // query reads up to 450.
        for (int inicio : {1, 71, 141}) {
            const std::string parte = rtl::Copy(t, inicio, 70);
            // Past the end of the text Copy gives an empty string. Skipping it before linha is
            // advanced avoids blank lines between observations.
            if (parte.empty()) continue;
            x.RDprint.ImpF(linha++, 2, parte, Comp17, vcl::clNone);
        }
    }
}

// The base comes first and is then overridden; the tables below replace the base's ones whole.
Layout Monta() {
    Layout L = EsqueletoParvel::BaseSuframa(24, 11, true);
    L.Fonte = rdprint::S10cpp;
    L.Linhas = 72;
    L.Colunas = 83;
    L.Preview.reset();
    const rdprint::TFonte Comp20{rdprint::comp20};
    // Columns are counted in the page's ten characters per inch, and the condensed fonts make long
    // texts fit: 40 characters from column 2 would reach column 41 at that pitch, past the code at
    // 28, but at 17 per inch they take the room of about 24.
    L.CabecalhoDoc = {
        {6, 61, Padrao, Fixo("XX")},
        {6, 70, Expandido, Numero("000000")},
        {11, 2, Comp17, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {11, 28, Comp20, EsqueletoParvel::CodigoNatureza()},
        {14, 2, Comp17, Campo("RAZAO_SOCIAL_CLIENTE", 94)},
        {14, 53, Padrao, EsqueletoParvel::CGCRecebedor()},
        {14, 73, Padrao, Campo("DATA_EMISSAO")},
        {16, 2, Comp17, Campo("ENDERECO_CLIENTE", 77)},
        {16, 49, Comp17, Campo("BAIRRO_CLIENTE", 23)},
        {16, 62, Padrao, Campo("CEP_CLIENTE")},
        {16, 73, Padrao, Campo("DATA_ENTRADA")},
        {18, 2, Padrao, Campo("CIDADE_CLIENTE")},
        {18, 38, Comp17, Campo("FONE_CLIENTE")},
        {18, 49, Padrao, Campo("UF_CLIENTE")},
        {18, 53, Padrao, EsqueletoParvel::InscricaoRecebedor()},
    };
    L.Item = {
        {0, 2, Comp12, ValorR("CODIGO_PRODUTO", "#####", 5)},
        {0, 8, Comp12,
         [](const Registro& r) {
             // For a Quilo item the name is cut to 20 characters instead of 27, to make room for
             // the dash and the quantity, which gives up its own column to the weight.
             const std::string d = r.Dados->FieldByName("DESCRICAO_PRODUTO").AsString();
             return Quilo(r) ? rtl::Copy(d, 1, 20) + " - " + Mascara("00#.###", r.Dados->FieldByName("QUANTIDADE").AsFloat())
                             : rtl::Copy(d, 1, 27);
         }},
        {0, 31, Comp12, Campo("CODIGO_NATUREZA_OPERACAO", 25)},
        {0, 36, Comp12, Campo("CLASSIFICACAO_FISCAL", 4)},
        {0, 40, Comp12, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 44, Comp12, Campo("CODIGO_UNIDADE_MEDIDA", 2)},
        {0, 45, Comp12,
         [](const Registro& r) {
             // The other half of that swap: an item with QUANTIDADE 2 and PESO 12.5 shows 2 after
             // its description and 12.5 here, while other items show their quantity.
             return CompletaEsquerda(Mascara("##,###.000", r.Dados->FieldByName(Quilo(r) ? "PESO" : "QUANTIDADE").AsFloat()), 12);
         }},
        {0, 55, Comp12, ValorR("VALOR_UNITARIO", M, 9)},
        {0, 65, Comp12, ValorR("VALOR_TOTAL_PRODUTO", M, 10)},
        {0, 76, Comp12, Se(EsqueletoParvel::SemSuframa, Valor("ALIQUOTA_ICMS", "#0"))},
    };
    // Uses columns 8 and 65 of the product line, so description and amount stay under their
    // headings. A null amount leaves the box blank instead of printing a zero.
    L.SemProduto = {
        {0, 8, Comp12, Campo("DESCRICAO_PRODUTO", 50)},
        {0, 65, Comp12,
         Se([](const Registro& r) { return !r.Dados->FieldByName("VALOR_TOTAL_PRODUTO").IsNull(); },
            ValorR("VALOR_TOTAL_PRODUTO", M, 10))},
    };
    L.Totais = {
        {47, 3, Padrao, ValorR("BASE_ICMS", M, 10)},
        {47, 20, Padrao, ValorR("IMPOSTO_ICMS", M, 10)},
        {47, 70, Padrao, ValorR("TOTAL_PRODUTOS", M, 10)},
        {49, 3, Padrao, ValorR("FRETE", M, 10)},
        {49, 36, Padrao, ValorR("DESPESAS_ACESSORIAS", M, 10)},
        {49, 50, Padrao, ValorR("VALOR_TOTAL_IPI", M, 10)},
        {49, 70, Padrao, ValorR("VALOR_TOTAL", M, 10)},
        {52, 2, Padrao, Campo("RAZAO_SOCIAL_TRANSPORTADORA")},
        {52, 50, Padrao, Campo("TIPO_FRETE")},
        {52, 53, Comp12, Campo("PLACA_VEICULO")},
        {52, 65, Padrao, EsqueletoParvel::CGCTransportadora()},
        {54, 2, Padrao, Campo("ENDERECO_TRANSPORTADORA")},
        {54, 44, Padrao, Campo("CIDADE_TRANSPORTADORA")},
        {54, 63, Padrao, Campo("UF_TRANSPORTADORA")},
        {54, 66, Padrao, Campo("INSCRICAO_ESTADUAL_TRANSP")},
        {56, 6, Padrao, Campo("QUANTIDADE_VOLUMES")},
        {56, 19, Padrao, Campo("ESPECIE_VOLUMES")},
        {56, 56, Padrao, EsqueletoParvel::PesoBrutoEstrangeiro()},
        {56, 70, Padrao, ValorR("PESO_LIQUIDO", "###.00", 10)},
    };
    // The count goes first and the character second; swapped, the call would still compile and
    // give 42 characters of code 10.
    const std::string dez(10, '*'), vinte(20, '*');
    // Assigned before the sheet entry is appended below, which would otherwise be lost.
    L.Continua = Fixos({{37, 8, EsqueletoMirvak::Autorizacao},
                        {47, 2, dez}, {47, 20, dez}, {47, 36, dez}, {47, 50, dez}, {47, 67, dez},
                        {49, 2, dez}, {49, 20, dez}, {49, 36, dez}, {49, 50, dez}, {49, 67, dez},
                        {52, 2, vinte}, {52, 63, "**"}, {52, 53, dez}, {52, 67, dez},
                        {54, 2, vinte}, {54, 44, vinte}, {54, 63, "**"}, {54, 67, dez},
                        {56, 2, "**"}, {56, 15, dez}, {56, 33, dez}, {56, 44, dez}, {56, 57, dez}, {56, 71, dez}});
    L.Continua.push_back({65, 13, Padrao, Folha()});
    // The 59 is the heading line that ObservacoesTributarias counts from; moving this block means
    // changing the literal there too.
    L.Notas = NotasDevolvidas{59, 2, 62};
    // Same position as the sheet entry of Continua, with the last page's text.
    L.Ultima = {{65, 13, Padrao, FolhaUltima()}};
    L.FimDaDevolucao = ObservacoesTributarias;
    // The foot repeats the customer, the total and the form number, the total under a mask without
    // thousands separators.
    L.Rodape = {
        {69, 24, Comp17, Campo("RAZAO_SOCIAL_CLIENTE", 60)},
        {69, 57, Padrao, ValorR("VALOR_TOTAL", "#0.00", 10)},
        {69, 71, Expandido, Numero("000000")},
    };
    return L;
}

}  // namespace

void ImpressaoNotaDevolucaoParvel(rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    // The layout is kept for later prints; the observations are still queried for each return,
    // since only the function is stored in it.
    static const Layout L = Monta();
    ImpressaoNotaDevolucao::Imprime(L, Tela, RDprint);
}

}  // namespace U_Impressao_Nota_Devolucao_Parvel
