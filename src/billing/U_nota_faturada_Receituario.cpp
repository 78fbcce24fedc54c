// The invoiced-notes screen's agricultural prints: the agronomic
// prescriptions of the pesticide items of printed notes, issued in the
// database and printed on the text printer, and the delivery order of the
// loading list.
#include <string>
#include <vector>

#include "billing/U_Receituarios.h"
#include "billing/U_nota_faturada.h"
#include "billing/U_nota_faturada_Impressao.h"
#include "billing/detail/Campos.h"
#include "billing/detail/NotaFaturada.h"
#include "billing/detail/OrdemCarregamento.h"
#include "billing/detail/Selecionadas.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Preview.h"
#include "rdprint/RDprint.h"
#include "report/Roles.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using notafaturada_detail::NumeroCampo;
using notafaturada_detail::TextoCampo;

// Helpers of this topic, in a namespace of their own (sources are compiled
// together).
namespace nf_receituario {

// A statement of its own on "Data_Base", opened with its one parameter.
struct ConsultaNota {
    ConsultaNota(std::initializer_list<const char*> linhas, double valor, const char* parametro = "nota")
        : q(billing_detail::Linhas(new db::TQuery(nullptr), linhas)) {
        q->ParamByName(parametro).SetAsFloat(valor);
        q->Open();
    }
    db::TQuery* operator->() const { return q.Get(); }
    rtl::TFreeOnExit<db::TQuery> q;
};

// The items of the note whose order item names no crop, by product code.
std::string ProdutosSemCultura(double nota) {
    ConsultaNota q({"SELECT /*PRG#4492*/ DISTINCT P.CODIGO_PRODUTO",
                    "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PRODUTO P",
                    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota",
                    "   AND IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO",
                    "   AND IP.ID_CULTURA IS NULL",
                    "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                    " ORDER BY P.CODIGO_PRODUTO"},
                   nota);
    std::string codigos;
    for (; !q->Eof(); q->Next()) {
        if (!codigos.empty()) codigos += ", ";
        codigos += q->Fields(0).AsString();
    }
    return codigos;
}

bool TemReceitas(double nota) {
    ConsultaNota q({"SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE",
                    "  FROM KORVA_AGR.EMISSAO_RECEITUARIO E, KORVA_VEN.ITEM_SAIDA_PRODUTO I",
                    " WHERE I.ID_ITEM_SAIDA_PRODUTO = E.ID_ITEM_SAIDA_PRODUTO",
                    "   AND I.SEQUENCIAL_NOTA_SAIDA = :nota"},
                   nota);
    return q->Fields(0).AsFloat() > 0;
}

// The agronomist with a technical-responsibility record in force, chosen in
// the shared lookup; null when the lookup is cancelled.
rtl::Variant EscolheAgronomo() {
    db::TQuery* q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL().Clear();
    q->SQL().Add("SELECT /*PRG#4492*/ distinct A.nome \"Nome\", A.Id_Agronomo \"Código\", A.cpf \"CPF\" ");
    q->SQL().Add("  FROM KORVA_AGR.Agronomo A, KORVA_AGR.Agronomo_Art AA");
    q->SQL().Add(" WHERE AA.id_agronomo = A.id_agronomo");
    q->SQL().Add("   AND AA.encerrado = 0");
    q->SQL().Add("   AND UPPER(A.nome) like :WordSearch");
    q->SQL().Add(" order by 1");
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}

std::string Texto(db::TDataSet& d, const char* campo) { return d.FieldByName(campo).AsString(); }

std::string Numero(db::TDataSet& d, const char* campo, const char* formato) {
    const db::TField& f = d.FieldByName(campo);
    return f.IsNull() ? std::string() : rtl::FormatFloat(formato, f.AsFloat());
}

std::string Data(db::TDataSet& d, const char* campo) {
    const db::TField& f = d.FieldByName(campo);
    return f.IsNull() ? std::string() : rtl::FormatDateTime("dd/mm/yyyy", f.AsDateTime());
}

// One prescription on its pre-printed page.
void ImprimePagina(rdprint::TRDprint& rd, db::TDataSet& r) {
    using U_nota_faturada::RetRec;
    const rdprint::TFonte comp{rdprint::comp17};
    rd.Imp(5, 49, RetRec(Numero(r, "NUMERO_RECEITA", "0"), 8));
    rd.Imp(5, 70, RetRec(Numero(r, "NUMERO_ART", "0"), 12));
    rd.Imp(8, 5, Texto(r, "RAZAO_SOCIAL_CLIENTE"));
    rd.Imp(10, 60, Texto(r, "NOTA_SAIDA"));
    rd.Imp(11, 5, Texto(r, "NOME_PROPRIEDADE"));
    rd.Imp(14, 5, Texto(r, "DESCRICAO_CULTURA"));
    rd.Imp(14, 30, Texto(r, "DIAGNOSTICO"));
    rd.ImpF(18, 5, Texto(r, "NOME_COMERCIAL"), comp);
    rd.ImpF(18, 30, RetRec(Numero(r, "AREA", ",0.00####"), 12), comp);
    rd.ImpF(18, 40, Texto(r, "DESCRICAO_UNIDADE_AREA"), comp);
    rd.Imp(18, 50, Texto(r, "DOSAGEM_APLICACAO"));
    rd.Imp(18, 78, RetRec(Numero(r, "NUMERO_APLICACAO", "0"), 3));
    rd.ImpF(21, 5, Texto(r, "FORMULACAO"), comp);
    rd.Imp(21, 30, Texto(r, "MODALIDADE_APLICACAO"));
    rd.Imp(21, 71, Numero(r, "TOTAL_ADQUIRIR", ",0.0000"));
    rd.Imp(21, 90, Texto(r, "MEDIDA_ADQUIRIR"));
    rd.ImpF(24, 5, Texto(r, "CONCENTRACAO"), comp);
    rd.Imp(24, 30, Texto(r, "EPOCA_APLICACAO"));
    rd.Imp(24, 71, Texto(r, "INTERVALO_SEGURANCA"));
    int linha = 26;
    for (const std::string& l : U_Receituarios::LinhasImpressao(Texto(r, "MANEJO"), 11)) rd.ImpF(linha++, 5, l, comp);
    linha = 37;
    for (const std::string& l : U_Receituarios::LinhasImpressao(Texto(r, "RECOMENDACAO"), 13))
        rd.ImpF(linha++, 5, l, comp);
    rd.Imp(52, 26, Texto(r, "NOME_AGRONOMO"));
    rd.Imp(54, 12, Texto(r, "ENDERECO_AGRONOMO"));
    rd.Imp(56, 7, Data(r, "DATA_EMISSAO"));
    rd.Imp(56, 32, Texto(r, "CPF_AGRONOMO"));
    rd.Imp(56, 60, Texto(r, "CREA_AGRONOMO"));
    rd.Imp(56, 82, Texto(r, "VISTO_AGRONOMO"));
}

}  // namespace nf_receituario

using namespace nf_receituario;

void TF_Nota_Faturada::CriaReceituario() {
    U_Receituarios::SQLReceituarios(Q_Receituario, 0);
    const billing_detail::OrdemCarregamento ordem = billing_detail::CriaOrdemCarregamento(this);
    Q_Ordem_Carregamento = ordem.Consulta;
    DS_Ordem_Carregamento = ordem.Fonte;
    ppDB_Ordem_Carregamento = ordem.Pipeline;
    RP_Ordem_Carregamento = ordem.Relatorio;
    ppImage_Ordem = ordem.Logotipo;
    b_receituario->OnClick = rtl::Bind(this, &TF_Nota_Faturada::b_receituarioClick);
    b_ordem_entrega->OnClick = rtl::Bind(this, &TF_Nota_Faturada::b_ordem_entregaClick);
    RP_Ordem_Carregamento->BeforePrint = rtl::Bind(this, &TF_Nota_Faturada::RP_Ordem_CarregamentoBeforePrint);
}

// ---- prescriptions ------------------------------------------------------------------------

void TF_Nota_Faturada::b_receituarioClick(rtl::TObject*) {
    db::TQuery* lista = F_Receituarios->Q_ReceituarioB;
    lista->Close();
    U_KORVA::LimpaClausulaIn(1);
    if (!SelecaoValida()) return;

    const std::string semCultura = ProdutosSemCultura(NumeroCampo(Q_Nota_Fiscal, "SEQUENCIAL_NOTA_SAIDA"));
    if (!semCultura.empty())
        vcl::MessageDlg("As receitas para os produtos " + semCultura +
                            " não foram geradas porque não possuem culturas no cadastro de pedidos !",
                        vcl::mtInformation, {vcl::mbOK}, 0);

    // The agronomist is asked once per run, when the first note without
    // prescriptions comes up; a cancelled lookup skips only that note.
    rtl::Variant agronomo;
    billing_detail::PercorreSelecionadas(*DBGrid1, *Q_Nota_Fiscal, [&] {
        const std::string situacao = TextoCampo(Q_Nota_Fiscal, "SITUACAO");
        if (situacao == "C" || situacao == "R") return true;
        const double nota = NumeroCampo(Q_Nota_Fiscal, "SEQUENCIAL_NOTA_SAIDA");
        if (TemReceitas(nota)) {
            U_KORVA::InsereClausulaIn(1, nota);
            return true;
        }
        if (agronomo.IsNullOrEmpty()) agronomo = EscolheAgronomo();
        if (agronomo.IsNullOrEmpty()) return true;
        U_KORVA::InsereClausulaIn(1, nota);
        notafaturada_detail::Executa(
            {"BEGIN", "  korva_agr.pkg_emissao_receituario.imprime_receituario(:id_agronomo, :sequencial_nota_saida); ",
             "END;"},
            {{"id_agronomo", agronomo}, {"sequencial_nota_saida", rtl::Variant(nota)}});
        return true;
    });
    lista->Open();
    F_Receituarios->ShowModal();
}

void TF_Nota_Faturada::Imprime_Receituario() {
    Q_Receituario->Close();
    Q_Receituario->Open();
    rdprint::TRDprint& rd = *RDReceituario;
    rd.TamanhoQteLinhas = 66;
    rd.TamanhoQteColunas = 166;
    rd.FonteTamanhoPadrao = rdprint::S12cpp;
    if (!rd.Abrir()) return;
    if (!rd.Setup()) {
        Q_Receituario->Close();
        return;
    }
    try {
        for (bool primeira = true; !Q_Receituario->Eof(); Q_Receituario->Next(), primeira = false) {
            if (!primeira) rd.Novapagina();
            ImprimePagina(rd, *Q_Receituario);
        }
    } catch (...) {
        // A run stopped half-way prints nothing and leaves no job behind
        // to refuse the next print; the clerk still sees the error.
        rd.Descarta();
        Q_Receituario->Close();
        throw;
    }
    rd.Fechar();
    Q_Receituario->Close();
}

// ---- delivery order ---------------------------------------------------------------------

void TF_Nota_Faturada::b_ordem_entregaClick(rtl::TObject*) {
    U_KORVA::LimpaClausulaIn(0);
    {
        ConsultaNota notas({"SELECT /*PRG#4492*/ N.SEQUENCIAL_NOTA_SAIDA",
                            "  FROM KORVA_MAT.NOTA_SAIDA N",
                            " WHERE N.SEQUENCIAL_ROMANEIO = :romaneio",
                            "   AND N.SITUACAO IN ('G', 'I')",
                            " ORDER BY N.SEQUENCIAL_ROMANEIO, N.SEQUENCIAL_NOTA_SAIDA"},
                           NumeroCampo(Q_Nota_Fiscal, "SEQUENCIAL_ROMANEIO"), "romaneio");
        for (; !notas->Eof(); notas->Next()) U_KORVA::InsereClausulaIn(0, notas->Fields(0).Value());
        if (notas->IsEmpty()) {
            vcl::MessageDlg("Não há ordens de entrega a serem impressas !", vcl::mtInformation, {vcl::mbOK}, 0);
            return;
        }
    }
    Q_Ordem_Carregamento->Close();
    U_Preview::MostraRelatorio(this, RP_Ordem_Carregamento, [this] { Q_Ordem_Carregamento->Close(); });
}

void TF_Nota_Faturada::RP_Ordem_CarregamentoBeforePrint(rtl::TObject*) {
    billing_detail::CarregaLogotipoOrdem(ppImage_Ordem);
}
