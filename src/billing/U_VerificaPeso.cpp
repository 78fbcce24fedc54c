/*
 * Shows a truck's weighing beside the totals of its loading lists and lets an authorised user
 * release a weight difference. The constructor binds the text fields to data sources of the
 * billing workspace, so F_Faturamento must exist before the screen is made. FormShow takes the
 * difference from the workspace and picks between one overall figure and figures per loading
 * place. btnLiberarClick then goes through sign-in, right and justification in that order, and an
 * OK in the last step becomes the screen's own result. FormClose closes the two workspace queries
 * behind the figures.
 */
#include "billing/U_VerificaPeso.h"

#include <string>

#include "billing/U_Faturamento.h"
#include "billing/U_PesagemJustificativaDivergenciaCarregamento.h"
#include "billing/detail/Campos.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "expedition/U_Verifica_Senha.h"
#include "foundation/detail/Consulta.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

TF_VerificaPeso* F_VerificaPeso = nullptr;

using vcl::Make;

namespace {

// One caption and the field of the workspace's weighing query beside it;
// a figure takes 110 pixels, a longer text the room it is given.
vcl::TDBText* CampoPeso(TF_VerificaPeso* f, vcl::TWinControl* grupo, const std::string& nome, const char* titulo,
                        db::TDataSource* fonte, const char* campo, int left, int top, int width = 110) {
    using namespace vcl;
    // The caption and the figure share `nome` behind the prefixes "lbl" and "txt", so a name must
    // be unique on the form. The text sits 16 pixels under its caption: with a top of 14 it lands
    // at 30, the height the "kg" labels in the constructor use too.
    Make<TLabel>(f, grupo, "lbl" + nome).Caption(titulo).Pos(left, top);
    auto* t = Make<TDBText>(f, grupo, "txt" + nome).Bounds(left, top + 16, width, 18).FontStyle({fsBold}).Get();
    t->SetDataSource(fonte);
    t->SetDataField(campo);
    return t;
}

}  // namespace

