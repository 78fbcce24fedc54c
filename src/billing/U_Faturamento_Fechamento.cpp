// The billing tab's preparation of a loading list for billing: the closing
// and freight buttons that open the loading-list detail, the meat-trader
// distribution, the delivery order of a range of loading lists, the refresh
// of these buttons for the current loading list and the box of billing
// observations.
#include <string>

#include "billing/U_DistribuicaoDovozeda.h"
#include "billing/U_DistribuicaoDovozedaPeso.h"
#include "billing/U_Faturamento.h"
#include "billing/U_Gera_Nota_Saida.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/U_Faturamento_Impressao_Parametros.h"
#include "billing/detail/Campos.h"
#include "billing/detail/NotaSaida.h"
#include "billing/detail/OrdemCarregamento.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Preview.h"
#include "report/Roles.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

namespace {

// A query of one statement run on the spot.
struct ConsultaAvulsa {
    explicit ConsultaAvulsa(std::initializer_list<const char*> linhas)
        : q(billing_detail::Linhas(new db::TQuery(nullptr), linhas)) {}
    db::TQuery* operator->() const { return q.Get(); }
    rtl::TFreeOnExit<db::TQuery> q;
};

[[noreturn]] void RecusaFechamento(const char* texto, vcl::TMsgDlgType tipo) {
    vcl::MessageDlg(texto, tipo, {vcl::mbOK}, 0);
    rtl::Abort();
}

}  // namespace

void TF_Faturamento::CriaFechamento() {
    auto coluna = [this](const char* nome, const char* campo) {
        auto* c = Make<vcl::TcxGridDBColumn>(this, cxGrid1DBTableView1, nome).Get();
        c->DataBinding.FieldName = campo;
        c->Visible = false;
        return c;
    };
    cxGrid1DBTableLocal_Expedicao = coluna("cxGrid1DBTableLocal_Expedicao", "LOCAL_EXPEDICAO");
    cxGrid1DBTableView1CODIGO_MODALIDADE_FRETE =
        coluna("cxGrid1DBTableView1CODIGO_MODALIDADE_FRETE", "CODIGO_MODALIDADE_FRETE");

    const billing_detail::OrdemCarregamento ordem = billing_detail::CriaOrdemCarregamento(this);
    Q_Ordem_Carregamento = ordem.Consulta;
    DS_Ordem_Carregamento = ordem.Fonte;
    RP_Ordem_Carregamento = ordem.Relatorio;
    ppImage1 = ordem.Logotipo;

    Fechamento1->ShortCut = vcl::TextToShortCut("Ctrl+E");
    Frete1->ShortCut = vcl::TextToShortCut("Ctrl+T");
    b_fechamento->Hint = "Fechar Romaneio";
    b_fechamento->ShowHint = true;

    b_fechamento->OnClick = rtl::Bind(this, &TF_Faturamento::b_fechamentoClick);
    b_frete->OnClick = rtl::Bind(this, &TF_Faturamento::b_freteClick);
    b_distribuir->OnClick = rtl::Bind(this, &TF_Faturamento::b_distribuirClick);
    b_ordem_entrega->OnClick = rtl::Bind(this, &TF_Faturamento::b_ordem_entregaClick);
    RP_Ordem_Carregamento->BeforePrint = rtl::Bind(this, &TF_Faturamento::RP_Ordem_CarregamentoBeforePrint);
    Q_ObservacaoFaturamento->AfterOpen = rtl::Bind(this, &TF_Faturamento::Q_ObservacaoFaturamentoAfterOpen);
}

// ---- the buttons of the current loading list ------------------------------------------

void TF_Faturamento::AtualizaBotoesRomaneio() {
    // The freight action is reached only through its menu item's shortcut.
    b_frete->SetVisible(false);
    Frete1->SetVisible(false);
    b_faturar->SetCaption("&Faturar");
    b_faturar->Hint = "Gerar Notas Fiscais para os Pedidos do Romaneio";
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty()) return;
    // The same exact test as billing: a line the billing does not distribute
    // for must not show the distribution button.
    if (!nota_saida_detail::FrigOuSoap(
            U_KORVA::RetornaRamoAtividade(Q_Romaneio->FieldByName("CODIGO_EMPRESA").AsFloat())))
        return;
    if (billing_detail::Numero(Q_Romaneio->FieldByName("DOVOZEDA")) <= 0 &&
        Q_Romaneio->FieldByName("DISTRIBUIR").AsString() != "C")
        b_distribuir->SetVisible(false);
    else
        b_distribuir->SetVisible(Q_Romaneio->FieldByName("TIPO_ROMANEIO").AsString() == "P");
}

