// The modality form's option groups: the slip pages' choice between bar
// code and digitable line (the label and the slip fields follow it), the
// bills-and-taxes boxes' choice, the clearing houses of Banrisul and Safra,
// the older Bradesco DOC page's defaults and the FGTS boxes.
#include <initializer_list>
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/detail/Consultas.h"
#include "finance/payables/detail/Grupos.h"
#include "foundation/U_KORVA.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"

using namespace payables_detail;
using F = TF_Titulo_Pagar_Detalhe_Modalidade;

namespace {

// A slip page's layout group, the label of its code box and its handler.
struct LeiauteBoleto {
    vcl::TRadioGroup* F::*grupo;
    vcl::TLabel* F::*rotulo;
    const char* nomeRotulo;
    void (F::*clique)(rtl::TObject*);
};
const LeiauteBoleto kLeiautes[] = {
    {&F::rgTipoLayoutHSBC, &F::Label20, "Label20", &F::rgTipoLayoutHSBCClick},
    {&F::rgTipoLayoutBB, &F::lblCodBarBB, "lblCodBarBB", &F::rgTipoLayoutBBClick},
    {&F::rgTipoLayoutReal, &F::lblCodBarReal, "lblCodBarReal", &F::rgTipoLayoutRealClick},
    {&F::rgTipoLayoutUnb, &F::lblCodBarUnb, "lblCodBarUnb", &F::rgTipoLayoutUnbClick},
    {&F::rgTipoLayoutCtb, &F::lblCodBarCtb, "lblCodBarCtb", &F::rgTipoLayoutCtbClick},
    {&F::rgTipoLayoutItau, &F::lblCodBarItau, "lblCodBarItau", &F::rgTipoLayoutItauClick},
    {&F::rgTipoLayoutBradesco, &F::Label230, "Label230", &F::rgTipoLayoutItauClick},  // Itaú's handler, as it always was
    {&F::rgTipoLayoutSantander, &F::lblCodBarSantander, "lblCodBarSantander", &F::rgTipoLayoutSantanderClick},
    {&F::RdGTipoLayoutSicoob, &F::Label296, "Label296", &F::RdGTipoLayoutSicoobClick},
    {&F::RdGTipoLayoutSicredi, &F::Lbl_CodigoBarraSicredi, "Lbl_CodigoBarraSicredi", &F::RdGTipoLayoutSicrediClick},
    {&F::rgpBanrisulTipoLayout, &F::lblBanrisulCodBarras, "lblBanrisulCodBarras", &F::rgpBanrisulTipoLayoutClick},
    {&F::rgpSafraTipoLayout, &F::lblSafraCodBarras, "lblSafraCodBarras", &F::rgpSafraTipoLayoutClick},
    {&F::rgpSofisaTipoLayout, &F::lblSofisaCodBarras, "lblSofisaCodBarras", &F::rgpSofisaTipoLayoutClick},
};

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaOpcoes() {
    using namespace vcl;
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    for (const LeiauteBoleto& l : kLeiautes) {
        TRadioGroup* g = this->*l.grupo;
        if (!g) continue;
        g->SetCaption(" Tipo Lay-Out ");
        g->OnClick = rtl::Bind(this, l.clique);
        // The code box's label, above the box beside the group.
        if (!(this->*l.rotulo))
            this->*l.rotulo = Make<TLabel>(this, g->Parent(), l.nomeRotulo).Caption(g->Items[0]).Pos(g->Left + g->Width + 6, g->Top - 2);
    }
    const std::initializer_list<std::pair<TRadioGroup*, void (Self::*)(rtl::TObject*)>> tributos = {
        {RdGTipoLayoutTributosSofisa, &Self::RdGTipoLayoutTributosSofisaClick},
        {RdGTipoLayoutTributosBanrisul, &Self::RdGTipoLayoutTributosBanrisulClick},
        {RdGTipoLayoutTributosSicoob, &Self::RdGTipoLayoutTributosSicoobClick},
        {RdGTipoLayoutTributosSicredi, &Self::RdGTipoLayoutTributosSicrediClick}};
    for (const auto& [g, clique] : tributos)
        if (g) g->OnClick = rtl::Bind(this, clique);
    const std::initializer_list<std::pair<TcxDBCheckBox*, void (Self::*)(rtl::TObject*)>> fgts = {
        {ckPagFGTSBB, &Self::cxDBCheckBox1PropertiesChange},
        {ckPagFGTSReal, &Self::ckPagFGTSRealPropertiesChange},
        {CkBPgtoFGTSSicoob, &Self::CkBPgtoFGTSSicoobPropertiesChange},
        {cxDBCheckBox1, &Self::CkBPgtoFGTSSicoobPropertiesChange},
        {cxDBCheckBox2, &Self::CkBPgtoFGTSSicoobPropertiesChange},
        {CkBPgtoFGTSSicredi, &Self::CkBPgtoFGTSSicrediPropertiesChange}};
    for (const auto& [c, mudou] : fgts)
        if (c) c->Properties.OnChange = rtl::Bind(this, mudou);
    // The clearing houses stand on CODIGO_COMPENSACAO: a row shown, or a
    // value a display routine writes, is no click to refuse or to clear the
    // PIX key for.
    for (TDBRadioGroup* g : {rgpBanrisulCamaraCompensacao, rgpSafraCamaraCompensacao}) {
        if (!g) continue;
        g->OnClick = rtl::Bind(this, &Self::rgpBanrisulCamaraCompensacaoClick);
        CliqueSoNaEscolha(*g);
    }
    DedureRadioGroup2->OnExit = rtl::Bind(this, &Self::DedureRadioGroup2Exit);
    DedureRadioGroup3->OnExit = rtl::Bind(this, &Self::DedureRadioGroup3Exit);
    cxDBRadioGroup10->OnExit = rtl::Bind(this, &Self::cxDBRadioGroup10Exit);
    DedureDBRadioGroup6->OnExit = rtl::Bind(this, &Self::DedureDBRadioGroup6Exit);
}

// ---- layouts -------------------------------------------------------------------------------------------

// The label of the group's code box names the chosen way, and the slip
// fields follow it.
void TF_Titulo_Pagar_Detalhe_Modalidade::EscolheLeiauteBoleto(rtl::TObject* Grupo) {
    for (const LeiauteBoleto& l : kLeiautes) {
        vcl::TRadioGroup* g = this->*l.grupo;
        if (g != Grupo) continue;
        if (g->ItemIndex() >= 0) (this->*l.rotulo)->SetCaption(g->Items[g->ItemIndex()]);
        MontaGridCamposBoleto();
        return;
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::rgTipoLayoutHSBCClick(rtl::TObject* Sender) { EscolheLeiauteBoleto(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::rgTipoLayoutBBClick(rtl::TObject* Sender) { EscolheLeiauteBoleto(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::rgTipoLayoutRealClick(rtl::TObject* Sender) { EscolheLeiauteBoleto(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::rgTipoLayoutUnbClick(rtl::TObject* Sender) { EscolheLeiauteBoleto(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::rgTipoLayoutCtbClick(rtl::TObject* Sender) { EscolheLeiauteBoleto(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::rgTipoLayoutItauClick(rtl::TObject* Sender) { EscolheLeiauteBoleto(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::rgTipoLayoutSantanderClick(rtl::TObject* Sender) { EscolheLeiauteBoleto(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::RdGTipoLayoutSicoobClick(rtl::TObject* Sender) { EscolheLeiauteBoleto(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::RdGTipoLayoutSicrediClick(rtl::TObject* Sender) { EscolheLeiauteBoleto(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::rgpBanrisulTipoLayoutClick(rtl::TObject* Sender) { EscolheLeiauteBoleto(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::rgpSafraTipoLayoutClick(rtl::TObject* Sender) { EscolheLeiauteBoleto(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::rgpSofisaTipoLayoutClick(rtl::TObject* Sender) { EscolheLeiauteBoleto(Sender); }

namespace {
std::string ModoTributo(const vcl::TRadioGroup* g) { return g->ItemIndex() == 1 ? "L" : "B"; }
}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::RdGTipoLayoutTributosSofisaClick(rtl::TObject*) {
    HabilitaLayoutCodBarTributo(ModoTributo(RdGTipoLayoutTributosSofisa));
}
void TF_Titulo_Pagar_Detalhe_Modalidade::RdGTipoLayoutTributosBanrisulClick(rtl::TObject*) {
    HabilitaLayoutCodBarTributo(ModoTributo(RdGTipoLayoutTributosBanrisul));
}
void TF_Titulo_Pagar_Detalhe_Modalidade::RdGTipoLayoutTributosSicoobClick(rtl::TObject*) {
    HabilitaLayoutCodBarTributo(ModoTributo(RdGTipoLayoutTributosSicoob));
}
void TF_Titulo_Pagar_Detalhe_Modalidade::RdGTipoLayoutTributosSicrediClick(rtl::TObject*) {
    HabilitaLayoutCodBarTributo(ModoTributo(RdGTipoLayoutTributosSicredi));
}

// ---- clearing houses of Banrisul and Safra ------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::AvisaSomentePix() {
    vcl::Application->MessageBox("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"",
                                 ".:: Opção Não Disponível ::.", vcl::MB_OK | vcl::MB_ICONINFORMATION);
}

// The PIX fields serve only the PIX clearing house; a form other than the
// PIX transfer carries no key. Safra's values never choose Banrisul's PIX.
void TF_Titulo_Pagar_Detalhe_Modalidade::rgpBanrisulCamaraCompensacaoClick(rtl::TObject*) {
    db::TQuery& m = *MainTable;
    const bool pix = rgpBanrisulCamaraCompensacao->ItemIndex() == 2;
    if (rgpBanrisulCamaraCompensacao->Enabled()) {
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{pnlBanrisulPix, ckb_Banrisul_tipo_chave_pix,
                                                                       ckb_Banrisul_tipo_conta_pix})
            if (c) c->SetEnabled(pix);
        U_KORVA::HabilitaEdicao(edt_Banrisul_chave_pix, pix);
    }
    const bool pixTransferencia = rtl::Trim(m.FieldByName("MODALIDADE_PAGAMENTO").AsString()) == "45";
    if (!pixTransferencia && (m.State() == db::dsInsert || m.State() == db::dsEdit)) {
        m.FieldByName("CHAVE_PIX").Clear();
        m.FieldByName("TIPO_CHAVE").Clear();
    }
    if (pix && !pixTransferencia) {
        AvisaSomentePix();
        rtl::Abort();
    }
}

// ---- the older Bradesco DOC page ------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::DedureRadioGroup2Exit(rtl::TObject*) {
    db::TField& finalidade = MainTable->FieldByName("FINALIDADE_DOC");
    if (!finalidade.IsNull()) return;
    finalidade.SetAsString("1");
    Foca(DedureRadioGroup3->Visible() ? DedureRadioGroup3 : DedureRadioGroup4);
}

// An empty or one-digit account type of the older files becomes "01", the
// code the bank files take for it.
void TF_Titulo_Pagar_Detalhe_Modalidade::DedureRadioGroup3Exit(rtl::TObject*) {
    db::TField& conta = MainTable->FieldByName("TIPO_CONTA");
    const std::string tipo = conta.AsString();
    if (!conta.IsNull() && tipo != "1" && tipo != "2") return;
    conta.SetAsString("01");
    Foca(DedureDBRadioGroup1);
}

// ---- other defaults on leaving a group ----------------------------------------------------------------

// The DDA page's account type, then its document type when the page shows one.
void TF_Titulo_Pagar_Detalhe_Modalidade::cxDBRadioGroup10Exit(rtl::TObject*) {
    if (!cxDBRadioGroup18->Visible()) return;
    db::TField& documento = MainTable->FieldByName("TIPO_DOCUMENTO");
    if (documento.IsNull()) documento.SetAsString("01");
    Foca(cxDBRadioGroup18);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DedureDBRadioGroup6Exit(rtl::TObject*) {
    db::TField& finalidade = MainTable->FieldByName("FINALIDADE_DOC");
    if (finalidade.IsNull()) finalidade.SetAsString("20");
}

// ---- FGTS ---------------------------------------------------------------------------------------------

// A tax paid as FGTS has a contributor of kind 2; the display follows.
void TF_Titulo_Pagar_Detalhe_Modalidade::MudaPagamentoFgts() {
    db::TQuery* m = MainTable;
    if (!m || (m->State() != db::dsInsert && m->State() != db::dsEdit)) return;
    if (m->State() == db::dsInsert && Num(m->FieldByName("PAGAMENTO_FGTS").Value()) == 1)
        m->FieldByName("TIPO_CONTRIBUINTE").SetAsString("2");
    AtualizaTelaModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::cxDBCheckBox1PropertiesChange(rtl::TObject*) { MudaPagamentoFgts(); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ckPagFGTSRealPropertiesChange(rtl::TObject*) { MudaPagamentoFgts(); }
void TF_Titulo_Pagar_Detalhe_Modalidade::CkBPgtoFGTSSicoobPropertiesChange(rtl::TObject*) { MudaPagamentoFgts(); }
void TF_Titulo_Pagar_Detalhe_Modalidade::CkBPgtoFGTSSicrediPropertiesChange(rtl::TObject*) { MudaPagamentoFgts(); }