TF_VerificaPeso::TF_VerificaPeso(rtl::TComponent* AOwner) : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_VerificaPeso");
    SetCaption("Verificação de Pesos");
    Position = poScreenCenter;
    ClientWidth = 720;
    ClientHeight = 420;
    ClearOnFree(F_VerificaPeso);
    TF_Faturamento* w = F_Faturamento;

    gbPesagem = Make<TGroupBox>(this, this, "gbPesagem").Caption("Pesagem").Bounds(8, 40, 704, 64);
    // Number, plate and date and time of the weighing: the whole room up to
    // the weights.
    CampoPeso(this, gbPesagem, "Pesagem", "Pesagem", w->DsPesagem, "PESAGEM", 8, 14, 284);
    CampoPeso(this, gbPesagem, "PesoLiquidoPesagem", "Peso Líquido", w->DsPesagem, "PESO_LIQUIDO_PESAGEM", 300, 14);
    CampoPeso(this, gbPesagem, "TaraPesagem", "Tara", w->DsPesagem, "TARA_PESAGEM", 430, 14);
    CampoPeso(this, gbPesagem, "PesoBrutoPesagem", "Peso Bruto", w->DsPesagem, "PESO_BRUTO_PESAGEM", 560, 14);

    gbRomaneio = Make<TGroupBox>(this, this, "gbRomaneio").Caption("Romaneio a Faturar").Bounds(8, 110, 704, 64);
    CampoPeso(this, gbRomaneio, "Romaneio", "Romaneio", w->DsPesagem, "ROMANEIO", 8, 14);
    CampoPeso(this, gbRomaneio, "PesoLiquidoRomaneio", "Peso Líquido", w->DsPesagem, "PESO_LIQUIDO_ROMANEIO", 120, 14);
    CampoPeso(this, gbRomaneio, "QtdeCaixasRomaneio", "Qtde. Caixas", w->DsPesagem, "QTDE_CAIXAS_ROMANEIO", 240, 14);
    CampoPeso(this, gbRomaneio, "PesoBrutoRomaneio", "Peso Bruto", w->DsPesagem, "PESO_BRUTO_ROMANEIO", 360, 14);
    CampoPeso(this, gbRomaneio, "PesoGanchos", "Peso Ganchos", w->DsPesagem, "PESO_GANCHO", 480, 14);
    CampoPeso(this, gbRomaneio, "PesoPallet", "Peso Pallet", w->DsPesagem, "PESO_PALLET", 600, 14);

    gbRomaneios =
        Make<TGroupBox>(this, this, "gbRomaneios").Caption("Romaneios da Mesma Pesagem").Bounds(8, 180, 704, 64);
    CampoPeso(this, gbRomaneios, "Romaneios", "Romaneios", w->DsPesoRomaneios, "ROMANEIO", 8, 14, 164);
    CampoPeso(this, gbRomaneios, "PesoLiquidoRomaneios", "Peso Líquido", w->DsPesoRomaneios, "QUANTIDADE_PESO", 180, 14);
    CampoPeso(this, gbRomaneios, "PesoGanchosRomaneios", "Peso Ganchos", w->DsPesoRomaneios, "PESO_TOTAL_GANCHO", 290, 14);
    CampoPeso(this, gbRomaneios, "QtdeCaixasRomaneios", "Qtde. Caixas", w->DsPesoRomaneios, "QUANTIDADE_EXPEDIDO", 400, 14);
    CampoPeso(this, gbRomaneios, "PesoPalletRomaneios", "Peso Pallet", w->DsPesoRomaneios, "PESO_TOTAL_PALLET", 500, 14);
    CampoPeso(this, gbRomaneios, "PesoBrutoRomaneios", "Peso Bruto", w->DsPesoRomaneios, "PESO_TOTAL_EXPEDIDO", 600, 14);

    gbDiferenca = Make<TGroupBox>(this, this, "gbDiferenca").Caption("Diferença").Bounds(8, 250, 704, 70);
    lblFormula = Make<TLabel>(this, gbDiferenca, "lblFormula")
                     .Caption("(Peso Líquido da Pesagem - Peso Bruto dos Romaneios)")
                     .Pos(8, 16);
    lbl_dif_peso_bruto =
        Make<TLabel>(this, gbDiferenca, "lbl_dif_peso_bruto").Pos(8, 36).FontSize(14).FontStyle({fsBold}).FontColor(clRed);

    gbDiferencaLocal = Make<TGroupBox>(this, this, "gbDiferencaLocal").Caption("Diferença").Bounds(8, 326, 704, 70);
    txtDiferencaCaixaria =
        CampoPeso(this, gbDiferencaLocal, "DiferencaCaixaria", "Caixaria", w->DsPesagem, "DIFERENCA_PESO_CAIXARIA", 8, 14);
    txtDiferencaTendal =
        CampoPeso(this, gbDiferencaLocal, "DiferencaTendal", "Tendal", w->DsPesagem, "DIFERENCA_PESO_TENDAL", 200, 14);
    txtDiferencaTotal = CampoPeso(this, gbDiferencaLocal, "DiferencaTotal", "Total", w->DsPesagem, "DIFERENCA_PESO", 400, 14);
    int kg = 120;
    for (const char* n : {"kgCaixaria", "kgTendal", "kgTotal"}) {
        Make<TLabel>(this, gbDiferencaLocal, n).Caption("kg").Pos(kg, 30);
        kg += 192;
    }

    btnLiberar = Make<TcxButton>(this, this, "btnLiberar").Caption("Liberar Divergência").Bounds(560, 8, 150, 26);

    Q_Funcionario = billing_detail::ConsultaNomeada(this, "Q_Funcionario", {
        "SELECT F.LIBERA_CARREGAMENTO_DIVERGENTE",
        "  FROM KORVA_RH.FUNCIONARIO F",
        " WHERE F.USERNAME = :USERNAME",
    });

    OnShow = rtl::Bind(this, &TF_VerificaPeso::FormShow);
    OnClose = rtl::Bind(this, &TF_VerificaPeso::FormClose);
    btnLiberar->OnClick = rtl::Bind(this, &TF_VerificaPeso::btnLiberarClick);
}

void TF_VerificaPeso::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    TF_Faturamento* w = F_Faturamento;
    // The difference is asked for once and kept, so the red label and the justification filled by
    // btnLiberarClick carry the same figure even if workspace queries are reopened in between.
    diferenca = w->DiferencaPesagem();
    lbl_dif_peso_bruto->SetCaption(rtl::FormatFloat("###,###,##0.000", diferenca));
    // An inactive or empty weighing is ruled out before its field is read, and then counts as not
    // split by place. With PESAGEM_LOCAL_EMBARQUE at 1 the three stored differences replace the
    // single label.
    const bool porLocal = w->Q_Pesagem->Active() && !w->Q_Pesagem->IsEmpty() &&
                          billing_detail::Numero(w->Q_Pesagem->FieldByName("PESAGEM_LOCAL_EMBARQUE")) == 1;
    vcl::TGroupBox* oculto = porLocal ? gbDiferenca : gbDiferencaLocal;
    gbDiferenca->SetVisible(!porLocal);
    gbDiferencaLocal->SetVisible(porLocal);
    // The two boxes share one slot. When the per-place box is shown it moves up from 326 to 250,
    // where the hidden one stands, and the form then gives up the hidden box's height: 420 - 70 =
    // 350.
    if (porLocal) gbDiferencaLocal->Top = gbDiferenca->Top;
    ClientHeight = ClientHeight - oculto->Height;
}