bool TF_Faturamento::cobrarFreteCliente(double Romaneio) {
    const rtl::Variant cobrar = U_KORVA::RetornaCampo("KORVA_VEN.PEDIDO", "MAX(NVL(COBRAR_FRETE_VENDA, 0))",
                                                      "SEQUENCIAL_ROMANEIO", "", rtl::Variant(Romaneio));
    return !cobrar.IsNullOrEmpty() && cobrar.AsFloat() > 0;
}

bool TF_Faturamento::RomaneioOrdemTransferenciaAbate(double sequencial_romaneio) {
    ConsultaAvulsa q({" select 1 existe ", "   from korva_pcp.ordem_transferencia ot ",
                "  where ot.transf_romaneio = :sequencial_romaneio "});
    q->ParamByName("sequencial_romaneio").SetAsFloat(sequencial_romaneio);
    q->Open();
    if (q->IsEmpty()) return false;
    vcl::MessageDlg(
        "Operação Não Permitida, Romaneio Fechado Automaticamente através do processo Ordem de Transferência Abate",
        vcl::mtInformation, {vcl::mbOK}, 0);
    return true;
}

bool TF_Faturamento::RomaneioComItensExpedidos(double Romaneio) {
    ConsultaAvulsa q({"SELECT /*PRG# 4405*/ 1",
                "  FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO R",
                " WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
                "   AND P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
                "   AND (R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO OR R.SEQUENCIAL_ROMANEIO_MESTRE = :SEQUENCIAL_ROMANEIO)",
                "   AND ((ip.quantidade_peso > 0) or (ip.quantidade_expedido > 0) or (ip.quantidade_faturar > 0))"});
    q->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Romaneio);
    q->Open();
    return !q->IsEmpty();
}

void TF_Faturamento::AbreDetalheRomaneio(bool Recarrega) {
    const double numero = Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    rtl::TFreeOnExit<TF_Faturamento_Detalhe_Romaneio> detalhe(
        vcl::CreateForm<TF_Faturamento_Detalhe_Romaneio>(vcl::Application, F_Faturamento_Detalhe_Romaneio));
    detalhe->AlteraRegistro(Q_Romaneio);
    if (Recarrega) RecarregaRomaneios(numero);
}

// ---- closing and freight ------------------------------------------------------------------

void TF_Faturamento::b_fechamentoClick(rtl::TObject*) {
    const int marcados = ContaRomaneiosMarcados();
    if (marcados == 0) RecusaFechamento("Não foi selecionado um romaneio para realizar o Fechamento.", vcl::mtWarning);
    if (marcados > 1) RecusaFechamento("É permitido selecionar apenas 1 romaneio para realizar o Fechamento .", vcl::mtWarning);

    std::string romaneio, localExpedicao;
    int modalidade = 0;
    vcl::TcxGridDBTableView* v = cxGrid1DBTableView1;
    for (int rec : v->RowRecords()) {
        const rtl::Variant marca = v->DataController.Values(rec, cxRomaneio->Index());
        if (marca.IsNullOrEmpty() || rtl::StrToFloatDef(rtl::VarToStr(marca), 0) != 1) continue;
        romaneio = v->DataController.GetDisplayText(rec, cxGrid1DBTableView1SEQUENCIAL_ROMANEIO->Index());
        localExpedicao = v->DataController.GetDisplayText(rec, cxGrid1DBTableLocal_Expedicao->Index());
        modalidade = rtl::StrToIntDef(
            rtl::VarToStr(v->DataController.Values(rec, cxGrid1DBTableView1CODIGO_MODALIDADE_FRETE->Index())), 0);
        break;
    }
    const double numero = rtl::StrToFloatDef(rtl::StringReplace(romaneio, ".", "", rtl::rfReplaceAll), 0);
    if (!Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(numero))) return;
    if (RomaneioOrdemTransferenciaAbate(numero)) return;

    if (forma_faturamento == "R" && localExpedicao == "L") {
        ConsultaAvulsa q({" SELECT * ", "   FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PEDIDO P",
                    "  WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                    "    AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO", "    AND i.expedido = 0",
                    "    AND i.modo_embarque = 'L'"});
        q->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(numero);
        q->Open();
        if (!q->IsEmpty())
            RecusaFechamento("Existem itens com leitor que ainda não foram encerrados na expedição. Por favor, verifique! ",
                   vcl::mtError);
    }

    frete = Q_Parametros->Active() && Parametro("FECHAMENTO_FRETE_FATURAMENTO") == 1 &&
            (modalidade == 0 || (modalidade == 3 && cobrarFreteCliente(numero)));
    Timer1->SetEnabled(false);
    // The refresh comes back also when the detail fails.
    rtl::TFinally religa([this] { LigaTimer(); });
    if (frete) grava_romaneio = false;
    AbreDetalheRomaneio(true);
    if (ReavaliaFaturamento(numero)) AtualizaBotoesRomaneio();
}

