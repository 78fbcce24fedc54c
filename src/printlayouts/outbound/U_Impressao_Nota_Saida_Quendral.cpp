#include "printlayouts/outbound/U_Impressao_Nota_Saida_Quendral.h"

#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "printlayouts/outbound/BlocosNemtra.h"
#include "rdprint/RDprint.h"

namespace U_Impressao_Nota_Saida_Quendral {

using namespace ImpressaoComum;
using BlocosNemtra::LayoutNemtra;
using BlocosNemtra::Nota;
using BlocosNemtra::ValorDe;

namespace {

std::string Valor12(double v) { return U_Geral::AlinhaDireita(Mascara("#,###,##0.00", v), 12); }

// The tax area: the ICMS summary (its amounts less the freight when the
// freight prints on the note), or the interstate freight-service block.
void AreaFiscal(Nota& n, const LayoutNemtra&) {
    TF_Nota_Faturada& t = n.Tela;
    rdprint::TRDprint& rd = n.RDprint;
    const double base = ValorDe(t.Q_Parametros, "PERCENTUAL_BASE");
    const bool imprimeFrete = ValorDe(t.Q_Parametros, "imprime_frete_nota") == 1;
    const double f = n.Numero("frete");
    const double aliquotaFrete = ValorDe(t.Q_Frete, "ALIQUOTA_ICMS");
    if (base == 0) {
        rd.Imp(52, 2, "Nat Op Base Calc ICMS  Valor do ICMS Aliq", vcl::clNone);
        int l = 52;
        db::TQuery* q = t.Q_Resumo;
        q->Close();
        q->ParamByName("Sequencial_nota_saida").SetAsFloat(n.Numero("sequencial_nota_saida"));
        q->Open();
        for (q->First(); !q->Eof(); q->Next()) {
            ++l;
            const std::string cfop = U_Geral::AlinhaDireita(q->FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), 7);
            const double bc = q->FieldByName("BASE_CALCULO").AsFloat();
            const double icms = q->FieldByName("IMPOSTO_DEBITADO").AsFloat();
            const std::string aliquota = Mascara("##0.00", q->FieldByName("Aliquota").AsFloat());
            rd.Imp(l, 2, cfop, vcl::clNone);
            if (!imprimeFrete) {
                rd.Imp(l, 10, Valor12(bc), vcl::clNone);
                rd.Imp(l, 25, Valor12(icms), vcl::clNone);
                rd.Imp(l, 39, aliquota, vcl::clNone);
            } else {
                rd.Imp(l, 11, Valor12(bc - f), vcl::clNone);
                rd.Imp(l, 24, U_Geral::AlinhaEsquerda(q->FieldByName("OBSERVACAO").AsString(), 22), vcl::clNone);
                rd.Imp(l, 49, Valor12(ImpressaoNotaSaida::IcmsSemFrete(icms, aliquotaFrete, f)), vcl::clNone);
                rd.Imp(l, 66, aliquota, vcl::clNone);
            }
        }
        if (imprimeFrete) {
            ++l;
            rd.Imp(l, 2, "Base de Cálculo do Frete: ", vcl::clNone);
            rd.Imp(l, 31, Valor12(f), vcl::clNone);
            rd.Imp(l, 57, "ICMS Frete: ", vcl::clNone);
            rd.Imp(l, 66, Valor12(ImpressaoNotaSaida::IcmsFrete(aliquotaFrete, f)), vcl::clNone);
        }
    } else if (base > 0 && imprimeFrete) {
        const double b = base * f / 100;
        rd.Imp(52, 2, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)", vcl::clNone);
        rd.Imp(53, 5, "VALOR DA PRESTACAO R$        " + Valor12(f), vcl::clNone);
        rd.Imp(54, 5, "BASE DE CALCULO    R$        " + Valor12(b), vcl::clNone);
        rd.Imp(55, 5, "ICMS A SER RETIDO  R$        " + Valor12(aliquotaFrete * b / 100), vcl::clNone);
    }
}

LayoutNemtra Monta() {
    LayoutNemtra L;
    L.Componente = &TF_Nota_Faturada::RDprint;
    L.Colunas = 166;
    L.Dialogo = true;
    L.MetodoItens = "METODO_J";
    L.Numero = {{2, 88, {}}, {61, 86, {}}};
    L.Cabecalho = {
        {2, 61, {}, Fixo("XX")},
        {7, 2, {}, Campo("DESCRICAO_NATUREZA_OPERACAO", 28)},
        {7, 31, {}, Campo("CODIGO_NATUREZA_OPERACAO")},
        {10, 2, {}, Campo("NOME_ENTIDADE_CLIENTE")},
        {10, 62, {}, CGC("CGC_CLIENTE", "tipo_pessoa")},
        {10, 86, {}, Campo("DATA_EMISSAO")},
        {12, 2, {}, Campo("ENDERECO_CLIENTE")},
        {12, 53, {}, Campo("BAIRRO_CLIENTE")},
        {12, 73, {}, Campo("CEP_CLIENTE")},
        {12, 86, {}, Campo("DATA_SAIDA")},
        {14, 2, {}, Campo("CIDADE_CLIENTE")},
        {14, 37, {}, Campo("FONE_CLIENTE")},
        {14, 57, {}, Campo("UF_CLIENTE")},
    };
    L.Inscricao = {14, 62, {}};
    L.Selo = {15, 10, {}};
    // Items on lines 23 to 35, the observations of a long note from 36.
    L.Itens = {23, 35, 7, {}};
    L.Produto = {
        {0, 1, {}, ValorR("CODIGO_PRODUTO", "#####", 5)},
        {0, 7, {}, Campo("DESCRICAO", 40)},
        {0, 51, {}, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 55, {}, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 57, {}, ValorR("QUANTIDADE", "00#.###", 7)},
        {0, 65, {}, ValorR("PESO_LIQUIDO", "#####.00", 6)},
        {0, 72, {}, ValorR("VALOR_UNITARIO", "###,##0.00", 8)},
        {0, 83, {}, ValorR("TOTAL_ITEM", "###,###,##0.00", 10)},
        {0, 94, {}, Valor("ALIQUOTA_ICMS", "#0")},
    };
    L.InicioObservacoes = 34;
    L.Totais = {
        {38, 40, {}, Campo("observacoes")},
        {40, 14, {}, Valor("BASE_ICMS", "###,###,##0.00")},
        {40, 30, {}, Valor("IMPOSTO_ICMS", "###,###,##0.00")},
        {40, 55, {}, Fixo("0,00")},
        {40, 70, {}, Fixo("0,00")},
        {40, 82, {}, Valor("total_produtos", "###,###,##0.00")},
        {42, 30, {}, Fixo("0,00")},
        {42, 55, {}, Valor("despesas_acessorias", "###,###,##0.00")},
        {42, 70, {}, Valor("VALOR_TOTAL_IPI", "###,###,##0.00")},
        {42, 82, {}, Valor("valor_total", "###,###,##0.00")},
        {51, 20, {}, Junta({Fixo("Pedido No. - "), Campo("Numero_Pedido")})},
    };
    for (auto& c : BlocosNemtra::Transportador(45, 57)) L.Totais.push_back(c);
    L.Frete = {42, 14, {}};
    L.CGCTransportadora = {45, 75, {}};
    L.Especie = {49, 20, {}};
    L.PesoNota = {49, 84, {}};
    L.AposTotais = &AreaFiscal;
    L.Canhoto = BlocosNemtra::Canhoto(63, {});
    return L;
}

}  // namespace

void ImpressaoNotaSaidaQuendral(TF_Nota_Faturada** F_Nota_Faturada) {
    static const LayoutNemtra L = Monta();
    BlocosNemtra::Imprime(L, F_Nota_Faturada);
}

}  // namespace U_Impressao_Nota_Saida_Quendral