void TF_VerificaPeso::FormClose(rtl::TObject*, vcl::TCloseAction&) {
    // Both queries belong to the workspace, so they have to be open again before the next show:
    // FormShow reads Q_Pesagem and does not open it.
    F_Faturamento->Q_Pesagem->Close();
    F_Faturamento->Q_PesoRomaneios->Close();
}

void TF_VerificaPeso::btnLiberarClick(rtl::TObject*) {
    if (!btnLiberar->Enabled()) return;
    TF_Faturamento* w = F_Faturamento;
    rtl::TFreeOnExit<TF_Verifica_Senha> senha(vcl::CreateForm<TF_Verifica_Senha>(this));
    senha->ShowModal();
    if (senha->Conectou != 1) return;
    // The right is looked up for the person who signed in on the dialog, who need not be the one
    // running the session. The name is trimmed and put in capitals because the query compares
    // USERNAME for equality.
    const std::string usuario = rtl::UpperCase(rtl::Trim(senha->Usuario->Text()));
    Q_Funcionario->Close();
    Q_Funcionario->ParamByName("USERNAME").SetAsString(usuario);
    Q_Funcionario->Open();
    // IsEmpty comes first, so a name with no employee row is refused in the same way as one whose
    // flag is not 1, and no field is read from an empty result.
    if (Q_Funcionario->IsEmpty() || billing_detail::Numero(Q_Funcionario->FieldByName("LIBERA_CARREGAMENTO_DIVERGENTE")) != 1) {
        vcl::MessageDlg("Usuário sem permissão para Liberar Divergência de Peso!", vcl::mtWarning, {vcl::mbOK}, 0);
        return;
    }

    // The key comes from the open weighing when there is one, and otherwise from the loading
    // list's own ID_PESAGEM.
    const double pesagem = w->Q_Pesagem->Active() && !w->Q_Pesagem->IsEmpty()
                               ? billing_detail::Numero(w->Q_Pesagem->FieldByName("ID_PESAGEM"))
                               : billing_detail::Numero(w->Q_Romaneio->FieldByName("ID_PESAGEM"));
    // Closing first makes the query run again, so the list totals handed to the justification are
    // fresh and not those loaded for the show.
    w->Q_PesoRomaneios->Close();
    w->Q_PesoRomaneios->Open();
    w->Q_PesoTipoFrota->Close();
    w->Q_PesoTipoFrota->ParamByName("ID_PESAGEM").SetAsFloat(pesagem);
    w->Q_PesoTipoFrota->Open();

    rtl::TFreeOnExit<TF_PesagemJustificativaDivergenciaCarregamento> justificativa(
        vcl::CreateForm<TF_PesagemJustificativaDivergenciaCarregamento>(this,
                                                                        F_PesagemJustificativaDivergenciaCarregamento));
    TDadosJustificativa& d = justificativa->dadosJustificativa;
    d.codigoEmpresa = w->Q_Romaneio->FieldByName("CODIGO_EMPRESA").AsFloat();
    d.tipo = 'P';
    d.idPesagem = pesagem;
    d.pesagem1 = billing_detail::Numero(w->Q_Pesagem->FieldByName("PESO_LIQUIDO_PESAGEM"));
    // Without a totals row the loaded weight goes in as 0, and the list text below as an empty
    // string.
    d.pesagem2 = w->Q_PesoRomaneios->IsEmpty() ? 0 : billing_detail::Numero(w->Q_PesoRomaneios->FieldByName("PESO_TOTAL_EXPEDIDO"));
    d.diferenca = diferenca;
    w->LimitesPesagem(d.limiteMaior, d.limiteMenor);
    d.romaneio = w->Q_PesoRomaneios->IsEmpty() ? std::string() : w->Q_PesoRomaneios->FieldByName("ROMANEIO").AsString();
    d.strMensagem = "\"Diferença de peso maior que o limite permitido\"";
    d.usuario = usuario;
    justificativa->tipoJustificativa = 'P';
    justificativa->idPesagem = pesagem;
    // Setting the modal result is what closes this screen with OK. If the justification is left in
    // another way, the screen stays open and the user can try again.
    if (justificativa->ShowModal() == vcl::mrOk) SetModalResult(vcl::mrOk);
}
