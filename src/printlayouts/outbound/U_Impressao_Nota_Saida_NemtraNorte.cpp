#include "printlayouts/outbound/U_Impressao_Nota_Saida_NemtraNorte.h"

#include <memory>

#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "printlayouts/outbound/BlocosNemtra.h"
#include "rdprint/RDprint.h"

namespace U_Impressao_Nota_Saida_NemtraNorte {

using namespace ImpressaoComum;
using BlocosNemtra::LayoutNemtra;
using BlocosNemtra::Nota;

namespace {

// The due dates of an order paid by a species of type "CO", on the line
// the plant's slaughter lines leave free.
void Vencimentos(Nota& n, const LayoutNemtra&) {
    std::unique_ptr<db::TQuery> q(NovaQuery(nullptr, {"Select 1 ", "  from korva_ven.pedido p,",
                                                      "       korva_fin.especie_cobranca e",
                                                      " where p.sequencial_pedido = :sequencial_pedido ",
                                                      "   and p.id_especie_cobranca = e.id_especie_cobranca",
                                                      "   and e.tipo = 'CO' "}));
    q->ParamByName("sequencial_pedido").SetAsFloat(n.Numero("sequencial_pedido"));
    q->Open();
    if (q->IsEmpty()) return;
    db::TQuery* fatura = n.Tela.Q_Fatura;
    fatura->Close();
    fatura->ParamByName("sequencial_nota_saida").SetAsFloat(n.Numero("sequencial_nota_saida"));
    fatura->Open();
    std::string v = "Venc. ";
    for (fatura->First(); !fatura->Eof(); fatura->Next()) v += ImpressaoComum::TextoCampo(fatura->FieldByName("data_vencimento")) + "  ";
    n.RDprint.ImpF(BlocosNemtra::TemAbate(n) ? 55 : 57, 1, v, Comp17, vcl::clNone);
}

LayoutNemtra Monta() {
    LayoutNemtra L;
    L.Componente = &TF_Nota_Faturada::RDprint;
    L.Colunas = 166;
    L.Setup = true;
    L.MetodoItens = "METODO_E";
    L.Numero = {{2, 86, {}}, {61, 86, {}}};
    L.Cabecalho = {
        {2, 60, {}, Fixo("XX")},
        {7, 2, {}, Campo("DESCRICAO_NATUREZA_OPERACAO", 28)},
        {7, 30, {}, Campo("CODIGO_NATUREZA_OPERACAO")},
        {10, 2, {}, Campo("NOME_ENTIDADE_CLIENTE")},
        {10, 62, {}, CGC("CGC_CLIENTE", "tipo_pessoa")},
        {10, 86, {}, Campo("DATA_EMISSAO")},
        {12, 2, {}, Campo("ENDERECO_CLIENTE")},
        {12, 52, {}, Campo("BAIRRO_CLIENTE")},
        {12, 73, {}, Campo("CEP_CLIENTE")},
        {12, 86, {}, Campo("DATA_SAIDA")},
        {14, 2, {}, Campo("CIDADE_CLIENTE")},
        {14, 37, {}, Campo("FONE_CLIENTE")},
        {14, 56, {}, Campo("UF_CLIENTE")},
    };
    L.Inscricao = {14, 62, {}};
    L.Hora = {14, 86, {}};
    L.Selo = {15, 10, {}};
    // Items on lines 23 to 35, the observations of a long note from 36.
    L.Itens = {23, 35, 7, {}};
    L.Produto = {
        {0, 1, {}, ValorR("CODIGO_PRODUTO", "#####", 5)},
        {0, 7, {}, Campo("DESCRICAO", 40)},
        {0, 50, {}, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 54, {}, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 56, {}, ValorR("QUANTIDADE", "00#.###", 7)},
        {0, 64, {}, ValorR("PESO_LIQUIDO", "#####.00", 6)},
        {0, 72, {}, ValorR("VALOR_UNITARIO", "###,##0.00", 8)},
        {0, 83, {}, ValorR("TOTAL_ITEM", "###,###,##0.00", 10)},
        {0, 94, {}, Valor("ALIQUOTA_ICMS", "#0")},
    };
    L.InicioObservacoes = 34;
    L.LinhasObservacao = {52, 2, Comp17};
    L.LimiteLinhas = 55;
    L.Totais = {
        {38, 40, {}, Campo("observacoes")},
        {40, 8, {}, Valor("BASE_ICMS", "###,###,##0.00")},
        {40, 24, {}, Valor("IMPOSTO_ICMS", "###,###,##0.00")},
        {40, 50, {}, Fixo("0,00")},
        {40, 70, {}, Fixo("0,00")},
        {40, 82, {}, Valor("total_produtos", "###,###,##0.00")},
        {42, 24, {}, Fixo("0,00")},
        {42, 50, {}, Valor("despesas_acessorias", "###,###,##0.00")},
        {42, 70, {}, Valor("VALOR_TOTAL_IPI", "###,###,##0.00")},
        {42, 82, {}, Valor("valor_total", "###,###,##0.00")},
    };
    for (auto& c : BlocosNemtra::Transportador(45, 55)) L.Totais.push_back(c);
    L.Frete = {42, 8, {}};
    L.CGCTransportadora = {45, 75, {}};
    L.Especie = {49, 20, {}};
    L.PesoNota = {49, 84, {}};
    L.AposTotais = &Vencimentos;
    L.Abate = {56, 1, {}};
    L.Canhoto = {
        {61, 54, {}, Fixo("RG:")},
    };
    for (auto& c : BlocosNemtra::Canhoto(63, {})) L.Canhoto.push_back(c);
    return L;
}

}  // namespace

void ImpressaoNotaSaidaNemtraNorte(TF_Nota_Faturada** F_Nota_Faturada) {
    static const LayoutNemtra L = Monta();
    BlocosNemtra::Imprime(L, F_Nota_Faturada);
}

}  // namespace U_Impressao_Nota_Saida_NemtraNorte