bool TF_Faturamento::ReavaliaFaturamento(double Romaneio) {
    // Billing is open exactly when an item of the list (or of its child
    // lists) was weighed, shipped or set to bill.
    const bool faturar = RomaneioComItensExpedidos(Romaneio);
    b_faturar->SetEnabled(faturar);
    Faturar1->SetEnabled(faturar);
    return faturar;
}

void TF_Faturamento::b_freteClick(rtl::TObject*) {
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty()) return;
    frete = true;
    grava_romaneio = false;
    Timer1->SetEnabled(false);
    // Freight mode ends and the refresh comes back also when the detail fails.
    rtl::TFinally termina([this] {
        frete = false;
        LigaTimer();
    });
    AbreDetalheRomaneio(false);
    ReavaliaFaturamento(Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
}

// ---- distribution ---------------------------------------------------------------------------

void TF_Faturamento::b_distribuirClick(rtl::TObject*) {
    const std::string modo =
        Q_Parametros->Active() && !Q_Parametros->IsEmpty()
            ? rtl::Trim(Q_Parametros->FieldByName("DISTRIBUICAO_DOVOZEDA").AsString())
            : std::string();
    if (modo == "A") {
        rtl::TFreeOnExit<TF_DistribuicaoDovozeda> f(vcl::CreateForm<TF_DistribuicaoDovozeda>(this, F_DistribuicaoDovozeda));
        f->ShowModal();
        return;
    }
    if (modo == "M") {
        rtl::TFreeOnExit<TF_DistribuicaoDovozedaPeso> f(
            vcl::CreateForm<TF_DistribuicaoDovozedaPeso>(this, F_DistribuicaoDovozedaPeso));
        f->ShowModal();
        return;
    }
    // The invoice generation by hand; the timer stays off while it is open
    // and comes back however it closes.
    Timer1->SetEnabled(false);
    rtl::TFinally religa([this] { LigaTimer(); });
    rtl::TFreeOnExit<TF_Gera_Nota_Saida> g(vcl::CreateForm<TF_Gera_Nota_Saida>(this, F_Gera_Nota_Saida));
    g->ShowModal();
}

// ---- delivery order ----------------------------------------------------------------------------

void TF_Faturamento::b_ordem_entregaClick(rtl::TObject*) {
    Timer1->SetEnabled(false);
    // back on also after the empty range's message or a failed preview
    rtl::TFinally religa([this] { LigaTimer(); });
    TF_Faturamento_Impressao_Parametros* p = F_Faturamento_Impressao_Parametros;
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{p->Label6, p->boleto_1, p->Label3, p->boleto_2,
                                                                  p->Label4, p->b_banco, p->CurrencyEdit1, p->Label5,
                                                                  p->rgTipoImpressao})
        c->SetVisible(false);
    if (p->ShowModal() == vcl::mrOk) {
        {
            ConsultaAvulsa notas({"SELECT /*PRG# 4405*/ DISTINCT N.sequencial_nota_saida, N.SEQUENCIAL_ROMANEIO",
                            "  FROM KORVA_MAT.NOTA_SAIDA N",
                            " WHERE N.SEQUENCIAL_ROMANEIO BETWEEN :sequencial_romaneio_inicial AND :sequencial_romaneio_final",
                            "   AND n.situacao IN ('G','I')",
                            " ORDER BY N.SEQUENCIAL_ROMANEIO, N.sequencial_nota_saida"});
            notas->ParamByName("sequencial_romaneio_inicial").SetAsFloat(double(p->Romaneio_Inicial->Value()));
            notas->ParamByName("sequencial_romaneio_final").SetAsFloat(double(p->Romaneio_Final->Value()));
            notas->Open();
            U_KORVA::LimpaClausulaIn(0);
            for (; !notas->Eof(); notas->Next())
                U_KORVA::InsereClausulaIn(0, notas->FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
            if (notas->IsEmpty())
                RecusaFechamento("Não há ordens de entrega a serem impressas !", vcl::mtInformation);
        }
        Q_Ordem_Carregamento->Close();
        U_Preview::MostraRelatorio(this, RP_Ordem_Carregamento, [this] { Q_Ordem_Carregamento->Close(); });
    }
}

void TF_Faturamento::RP_Ordem_CarregamentoBeforePrint(rtl::TObject*) { billing_detail::CarregaLogotipoOrdem(ppImage1); }

// ---- billing observations --------------------------------------------------------------------

void TF_Faturamento::Q_ObservacaoFaturamentoAfterOpen(db::TDataSet& DataSet) {
    gpbObservacoesFaturamento->SetVisible(!DataSet.IsEmpty());
}
