#include "billing/U_Nota_Fiscal_Cancela.h"

#include <string>

#include "billing/U_nota_faturada.h"
#include "billing/detail/Campos.h"
#include "billing/detail/NotaFaturada.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using notafaturada_detail::Executa;
using vcl::Make;

TF_Nota_Fiscal_Cancela* F_Nota_Fiscal_Cancela = nullptr;

namespace {
std::string CalculoFaturamento() { return rtl::VarToStr(U_KORVA::RetornaConfiguracao("CALCULO_FATURAMENTO")); }
}  // namespace

TF_Nota_Fiscal_Cancela::TF_Nota_Fiscal_Cancela(rtl::TComponent* AOwner) : TFilter(AOwner) {
    using namespace vcl;
    SetName("F_Nota_Fiscal_Cancela");
    SetCaption("Cancelamento de Nota Fiscal de Saída");
    Width = 420;
    Height = 170;
    Position = poScreenCenter;
    ClearOnFree(F_Nota_Fiscal_Cancela);

    Label1 = Make<TLabel>(this, this, "Label1").Caption("Motivo do Cancelamento").Pos(16, 48);
    Edit1 = Make<TEdit>(this, this, "Edit1").Bounds(16, 64, 380, 21).TabStop(true);
    Edit1->MaxLength = 40;
    CheckBox1 = Make<TCheckBox>(this, this, "CheckBox1").Caption("Gerar uma nova nota para re-impressão").Bounds(16, 96, 300, 17);
    Q_Nota = billing_detail::ConsultaNomeada(this, "Q_Nota",
                                             {"SELECT /*PRG# 4497*/ * FROM korva_mat.nota_saida",
                                              " WHERE sequencial_pedido = :sequencial_pedido",
                                              "   AND SITUACAO <> 'C'"});

    OnShow = rtl::Bind(this, &TF_Nota_Fiscal_Cancela::FormShow);
    OnClose = rtl::Bind(this, &TF_Nota_Fiscal_Cancela::FormClose);
    B_OK->OnClick = rtl::Bind(this, &TF_Nota_Fiscal_Cancela::B_OKClick);
}

// A new note for the reprint only for a printed note and methods that allow it.
void TF_Nota_Fiscal_Cancela::FormShow(rtl::TObject*) {
    const std::string metodo = CalculoFaturamento();
    const bool impressa = F_Nota_Faturada && F_Nota_Faturada->Q_Nota_Fiscal->Active() &&
                          F_Nota_Faturada->Q_Nota_Fiscal->FieldByName("SITUACAO").AsString() == "I";
    CheckBox1->SetChecked(false);
    CheckBox1->SetEnabled(impressa && metodo != "METODO_B" && metodo != "METODO_H");
}

void TF_Nota_Fiscal_Cancela::FormClose(rtl::TObject*, vcl::TCloseAction&) {
    if (F_Nota_Faturada) F_Nota_Faturada->Ativa_Query(F_Nota_Faturada->RomaneioAtual());
}

void TF_Nota_Fiscal_Cancela::B_OKClick(rtl::TObject* Sender) {
    TFilter::B_OKClick(Sender);
    if (vcl::MessageDlg("Confirma o cancelamento da Nota de Saida!", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) !=
        vcl::mrYes)
        return;
    Cancela();
    vcl::MessageDlg("Cancelamento Concluído!", vcl::mtInformation, {vcl::mbOK}, 0);
}

void TF_Nota_Fiscal_Cancela::Cancela() {
    db::TQuery* notas = F_Nota_Faturada->Q_Nota_Fiscal;
    const rtl::Variant nota(billing_detail::Numero(notas->FieldByName("SEQUENCIAL_NOTA_SAIDA")));
    const rtl::Variant pedido(billing_detail::Numero(notas->FieldByName("SEQUENCIAL_PEDIDO")));
    const rtl::Variant reimprimir(CheckBox1->Checked() ? 1.0 : 0.0);
    const std::string ramo = U_KORVA::RetornaRamoAtividade(notas->FieldByName("CODIGO_EMPRESA").AsFloat());
    const bool completa = ramo == "FRIG" || ramo == "SOAP" || ramo == "AGRI" || CalculoFaturamento() == "METODO_B";
    const bool dovozeda = F_Nota_Faturada->ListaDovozedaOuDistribuicao();

    notafaturada_detail::EmTransacao(notas->Database(), [&] {
        Executa({"Update /*PRG# 4497*/ korva_mat.nota_saida ",
                 "   set Observacoes_Livros_Fiscais = :motivo",
                 " where sequencial_nota_saida = :sequencial_nota_saida"},
                {{"motivo", rtl::Variant(Edit1->Text())}, {"sequencial_nota_saida", nota}});
        if (completa) {
            Executa({"BEGIN",
                     " KORVA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(:SEQUENCIAL_PEDIDO, :SEQUENCIAL_NOTA_SAIDA, :REIMPRIMIR_NOTA); ",
                     "END;"},
                    {{"SEQUENCIAL_PEDIDO", pedido}, {"SEQUENCIAL_NOTA_SAIDA", nota}, {"REIMPRIMIR_NOTA", reimprimir}});
        } else {
            // Without the package the note itself would stay printed, its
            // boxes given to it and, on a distributed list, its order live:
            // "Cancelamento Concluído!" over a note nothing cancelled.
            Executa({"Update korva_mat.nota_saida set situacao = 'C'", " where sequencial_nota_saida = :sequencial_nota_saida"},
                    {{"sequencial_nota_saida", nota}});
            // As the package does: without a reprint the titles nothing was
            // received on go with the note, or the receivables would go on
            // collecting a cancelled sale; one with a receipt stays open for
            // the clerk to settle. With a reprint they pass to the new note.
            if (!CheckBox1->Checked()) notafaturada_detail::CancelaTitulosEmAberto(nota.AsFloat());
        }
        if (!CheckBox1->Checked() && dovozeda) notafaturada_detail::LiberaCaixasNota(nota.AsFloat());
        const bool simples = !completa && !dovozeda;
        bool cancelaPedido = simples;
        if (!simples) {
            Q_Nota->Close();
            Q_Nota->ParamByName("sequencial_pedido").SetValue(pedido);
            Q_Nota->Open();
            cancelaPedido = Q_Nota->IsEmpty();
        }
        if (cancelaPedido)
            Executa({"Update korva_ven.pedido ",
                     "   set situacao = 'C', reimprimir_nota = :reimprimir_nota",
                     " where sequencial_pedido = :sequencial_pedido"},
                    {{"reimprimir_nota", reimprimir}, {"sequencial_pedido", pedido}});
    });
}
